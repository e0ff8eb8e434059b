/*
 * Turns a box specification such as "SA100|F250|MONEY" into the text of a message element. The
 * specification is split once and its keyword picks one rule from a table; AddData runs that rule
 * and appends the result to the parent element. Rules that need a box go through ReadBox to
 * GetBoxContent, which reads the source, refuses forbidden characters, formats, counts the text
 * towards the IRmark and encodes it. The conversion's state is shared by reference, so a rule can
 * also leave behind a multiplier, a result code or a tax reference.
 */
#include "filing/converter/box_values.h"

#include "filing/converter/box_formats.h"
#include "filing/converter/box_sources.h"
#include "filing/converter/elements.h"
#include "filing/converter/filing_error.h"
#include "filing/converter/module_state.h"
#include "filing/converter/reserved_text.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "filing/converter/xml_converter_interface.h"
#include "platform/com/invoke_by_name.h"
#include "platform/xml/forbidden_characters.h"

#include <array>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A person's return says on this box whether the IRmark takes the higher multiplier.
constexpr std::string_view kMultiplierBox = "19B.2";

// Only the space character is trimmed, not tabs or line ends; a text of nothing but spaces gives
// an empty view.
std::string_view TrimmedSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The three trimmed parts of a specification, views into it; nothing unless it has
// exactly three. Every box of a message is specified so, and read without copying.
std::optional<std::array<std::string_view, 3>> SpecificationParts(std::string_view specification) {
  if (specification.empty()) return std::nullopt;
  std::array<std::string_view, 3> parts;
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const std::size_t found = specification.find('|', start);
    // Tested before the store, so a fourth part ends the split instead of writing past the array:
    // "A|B|C|D" gives nothing. "A|B|" passes, its third part being empty.
    if (count == parts.size()) return std::nullopt;
    // With no further bar, `found` is npos and the length runs past the end; substr cuts it to
    // what is left.
    parts[count++] = TrimmedSpaces(specification.substr(start, found - start));
    if (found == std::string_view::npos) break;
    start = found + 1;
  }
  if (count != parts.size()) return std::nullopt;
  return parts;
}

struct NumberedBox {
  std::string box;
  std::string number;
};

// "F101/2": a box and a line or piece number.
std::optional<NumberedBox> NumberedBoxOf(std::string_view part) {
  const std::vector<std::string> pieces = SplitText(part, "/");
  // "F101" and "F101/2/3" are both turned away here, and the rule that asked then gives an empty
  // value without reading the source.
  if (pieces.size() != 2) return std::nullopt;
  return NumberedBox{pieces[0], pieces[1]};
}

// `which` marks the calling branch of AddData in the step text, so that a failure report tells a
// line of free text, "(1)", from a single value, "(2)".
void AppendText(const XmlNode& parent, std::string_view elementName, const std::string& text,
                const char* which, Routine& routine) {
  routine.Step({"AddElement ", which, " '", elementName, "'"});
  XmlNode element = AddElement(elementName, parent);
  routine.Step({"createTextNode ", which, " '", text, "'"});
  if (element.IsNull()) Raise(Failure::ObjectNotSet);
  element.AppendNewText(text);
}

// Every box of either source enters the message through here: a character that XML
// forbids would make the message one that no Gateway reads.
void RequireCarriedText(std::string_view text) {
  const std::size_t at = FindForbiddenXmlCharacter(text);
  if (at == std::string_view::npos) return;
  throw FilingError(kBoxTextRefused, kComponentSource,
                    "it holds character code " +
                        std::to_string(static_cast<unsigned char>(text[at])) +
                        ", which no GovTalk message can carry");
}

}  // namespace

// Names must be in capitals, since the keyword is put in capitals before it is compared. A new
// format needs a line here and a rule of the same signature.
const BoxValues::Keyword BoxValues::kKeywords[] = {
    {"ADDRESS", &BoxValues::Address},
    {"DATE", &BoxValues::Date},
    {"INLINE", &BoxValues::Inline},
    {"MONEY", &BoxValues::Money},
    {"TICKBOX", &BoxValues::TickBox},
    {"SPLIT", &BoxValues::Split},
    {"CUSTOM1", &BoxValues::TaxReference},
    {"NOBARSTRING", &BoxValues::NoBarString},
    {"MARITALSTRING", &BoxValues::MaritalString},
    {"NINO", &BoxValues::Nino},
    {"ADDINF", &BoxValues::AdditionalInformation},
};

BoxValues::Specification::Specification(std::string_view text)
    : text_(text), parts_(SpecificationParts(text)) {
  if (!parts_) return;
  keyword_ = UpperCase((*parts_)[2]);
  // An unknown or empty keyword is no failure: the box is then read without a format. When the
  // text lacks three parts, the rule stays null, and ValueOf tests the parts before it calls
  // through it.
  rule_ = &BoxValues::Plain;
  for (const Keyword& entry : kKeywords) {
    if (keyword_ == entry.name) {
      rule_ = entry.rule;
      break;
    }
  }
}

void BoxValues::AddData(const XmlNode& parent, std::string_view elementName,
                        const Specification& specification, SHORT formInstance, bool mandatory,
                        SHORT boxInstance) {
  Routine routine("AddData");
  try {
    routine.Step({"GetValue '", specification.text_, "'"});
    // The value is worked out before the blank test, so a box that ends up writing no element has
    // still been read and passed to the IRmark.
    const std::string value = ValueOf(specification, formInstance);
    // A value of spaces alone counts as blank too; if the line is mandatory, it is written with
    // its spaces.
    const bool blank = value.find_first_not_of(' ') == std::string::npos;
    if (blank && !mandatory && !state_.debugFlag) return;
    if (specification.rule_ == &BoxValues::AdditionalInformation) {
      routine.Step("MultiLineString");
      const std::vector<std::string> lines = SplitText(value, kLineEnd);
      // Every line ends in CR LF, so the last piece is the empty rest.
      for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].empty()) AppendText(parent, elementName, lines[i], "(1)", routine);
      }
    } else {
      AppendText(parent, elementName, value, "(2)", routine);
    }
  } catch (...) {
    routine.ReportFailure();
  }
}

std::string BoxValues::GetValue(std::string_view specification, SHORT formInstance,
                                SHORT boxInstance) {
  // The specification lives only for this call, so the IRmark place it holds is not kept for the
  // next one, unlike that of a Specification the caller holds on to.
  return ValueOf(Specification(specification), formInstance);
}

// Calls the keyword's rule through its member pointer. A specification without three parts gives
// the empty text quietly; a failure is reported first and then gives the same.
std::string BoxValues::ValueOf(const Specification& specification, SHORT formInstance) {
  Routine routine("GetValue");
  try {
    routine.Step("initialise");
    if (!specification.parts_) return {};
    const auto& parts = *specification.parts_;
    routine.Step({"get ", specification.keyword_});
    return (this->*specification.rule_)(
        {parts[0], parts[1], formInstance, &specification.irMarkPlace_});
  } catch (...) {
    routine.ReportFailure();
    return {};
  }
}

SHORT BoxValues::GetNumBoxInstances(std::string_view specification, SHORT formInstance) {
  Routine routine("GetNumBoxInstances");
  try {
    routine.Step("initialise");
    const auto parts = SpecificationParts(specification);
    if (!parts) return 0;
    const std::string form((*parts)[0]);
    const std::string box((*parts)[1]);
    IFormContent* formContent = SelectFormInstance(state_.formContent, form, formInstance,
                                                   "set current form " + form, routine);
    routine.Step("get box instance count - box " + QuoteText(box));
    // FormContent offers no such count; asked by name, the call fails as any call of a
    // member an object lacks.
    VariantHolder boxId(box);
    VariantHolder count;
    const HRESULT result = InvokeByName(formContent, "GetNumBoxInstancesDOZ", DISPATCH_METHOD,
                                        {&boxId}, &count, nullptr);
    // Told apart from other failures before CheckCall sees it, so that a missing member is raised
    // as not supported.
    if (result == DISP_E_UNKNOWNNAME) Raise(Failure::NotSupported);
    CheckCall(result);
    // The variant is converted in place because lVal may be read only once it holds a VT_I4.
    CheckCall(VariantChangeType(&count, &count, 0, VT_I4), "Type mismatch");
    return ToShort(count.lVal);
  } catch (...) {
    routine.ReportFailure();
    return 0;
  }
}

// The order matters: the text is checked as the source gave it, then formatted, and the IRmark
// gets the formatted text before encoding, while the caller gets the encoded one. An empty text
// skips formatting and encoding but is still passed to the IRmark. If reading, checking or
// formatting throws, the IRmark update is not reached.
std::string BoxValues::GetBoxContent(std::string_view form, SHORT formInstance,
                                     std::string_view box, std::string_view format,
                                     IrMark::Place* irMarkPlace) {
  Routine routine("GetBoxContent");
  try {
    std::string text = ReadSource(form, formInstance, box, routine);
    routine.Step({"check the text of ", form, " box ", box});
    RequireCarriedText(text);
    routine.Step("finish");
    std::string encoded;
    if (!text.empty()) {
      if (!format.empty()) text = FormatBoxText(text, format);
      encoded = EncodeReserved(text);
    }
    state_.irMark.UpdateIRMarkValueC(form, box, text, irMarkPlace);
    return encoded;
  } catch (...) {
    routine.ReportFailure();
    return {};
  }
}

std::string BoxValues::ReadSource(std::string_view form, SHORT formInstance,
                                  std::string_view box, Routine& routine) {
  switch (state_.sourceMode) {
    case SourceMode::FormsData:
      return ReadFormContentBox(state_.formContent, form, formInstance, box, routine);
    case SourceMode::WindowMessages:
      return ReadWindowBox(state_.applicationWindow, form, formInstance, box, routine);
  }
  // Reached only if the mode holds a value that neither case names.
  return {};
}

std::string BoxValues::ReadBox(const Box& box, std::string_view format) {
  return GetBoxContent(box.form, box.formInstance, box.box, format, box.irMarkPlace);
}

std::string BoxValues::Address(const Box& box) {
  const auto numbered = NumberedBoxOf(box.box);
  if (!numbered) return {};
  const std::string text = ReadBox({box.form, numbered->box, box.formInstance});
  return AddressLine(text, NumberOf(numbered->number));
}

std::string BoxValues::Date(const Box& box) { return ReadBox(box, kDateFormat); }

// The middle part is itself the value: "SA100|abc|INLINE" gives "abc". No source is read, nothing
// is encoded and nothing is counted towards the IRmark.
std::string BoxValues::Inline(const Box& box) { return std::string(box.box); }

std::string BoxValues::Money(const Box& box) { return ReadBox(box, kMoneyFormat); }

std::string BoxValues::TickBox(const Box& box) {
  const std::string text = TickBoxText(ReadBox(box));
  // The box number alone is compared, not the form. On a person's return "yes" sets the multiplier
  // to 200 and any other answer to 100; it must be set before the IRmark is calculated, which
  // happens after the whole message is written.
  if (box.box == kMultiplierBox && state_.person) {
    state_.irMark.multiplier = COleCurrency(text == "yes" ? 200 : 100, 0);
  }
  return text;
}

std::string BoxValues::Split(const Box& box) {
  const auto numbered = NumberedBoxOf(box.box);
  if (!numbered) return {};
  const std::string text = ReadBox({box.form, numbered->box, box.formInstance});
  return SplitPiece(text, NumberOf(numbered->number));
}

std::string BoxValues::TaxReference(const Box& box) {
  std::string text = ReadBox(box);
  // A text that is no tax reference does not throw: the conversion goes on with an empty value,
  // and the 1 set here becomes its return value. An accepted one is kept in the thread's state,
  // where GetCurrentUTR finds it.
  if (!IsTaxReference(text)) {
    state_.result = 1;
    return {};
  }
  ThisThreadState().currentTaxReference = text;
  return text;
}

std::string BoxValues::NoBarString(const Box& box) { return ReadBox(box, kNoBarFormat); }

std::string BoxValues::MaritalString(const Box& box) {
  const std::string letter = MaritalStatusLetter(UpperCase(ReadBox(box)));
  // The box is read a second time, and counts a second time towards the IRmark.
  return letter.empty() ? ReadBox(box) : letter;
}

// Capitals are applied after ReadBox returns, so the IRmark has been given the letters as they
// stood in the source.
std::string BoxValues::Nino(const Box& box) { return UpperCase(ReadBox(box, kNoBarFormat)); }

std::string BoxValues::AdditionalInformation(const Box& box) {
  // Wrapping works on text already encoded and counted, so the line ends it adds do not reach the
  // IRmark. AddData later splits at them.
  return WrapAdditionalInformation(ReadBox(box));
}

std::string BoxValues::Plain(const Box& box) { return ReadBox(box); }
