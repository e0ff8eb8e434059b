#include "forms/box_editor.h"

#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/qt_text.h"
#include "platform/win/widget_window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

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

// Hands the form's keys to the form window before the edit sees them; Ctrl+Z there
// drops the edit instead of undoing a step.
template <class Edit>
class FormEditor : public Edit {
 public:
  FormEditor(HWND form, bool multiLine) : form_(form), multiLine_(multiLine) {}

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
    }
    return Edit::event(event);
  }

 private:
  HWND form_;
  bool multiLine_;
};

// Typing is held to the limit, but a longer text the box already holds is kept whole:
// it may shrink, never grow.
int Allowed(int limit, qsizetype length) { return std::max(limit, static_cast<int>(length)); }

// The plain-text edit has no limit of its own: a change that goes past it is undone.
class MultiLineEditor final : public FormEditor<QPlainTextEdit> {
 public:
  MultiLineEditor(HWND form, const QString& text, int limit) : FormEditor(form, true) {
    setPlainText(text);
    if (limit <= 0) return;
    accepted_ = text;
    connect(this, &QPlainTextEdit::textChanged, this, [this, limit] {
      const QString now = toPlainText();
      if (now.size() <= Allowed(limit, accepted_.size())) {
        accepted_ = now;
        return;
      }
      const int at = textCursor().position() - static_cast<int>(now.size() - accepted_.size());
      const QSignalBlocker block(this);
      setPlainText(accepted_);
      QTextCursor cursor = textCursor();
      cursor.setPosition(std::clamp(at, 0, static_cast<int>(accepted_.size())));
      setTextCursor(cursor);
    });
  }

 private:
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
  if (options.multiLine) {
    auto* edit = new MultiLineEditor(form, QStringFromAnsi(text), options.limit);
    edit->setFont(font);
    edit->moveCursor(QTextCursor::End);
    if (options.rightAligned) edit->document()->setDefaultTextOption(QTextOption(Qt::AlignRight));
    widget = edit;
  } else {
    auto* edit = new FormEditor<QLineEdit>(form, false);
    edit->setFrame(false);
    // Setting the font leaves the margins as they were.
    const QMargins margins = edit->textMargins();
    edit->setFont(font);
    edit->setTextMargins(margins);
    const QString value = QStringFromAnsi(text);
    if (options.limit > 0) {
      edit->setMaxLength(Allowed(options.limit, value.size()));
      QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, limit = options.limit] {
        edit->setMaxLength(Allowed(limit, edit->text().size()));
      });
    }
    edit->setText(value);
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
  if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return AnsiFromQString(plain->toPlainText());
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
