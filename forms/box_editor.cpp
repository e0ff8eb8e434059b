#include "forms/box_editor.h"

#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/presenter.h"
#include "platform/win/qt_text.h"
#include "platform/win/widget_window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <optional>

namespace {

constexpr char kEditClass[] = "EDIT";
constexpr char kOwnerProperty[] = "FormEditor";

// The form's keys, as the form window takes them; 0 for the editor's own.
int FormKey(const QKeyEvent& event, bool multiLine) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Return:
    case Qt::Key_Enter: return multiLine ? 0 : VK_RETURN;
    default: return 0;
  }
}

// Typing is held to the limit, but a longer text the box already holds is kept whole:
// it may shrink, never grow.
int Allowed(int limit, qsizetype length) { return std::max(limit, static_cast<int>(length)); }

// Where the text after a change differs from the text before it: from `at`, `removed`
// characters gave way to `inserted` ones.
struct Change {
  qsizetype at;
  qsizetype removed;
  qsizetype inserted;
};

Change ChangeBetween(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype at = 0;
  while (at < shorter && before[at] == after[at]) ++at;
  qsizetype suffix = 0;
  const auto sameFromEnd = [&](qsizetype n) {
    return before[before.size() - 1 - n] == after[after.size() - 1 - n];
  };
  while (suffix < shorter - at && sameFromEnd(suffix)) ++suffix;
  return {at, before.size() - at - suffix, after.size() - at - suffix};
}

// What typing or a paste may put into a box: no control character but the line break of
// a box of several lines. In a box of one line a line break ends what was put in, as it
// ends a paste into an edit control of one line. Null when a character is one the form's
// single-byte set cannot hold: the whole change is refused.
std::optional<QString> Admitted(const QString& inserted, bool multiLine) {
  if (!AnsiHolds(inserted)) return std::nullopt;
  QString admitted;
  for (const QChar c : inserted) {
    if (!multiLine && (c == u'\r' || c == u'\n')) break;
    if (c >= u' ' || c == u'\n') admitted += c;
  }
  return admitted;
}

QString TextOf(const QLineEdit& edit) { return edit.text(); }
QString TextOf(const QPlainTextEdit& edit) { return edit.toPlainText(); }

// The line edit holds itself to its limit, cutting what goes past it; the plain-text
// edit has no limit of its own.
void HoldTo(QLineEdit& edit, int length) { edit.setMaxLength(length); }
void HoldTo(QPlainTextEdit&, int) {}

void Replace(QLineEdit& edit, const QString& text) { edit.setText(text); }
void Replace(QPlainTextEdit& edit, const QString& text) { edit.setPlainText(text); }

// Ctrl+Home and Ctrl+End take an edit control's caret to the start and the end of its
// text, with Shift selecting; the line edit has no use of its own for them. The plain-text
// edit moves so itself.
bool MoveToTextEdge(QLineEdit& edit, const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  const bool select = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
  if (modifiers != Qt::ControlModifier && !select) return false;
  if (key.key() == Qt::Key_Home) {
    edit.home(select);
  } else if (key.key() == Qt::Key_End) {
    edit.end(select);
  } else {
    return false;
  }
  return true;
}
bool MoveToTextEdge(QPlainTextEdit&, const QKeyEvent&) { return false; }

void PlaceCursor(QLineEdit& edit, qsizetype at) { edit.setCursorPosition(static_cast<int>(at)); }
void PlaceCursor(QPlainTextEdit& edit, qsizetype at) {
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(static_cast<int>(at));
  edit.setTextCursor(cursor);
}

// Hands the form's keys to the form window before the edit sees them; Ctrl+Z there
// drops the edit instead of undoing a step. Every change of the text, typed, pasted or
// dropped, is held to what the box may take.
template <class Edit>
class FormEditor final : public Edit {
 public:
  FormEditor(HWND form, const BoxEditorOptions& options)
      : form_(form), multiLine_(options.multiLine), limit_(options.limit) {}

  // The text the edit starts with, held to the limit from here on.
  void Start(const QString& text) {
    if (limit_ > 0) HoldTo(*this, Allowed(limit_, text.size()));
    Replace(*this, text);
    accepted_ = TextOf(*this);
    PlaceCursor(*this, accepted_.size());
    QObject::connect(this, &Edit::textChanged, this, [this] { Check(); });
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (const int formKey = FormKey(*key, multiLine_)) {
        SendMessageA(form_, WM_KEYDOWN, formKey, 0);
        return true;
      }
      if (key->key() == Qt::Key_Z && key->modifiers() == Qt::ControlModifier) {
        SendMessageA(form_, WM_CHAR, 26, 0);
        return true;
      }
      if (MoveToTextEdge(*this, *key)) return true;
    }
    return Edit::event(event);
  }

 private:
  // Keeps the change with what it put in admitted, or undoes it whole: for a character
  // the box cannot hold (with the error beep) and for a text past the limit.
  void Check() {
    const QString now = TextOf(*this);
    const Change change = ChangeBetween(accepted_, now);
    const std::optional<QString> admitted =
        Admitted(now.mid(change.at, change.inserted), multiLine_);
    if (!admitted) MessageBeep(MB_ICONHAND);
    QString kept = accepted_;
    qsizetype cursor = change.at;
    if (admitted) {
      const QString changed =
          accepted_.left(change.at) + *admitted + accepted_.mid(change.at + change.removed);
      if (limit_ <= 0 || changed.size() <= Allowed(limit_, accepted_.size())) {
        kept = changed;
        cursor = change.at + admitted->size();
      }
    }
    const QSignalBlocker block(this);
    // The limit first: the line edit would cut a text longer than its limit.
    if (limit_ > 0) HoldTo(*this, Allowed(limit_, kept.size()));
    if (kept != now) {
      Replace(*this, kept);
      PlaceCursor(*this, cursor);
    }
    accepted_ = kept;
  }

  HWND form_;
  bool multiLine_;
  int limit_;
  QString accepted_;
};

bool RegisterEditClass() {
  WNDCLASSA editClass{};
  WNDCLASSA existing;
  editClass.lpfnWndProc = DefWindowProcA;
  editClass.lpszClassName = kEditClass;
  return RegisterClassA(&editClass) != 0 || GetClassInfoA(nullptr, kEditClass, &existing);
}

}  // namespace

HWND CreateBoxEditor(HWND form, void* owner, const RECT& rect, const char* text, const QFont& font,
                     const BoxEditorOptions& options) {
  static const bool registered = RegisterEditClass();
  if (!registered) return nullptr;
  QWidget* widget = nullptr;
  const QString value = QStringFromAnsi(text);
  if (options.multiLine) {
    auto* edit = new FormEditor<QPlainTextEdit>(form, options);
    edit->setFont(font);
    edit->Start(value);
    if (options.rightAligned) edit->document()->setDefaultTextOption(QTextOption(Qt::AlignRight));
    widget = edit;
  } else {
    auto* edit = new FormEditor<QLineEdit>(form, options);
    edit->setFrame(false);
    // Setting the font leaves the margins as they were.
    const QMargins margins = edit->textMargins();
    edit->setFont(font);
    edit->setTextMargins(margins);
    edit->Start(value);
    if (options.rightAligned) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    widget = edit;
  }
  widget->setProperty(kOwnerProperty, QVariant::fromValue(owner));
  const CREATESTRUCTA create{.hwndParent = form,
                             .cy = rect.bottom - rect.top,
                             .cx = rect.right - rect.left,
                             .y = rect.top,
                             .x = rect.left,
                             .style = static_cast<LONG>(WS_CHILD | WS_VISIBLE),
                             .lpszName = "",
                             .lpszClass = kEditClass};
  return CreateWidgetWindow(widget, create);
}

std::string BoxEditorText(HWND editor) {
  QWidget* widget = WidgetFromHandle(editor);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return AnsiFromQString(line->text());
  // A box of several lines breaks its lines with CR LF, as it draws them.
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    return AnsiFromQString(plain->toPlainText().replace(QChar(u'\n'), QStringLiteral("\r\n")));
  }
  return {};
}

void ClearBoxEditor(HWND editor) {
  QWidget* widget = WidgetFromHandle(editor);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) line->clear();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) plain->clear();
}

void TypeIntoBoxEditor(HWND editor, unsigned char character) {
  const QString text = QStringFromAnsi(std::string_view(reinterpret_cast<const char*>(&character), 1));
  QWidget* widget = WidgetFromHandle(editor);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) line->insert(text);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) plain->insertPlainText(text);
}
