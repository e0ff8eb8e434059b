/*
 * Draws a metafile by feeding the walker's records in turn to a Player. Play handles the records
 * that change the window, fill rule or object table and hands the others to Draw. What one record
 * sets (current position, mapping, selected pen and brush) holds for those after it, so order
 * matters. Parameters are checked for length with Has before their words are read.
 */
#include "platform/gdi/metafile_player.h"

#include "platform/gdi/metafile.h"
#include "platform/win/colors.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <optional>
#include <variant>
#include <vector>

namespace {

constexpr WORD kNullPenStyle = 5;
constexpr WORD kSolidBrush = 0;
constexpr WORD kHollowBrush = 1;
constexpr WORD kHatchedBrush = 2;

// A record's parameters as 16-bit words; a word past them reads as absent.
class Parameters {
 public:
  explicit Parameters(std::span<const BYTE> bytes) : bytes_(bytes) {}

  // An odd last byte is not counted.
  std::size_t Count() const { return bytes_.size() / 2; }
  bool Has(std::size_t words) const { return Count() >= words; }
  // Has no bounds check of its own: ask Has for at least i + 1 words first.
  WORD Word(std::size_t i) const {
    return static_cast<WORD>(bytes_[2 * i] | bytes_[2 * i + 1] << 8);
  }
  SHORT Short(std::size_t i) const { return static_cast<SHORT>(Word(i)); }
  // Low word first, as 0x00BBGGRR; the mask clears the top byte.
  COLORREF Colour(std::size_t i) const {
    return (Word(i) | static_cast<COLORREF>(Word(i + 1)) << 16) & 0x00FFFFFF;
  }
  std::span<const BYTE> BytesFrom(std::size_t word) const { return bytes_.subspan(2 * word); }

 private:
  std::span<const BYTE> bytes_;
};

// Objects records create; fonts, patterns, regions and palettes only hold their slot.
struct Placeholder {};
using Object = std::variant<Placeholder, QPen, QBrush>;

class Player {
 public:
  Player(QPainter& painter, std::span<const BYTE> bits, const QRectF& target)
      : painter_(painter), target_(target), extent_(target.size()) {
    // Bytes 10 and 11 of the header give the number of object slots, and the table does not grow
    // later. The size is tested here because the walker has not yet judged the bits.
    objects_.resize(bits.size() >= 12 ? (bits[10] | bits[11] << 8) : 0);
    // What is drawn with before a record selects anything. A pen of width 0 stays one pixel wide
    // under any scale.
    painter_.setPen(QPen(Qt::black, 0));
    painter_.setBrush(Qt::white);
    Map();
  }

  void Play(const MetaRecord& record) {
    const Parameters p(record.parameters);
    switch (record.function) {
      case META_SETWINDOWORG:
        // Parameters lie in reverse order, y before x; the points of polygons are the exception.
        if (p.Has(2)) origin_ = QPointF(p.Short(1), p.Short(0));
        Map();
        break;
      case META_SETWINDOWEXT:
        // The extent is signed: a negative one mirrors its axis in Map.
        if (p.Has(2)) extent_ = QSizeF(p.Short(1), p.Short(0));
        Map();
        break;
      case META_SETPOLYFILLMODE:
        if (p.Has(1)) fillRule_ = p.Word(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        break;
      case META_CREATEPENINDIRECT:
        if (p.Has(5)) Create(Pen(p));
        break;
      case META_CREATEBRUSHINDIRECT:
        if (p.Has(4)) Create(Brush(p));
        break;
      case META_CREATEPALETTE:
      case META_CREATEFONTINDIRECT:
      case META_CREATEPATTERNBRUSH:
      case META_DIBCREATEPATTERNBRUSH:
      case META_CREATEREGION:
        // Takes a slot though nothing is drawn with it, since later records name objects by slot
        // number and would otherwise pick the wrong ones.
        Create(Placeholder{});
        break;
      case META_SELECTOBJECT:
        if (p.Has(1)) Select(p.Word(0));
        break;
      case META_DELETEOBJECT:
        // The freed slot goes to a later Create. A pen or brush already selected stays in use, as
        // the painter holds its own copy.
        if (p.Has(1) && p.Word(0) < objects_.size()) objects_[p.Word(0)].reset();
        break;
      default:
        Draw(record.function, p);
        break;
    }
  }

 private:
  void Draw(WORD function, const Parameters& p) {
    switch (function) {
      case META_MOVETO:
        if (p.Has(2)) position_ = QPointF(p.Short(1), p.Short(0));
        break;
      case META_LINETO:
        if (p.Has(2)) {
          const QPointF to(p.Short(1), p.Short(0));
          painter_.drawLine(position_, to);
          position_ = to;
        }
        break;
      case META_RECTANGLE:
        if (p.Has(4)) painter_.drawRect(Box(p));
        break;
      case META_ELLIPSE:
        if (p.Has(4)) painter_.drawEllipse(Box(p));
        break;
      case META_POLYGON:
        // Word 0 is the number of points, which start at word 1.
        if (p.Has(1)) painter_.drawPolygon(Points(p, 1, p.Word(0)), fillRule_);
        break;
      case META_POLYLINE:
        if (p.Has(1)) painter_.drawPolyline(Points(p, 1, p.Word(0)));
        break;
      case META_POLYPOLYGON:
        if (p.Has(1)) DrawPolyPolygon(p);
        break;
      default:
        break;  // not drawn here
    }
  }

  // The words are the number of polygons, a point count for each, then all the points. With counts
  // 3 and 4, the first polygon's points start at word 3 and the second's at 3 + 2 * 3 = 9.
  void DrawPolyPolygon(const Parameters& p) {
    const std::size_t polygons = p.Word(0);
    if (!p.Has(1 + polygons)) return;
    std::size_t at = 1 + polygons;
    for (std::size_t i = 0; i < polygons; ++i) {
      const QPolygonF polygon = Points(p, at, p.Word(1 + i));
      // Without this polygon's points the place of the next is unknown, so the rest is dropped;
      // those before it stay drawn.
      if (polygon.isEmpty()) return;
      painter_.drawPolygon(polygon, fillRule_);
      at += 2 * polygon.size();
    }
  }

  // `count` points of x, y words from word `at`; none when they are not all there.
  static QPolygonF Points(const Parameters& p, std::size_t at, std::size_t count) {
    QPolygonF points;
    // The counts come from 16-bit words, so this sum cannot overflow.
    if (!p.Has(at + 2 * count)) return points;
    points.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
      points.append(QPointF(p.Short(at + 2 * i), p.Short(at + 2 * i + 1)));
    }
    return points;
  }

  // Bottom, right, top, left.
  static QRectF Box(const Parameters& p) {
    // Words 50, 80, 10, 20 give the box from (20, 10) to (80, 50).
    return QRectF(QPointF(p.Short(3), p.Short(2)), QPointF(p.Short(1), p.Short(0)));
  }

  static QPen Pen(const Parameters& p) {
    // Words: style, width, an unused one, then two of colour. The low four bits hold the line
    // style; styles other than the null pen are drawn as solid lines.
    if ((p.Word(0) & 0x0F) == kNullPenStyle) return QPen(Qt::NoPen);
    return QPen(QColorFromRef(p.Colour(3)), p.Short(1));
  }

  static QBrush Brush(const Parameters& p) {
    static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,  Qt::VerPattern,
                                                  Qt::FDiagPattern, Qt::BDiagPattern,
                                                  Qt::CrossPattern, Qt::DiagCrossPattern};
    const QColor colour = QColorFromRef(p.Colour(1));
    switch (p.Word(0)) {
      case kHollowBrush:
        return QBrush(Qt::NoBrush);
      case kHatchedBrush: {
        const WORD hatch = p.Word(3);
        // The hatch number indexes the table, so the order of kHatches matters; one past its end
        // fills solid.
        return QBrush(colour, hatch < std::size(kHatches) ? kHatches[hatch] : Qt::SolidPattern);
      }
      case kSolidBrush:
      default:
        return QBrush(colour);
    }
  }

  // A new object takes the lowest free slot; with none free it is lost, as there.
  void Create(Object object) {
    for (std::optional<Object>& slot : objects_) {
      if (!slot) {
        slot = std::move(object);
        return;
      }
    }
  }

  void Select(WORD index) {
    // An empty or unknown slot leaves the current pen and brush, and so does a Placeholder, which
    // matches neither type below.
    if (index >= objects_.size() || !objects_[index]) return;
    if (const QPen* pen = std::get_if<QPen>(&*objects_[index])) painter_.setPen(*pen);
    if (const QBrush* brush = std::get_if<QBrush>(&*objects_[index])) painter_.setBrush(*brush);
  }

  // The metafile's window onto the target.
  void Map() {
    // A zero extent would divide by zero below; the previous mapping stays until a usable one
    // comes.
    if (extent_.width() == 0 || extent_.height() == 0) return;
    QTransform mapping;
    // Points pass through these steps last to first. With origin (100, 0), extent 200 by 100 and a
    // target of 400 by 200 at (10, 20), the point (150, 50) becomes (50, 50), then (100, 100),
    // then (110, 120).
    mapping.translate(target_.left(), target_.top());
    mapping.scale(target_.width() / extent_.width(), target_.height() / extent_.height());
    mapping.translate(-origin_.x(), -origin_.y());
    // Starts from the painter's original transform each time, so repeated window records do not
    // add up.
    painter_.setTransform(mapping * base_);
  }

  QPainter& painter_;
  // Must stay below painter_, which it reads: members are initialised in the order of declaration.
  const QTransform base_ = painter_.transform();
  QRectF target_;
  QPointF origin_;
  QSizeF extent_;
  QPointF position_;
  Qt::FillRule fillRule_ = Qt::OddEvenFill;
  std::vector<std::optional<Object>> objects_;
};

}  // namespace

void PlayMetaFile(QPainter& painter, std::span<const BYTE> bits, const QRectF& target) {
  // Comes before the Player, whose constructor already changes pen, brush and transform.
  painter.save();
  Player player(painter, bits, target);
  MetaRecordWalker walker(bits);
  MetaRecord record{};
  while (walker.Next(record)) player.Play(record);
  painter.restore();
}
