// Filling boxes in the form window: focus moves, the editor, tick boxes, the clipboard.

#include "forms/tests/form_filler_fixture.h"
#include "forms/font_metrics.h"
#include "platform/win/colors.h"
#include "platform/win/input.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdlib>
#include <map>
#include <utility>

namespace {

// A host that keeps the box values and records what it is told.
class EditingHost : public CFormFiller {
 public:
  using CFormFiller::GetBoxDimensions;
  using CFormFiller::GetDocInfo;

  // operator[] adds an empty entry for a box without a value, so such a box reads as empty.
  void RequestForText(int id, int instance, CBoxText& text) override {
    text = values[{id, instance}].c_str();
  }
  // The call is recorded before the refusal is decided, so refused texts show in calls too, while
  // values changes only on acceptance. Returning 0 refuses the text.
  int TextChanged(int id, int instance, CBoxText& text) override {
    calls.push_back("TextChanged " + std::to_string(id) + " " + static_cast<const char*>(text));
    if (refuse) return 0;
    values[{id, instance}] = static_cast<const char*>(text);
    return 1;
  }
  void OnFocusChange(int id, int) override { calls.push_back("OnFocusChange " + std::to_string(id)); }

  // Keyed by box id and instance. A test that writes here directly calls InvalidatePageBoxes
  // afterwards, to make the form ask again.
  std::map<std::pair<int, int>, std::string> values;
  std::vector<std::string> calls;
  bool refuse = false;
};

// At the template's size, 370, every character is 1,700 font units wide, so box 401
// holds 10 of them on one line; the measures grow with the size.
class FixedMetrics : public FontMetrics {
 public:
  bool FaceFound(const LOGFONTA&) override { return true; }
  FontMeasures Measure(const LOGFONTA&, FontStyle, int height) override {
    // The sign of the height is dropped, as a LOGFONT height may be negative. At 370 a character
    // is 1700 wide; at 740 it is 3400 and a line is 600 high.
    const auto scaled = [height](int value) { return value * std::abs(height) / 370; };
    FontMeasures measures;
    measures.widths.fill(scaled(1700));
    measures.lineHeight = scaled(300);
    measures.pitch = scaled(400);
    measures.baseline = scaled(240);
    return measures;
  }
};

// Loads one template and focuses box 401, so the tests start from the same place. The presenter
// and the metrics are members registered by pointer, so they are set before the form loads and
// taken back before the members die.
class FormFillerEditingTest : public testing::Test {
 protected:
  void SetUp() override {
    SetPresenter(&presenter_);
    previousMetrics_ = SetFontMetrics(&metrics_);
    ASSERT_TRUE(host_->LoadForm((std::string(TEST_TEMPLATES) + "/editing.qvf").c_str(), false));
    ASSERT_NO_FATAL_FAILURE(ShowActive(*host_));
    host_->SetFocus(401, 1);
    ProcessPendingEvents();
    // Drops what loading and the first focus recorded, so a test sees only its own calls.
    host_->calls.clear();
  }

  void TearDown() override {
    // The host goes first, and pending events run, while the metrics and the presenter are still
    // in place.
    host_.reset();
    ProcessPendingEvents();
    SetFontMetrics(previousMetrics_);
    SetPresenter(nullptr);
  }

  // Keys go where the keyboard focus is: the editor when open, else the form window.
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus widget is looked up at each key, as the key before may have opened or closed the
    // editor.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    ProcessPendingEvents();
  }
  // The first character opens the editor, which takes the rest.
  static void Type(const char* text) {
    for (; *text != '\0'; ++text) {
      QTest::keyClicks(QApplication::focusWidget(), QString(QChar(*text)));
      ProcessPendingEvents();
    }
  }

  std::string Value(int id) { return host_->values[{id, 1}]; }

  int FocusId() {
    int id = 0;
    int instance = 0;
    return host_->GetCurrentBoxDetails(id, instance) ? id : -1;
  }

  std::string EditorText() {
    QWidget* editor = WidgetFromHandle(host_->GetEditWnd());
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text().toStdString();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) return plain->toPlainText().toStdString();
    return "<none>";
  }

  // Clicks one after the other land apart, or the second would be a double click.
  void Click(int id, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    RECT rect{};
    ASSERT_TRUE(host_->GetRectFromBox(rect, id, 1));
    // The offset goes 10, 2, 10 and so on, which puts two clicks in a row eight pixels apart.
    clickOffset_ = clickOffset_ == 2 ? 10 : 2;
    QTest::mouseClick(WidgetFromHandle(host_->GetFormWnd()), Qt::LeftButton, modifiers,
                      QPoint(rect.left + clickOffset_, rect.top + 2));
    ProcessPendingEvents();
  }

  int clickOffset_ = 2;
  FixedMetrics metrics_;
  FontMetrics* previousMetrics_ = nullptr;
  RecordingPresenter presenter_;
  std::unique_ptr<EditingHost> host_ = std::make_unique<EditingHost>();
};

// The box holds "old", and the first key replaces it rather than adding to it. The host hears of
// the text once, at the commit, and the focus stays, so no OnFocusChange is recorded.
TEST_F(FormFillerEditingTest, TypingOpensTheEditorAndEnterCommits) {
  host_->values[{401, 1}] = "old";
  host_->InvalidatePageBoxes();
  Type("7");
  ASSERT_TRUE(host_->IsEditing());
  EXPECT_EQ(EditorText(), "7");
  Type("5");
  Key(Qt::Key_Return);
  EXPECT_FALSE(host_->IsEditing());
  EXPECT_EQ(Value(401), "75");
  EXPECT_EQ(host_->calls, std::vector<std::string>{"TextChanged 401 75"});
  EXPECT_TRUE(host_->IsModified());
  EXPECT_EQ(FocusId(), 401);
}

TEST_F(FormFillerEditingTest, DeleteOpensTheEditorEmpty) {
  host_->values[{401, 1}] = "old";
  host_->InvalidatePageBoxes();
  Key(Qt::Key_Delete);
  ASSERT_TRUE(host_->IsEditing());
  EXPECT_EQ(EditorText(), "");
}

TEST_F(FormFillerEditingTest, EscapeAndUndoDiscard) {
  // The second round relies on the first having closed the editor: its "9" has to open a new one.
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Z}) {
    Type("9");
    ASSERT_TRUE(host_->IsEditing());
    Key(key, key == Qt::Key_Z ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_FALSE(host_->IsEditing());
    EXPECT_EQ(Value(401), "");
  }
  EXPECT_TRUE(host_->calls.empty());
  EXPECT_FALSE(host_->IsModified());
}

// The first Enter opens the editor on the stored value and the second closes it. As the text
// equals the value, the host is not asked and the form stays unmodified.
TEST_F(FormFillerEditingTest, TheSameTextCallsNothing) {
  host_->values[{401, 1}] = "12";
  host_->InvalidatePageBoxes();
  Key(Qt::Key_Return);
  ASSERT_EQ(EditorText(), "12");
  Key(Qt::Key_Return);
  EXPECT_FALSE(host_->IsEditing());
  EXPECT_TRUE(host_->calls.empty());
  EXPECT_FALSE(host_->IsModified());
}

// While the host refuses the text, the keys, the SetFocus call and the click tried here must leave
// the focus on box 401 and the page at 0.
TEST_F(FormFillerEditingTest, ARefusedTextKeepsTheEditorAndTheFocus) {
  host_->refuse = true;
  Type("bad");
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Return, Qt::NoModifier},
        std::pair{Qt::Key_PageDown, Qt::NoModifier}}) {
    Key(key, modifiers);
    EXPECT_TRUE(host_->IsEditing());
    EXPECT_EQ(FocusId(), 401);
    EXPECT_EQ(host_->GetCurrentPage(), 0u);
  }
  host_->SetFocus(501, 1);
  EXPECT_EQ(host_->GetCurrentPage(), 0u);
  Click(404);
  EXPECT_EQ(FocusId(), 401);
  EXPECT_EQ(EditorText(), "bad");

  host_->refuse = false;
  Key(Qt::Key_Tab);
  EXPECT_FALSE(host_->IsEditing());
  EXPECT_EQ(Value(401), "bad");
  // The Tab that leaves the editor only moves to tick box 402; it must not tick it.
  EXPECT_EQ(Value(402), "");
  EXPECT_EQ(FocusId(), 402);
}

// A leading star marks a value as edited. A tick on an empty box gives "*X" and the next takes it
// back to empty; on a stored "X" it gives "*", an edited empty value, and the next restores "X".
// Space, Enter and a click must agree for each state.
TEST_F(FormFillerEditingTest, TickBoxesCycle) {
  host_->SetFocus(402, 1);
  struct Step {
    const char* before;
    const char* after;
  };
  for (const Step step : {Step{"", "*X"}, Step{"*X", ""}, Step{"X", "*"}, Step{"*", "X"}}) {
    for (int way = 0; way < 3; ++way) {
      host_->values[{402, 1}] = step.before;
      host_->InvalidatePageBoxes();
      if (way == 0) Key(Qt::Key_Space);
      if (way == 1) Key(Qt::Key_Return);
      if (way == 2) Click(402);
      EXPECT_EQ(Value(402), step.after) << step.before << " way " << way;
    }
  }
  // The last round left "X", and a letter neither opens an editor nor changes it.
  Type("a");
  EXPECT_FALSE(host_->IsEditing());
  EXPECT_EQ(Value(402), "X");
}

TEST_F(FormFillerEditingTest, TabCrossesPagesAndShiftTabComesBack) {
  // Tab does not go by id: 405 comes before 404, and the read-only 403 is passed over. Page 1 has
  // no box, so there is no focus box there and it takes one more Tab to reach 501, the last stop.
  const std::vector<std::pair<unsigned, int>> forward{{0, 402}, {0, 405}, {0, 404}, {1, -1}, {2, 501}};
  for (const auto& [page, id] : forward) {
    Key(Qt::Key_Tab);
    EXPECT_EQ(host_->GetCurrentPage(), page);
    EXPECT_EQ(FocusId(), id);
  }
  Key(Qt::Key_Tab);
  EXPECT_EQ(FocusId(), 501);
  const std::vector<std::pair<unsigned, int>> back{{1, -1}, {0, 404}, {0, 405}};
  for (const auto& [page, id] : back) {
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(host_->GetCurrentPage(), page);
    EXPECT_EQ(FocusId(), id);
  }
}

// The last two moves have no box in their direction and leave the focus where it was.
TEST_F(FormFillerEditingTest, ControlArrowsGoToTheNearestBox) {
  struct Move {
    int from;
    Qt::Key key;
    int to;
  };
  // 402 and 405 share their left edge: the earlier one wins.
  for (const Move move : {Move{401, Qt::Key_Right, 402}, Move{405, Qt::Key_Left, 401},
                          Move{401, Qt::Key_Down, 404}, Move{404, Qt::Key_Up, 401},
                          Move{401, Qt::Key_Left, 401}, Move{404, Qt::Key_Down, 404}}) {
    host_->SetFocus(move.from, 1);
    Key(move.key, Qt::ControlModifier);
    EXPECT_EQ(FocusId(), move.to) << move.from << " " << move.key;
  }
}

// A plain click on read-only 403 is ignored. Ctrl+Alt+click gives it the focus, and from then on a
// plain click opens its editor.
TEST_F(FormFillerEditingTest, ControlAltClickEditsAReadOnlyBox) {
  Click(403);
  EXPECT_EQ(FocusId(), 401);
  Click(403, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(FocusId(), 403);
  Click(403);
  EXPECT_TRUE(host_->IsEditing());
}

// Twelve keys go to a box of ten columns by one row, so the last two are refused.
TEST_F(FormFillerEditingTest, TheEditorTakesNoMoreThanTheBoxHolds) {
  SIZE capacity{};
  SIZE cell{};
  host_->GetBoxDimensions(&host_->GetDocInfo()->pages[0].shapes[0], capacity, cell);
  ASSERT_EQ(capacity.cx, 10);
  ASSERT_EQ(capacity.cy, 1);
  Type("123456789012");
  EXPECT_EQ(EditorText(), "1234567890");
}

TEST_F(FormFillerEditingTest, ABoxOfSeveralLinesGetsAPlainTextEditor) {
  // Box 404 holds 4 columns by 5 rows; a longer value stays whole, and typing cannot add to it.
  const char* value = "1234567890123456789012345";
  // 25 characters against room for 4 x 5 = 20.
  host_->values[{404, 1}] = value;
  host_->InvalidatePageBoxes();
  host_->SetFocus(404, 1);
  Key(Qt::Key_Return);
  ASSERT_TRUE(host_->IsEditing());
  EXPECT_NE(qobject_cast<QPlainTextEdit*>(WidgetFromHandle(host_->GetEditWnd())), nullptr);
  Type("x");
  EXPECT_EQ(EditorText(), value);
}

TEST_F(FormFillerEditingTest, TheEditorLiesOverTheBoxAtEveryZoom) {
  for (const unsigned zoom : {100u, 200u}) {
    host_->SetZoom(zoom);
    Key(Qt::Key_Return);
    ASSERT_TRUE(host_->IsEditing());
    RECT box{};
    ASSERT_TRUE(host_->GetRectFromBox(box, 401, 1));
    const QRect editor = WidgetFromHandle(host_->GetEditWnd())->geometry();
    // RECT ends are exclusive, while a QRect built from two points includes both, hence the minus
    // one.
    EXPECT_EQ(editor, QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1))) << zoom;
    Key(Qt::Key_Escape);
  }
}

// Each case outgrows the box in one direction. Twelve characters push the right edge from 1800 to
// 2046, while their line still fits the height of 35. The empty value at 20 points keeps the
// width, but its line needs 57 units, so the bottom moves from 335 to 300 + 57 = 357.
TEST_F(FormFillerEditingTest, AOneLineEditorGrowsToItsTextAndKeepsIt) {
  struct Case {
    int size;  // points
    const char* value;
    RECT editor;  // page units
  };
  // Twelve characters of 1,700 font units are 1,945 page units wide; a line of the font
  // at 20 points is 600 font units, 57 page units, high.
  for (const Case& test : {Case{10, "123456789012", {100, 300, 2046, 335}},
                           Case{20, "", {100, 300, 1800, 357}}}) {
    host_->SetBoxFont("Arial", test.size, false, false);
    host_->values[{401, 1}] = test.value;
    host_->InvalidatePageBoxes();
    Key(Qt::Key_Return);
    ASSERT_TRUE(host_->IsEditing());
    RECT expected = test.editor;
    host_->PageToClient(expected);
    EXPECT_EQ(
        WidgetFromHandle(host_->GetEditWnd())->geometry(),
        QRect(QPoint(expected.left, expected.top), QPoint(expected.right - 1, expected.bottom - 1)))
        << test.size;
    EXPECT_EQ(EditorText(), test.value);
    Key(Qt::Key_Escape);
  }
  // More than the box holds stays whole: typing cannot add to it, deleting can shorten it.
  host_->SetBoxFont("Arial", 10, false, false);
  // Twelve characters are two over the limit: the x is refused, but BackSpace works although the
  // eleven left are still one too many, and the commit passes them on uncut.
  host_->values[{401, 1}] = "123456789012";
  host_->InvalidatePageBoxes();
  Key(Qt::Key_Return);
  Type("x");
  EXPECT_EQ(EditorText(), "123456789012");
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Return);
  EXPECT_EQ(host_->calls, std::vector<std::string>{"TextChanged 401 12345678901"});
}

TEST_F(FormFillerEditingTest, TheHighlightFollowsTheMouseAndSkipsTheFocusBox) {
  // This pointer is good only until the reload below, which replaces the pages; after it the
  // shapes are fetched again.
  const CShape* shapes = &host_->GetDocInfo()->pages[0].shapes[0];
  const auto moveTo = [this](int id) {
    RECT rect{};
    ASSERT_TRUE(host_->GetRectFromBox(rect, id, 1));
    QTest::mouseMove(WidgetFromHandle(host_->GetFormWnd()), QPoint(rect.left + 3, rect.top + 3));
    ProcessPendingEvents();
  };
  moveTo(404);
  EXPECT_EQ(shapes[4].highlighted, 1u);
  moveTo(401);
  EXPECT_EQ(shapes[4].highlighted, 0u);
  // Box 401 has the focus, so the mouse over it sets no highlight; nor does it over read-only 403.
  EXPECT_EQ(shapes[0].highlighted, 0u);
  moveTo(403);
  EXPECT_EQ(shapes[3].highlighted, 0u);
  moveTo(404);
  EXPECT_EQ(shapes[4].highlighted, 1u);
  // A reload lets go of the highlighted box before its page goes.
  ASSERT_TRUE(host_->LoadForm((std::string(TEST_TEMPLATES) + "/editing.qvf").c_str(), false));
  // The mouse already rests on 404, so it goes to 401 first to make the next move a real one.
  moveTo(401);
  moveTo(404);
  EXPECT_EQ(host_->GetDocInfo()->pages[0].shapes[4].highlighted, 1u);
}

TEST_F(FormFillerEditingTest, TheFocusBoxIsFilledUntilItsEditorOpens) {
  QWidget* widget = WidgetFromHandle(host_->GetFormWnd());
  // Samples the pixel in the middle of the box from a fresh picture of the window. The values are
  // empty, so no text lies there.
  const auto middle = [this, widget](int id) {
    RECT rect{};
    EXPECT_TRUE(host_->GetRectFromBox(rect, id, 1));
    return QColor(widget->grab().toImage().pixel((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
  };
  const QColor focus = QColorFromRef(GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(middle(401), focus);
  EXPECT_NE(middle(404), focus);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  EXPECT_EQ(middle(404), focus);
  EXPECT_NE(middle(401), focus);
}

TEST_F(FormFillerEditingTest, AnEditedValueIsDrawnInRed) {
  // One pixel of pure red is enough, so blended edges of the characters do not matter. The calls
  // below differ only in the star before the digits.
  const auto redIn = [this](int id) {
    RECT rect{};
    EXPECT_TRUE(host_->GetRectFromBox(rect, id, 1));
    const QImage image = WidgetFromHandle(host_->GetFormWnd())->grab().toImage();
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        if (QColor(image.pixel(x, y)) == QColor(255, 0, 0)) return true;
      }
    }
    return false;
  };
  host_->values[{404, 1}] = "888";
  host_->InvalidatePageBoxes();
  EXPECT_FALSE(redIn(404));
  host_->values[{404, 1}] = "*888";
  host_->InvalidatePageBoxes();
  EXPECT_TRUE(redIn(404));
}

// Ctrl+C leaves out the star of an edited value, so "*12.50" gives "12.50". With Shift the box's
// name is copied instead, "SA100.4" for 401 and "t#405" for 405, whatever the value is.
TEST_F(FormFillerEditingTest, CopyGivesTheValueOrTheBoxName) {
  struct Copy {
    int id;
    Qt::KeyboardModifiers modifiers;
    const char* copied;
  };
  host_->values[{401, 1}] = "*12.50";
  host_->values[{405, 1}] = "7";
  host_->InvalidatePageBoxes();
  for (const Copy copy : {Copy{401, Qt::ControlModifier, "12.50"},
                          Copy{401, Qt::ControlModifier | Qt::ShiftModifier, "SA100.4"},
                          Copy{405, Qt::ControlModifier | Qt::ShiftModifier, "t#405"}}) {
    host_->SetFocus(copy.id, 1);
    Key(Qt::Key_C, copy.modifiers);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), copy.copied);
  }
}

// Keys and pastes as a user meets them. On a focused box "." types like any other
// character and Delete empties the box; Tab from no focus box goes to the first box of the
// page shown. In the editor the zoom keys only zoom, BackSpace deletes, no control
// character is stored but the line break of a box of several lines, a character the
// form's code page cannot hold is refused with a beep, and Home, End and the arrows, with
// and without Ctrl, move the caret as an edit control does. Box 401 holds one line, box
// 404 several; the second page has no box, the last one box, 501.
TEST_F(FormFillerEditingTest, KeysAndPastesAsAnEditControlTakesThem) {
  // Key and text are given apart because both are sent as they stand: Ctrl+V comes with the
  // character 0x16, and the Greek letter has no key code of its own.
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;  // UTF-8
  };
  enum class Start { Focused, Editing };
  struct Case {
    int box;  // focused first, holding "12345"
    Start start;
    std::vector<Press> presses;
    const char* clipboard;  // pasted by a key when not null, UTF-8
    const char* stored;
    int focus;  // the focus box after, -1 for none
    unsigned zoom;
    std::size_t beeps;
  };
  constexpr auto kNone = Qt::NoModifier;
  constexpr auto kCtrl = Qt::ControlModifier;
  constexpr auto kFocused = Start::Focused;
  constexpr auto kEditing = Start::Editing;
  const Press kPaste{Qt::Key_V, kCtrl, "\x16"};
  const Press kTab{Qt::Key_Tab, kNone, "\t"};
  const Press kX{Qt::Key_X, kNone, "X"};
  const Press kY{Qt::Key_Y, kNone, "Y"};
  const auto ctrl = [](Qt::Key key) { return Press{key, kCtrl, ""}; };
  const auto plain = [](Qt::Key key) { return Press{key, kNone, ""}; };
  const auto typed = [](Qt::Key key, const char* text) { return Press{key, kNone, text}; };
  // The editor opens with the caret at the end. In the case Left, X, Ctrl+Left, Y the X lands
  // before the 5 and Ctrl+Left jumps to the start, which gives "Y1234X5". A line break ends a
  // paste in box 401, leaving "12345a", and is stored as CR LF in box 404 however it was pasted.
  // One character outside the code page refuses the whole paste with a single beep. In the longest
  // 404 case Up goes from after the 6 to after the 1, both at column 1.
  const Case kCases[] = {
      {401, kFocused, {{Qt::Key_Minus, kCtrl, "-"}}, nullptr, "12345", 401, 90, 0},
      {401, kFocused, {{Qt::Key_Equal, kCtrl, "="}}, nullptr, "12345", 401, 110, 0},
      {401, kFocused, {{Qt::Key_Plus, kCtrl | Qt::ShiftModifier, "+"}}, nullptr, "12345", 401,
       110, 0},
      {401, kEditing, {{Qt::Key_Minus, kCtrl, "-"}}, nullptr, "12345", 401, 90, 0},
      {401, kFocused, {{Qt::Key_Backspace, kNone, "\b"}}, nullptr, "", 401, 100, 0},
      {401, kEditing, {{Qt::Key_Backspace, kNone, "\b"}}, nullptr, "1234", 401, 100, 0},
      {401, kFocused, {{Qt::Key_A, kCtrl, "\x01"}}, nullptr, "12345", 401, 100, 0},
      {401, kFocused, {{Qt::Key_B, kCtrl, "\x02"}}, nullptr, "12345", 401, 100, 0},
      {401, kFocused, {{Qt::Key_M, kCtrl, "\r"}}, nullptr, "12345", 401, 100, 0},
      {401, kFocused, {{Qt::Key_X, kCtrl, "\x18"}}, nullptr, "12345", 401, 100, 0},
      {401, kEditing, {kPaste}, "ab", "12345ab", 401, 100, 0},
      {401, kEditing, {kPaste}, "a\x01" "b\vc", "12345abc", 401, 100, 0},
      {401, kEditing, {kPaste}, "d\fe\x1b" "f", "12345def", 401, 100, 0},
      {401, kEditing, {kPaste}, "a\rb", "12345a", 401, 100, 0},
      {401, kEditing, {kPaste}, "a\nb", "12345a", 401, 100, 0},
      {401, kEditing, {kPaste}, "a\r\nb", "12345a", 401, 100, 0},
      {404, kEditing, {kPaste}, "a\rb", "12345a\r\nb", 404, 100, 0},
      {404, kEditing, {kPaste}, "a\nb", "12345a\r\nb", 404, 100, 0},
      {404, kEditing, {kPaste}, "a\r\nb", "12345a\r\nb", 404, 100, 0},
      {404, kEditing, {kPaste}, "a\x01" "b\vc\fd\x1b" "e", "12345abcde", 404, 100, 0},
      {401, kFocused, {{Qt::Key_unknown, kNone, "\u03b1"}}, nullptr, "12345", 401, 100, 1},
      {401, kEditing, {{Qt::Key_unknown, kNone, "\u03b1"}}, nullptr, "12345", 401, 100, 1},
      {404, kEditing, {{Qt::Key_unknown, kNone, "\u03b1"}}, nullptr, "12345", 404, 100, 1},
      {401, kEditing, {kPaste}, "a\u03b2" "c", "12345", 401, 100, 1},
      // "." shares its code with the Delete key.
      {401, kFocused, {typed(Qt::Key_Period, "."), typed(Qt::Key_5, "5")}, nullptr, ".5", 401,
       100, 0},
      {401, kFocused, {typed(Qt::Key_Delete, "\x7f")}, nullptr, "", 401, 100, 0},
      // Tab with no focus box: on a page with boxes, on a page without, on the last page.
      {401, kFocused, {ctrl(Qt::Key_End), ctrl(Qt::Key_PageUp), kTab}, nullptr, "12345", 401,
       100, 0},
      {401, kFocused, {plain(Qt::Key_PageDown), kTab}, nullptr, "12345", 501, 100, 0},
      {401, kFocused,
       {ctrl(Qt::Key_End), plain(Qt::Key_PageUp), plain(Qt::Key_PageDown), kTab}, nullptr,
       "12345", 501, 100, 0},
      // The caret keys in the editor; none of them moves the focus or the page.
      {401, kEditing, {ctrl(Qt::Key_Home), kX}, nullptr, "X12345", 401, 100, 0},
      {401, kEditing, {ctrl(Qt::Key_Home), ctrl(Qt::Key_End), kX}, nullptr, "12345X", 401,
       100, 0},
      {401, kEditing, {plain(Qt::Key_Home), kX, plain(Qt::Key_End), kY}, nullptr, "X12345Y",
       401, 100, 0},
      {401, kEditing, {plain(Qt::Key_Left), kX, ctrl(Qt::Key_Left), kY}, nullptr, "Y1234X5",
       401, 100, 0},
      {401, kEditing,
       {ctrl(Qt::Key_Home), plain(Qt::Key_Right), kX, ctrl(Qt::Key_Right), kY}, nullptr,
       "1X2345Y", 401, 100, 0},
      {401, kEditing,
       {plain(Qt::Key_Up), plain(Qt::Key_Down), ctrl(Qt::Key_Up), ctrl(Qt::Key_Down), kX},
       nullptr, "12345X", 401, 100, 0},
      {404, kEditing, {ctrl(Qt::Key_Home), kX}, nullptr, "X12345", 404, 100, 0},
      {404, kEditing, {ctrl(Qt::Key_Home), ctrl(Qt::Key_End), kX}, nullptr, "12345X", 404,
       100, 0},
      {404, kEditing,
       {typed(Qt::Key_Return, "\r"), typed(Qt::Key_6, "6"), plain(Qt::Key_Up), kX,
        plain(Qt::Key_End), kY, plain(Qt::Key_Down), plain(Qt::Key_Home), kX},
       nullptr, "1X2345Y\r\nX6", 404, 100, 0},
      {404, kEditing,
       {ctrl(Qt::Key_Left), kX, ctrl(Qt::Key_Right), kY, ctrl(Qt::Key_Up), ctrl(Qt::Key_Down)},
       nullptr, "X12345Y", 404, 100, 0},
  };
  for (const Case& c : kCases) {
    std::string name = std::to_string(c.box);
    for (const Press& press : c.presses) name += " " + std::to_string(press.key);
    if (c.clipboard != nullptr) name += " " + testing::PrintToString(std::string(c.clipboard));
    // The order matters. The editor has to close first, because in an open one Ctrl+Home moves the
    // caret and not the page. Then the zoom and the page are reset, and the value is set before
    // the box gets the focus.
    host_->StopEditing(0);
    host_->SetZoom(100);
    Key(Qt::Key_Home, Qt::ControlModifier);
    host_->values[{c.box, 1}] = "12345";
    host_->InvalidatePageBoxes();
    host_->SetFocus(c.box, 1);
    if (c.start == kEditing) Key(Qt::Key_Return);
    ASSERT_EQ(host_->IsEditing(), c.start == kEditing) << name;
    if (c.clipboard != nullptr) {
      QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    }
    // The presenter keeps its beeps across cases, so only the difference counts.
    const std::size_t beeps = presenter_.Beeps().size();
    for (const Press& press : c.presses) {
      QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), press.key,
                          QString::fromUtf8(press.text), press.modifiers);
      ProcessPendingEvents();
    }
    EXPECT_EQ(host_->GetZoom(), c.zoom) << name;
    EXPECT_EQ(presenter_.Beeps().size() - beeps, c.beeps) << name;
    // Commits what an open editor holds, so that the stored value can be compared; with no editor
    // open it must succeed too.
    ASSERT_TRUE(host_->StopEditing(1)) << name;
    EXPECT_EQ(Value(c.box), c.stored) << name;
    EXPECT_EQ(FocusId(), c.focus) << name;
  }
}

// A cursor of 0 names no page, and 9 << 16 names page 8 of a form with three pages, so the focus
// stays on 401. 3 << 16 is page 2, shape 0, which is box 501. The single OnFocusChange shows that
// the first two made no call.
TEST_F(FormFillerEditingTest, FocusByCursorOutsideTheFormDoesNothing) {
  for (const unsigned long cursor : {0ul, 9ul << 16}) {
    host_->SetFocus(cursor);
    EXPECT_EQ(FocusId(), 401);
  }
  host_->SetFocus(3ul << 16);
  EXPECT_EQ(host_->GetCurrentPage(), 2u);
  EXPECT_EQ(host_->calls, std::vector<std::string>{"OnFocusChange 501"});
}

}  // namespace
