#include "tools/forms_data_tool/facts.h"
#include "formcontent/form_set_document.h"

#include <charconv>
#include <cstdint>
#include <sstream>

namespace {

struct BoxFact {
  std::string boxId;
  std::int32_t boxInstance = 0;
  std::int32_t row = 0;
  std::int32_t column = 0;
  std::string text;
};

std::string WithLineBreaks(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "\\n") {
      result += "\r\n";
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

std::int32_t Number(const std::string& word, const std::string& line) {
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (error != std::errc() || end != word.data() + word.size() || number < 0) {
    throw FactsError("not a number in: " + line);
  }
  return number;
}

BoxFact ReadBoxFact(const std::string& line) {
  const std::size_t equals = line.find(" = ");
  if (equals == std::string::npos) throw FactsError("expected 'box = text': " + line);
  BoxFact fact;
  fact.text = WithLineBreaks(std::string_view(line).substr(equals + 3));
  std::istringstream words(line.substr(0, equals));
  words >> fact.boxId;
  for (std::string word; words >> word;) {
    const std::size_t comma = word.find(',');
    if (word.starts_with('@')) {
      fact.boxInstance = Number(word.substr(1), line);
    } else if (comma != std::string::npos) {
      fact.row = Number(word.substr(0, comma), line);
      fact.column = Number(word.substr(comma + 1), line);
    } else {
      throw FactsError("unknown word '" + word + "' in: " + line);
    }
  }
  return fact;
}

}  // namespace

void WriteFormsData(std::string_view facts, const std::string& formsFolder,
                    const std::string& target) {
  CFormSetDocument document(formsFolder, "");
  CFormList& forms = document.GetFormList();
  bool inForm = false;
  std::istringstream lines{std::string(facts)};
  for (std::string line; std::getline(lines, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with("form ")) {
      std::istringstream words(line.substr(5));
      std::string code, tabName, rest;
      if (!(words >> code >> tabName) || (words >> rest)) {
        throw FactsError("expected 'form CODE TAB': " + line);
      }
      forms.AddForm(code, tabName, CFormList::AfterAdding::SelectNewInstance);
      inForm = true;
      continue;
    }
    if (!inForm) throw FactsError("a box before the first form: " + line);
    const BoxFact fact = ReadBoxFact(line);
    // As a file's box is loaded: its 1-based instance counts towards the box's instances.
    forms.StoreLoadedBox(fact.boxId, fact.row, fact.column, fact.boxInstance + 1, fact.text);
  }
  if (!document.Save(target)) throw FactsError(document.GetErrorText());
}
