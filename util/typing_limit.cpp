#include "util/typing_limit.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Refuses any change that lengthens a text already at or past the limit. It remembers
// the length of the text last accepted, since the edit may hold the new text while the
// change is being checked.
class TypingLimitValidator final : public QValidator {
 public:
  TypingLimitValidator(QLineEdit& edit, int maximum)
      : QValidator(&edit), maximum_(maximum), acceptedLength_(edit.text().size()) {
    connect(&edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { acceptedLength_ = text.size(); });
  }

  State validate(QString& input, int& /*position*/) const override {
    return input.size() > maximum_ && input.size() > acceptedLength_ ? Invalid : Acceptable;
  }

 private:
  int maximum_;
  qsizetype acceptedLength_;
};

}  // namespace

void LimitTyping(QLineEdit& edit, int maximum) {
  const QValidator* former = edit.validator();
  edit.setValidator(maximum > 0 ? new TypingLimitValidator(edit, maximum) : nullptr);
  // Only a limit set here is ours to delete.
  if (former != nullptr && dynamic_cast<const TypingLimitValidator*>(former) != nullptr) {
    delete former;
  }
}
