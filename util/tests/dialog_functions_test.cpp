/*
 * Checks the dialog helpers on a TestDialog filled with Qt widgets that are reached by their item
 * numbers through window handles. Most tests act through a helper and then read the widget itself,
 * or the other way round, so that a setter and a getter with the same mistake cannot agree with
 * each other. The last test needs no dialog and looks up commands in a QMenu.
 */
#include "platform/win/presenter.h"
#include "platform/win/recording_presenter.h"
#include "util/dialog_functions.h"
#include "util/tests/test_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// A window and the answer each of the class questions must give for it.
struct Kind {
  const char* what;
  HWND window;
  bool isStatic, isEdit, isComboBox, isButton, isCheckBox, isRadioButton;
};

TEST(DialogItems, ClassAndButtonTypeComeFromTheWidget) {
  TestDialog dialog;
  dialog.Add<QLabel>(1);
  dialog.Add<QLineEdit>(2);
  dialog.Add<QComboBox>(3);
  dialog.Add<QPushButton>(4);
  dialog.Add<QCheckBox>(5);
  dialog.Add<QCheckBox>(6)->setTristate(true);
  dialog.Add<QRadioButton>(7);
  dialog.Add<QGroupBox>(8);
  dialog.Add<QListWidget>(9);
  // An owner-drawn button has no widget of its own kind: a plain window of the class.
  const HWND ownerDrawn = CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_OWNERDRAW, 0, 0, 10, 10,
                                          dialog.Handle(), nullptr, nullptr, nullptr);
  auto item = [&](int id) { return GetDlgItem(dialog.Handle(), id); };
  // Check boxes, radio buttons and group boxes belong to the button class too, so isButton is true
  // for them as well. A null window answers no to every question.
  const Kind kKinds[] = {
      {"label", item(1), true, false, false, false, false, false},
      {"edit", item(2), false, true, false, false, false, false},
      {"combo box", item(3), false, false, true, false, false, false},
      {"push button", item(4), false, false, false, true, false, false},
      {"check box", item(5), false, false, false, true, true, false},
      {"three-state box", item(6), false, false, false, true, true, false},
      {"radio button", item(7), false, false, false, true, false, true},
      {"group box", item(8), false, false, false, true, false, false},
      {"list box", item(9), false, false, false, false, false, false},
      {"owner-drawn button", ownerDrawn, false, false, false, true, false, false},
      {"no window", nullptr, false, false, false, false, false, false},
  };
  for (const Kind& k : kKinds) {
    EXPECT_EQ(IsStaticWindow(k.window), k.isStatic) << k.what;
    EXPECT_EQ(IsEditWindow(k.window), k.isEdit) << k.what;
    EXPECT_EQ(IsComboBoxWindow(k.window), k.isComboBox) << k.what;
    EXPECT_EQ(IsButtonWindow(k.window), k.isButton) << k.what;
    EXPECT_EQ(IsCheckBoxWindow(k.window), k.isCheckBox) << k.what;
    EXPECT_EQ(IsRadioButtonWindow(k.window), k.isRadioButton) << k.what;
  }
  // The low four bits of a static control's style hold its kind, here the alignment. They must
  // follow the widget when its alignment changes later.
  EXPECT_EQ(GetWindowLongA(item(1), GWL_STYLE) & 0xF, static_cast<LONG>(SS_LEFT));
  dialog.Widget()->findChild<QLabel*>()->setAlignment(Qt::AlignRight);
  EXPECT_EQ(GetWindowLongA(item(1), GWL_STYLE) & 0xF, static_cast<LONG>(SS_RIGHT));
  EXPECT_EQ(GetDlgCtrlID(item(9)), 9);
}

TEST(DialogItems, OnlyTheCancelButtonAndForeignWindowsSkipValidation) {
  TestDialog dialog;
  dialog.Add<QPushButton>(IDOK);
  dialog.Add<QPushButton>(IDCANCEL);
  EXPECT_TRUE(ShouldControlValidate(GetDlgItem(dialog.Handle(), IDOK)));
  EXPECT_FALSE(ShouldControlValidate(GetDlgItem(dialog.Handle(), IDCANCEL)));
  // An arbitrary number that belongs to no window made here.
  EXPECT_FALSE(ShouldControlValidate(reinterpret_cast<HWND>(std::intptr_t{12345})));
}

TEST(DialogItems, RadioButtonsAreReadAndSetByIndex) {
  TestDialog dialog;
  const int kIds[] = {11, 12, 13};
  for (int id : kIds) dialog.Add<QRadioButton>(id, QRect(10, 10 * id, 80, 20));
  // Reads the widgets directly, giving one mark per button, so that setting is checked without
  // relying on GetSelectedRadioButton.
  auto checked = [&] {
    std::string marks;
    for (int id : kIds) {
      marks += qobject_cast<QRadioButton*>(WidgetFromHandle(GetDlgItem(dialog.Handle(), id)))
                       ->isChecked() ? "x" : ".";
    }
    return marks;
  };
  EXPECT_EQ(GetSelectedRadioButton(dialog.Handle(), kIds, 3), -1);
  struct Case { int index; const char* marks; int read; };
  // Each case starts from what the one before left. So -1 has to clear the third button, and 3,
  // just past the end, has to clear the first.
  const Case kCases[] = {{1, ".x.", 1}, {2, "..x", 2}, {-1, "...", -1}, {0, "x..", 0}, {3, "...", -1}};
  for (const Case& c : kCases) {
    SetSelectedRadioButton(dialog.Handle(), kIds, 3, c.index);
    EXPECT_EQ(checked(), c.marks) << c.index;
    EXPECT_EQ(GetSelectedRadioButton(dialog.Handle(), kIds, 3), c.read) << c.index;
  }
}

TEST(DialogItems, EditTextIsSetWholeAndOnlyTypingIsLimited) {
  TestDialog dialog;
  auto* edit = dialog.Add<QLineEdit>(20);
  // The size counts the closing NUL, so 4 limits typing to 3 characters, while the six set here
  // stay whole.
  SetDialogEditText(dialog.Handle(), 20, "abcdef", 4);  // a limit of 3
  EXPECT_EQ(edit->text(), "abcdef");
  edit->setFocus();
  edit->end(false);
  // Five characters remain, still above the limit, so neither of the next two keys is taken.
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, "xy");
  EXPECT_EQ(edit->text(), "abcde");
  edit->setText("a");
  // From one character there is room for two more, so the "d" is refused.
  QTest::keyClicks(edit, "bcd");
  EXPECT_EQ(edit->text(), "abc");

  char buffer[4] = {'?', '?', '?', '?'};
  // With size 0 not even a closing NUL is written.
  GetDialogEditTextIfVisible(dialog.Handle(), 20, buffer, 0);
  EXPECT_EQ(buffer[0], '?');
  // Size 3 leaves room for two characters and the NUL.
  GetDialogEditTextIfVisible(dialog.Handle(), 20, buffer, 3);
  EXPECT_STREQ(buffer, "ab");
  // For a hidden item reading gives an empty text and setting does nothing, so the edit keeps
  // "abc".
  HideDlgItem(dialog.Handle(), 20, TRUE);
  GetDialogEditTextIfVisible(dialog.Handle(), 20, buffer, 3);
  EXPECT_STREQ(buffer, "");
  SetDialogEditTextIfVisible(dialog.Handle(), 20, "hidden", 0);
  EXPECT_EQ(edit->text(), "abc");

  std::string whole;
  EXPECT_EQ(GetWindowTextA(dialog.Handle(), 20, whole), TRUE);
  EXPECT_EQ(whole, "abc");
  // Long enough to show that the text is read back whole and not cut to a small buffer.
  const std::string longText(1000, 'z');
  SetDialogEditText(dialog.Handle(), 20, longText.c_str(), 0);
  EXPECT_EQ(GetWindowTextA(GetDlgItem(dialog.Handle(), 20)), longText);
}

TEST(DialogItems, ItemsAreHiddenEnabledAndFocusedById) {
  TestDialog dialog;
  auto* edit = dialog.Add<QLineEdit>(30);
  dialog.Add<QPushButton>(31);
  // A widget reports focus only in the active window, so this has to come before the focus check.
  dialog.Activate();
  SetDlgItemState(dialog.Handle(), 30, FALSE);
  EXPECT_FALSE(edit->isEnabled());
  SetDlgItemState(dialog.Handle(), 30, TRUE);
  GiveDlgItemFocus(dialog.Handle(), 30);
  EXPECT_TRUE(edit->hasFocus());
  HideDlgItem(dialog.Handle(), 31, TRUE);
  EXPECT_TRUE(WidgetFromHandle(GetDlgItem(dialog.Handle(), 31))->isHidden());
}

TEST(DialogItems, ListItemsAreFoundByTheirData) {
  TestDialog dialog;
  auto* list = dialog.Add<QListWidget>(40, QRect(0, 0, 100, 100));
  // The value 42 occurs twice, in rows 1 and 2; the search must stop at the first.
  for (int data : {7, 42, 42}) {
    auto* entry = new QListWidgetItem(QString::number(data), list);
    entry->setData(Qt::UserRole, data);
  }
  const HWND listBox = GetDlgItem(dialog.Handle(), 40);
  // Nothing is selected yet, which gives LB_ERR and not the data of some row.
  EXPECT_EQ(GetSelectedListItemData(listBox), LB_ERR);
  EXPECT_EQ(SelectListItemByData(listBox, 42), TRUE);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(GetSelectedListItemData(listBox), 42);
  // A search that finds nothing leaves the earlier selection in place.
  EXPECT_EQ(SelectListItemByData(listBox, 5), FALSE);
  EXPECT_EQ(list->currentRow(), 1);
}

TEST(DialogItems, MenuItemsAreFoundByCommandId) {
  QMenu menu;
  menu.addAction("Open")->setData(0x8001u);
  // Separators take up a position, which puts "Close" at 2 and not at 1.
  menu.addSeparator();
  menu.addAction("Close")->setData(0x8002u);
  // An action without data reads as 0 when converted to a number, so looking for command 0 must
  // not find it, nor the separator.
  menu.addAction("Untagged");
  EXPECT_EQ(GetMenuItemPosition(menu, 0x8001), 0);
  EXPECT_EQ(GetMenuItemPosition(menu, 0x8002), 2);
  EXPECT_EQ(GetMenuItemPosition(menu, 0), -1);
  EXPECT_EQ(GetMenuItemPosition(menu, 0x8003), -1);
}

}  // namespace
