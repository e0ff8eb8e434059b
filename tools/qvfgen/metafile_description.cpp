/*
 * Converts between the bytes of a Windows metafile and a list of records, each a function word
 * with its parameter words. Reading parses the XML into records, and Encode works out the header,
 * the sizes and the end record around them. Writing walks the bytes into the same records and
 * encodes them again; only if that gives the same bytes is anything appended, so the XML can do
 * without the sizes.
 */
#include "tools/qvfgen/metafile_description.h"

#include "platform/gdi/metafile.h"
#include "tools/qvfgen/description_element.h"
#include "tools/qvfgen/description_error.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

struct Record {
  unsigned function;
  std::vector<unsigned> parameters;  // words
};

// Two words of size and one of function, with no parameters.
constexpr unsigned kEndRecordWords = 3;

// Low byte first, as metafiles are stored: 0x02FC becomes FC 02.
void PutWord(std::vector<std::uint8_t>& bits, unsigned word) {
  bits.push_back(static_cast<std::uint8_t>(word));
  bits.push_back(static_cast<std::uint8_t>(word >> 8));
}

void PutDoubleWord(std::vector<std::uint8_t>& bits, std::uint32_t value) {
  PutWord(bits, value & 0xFFFF);
  PutWord(bits, value >> 16);
}

std::vector<std::uint8_t> Encode(const std::vector<Record>& records, unsigned objects) {
  // Sizes count 16-bit words, not bytes. One record with four parameters is 3 + 4 = 7 words; with
  // the 9 of the header and the 3 of the end record the total is 19 and the largest record is 7.
  std::uint32_t words = kMetaHeaderSize / 2 + kEndRecordWords;
  // Starts at the end record's size, so a metafile without other records still states 3.
  std::uint32_t largest = kEndRecordWords;
  for (const Record& record : records) {
    const auto size = static_cast<std::uint32_t>(3 + record.parameters.size());
    words += size;
    largest = std::max(largest, size);
  }
  std::vector<std::uint8_t> bits;
  PutWord(bits, 1);
  PutWord(bits, kMetaHeaderSize / 2);
  PutWord(bits, 0x0300);
  PutDoubleWord(bits, words);
  PutWord(bits, objects);
  PutDoubleWord(bits, largest);
  PutWord(bits, 0);
  for (const Record& record : records) {
    PutDoubleWord(bits, static_cast<std::uint32_t>(3 + record.parameters.size()));
    PutWord(bits, record.function);
    for (unsigned word : record.parameters) PutWord(bits, word);
  }
  PutDoubleWord(bits, kEndRecordWords);
  PutWord(bits, META_EOF);
  return bits;
}

bool ParseWord(std::string_view text, unsigned& word) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), word, 16);
  // Takes bare hexadecimal digits in either case; an empty string, a 0x prefix or a value such as
  // 10000 fails.
  return error == std::errc() && end == text.data() + text.size() && word <= 0xFFFF;
}

Record ReadRecord(const XmlNode& node, const std::string& where) {
  const DescribedElement element(node, where, {"function", "parameters"});
  Record record{};
  // Encode adds the end record itself, and one among the records would end the picture early.
  if (!ParseWord(element.Text("function"), record.function) || record.function == META_EOF) {
    element.Fail("function is not a hexadecimal word other than 0");
  }
  // Splits at any white space; without the attribute the record has no parameters and is 3 words
  // long.
  std::istringstream words(element.Text("parameters"));
  std::string word;
  while (words >> word) {
    unsigned value = 0;
    if (!ParseWord(word, value)) element.Fail("parameter \"" + word + "\" is not a hexadecimal word");
    record.parameters.push_back(value);
  }
  return record;
}

std::string Hex(unsigned word) {
  // Four digits and the closing zero, enough because the values are 16-bit words.
  char text[5];
  std::snprintf(text, sizeof text, "%04X", word);
  return text;
}

}  // namespace

std::vector<std::uint8_t> ReadMetaFileDescription(const XmlNode& metafile, const std::string& where) {
  const DescribedElement element(metafile, where + " <metafile>", {"objects"});
  const auto objects = static_cast<unsigned>(element.Number("objects", 0, 0xFFFF, 0));
  std::vector<Record> records;
  for (const XmlNode& child : element.Children()) {
    if (child.Name() != "record") element.Fail("holds <" + child.Name() + ">, not <record>");
    records.push_back(ReadRecord(child, where + " <record>"));
  }
  return Encode(records, objects);
}

void AppendMetaFileDescription(XmlDocument& document, XmlNode& picture,
                               const std::vector<std::uint8_t>& bits, const std::string& where,
                               int depth) {
  std::vector<Record> records;
  MetaRecordWalker walker(bits);
  MetaRecord read{};
  while (walker.Next(read)) {
    Record record{read.function, {}};
    for (std::size_t i = 0; i + 1 < read.parameters.size(); i += 2) {
      // Joins two bytes, low one first, the reverse of PutWord.
      record.parameters.push_back(read.parameters[i] | read.parameters[i + 1] << 8);
    }
    records.push_back(std::move(record));
  }
  // The object count follows three words and the double word of the total size, hence bytes 10 and
  // 11. The length check keeps a shorter input from being read past its end.
  const unsigned objects = bits.size() >= 12 ? bits[10] | bits[11] << 8 : 0;
  // Encoding the records again shows whether the XML would lose something: another version number,
  // a wrong size field or bytes behind the end record make the result differ.
  if (walker.Damaged() || Encode(records, objects) != bits) {
    throw DescriptionError(where + ": its metafile is not one a description makes");
  }
  XmlNode metafile = AppendIndented(document, picture, "metafile", depth);
  SetNumber(metafile, "objects", objects, 0);
  for (const Record& record : records) {
    XmlNode node = AppendIndented(document, metafile, "record", depth + 1);
    node.SetAttribute("function", Hex(record.function));
    std::string parameters;
    for (unsigned word : record.parameters) {
      if (!parameters.empty()) parameters += ' ';
      parameters += Hex(word);
    }
    if (!parameters.empty()) node.SetAttribute("parameters", parameters);
  }
  CloseIndented(document, metafile, depth);
}
