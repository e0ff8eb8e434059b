/*
 * Turns a loaded form into an XML document: header values as attributes of the root, then
 * properties, fonts, palette, the form's script and the pages with their shapes. Values a
 * description gives by default are left out, while form data that the checks find no way to
 * express raises an error instead of being dropped. The steps share the form and the document by
 * reference and append as they go, so the order of the calls is the order of the elements.
 */
#include "tools/qvfgen/describe_template.h"

#include "forms/file_fonts.h"
#include "tools/qvfgen/coded_text.h"
#include "tools/qvfgen/description_element.h"
#include "tools/qvfgen/description_error.h"
#include "tools/qvfgen/metafile_description.h"
#include "tools/qvfgen/shape_kinds.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class Describer {
 public:
  // The document information is dereferenced here, so the form must have it. Only references are
  // kept: the form and the document must outlive the describer.
  Describer(const DescribedForm& form, XmlDocument& document)
      : form_(form), doc_(*form.GetDocInfo()), document_(document) {}

  void Describe() {
    // An XML declaration must be the first thing in a document, so it goes in before the root.
    document_.DocumentNode().AppendChild(
        document_.CreateProcessingInstruction("xml", "version=\"1.0\" encoding=\"UTF-8\""));
    XmlNode root = document_.DocumentNode().AppendChild(document_.CreateElement("template"));
    DescribeGeometry(root);
    DescribeProperties(root);
    DescribeFonts(root);
    DescribePalette(root);
    AppendScript(root, form_.GetFormScript(), 1);
    for (unsigned page = 0; page < doc_.pages.GetSize(); ++page) DescribePage(root, page);
    Close(root, 0);
  }

 private:
  XmlNode AddElement(XmlNode& parent, std::string_view name, int depth) {
    return AppendIndented(document_, parent, name, depth);
  }

  void Close(XmlNode& container, int depth) { CloseIndented(document_, container, depth); }

  // A null and an empty text both give no element, so a description does not tell them apart. The
  // text ends at its first zero byte. The new element is not closed with an indented line, because
  // that white space would be read back as part of the text.
  void AppendText(XmlNode& parent, std::string_view name, const char* text, int depth) {
    if (text == nullptr || *text == '\0') return;
    XmlNode element = AddElement(parent, name, depth);
    AppendCodedText(document_, element, text);
  }

  void AppendScript(XmlNode& parent, const char* script, int depth) {
    AppendText(parent, "script", script, depth);
  }

  void DescribeGeometry(XmlNode& root) {
    SetNumber(root, "width", doc_.pageWidth, 2100);
    SetNumber(root, "height", doc_.pageHeight, 2970);
    SetNumber(root, "left", doc_.inner.left, 0);
    SetNumber(root, "top", doc_.inner.top, 0);
    // The right and bottom edges default to the page size, not to fixed numbers: an inner
    // rectangle that covers the whole page leaves no attribute, whatever the size.
    SetNumber(root, "right", doc_.inner.right, doc_.pageWidth);
    SetNumber(root, "bottom", doc_.inner.bottom, doc_.pageHeight);
    // The default follows the font size: with a default size of 120, a line spacing of 12 is left
    // out and one of 14 is written.
    SetNumber(root, "line-spacing", doc_.lineSpacing, doc_.defaultSize / 10);
    SetNumber(root, "default-font", doc_.defaultFont, 0);
    SetNumber(root, "default-size", doc_.defaultSize, 0);
    SetNumber(root, "default-style", doc_.defaultStyle, 0);
  }

  void DescribeProperties(XmlNode& root) {
    DocProperties properties;
    form_.GetDocumentProperties(properties);
    // A name that fills its field has no closing zero, so the length is bounded by the field.
    const std::size_t length = strnlen(properties.shortName, sizeof properties.shortName);
    // Builds the block that the name alone would give and compares it with the real one byte by
    // byte. A difference anywhere else, even in the bytes behind the name, is refused, since the
    // description has only the name to carry it.
    const DocProperties described = [&] {
      DocProperties block = DocProperties::New();
      std::memcpy(block.shortName, properties.shortName, length);
      return block;
    }();
    if (std::memcmp(&described, &properties, sizeof properties) != 0) {
      throw DescriptionError("the properties hold more than a short name");
    }
    if (length == 0) return;
    XmlNode element = AddElement(root, "properties", 1);
    element.SetAttribute("name", std::string_view(properties.shortName, length));
  }

  void DescribeFonts(XmlNode& root) {
    if (AreCompatibilityFonts()) return;
    XmlNode fonts = AddElement(root, "fonts", 1);
    for (const CFontInfo& info : doc_.fonts) {
      XmlNode font = AddElement(fonts, "font", 2);
      font.SetAttribute("face", info.logFont.lfFaceName);
      SetNumber(font, "pitch-and-family", info.logFont.lfPitchAndFamily, 0);
      SetNumber(font, "charset", info.logFont.lfCharSet, 0);
    }
    Close(fonts, 1);
  }

  // Whether the fonts are those a description without fonts gives, as a load reads them.
  bool AreCompatibilityFonts() const {
    // The expected fonts come from the building call itself rather than from a second list here,
    // so the comparison follows any change to that call. The reference form serves for nothing
    // else and goes when the method returns.
    DescribedForm reference(CFormInvisible::DataOnly);
    reference.AddCompatibilityFonts();
    const auto& expected = reference.GetDocInfo()->fonts;
    if (expected.GetSize() != doc_.fonts.GetSize()) return false;
    for (std::size_t i = 0; i < expected.GetSize(); ++i) {
      // The reference fonts have not been through a file, so a copy gets the correction a loaded
      // font has had; without it, equal fonts could compare as different.
      LOGFONTA font = expected[i].logFont;
      FixFileFont(font);
      const LOGFONTA& actual = doc_.fonts[i].logFont;
      // Compares just the three fields that a <font> element carries. A difference in another
      // field of the LOGFONTA does not bring out a font list.
      if (std::strcmp(font.lfFaceName, actual.lfFaceName) != 0 ||
          font.lfPitchAndFamily != actual.lfPitchAndFamily || font.lfCharSet != actual.lfCharSet) {
        return false;
      }
    }
    return true;
  }

  void DescribePalette(XmlNode& root) {
    const auto& palette = doc_.palette;
    // The order counts: black then white is the default, while white then black is written out.
    if (palette.GetSize() == 2 && palette[0] == CDocInfo::kBlack && palette[1] == CDocInfo::kWhite) {
      return;
    }
    XmlNode element = AddElement(root, "palette", 1);
    for (COLORREF colour : palette) {
      // A COLORREF holds red, green and blue from its lowest byte up; a value in the top byte
      // would make it something other than an RGB colour, which #RRGGBB cannot express.
      if (colour > 0xFFFFFF) throw DescriptionError("a palette entry is no plain colour");
      char rgb[8];
      // Red is taken from the low byte, so 0x000080FF becomes #FF8000. The seven characters and
      // the closing zero fill the buffer exactly.
      std::snprintf(rgb, sizeof rgb, "#%02X%02X%02X", colour & 0xFF, colour >> 8 & 0xFF,
                    colour >> 16 & 0xFF);
      AddElement(element, "colour", 2).SetAttribute("rgb", rgb);
    }
    Close(element, 1);
  }

  void DescribePage(XmlNode& root, unsigned index) {
    const CPage& page = doc_.pages[index];
    XmlNode element = AddElement(root, "page", 1);
    // The page name may fill its field without a closing zero, hence the bounded length.
    SetText(element, "name", std::string_view(page.name, strnlen(page.name, sizeof page.name)));
    SetNumber(element, "orientation", page.orientation, 0);
    SetNumber(element, "canvas-x", page.canvasX, 0);
    SetNumber(element, "canvas-y", page.canvasY, 0);
    AppendScript(element, form_.GetPageScript(index), 2);
    for (std::size_t shape = 0; shape < page.shapes.GetSize(); ++shape) {
      // Counted from 1 for messages, though the indexes start at 0.
      const std::string where =
          "page " + std::to_string(index + 1) + ", shape " + std::to_string(shape + 1);
      DescribeShape(element, page, page.shapes[shape], where);
    }
    Close(element, 1);
  }

  void DescribeShape(XmlNode& page, const CPage& source, const CShape& shape,
                     const std::string& where) {
    const ShapeKind* kind = FindShapeKind(shape.type);
    if (kind == nullptr) {
      throw DescriptionError(where + ": type " + std::to_string(shape.type) + " has no description");
    }
    XmlNode element = AddElement(page, kind->element, 2);
    // An element can stand for more than one type: an area of type 5 carries no type attribute,
    // one of type 10 carries type="10".
    if (shape.type != kind->type) element.SetAttribute("type", std::to_string(shape.type));
    // The four edges are written even when they are 0, unlike the numbers after them, which have
    // defaults.
    element.SetAttribute("left", std::to_string(shape.left));
    element.SetAttribute("top", std::to_string(shape.top));
    element.SetAttribute("right", std::to_string(shape.right));
    element.SetAttribute("bottom", std::to_string(shape.bottom));
    SetNumber(element, "fore", shape.foreColour, 0);
    SetNumber(element, "back", shape.backColour, 1);
    SetNumber(element, "flags", shape.flags, 0);
    switch (shape.type) {
      case CFormInvisible::ShapeRect:
        SetNumber(element, "sides", shape.byte1, 0);
        SetNumber(element, "line-width", shape.byte6, 0);
        break;
      case CFormInvisible::ShapeText:
        DescribeText(element, source, shape, where);
        break;
      case CFormInvisible::ShapeBox:
        DescribeBox(element, source, shape);
        break;
      case CFormInvisible::ShapePicture:
        // A picture without metafile bytes stays an empty element.
        if (!shape.metafileBits.empty()) {
          AppendMetaFileDescription(document_, element, shape.metafileBits, where, 3);
          Close(element, 2);
        }
        break;
      default:
        // Areas reach this branch too and have nothing more to write; only the triangle (11) and
        // the diagonal (12) have a direction and a line width.
        if (kind->type >= 11) {
          SetNumber(element, "direction", shape.byte2, 0);
          SetNumber(element, "line-width", shape.byte6, 0);
        }
        break;
    }
  }

  void DescribeText(XmlNode& element, const CPage& page, const CShape& shape,
                    const std::string& where) {
    const std::string_view text = page.pool.GetText(shape.textOffset);
    // The first byte is split off as the style attribute and the rest becomes the content, so a
    // text without a code in front cannot be divided that way. The check for an empty text must
    // come first, as the next one reads text[0].
    if (text.empty() || static_cast<unsigned char>(text[0]) >= 32) {
      throw DescriptionError(where + ": the text does not begin with its style code");
    }
    // Heights are stored as 37 units to the point and described in whole points: 370 gives size
    // 10, 444 gives the default 12 and is left out, 450 is refused because the division would lose
    // the remainder.
    if (shape.FontHeight() % 37 != 0) {
      throw DescriptionError(where + ": the font height is no whole number of points");
    }
    SetNumber(element, "font", shape.FontIndex(), 0);
    SetNumber(element, "size", shape.FontHeight() / 37, 12);
    SetNumber(element, "style", text[0], 4);
    // The element is not closed with an indented line, as the white space would become part of the
    // text.
    AppendCodedText(document_, element, text.substr(1));
  }

  // The ID is written even when it is 0; the other numbers are left out at 0. The flag word is
  // split into a validation number and two attributes of 0 or 1, so a set read-only bit gives
  // read-only="1" and a clear one gives nothing. The three texts come from the page's pool, which
  // the offsets in the box point into.
  void DescribeBox(XmlNode& element, const CPage& page, const CShape& box) {
    SetNumber(element, "line-width", box.byte6, 0);
    element.SetAttribute("id", std::to_string(box.boxId));
    SetNumber(element, "instance", box.instance, 0);
    SetNumber(element, "schedule", box.scheduleId, 0);
    SetNumber(element, "validation", box.boxFlags & CShapeRecord::kValidationMask, 0);
    SetNumber(element, "right-justify", (box.boxFlags & CShapeRecord::kRightJustify) != 0, 0);
    SetNumber(element, "read-only", (box.boxFlags & CShapeRecord::kReadOnly) != 0, 0);
    AppendText(element, "irid", PoolText(page, box.iridOffset), 3);
    AppendText(element, "script", PoolText(page, box.scriptOffset), 3);
    AppendText(element, "value", PoolText(page, box.textOffset), 3);
    Close(element, 2);
  }

  // A box value of 0xFFFF is no text either.
  static const char* PoolText(const CPage& page, std::uint16_t offset) {
    // The null makes AppendText leave the element out; 0xFFFF must not reach the pool as an
    // offset.
    return offset == 0xFFFF ? nullptr : page.pool.GetText(offset);
  }

  const DescribedForm& form_;
  const CDocInfo& doc_;
  XmlDocument& document_;
};

}  // namespace

XmlDocument DescribeTemplate(const DescribedForm& form) {
  XmlDocument document;
  // The describer lives for this statement only. If it throws, the half-filled document is
  // discarded with the exception.
  Describer(form, document).Describe();
  return document;
}
