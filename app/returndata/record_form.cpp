/*
 * Builds the record view's widgets and finds them again by item number. The number becomes the Qt
 * object name, so AddItem and FindFormItem both go through ItemName and must keep doing so.
 */
#include "app/returndata/record_form.h"

#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name is decimal: item 0x8009 becomes "32777".
QString ItemName(int item) { return QString::number(item); }

template <class Widget>
Widget* AddItem(QVBoxLayout& layout, Widget* widget, int item) {
  widget->setObjectName(ItemName(item));
  // The layout is already installed on the form, so adding the widget makes the form its parent
  // and owner.
  layout.addWidget(widget);
  return widget;
}

}  // namespace

void BuildRecordForm(QWidget& form, HWND view) {
  auto* layout = new QVBoxLayout(&form);

  // The form's bitmap has no artwork here; a sunken panel keeps its place.
  auto* picture = new QLabel;
  picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  layout->addWidget(picture, 1);

  AddItem(*layout, new QLabel(QStringLiteral("Importing data from file...")),
          kImportingLabelItem);

  // The range and the bare bar of a Windows progress control.
  auto* progress = AddItem(*layout, new QProgressBar, kImportProgressItem);
  progress->setRange(0, 100);
  progress->setValue(0);
  progress->setTextVisible(false);

  auto* open = AddItem(*layout, new QPushButton(QStringLiteral("Open...")), kOpenButtonItem);
  open->setVisible(false);
  // A click reaches the view as command 0x8009, the value of ID_OPEN_CONSUMER_FILE.
  QObject::connect(open, &QPushButton::clicked,
                   [view] { SendMessageA(view, WM_COMMAND, kOpenButtonItem, 0); });
}

QWidget* FindFormItem(const QWidget& form, int item) {
  return form.findChild<QWidget*>(ItemName(item));
}
