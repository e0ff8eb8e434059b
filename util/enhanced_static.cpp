/*
 * Turns the code in a label's text into a font and a text colour. SubclassStaticWindowsForEnhanced
 * walks a dialog's children and hands each static label to MakeEnhancedStatic, which parses the
 * text, looks both numbers up in the tables below and sets the font and the shortened text. The
 * font is stored in the label itself, while the colour lives in an event filter that paints in the
 * label's place.
 */
#include "util/enhanced_static.h"

#include "platform/win/colors.h"
#include "platform/win/dialog_items.h"
#include "platform/win/qt_text.h"
#include "platform/win/widget_window.h"
#include "util/dialog_functions.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPainter>

#include <cctype>
#include <iterator>

namespace {

// F is the index into this table, so moving an entry changes the colour of existing texts.
constexpr COLORREF kColours[] = {
    RGB(0, 0, 0),     RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192),
    RGB(128, 0, 0),   RGB(255, 0, 0),     RGB(128, 128, 0),   RGB(255, 255, 0),
    RGB(0, 255, 0),   RGB(0, 255, 0),     RGB(0, 0, 0),       RGB(0, 128, 128),
    RGB(0, 255, 255), RGB(0, 0, 128),     RGB(0, 0, 255),     RGB(128, 0, 128),
    RGB(255, 0, 255),
};

struct StaticFont {
  const char* face;
  int points;
  int weight;
  bool underline;
};
// S is the index here. Entries keep their places even where two are equal, as 1 and 4 are.
constexpr StaticFont kFonts[] = {
    {"Times New Roman", 20, 400, false}, {"Times New Roman", 12, 700, false},
    {"Times New Roman", 12, 400, false}, {"Times New Roman", 20, 700, false},
    {"Times New Roman", 12, 700, false}, {"MS Sans Serif", 12, 700, false},
    {"MS Sans Serif", 8, 700, false},    {"MS Sans Serif", 8, 400, false},
    {"WingDings", 8, 400, false},        {"Arial", 7, 400, false},
    {"MS Sans Serif", 8, 400, true},     {"Tahoma", 20, 400, false},
};

template <typename Table>
bool InTable(int index, const Table& table) {
  return index >= 0 && index < static_cast<int>(std::size(table));
}

// Turns points into whole pixels, rounded to the nearest: at 96 dpi, 12 points give 16 pixels and
// 8 points give 11. Weight counts only as bold or not, with 700 as the border.
QFont FontOf(const StaticFont& entry, double dpiY) {
  QFont font{QString::fromLatin1(entry.face)};
  font.setPixelSize(static_cast<int>(entry.points * dpiY / 72 + 0.5));
  font.setBold(entry.weight >= 700);
  font.setUnderline(entry.underline);
  return font;
}

// The data block each enhanced label owns: it paints the label when a colour was chosen.
class EnhancedStatic final : public QObject {
 public:
  // The label is the QObject parent and deletes this filter with itself, so the reference does not
  // outlive it.
  EnhancedStatic(QLabel& label, std::optional<COLORREF> colour)
      : QObject(&label), label_(label), colour_(colour) {
    label.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // False lets the label handle the event itself, which is also how a label without a chosen
    // colour gets painted.
    if (watched != &label_ || event->type() != QEvent::Paint || !colour_ || label_.text().isEmpty()) {
      return false;
    }
    QPainter painter(&label_);
    painter.setPen(QColorFromRef(*colour_));
    painter.setFont(label_.font());
    painter.drawText(label_.contentsRect(),
                     static_cast<int>(label_.alignment() & Qt::AlignHorizontal_Mask) |
                         Qt::AlignTop | Qt::TextWordWrap,
                     label_.text());
    // True stops the label's own painting, which would otherwise draw the text a second time.
    return true;
  }

 private:
  QLabel& label_;
  std::optional<COLORREF> colour_;
};

}  // namespace

// For "Total{{F=5 S=1}}" the braces are found at 5 and 14, so the visible text is the first 5
// characters and `inside` is the 7 characters "F=5 S=1".
std::optional<EnhancedStaticCode> ReadEnhancedStaticCode(std::string_view text) {
  const std::size_t open = text.find("{{");
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = text.find("}}", open + 2);
  if (close == std::string_view::npos) return std::nullopt;

  EnhancedStaticCode code{std::string(text.substr(0, open)), {}, {}};
  const std::string_view inside = text.substr(open + 2, close - open - 2);
  auto skipBlanks = [&](std::size_t at) {
    while (at < inside.size() && std::isspace(static_cast<unsigned char>(inside[at]))) ++at;
    return at;
  };
  // Anything that is not F or S followed by "=" and a digit is stepped over. A letter given twice
  // keeps its last number.
  for (std::size_t at = 0; at < inside.size(); ++at) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(inside[at])));
    if (letter != 'F' && letter != 'S') continue;
    std::size_t next = skipBlanks(at + 1);
    if (next >= inside.size() || inside[next] != '=') continue;
    next = skipBlanks(next + 1);
    std::size_t end = next;
    int number = 0;
    // The limit keeps `number` from overflowing: "F=12345" stops at 1234, which is beyond both
    // tables and so picks nothing.
    while (end < inside.size() && std::isdigit(static_cast<unsigned char>(inside[end])) &&
           number < 1000) {
      number = number * 10 + (inside[end++] - '0');
    }
    if (end == next) continue;
    (letter == 'F' ? code.colour : code.font) = number;
    // Stands on the last digit, because the loop's own step moves past it.
    at = end - 1;
  }
  if (!code.colour && !code.font) return std::nullopt;
  return code;
}

void MakeEnhancedStatic(QLabel& label) {
  const std::optional<EnhancedStaticCode> code =
      ReadEnhancedStaticCode(AnsiFromQString(label.text()));
  if (!code) return;
  std::optional<COLORREF> colour;
  // Each number is checked by itself, so one out of range is ignored while the other still
  // applies.
  if (code->colour && InTable(*code->colour, kColours)) colour = kColours[*code->colour];
  if (code->font && InTable(*code->font, kFonts)) {
    label.setFont(FontOf(kFonts[*code->font], label.logicalDpiY()));
  }
  new EnhancedStatic(label, colour);
  // The text is replaced after the code was read from it. What remains holds no "{{", so a second
  // call leaves the label alone.
  label.setText(QStringFromAnsi(code->visibleText));
}

void SubclassStaticWindowsForEnhanced(HWND dialog) {
  // Visits direct children only, not the children of those.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsStaticWindow(child)) continue;
    if (auto* label = qobject_cast<QLabel*>(WidgetFromHandle(child))) MakeEnhancedStatic(*label);
  }
}
