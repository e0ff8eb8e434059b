/*
 * Turns an indented text description into an XML document, one element for each line that is
 * neither blank nor a # comment. XmlFromDescription takes the lines in order and keeps a stack of
 * the elements still open, from which a line's indent picks its parent. ElementFromLine builds the
 * element from the line's words. An error in either step is thrown on as a DescriptionError with
 * the line number in front.
 */
#include "ostrel/tool/description_reader.h"

#include "ostrel/tool/description_words.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// On the stack each line is indented deeper than the one below it.
struct OpenLine {
  std::size_t indent;
  XmlNode element;
};

// One element from a line's words: its name, then `name=value` words.
XmlNode ElementFromLine(XmlDocument& xml, std::string_view words) {
  const std::string_view name = words.substr(0, words.find(' '));
  words.remove_prefix(name.size());
  XmlNode element = xml.CreateElement(name);
  std::vector<std::string> keys;
  for (;;) {
    // At the end of the line find_first_not_of gives npos; min cuts that to the size, which
    // remove_prefix must not exceed.
    words.remove_prefix(std::min(words.find_first_not_of(' '), words.size()));
    if (words.empty()) break;
    const std::size_t equals = words.find('=');
    const std::string key(words.substr(0, equals));
    // A space in the key means a bare word before a later equals sign: loose a=1 gives the key
    // "loose a".
    if (equals == std::string_view::npos || key.empty() || key.find(' ') != std::string::npos) {
      throw DescriptionError("expected name=value at '" + std::string(words) + "'");
    }
    for (const std::string& seen : keys) {
      if (seen == key) throw DescriptionError("'" + key + "' given twice");
    }
    keys.push_back(key);
    words.remove_prefix(equals + 1);
    const std::string value = ReadWord(words);
    if (key != kValueKey) {
      element.SetAttribute(key, value);
    } else if (name == kValueElement) {
      element.SetText(value);
    } else {
      throw DescriptionError("only a " + std::string(kValueElement) + " has a value");
    }
  }
  return element;
}

}  // namespace

XmlDocument XmlFromDescription(std::string_view description) {
  XmlDocument xml;
  xml.DocumentNode().AppendChild(
      xml.CreateProcessingInstruction("xml", "version=\"1.0\" encoding=\"UTF-8\""));
  std::vector<OpenLine> open;
  int lineNumber = 0;
  while (!description.empty()) {
    std::string_view line = description.substr(0, description.find('\n'));
    // The last line may have no newline, and then size + 1 would go past the end.
    description.remove_prefix(std::min(line.size() + 1, description.size()));
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string_view::npos || line[indent] == '#') continue;
    try {
      if (line[indent] == '\t') throw DescriptionError("indent with spaces, not tabs");
      while (!open.empty() && open.back().indent >= indent) open.pop_back();
      // Lines indented as deep or deeper are closed by now. After indents 0, 2 and 4, a line at 2
      // drops the 4 and the old 2 and goes under the 0.
      if (open.empty() && xml.DocumentElement()) {
        throw DescriptionError("a second top line; everything goes under the first");
      }
      XmlNode parent = open.empty() ? xml.DocumentNode() : open.back().element;
      open.push_back({indent, parent.AppendChild(ElementFromLine(xml, line.substr(indent)))});
    } catch (const std::exception& error) {
      // XmlError too: a name that XML does not allow.
      throw DescriptionError("line " + std::to_string(lineNumber) + ": " + error.what());
    }
  }
  if (!xml.DocumentElement()) throw DescriptionError("the description is empty");
  return xml;
}
