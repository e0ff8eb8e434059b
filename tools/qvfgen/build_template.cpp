/*
 * Fills a form template from its XML description. Build reads the root's attributes, clears the
 * fonts and the first page the form came with, and then handles the child elements in document
 * order. The children of a page go to AddShape, which has texts and rectangles made by the form's
 * own calls and adds the other shapes straight to the page. The geometry must be read before any
 * shape, as those calls measure from the inner rectangle. Errors name the element at fault, for
 * shapes by page and shape number.
 */
#include "tools/qvfgen/build_template.h"

#include "tools/qvfgen/coded_text.h"
#include "tools/qvfgen/description_element.h"
#include "tools/qvfgen/description_error.h"
#include "tools/qvfgen/metafile_description.h"
#include "tools/qvfgen/shape_kinds.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace {

// Bounds for the numbers read below, chosen by the width of the field a value goes into, so that
// the narrowing casts in AddShape and TakeBox lose nothing.
constexpr long kI16Low = -32768;
constexpr long kI16High = 32767;
constexpr long kU16High = 65535;
constexpr long kU8High = 255;
// A text keeps its size x 37 in 16 bits.
constexpr long kLargestSize = kU16High / 37;

// Works on one form through two handles: form_ for its calls and doc_ for the fields set directly.
// doc_ refers to the object GetDocInfo points to, so that pointer must not be null and the object
// must stay in place during the build.
class Builder {
 public:
  Builder(DescribedForm& form) : form_(form), doc_(*form.GetDocInfo()) {}

  void Build(const XmlNode& root) {
    if (root.IsNull() || root.Name() != "template") {
      throw DescriptionError("a description is a <template> element");
    }
    const DescribedElement element(root, "<template>",
                                   {"width", "height", "left", "top", "right", "bottom",
                                    "line-spacing", "default-font", "default-size",
                                    "default-style"});
    TakeGeometry(element);
    form_.RemoveFonts();
    // AddPage takes the page number from the pages already there, so a page left over would turn
    // the first one described into page 2.
    form_.RemovePage(0);
    bool fontsGiven = false;
    for (const XmlNode& child : element.Children()) {
      const std::string name = child.Name();
      if (name == "properties") {
        TakeProperties(child);
      } else if (name == "fonts") {
        TakeFonts(child);
        // Set even when the element is empty, so an empty <fonts> keeps the compatibility fonts
        // out.
        fontsGiven = true;
      } else if (name == "palette") {
        TakePalette(child);
      } else if (name == "script") {
        form_.SetFormScript(ReadCodedText(child).c_str());
      } else if (name == "page") {
        AddPage(child);
      } else {
        element.Fail("holds <" + name + ">");
      }
    }
    if (!fontsGiven) form_.AddCompatibilityFonts();
  }

 private:
  void TakeGeometry(const DescribedElement& element) {
    doc_.pageWidth = element.Number("width", kI16Low, kI16High, 2100);
    doc_.pageHeight = element.Number("height", kI16Low, kI16High, 2970);
    doc_.inner.left = element.Number("left", kI16Low, kI16High, 0);
    doc_.inner.top = element.Number("top", kI16Low, kI16High, 0);
    // The defaults of right and bottom are the page's size, so width and height must be read
    // first: with a width of 2100 and no "right", the right edge is 2100.
    doc_.inner.right = element.Number("right", kI16Low, kI16High, doc_.pageWidth);
    doc_.inner.bottom = element.Number("bottom", kI16Low, kI16High, doc_.pageHeight);
    doc_.defaultFont = element.Number("default-font", 0, kU8High, 0);
    doc_.defaultSize = element.Number("default-size", kI16Low, kI16High, 0);
    doc_.defaultStyle = element.Number("default-style", 0, kU8High, 0);
    // Read after the default size, from which its own default comes: a size of 120 gives a spacing
    // of 12.
    doc_.lineSpacing = element.Number("line-spacing", 0, kU8High, doc_.defaultSize / 10);
  }

  void TakeProperties(const XmlNode& node) {
    const DescribedElement element(node, "<properties>", {"name"});
    const std::string name = element.Text("name");
    DocProperties properties = DocProperties::New();
    // The test is >= so that at least one byte stays after the name for its end. memcpy writes no
    // NUL, and the rest of the field is as New left it.
    if (name.size() >= sizeof properties.shortName) element.Fail("name is too long");
    std::memcpy(properties.shortName, name.data(), name.size());
    form_.SetDocumentProperties(properties);
  }

  void TakeFonts(const XmlNode& node) {
    const DescribedElement fonts(node, "<fonts>", {});
    for (const XmlNode& child : fonts.Children()) {
      const DescribedElement font(child, "<fonts> <" + child.Name() + ">",
                                  {"face", "pitch-and-family", "charset"});
      if (child.Name() != "font") font.Fail("is not <font>");
      const std::string face = font.Text("face");
      // LF_FACESIZE is 32 and counts the closing NUL, which leaves 31 characters for the face.
      if (face.empty() || face.size() >= LF_FACESIZE) font.Fail("needs a face of 1 to 31 characters");
      form_.AddFont(face.c_str(), font.Number("pitch-and-family", 0, kU8High, 0),
                    font.Number("charset", 0, kU8High, 0));
    }
  }

  void TakePalette(const XmlNode& node) {
    const DescribedElement palette(node, "<palette>", {});
    // Cleared on each call, so a second <palette> replaces the first, whereas a second <fonts>
    // adds to it.
    form_.RemovePalette();
    for (const XmlNode& child : palette.Children()) {
      const DescribedElement colour(child, "<palette> <" + child.Name() + ">", {"rgb"});
      if (child.Name() != "colour") colour.Fail("is not <colour>");
      const COLORREF value = ReadColour(colour);
      // A new entry gets the palette's size before the call as its index: the fourth colour gets
      // 3. Any other index means the form found the colour already there. That is refused, since a
      // merged entry would move the index of the colours after it.
      const unsigned expected = static_cast<unsigned>(doc_.palette.GetSize());
      if (form_.AddPaletteEntry(value) != expected) {
        colour.Fail(colour.Text("rgb") + " is already in the palette");
      }
    }
  }

  // Swaps the order of red and blue: "#112233" is read as 0x112233 and returned as 0x332211.
  static COLORREF ReadColour(const DescribedElement& colour) {
    const std::string rgb = colour.Text("rgb");
    unsigned long value = 0;
    char* end = nullptr;
    if (rgb.size() == 7 && rgb[0] == '#') value = std::strtoul(rgb.c_str() + 1, &end, 16);
    // `end` is still null when the length or the '#' is wrong, so this one test catches those
    // cases as well as a digit that is not hexadecimal.
    if (end != rgb.c_str() + rgb.size()) colour.Fail("rgb is not #RRGGBB");
    // The file keeps 0x00BBGGRR.
    return (value >> 16 & 0xFF) | (value & 0xFF00) | (value & 0xFF) << 16;
  }

  void AddPage(const XmlNode& node) {
    // Taken before NewPage, when the number of pages is the index the new page will get. Messages
    // count pages from 1.
    const unsigned index = form_.GetNumPages();
    const std::string where = "page " + std::to_string(index + 1);
    const DescribedElement element(node, where,
                                   {"name", "orientation", "canvas-x", "canvas-y"});
    form_.NewPage();
    CPage& page = doc_.pages[index];
    const std::string name = element.Text("name");
    // Unlike the short name of the properties, a page name may fill its whole field, with no NUL
    // after it.
    if (name.size() > sizeof page.name) element.Fail("name has more than 4 characters");
    std::memcpy(page.name, name.data(), name.size());
    form_.SetPageOrientation(element.Number("orientation", 0, kU16High, 0));
    page.canvasX = static_cast<std::int16_t>(element.Number("canvas-x", kI16Low, kI16High, 0));
    page.canvasY = static_cast<std::int16_t>(element.Number("canvas-y", kI16Low, kI16High, 0));
    unsigned shape = 0;
    for (const XmlNode& child : element.Children()) {
      if (child.Name() == "script") {
        form_.SetPageScript(index, ReadCodedText(child).c_str());
        continue;
      }
      // Scripts are passed over before the count, so a <script> between two shapes does not shift
      // the shape numbers in messages.
      ++shape;
      AddShape(child, index, where + ", shape " + std::to_string(shape) + " <" + child.Name() + ">");
    }
  }

  void AddShape(const XmlNode& node, unsigned page, const std::string& where) {
    const ShapeKind* kind = FindShapeKind(node.Name());
    if (kind == nullptr) throw DescriptionError(where + ": is no shape");
    const DescribedElement element(node, where, kShapeAttributes, kind->attributes);
    CShape shape;
    shape.type = static_cast<std::uint8_t>(element.Number("type", 0, kU8High, kind->type));
    // The type defaults to that of the element's kind but may be given as a number, and the switch
    // below goes by it. This check keeps an element from being handled as a type its kind does not
    // allow.
    if (!kind->TakesType(shape.type)) {
      element.Fail("type " + std::to_string(shape.type) + " is not one of its types");
    }
    shape.left = static_cast<std::int16_t>(element.RequiredNumber("left", kI16Low, kI16High));
    shape.top = static_cast<std::int16_t>(element.RequiredNumber("top", kI16Low, kI16High));
    shape.right = static_cast<std::int16_t>(element.RequiredNumber("right", kI16Low, kI16High));
    shape.bottom = static_cast<std::int16_t>(element.RequiredNumber("bottom", kI16Low, kI16High));
    shape.foreColour = static_cast<std::uint8_t>(element.Number("fore", 0, kU8High, 0));
    shape.backColour = static_cast<std::uint8_t>(element.Number("back", 0, kU8High, 1));
    shape.flags = static_cast<std::uint8_t>(element.Number("flags", 0, kU8High, 0));
    shape.byte1 = static_cast<std::uint8_t>(element.Number("sides", 0, 15, 0));
    shape.byte2 = static_cast<std::uint8_t>(element.Number("direction", 0, kU8High, 0));
    shape.byte6 = static_cast<std::uint8_t>(element.Number("line-width", 0, kU8High, 0));
    // Texts and rectangles return early because the form's calls have already put them on the
    // page; adding `shape` as well would store them twice.
    switch (shape.type) {
      case CFormInvisible::ShapeText:
        AddText(element, page, shape);
        return;
      case CFormInvisible::ShapeRect:
        AddRect(element, shape);
        return;
      case CFormInvisible::ShapeBox:
        TakeBox(element, page, shape);
        break;
      case CFormInvisible::ShapePicture:
        TakePicture(element, where, shape);
        break;
      default:
        break;
    }
    doc_.pages[page].shapes.Add(std::move(shape));
  }

  // Placed through the form's own call, which measures from the inner rectangle.
  void AddText(const DescribedElement& element, unsigned page, const CShape& described) {
    const std::string text = ReadCodedText(element.Node());
    // The size limit is 65535 / 37 = 1771: 1771 x 37 = 65527 fits 16 bits, 1772 x 37 = 65564 does
    // not. The font is set before CreateText, which is not passed one.
    form_.SetFont(element.Number("font", 0, 127, 0), element.Number("size", 0, kLargestSize, 12),
                  element.Number("style", 1, 31, 4));
    SetColours(described);
    // The description gives page coordinates. With an inner left of 100, a shape at 150 is passed
    // to the form as 50.
    const RECT& inner = doc_.inner;
    if (!form_.CreateText(page, described.left - inner.left, described.top - inner.top,
                          described.right - inner.left, described.bottom - inner.top, text.c_str(),
                          static_cast<int>(text.size()), false)) {
      element.Fail("its text does not fit the page's texts");
    }
    LastShape().flags = described.flags;
  }

  void AddRect(const DescribedElement& element, const CShape& described) {
    SetColours(described);
    const RECT& inner = doc_.inner;
    form_.AddRect(-1, described.left - inner.left, described.top - inner.top,
                  described.right - inner.left, described.bottom - inner.top);
    // AddRect takes neither flags nor sides nor line width, so they are copied onto the new shape
    // afterwards.
    CShape& rect = LastShape();
    rect.flags = described.flags;
    rect.byte1 = described.byte1;
    rect.byte6 = described.byte6;
  }

  // Fills in `box` but does not add it: AddShape does that once this returns, so a box that is
  // refused never reaches the page.
  void TakeBox(const DescribedElement& element, unsigned page, CShape& box) {
    box.boxId = static_cast<std::uint16_t>(element.RequiredNumber("id", 0, kU16High));
    box.instance = static_cast<std::int8_t>(element.Number("instance", -128, 127, 0));
    box.wideInstance = box.instance;
    box.scheduleId = static_cast<std::uint16_t>(element.Number("schedule", 0, kU16High, 0));
    box.boxFlags = static_cast<std::uint8_t>(
        element.Number("validation", 0, CShapeRecord::kValidationMask, 0) |
        (element.Number("right-justify", 0, 1, 0) ? CShapeRecord::kRightJustify : 0) |
        (element.Number("read-only", 0, 1, 0) ? CShapeRecord::kReadOnly : 0));
    // The set lasts for the whole build, so the pair of box ID and instance must be unique across
    // all pages. A box flagged kNotFillInBox is neither tested nor recorded and may repeat one.
    if ((box.flags & CShapeRecord::kNotFillInBox) == 0 &&
        !fillInBoxes_.insert({box.boxId, box.wideInstance}).second) {
      element.Fail("box " + std::to_string(box.boxId) + " instance " +
                   std::to_string(box.wideInstance) + " is already on the form");
    }
    // The offsets stored in the box count within this page's pool, so the box must go onto the
    // same page.
    CTextPool& pool = doc_.pages[page].pool;
    for (const XmlNode& child : element.Children()) {
      const std::string name = child.Name();
      std::uint16_t* offset = name == "irid"     ? &box.iridOffset
                              : name == "script" ? &box.scriptOffset
                              : name == "value"  ? &box.textOffset
                                                 : nullptr;
      // Fail must not return here, as `offset` is null and is written through below.
      if (offset == nullptr) element.Fail("holds <" + name + ">");
      const std::string text = ReadCodedText(child);
      // An empty text is no text, as the form's own box calls store it.
      if (text.empty()) continue;
      *offset = pool.AddText(text);
      // AddText's result of 0 is taken as a failure to store the text.
      if (*offset == 0) element.Fail("its <" + name + "> does not fit the page's texts");
    }
  }

  static void TakePicture(const DescribedElement& element, const std::string& where,
                          CShape& picture) {
    for (const XmlNode& child : element.Children()) {
      // Bits already read mark that a <metafile> came before, so a second one is refused. A
      // picture without any keeps its bits empty.
      if (child.Name() != "metafile" || !picture.metafileBits.empty()) {
        element.Fail("holds one <metafile> or nothing");
      }
      picture.metafileBits = ReadMetaFileDescription(child, where);
    }
  }

  // The form's calls for texts and rectangles take no colours, so these must be set before each of
  // them.
  void SetColours(const CShape& described) {
    form_.SetForeColour(described.foreColour);
    form_.SetBackColour(described.backColour);
  }

  // Right only just after the form has added a shape to the page being built, which is the last
  // one. The reference should not be kept across another addition, which may move the shapes.
  CShape& LastShape() {
    CPage& page = doc_.pages[doc_.pages.GetSize() - 1];
    return page.shapes[page.shapes.GetSize() - 1];
  }

  DescribedForm& form_;
  CDocInfo& doc_;
  // Box ID and instance of the fill-in boxes met so far, on all pages.
  std::set<std::pair<unsigned, std::int32_t>> fillInBoxes_;
};

}  // namespace

// An error thrown on the way leaves the form partly built, and the compaction is then not reached.
void BuildTemplate(const XmlDocument& description, DescribedForm& form) {
  Builder(form).Build(description.DocumentElement());
  // Pools grow in large steps; a template carries only the texts it holds.
  form.CompactAllText();
}
