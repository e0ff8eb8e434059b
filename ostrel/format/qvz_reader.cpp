/*
 * Turns a file into a checked QvzFile in two steps: LoadQvzXml reads and parses the bytes, and
 * ReadQvz checks the top element and its version, then descends through ReadNode and ReadField.
 * The path of the current element is passed down as `where`, so that a message can name the place.
 * The first broken rule throws QvzError and ends the read, so no partly filled tree reaches the
 * caller.
 */
#include "ostrel/format/qvz_reader.h"

#include "ostrel/format/qvz_error.h"
#include "ostrel/format/qvz_value.h"
#include "ostrel/format/whole_number.h"
#include "ostrel/ostrel_interfaces.h"
#include "platform/files/regular_file.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Far deeper than any return, and shallow enough for the reader's recursion.
constexpr int kMaxDepth = 100;
// Counts reach callers as 16-bit numbers.
constexpr std::size_t kMaxCount = 32767;
// Far larger than any return; a file beyond it is refused before it is read.
constexpr std::size_t kMaxFileBytes = 256 * 1024 * 1024;

// Being noreturn, it lets callers use an optional right after the check that calls it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw QvzError(OSTREL_E_FORMAT, where + ": " + what);
}

// "node 5843 > field 6404": the element's kind and id under its parent's path.
std::string Where(const std::string& parent, std::string_view kind, const XmlNode& element) {
  std::string where = parent.empty() ? std::string(kind) : parent + " > " + std::string(kind);
  // An element without an id is named by its kind alone, since this path is built before the id is
  // checked.
  if (const auto id = element.GetAttribute("id")) where += " " + *id;
  return where;
}

// A misspelt attribute would otherwise be dropped without a word.
void RequireKnownAttributes(const XmlNode& element, std::initializer_list<std::string_view> known,
                            const std::string& where) {
  for (const XmlAttribute& attribute : element.Attributes()) {
    bool isKnown = false;
    for (std::string_view name : known) isKnown = isKnown || attribute.name == name;
    if (!isKnown) Fail(where, "unknown attribute '" + attribute.name + "'");
  }
}

// The attribute as a number; `fallback` when it is absent, an error when there is none.
template <class Integer>
Integer WholeAttribute(const XmlNode& element, std::string_view name, const std::string& where,
                       std::optional<Integer> fallback = std::nullopt) {
  const auto text = element.GetAttribute(name);
  if (!text) {
    // Without a fallback the attribute is required; Fail does not return, so the next line has one
    // to use.
    if (!fallback) Fail(where, "no '" + std::string(name) + "'");
    return *fallback;
  }
  const auto number = WholeFromText<Integer>(*text);
  // Present but malformed or out of range is an error even where a fallback exists: the fallback
  // stands only for an absent attribute.
  if (!number) Fail(where, "'" + std::string(name) + "' is not a whole number in range: " + *text);
  return *number;
}

// "0x80004005" or a decimal.
std::optional<HRESULT> ResultFromText(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) {
    // Read as unsigned, because 0x80004005 exceeds the largest signed 32-bit number; the cast
    // keeps its bits and gives -2147467259.
    const auto bits = WholeFromText<std::uint32_t>(text.substr(2), 16);
    if (!bits) return std::nullopt;
    return static_cast<HRESULT>(*bits);
  }
  return WholeFromText<HRESULT>(text);
}

// Without `fail-result` the marks keep the default E_FAIL. Success codes are accepted as well, for
// an operation that succeeds with an empty out-value.
FailureMarks ReadFailures(const XmlNode& element, QvzPlace place, const std::string& where) {
  FailureMarks failures;
  const auto names = element.GetAttribute("fail");
  if (names) failures.operations = ReadFailureOperations(*names, place, where);
  if (const auto resultText = element.GetAttribute("fail-result")) {
    // A result alone would have no effect, so it is refused instead of ignored.
    if (!names) Fail(where, "'fail-result' without 'fail'");
    const auto result = ResultFromText(*resultText);
    if (!result) Fail(where, "'fail-result' is not a result code: " + *resultText);
    failures.result = *result;
  }
  return failures;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == text.npos; }

// Text between elements may only be layout; comments are skipped.
std::vector<XmlNode> ChildElements(const XmlNode& element, const std::string& where) {
  std::vector<XmlNode> elements;
  for (const XmlNode& child : element.ChildNodes()) {
    const XmlNodeType type = child.Type();
    if (type == XmlNodeType::Element) {
      elements.push_back(child);
    } else if ((type == XmlNodeType::Text || type == XmlNodeType::CdataSection) &&
               !IsBlank(child.Text())) {
      // Stray text such as a value written directly in a node is an error, not silently lost.
      Fail(where, "text outside a field: '" + child.Text() + "'");
    }
  }
  return elements;
}

QvzField ReadField(const XmlNode& element, const std::string& where) {
  RequireKnownAttributes(element, {"id", "name", "type", "variant", "present", "fail", "fail-result"},
                         where);
  QvzField field;
  field.id = WholeAttribute<LONG>(element, "id", where);
  field.name = element.GetAttribute("name").value_or("");
  // A field that does not say otherwise counts as present, with 1.
  field.presence = WholeAttribute<SHORT>(element, "present", where, SHORT{1});
  field.failures = ReadFailures(element, QvzPlace::Field, where);

  const auto typeText = element.GetAttribute("type");
  if (!typeText) Fail(where, "no 'type'");
  std::string variantName;
  // A known name brings both the type code and a default variant. A bare number brings only the
  // code, so the field must then name its variant itself.
  if (const auto named = FieldTypeFromName(*typeText)) {
    field.type = named->code;
    variantName = named->variant;
  } else if (const auto code = WholeFromText<SHORT>(*typeText)) {
    field.type = *code;
  } else {
    Fail(where, "unknown type '" + *typeText + "'");
  }
  // The attribute overrides the default: type "real" with variant "cy" keeps the code for real
  // numbers but holds the value as currency.
  variantName = element.GetAttribute("variant").value_or(variantName);
  if (variantName.empty()) Fail(where, "type " + *typeText + " needs a 'variant'");
  const auto variant = VariantTypeFromName(variantName);
  if (!variant) Fail(where, "unknown variant '" + variantName + "'");

  // Checked before the text is taken, so that the value can come only from the field's own text.
  for (const XmlNode& child : element.ChildNodes()) {
    if (child.Type() == XmlNodeType::Element) Fail(where, "a field holds no elements");
  }
  const std::string text = element.Text();
  // The text is passed on untrimmed: " true" is not a bool, while a bstr keeps its blanks.
  if (!ValueFromText(*variant, text, field.value)) {
    Fail(where, "'" + text + "' is not a value of variant " + variantName);
  }
  return field;
}

QvzNode ReadNode(const XmlNode& element, const std::string& where, int depth) {
  // The root has depth 0, so depth 100 is still read and 101 refused. The check precedes the
  // descent, which bounds the recursion.
  if (depth > kMaxDepth) Fail(where, "nodes nest deeper than " + std::to_string(kMaxDepth));
  RequireKnownAttributes(element, {"id", "name", "fail", "fail-result"}, where);
  QvzNode node;
  node.id = WholeAttribute<LONG>(element, "id", where);
  node.name = element.GetAttribute("name").value_or("");
  node.failures = ReadFailures(element, QvzPlace::Node, where);
  // The root is handed out by Document::GetRoot, which looks at the file's marks, so a fetch mark
  // on the root node would never take effect.
  if (depth == 0 && node.failures.Has(QvzOperation::Fetch)) {
    Fail(where, "the root node is not fetched; mark 'root' on the qvz element instead");
  }
  // Nodes and fields go to separate lists, each in file order; that order gives the indexes
  // callers use, and how the two were interleaved is not kept.
  for (const XmlNode& child : ChildElements(element, where)) {
    const std::string kind = child.Name();
    if (kind == "node") {
      node.children.push_back(ReadNode(child, Where(where, kind, child), depth + 1));
    } else if (kind == "field") {
      node.fields.push_back(ReadField(child, Where(where, kind, child)));
    } else {
      Fail(where, "unknown element <" + kind + ">");
    }
  }
  // This limit is what lets Node narrow its counts and positions to SHORT: 32767 items pass, 32768
  // do not.
  if (node.children.size() > kMaxCount || node.fields.size() > kMaxCount) {
    Fail(where, "more than " + std::to_string(kMaxCount) + " nodes or fields");
  }
  return node;
}

}  // namespace

XmlDocument LoadQvzXml(const std::string& path) {
  std::string bytes;
  // Zero means the file was read; any other number is an error to be put into words.
  if (const int error = ReadRegularFile(path, bytes, kMaxFileBytes)) {
    throw QvzError(OSTREL_E_CANTREAD, "Cannot read '" + path + "': " + RegularFileErrorText(error));
  }
  XmlDocument xml;
  // Must be set before loading, as white space dropped by the parser cannot be brought back.
  xml.SetPreserveWhitespace(true);
  if (!xml.LoadUtf8(bytes)) {
    const XmlParseError& error = xml.ParseError();
    throw QvzError(OSTREL_E_FORMAT, path + ": not a .qvz file, not even XML: " + error.reason +
                                        " at line " + std::to_string(error.line) + ", column " +
                                        std::to_string(error.column));
  }
  return xml;
}

QvzFile ReadQvz(const XmlDocument& xml) {
  const XmlNode top = xml.DocumentElement();
  const std::string where = "qvz";
  // A missing top element is tested first, so its name is never asked for.
  if (!top || top.Name() != where) {
    Fail(where, "not a .qvz file: the top element is <" + (top ? top.Name() : "") + ">");
  }
  // Checked first: a later version may bring attributes this reader does not know.
  const int version = WholeAttribute<int>(top, "version", where);
  if (version > kQvzVersion) {
    throw QvzError(OSTREL_E_VERSION, "qvz: version " + std::to_string(version) +
                                         " is later than this engine reads (" +
                                         std::to_string(kQvzVersion) + ")");
  }
  // With later versions already refused, only zero and negative numbers are left to catch.
  if (version < 1) Fail(where, "no such version: " + std::to_string(version));
  RequireKnownAttributes(top, {"version", "fail", "fail-result"}, where);

  QvzFile file;
  file.failures = ReadFailures(top, QvzPlace::File, where);
  const std::vector<XmlNode> roots = ChildElements(top, where);
  // Comments and blank text beside the root are allowed, as ChildElements has skipped them.
  if (roots.size() != 1 || roots[0].Name() != "node") Fail(where, "must hold one root <node>");
  // The path starts afresh at the root, so messages begin with "node", not with "qvz".
  file.root = ReadNode(roots[0], Where("", "node", roots[0]), 0);
  return file;
}
