/*
 * Splits a client name into title, first names and surname, working inwards from both ends: a
 * known title off the front, "Esq" off the back, then the last word as surname. "Mr John Paul
 * Smith Esq" gives TITLE "Mr", SEX "M", FIRSTNAMES "John Paul" and SURNAME "Smith", while FullName
 * keeps the whole text.
 */
#include <array>
#include <string_view>

#include "app/recordsets/client_set.h"

namespace {

struct Title {
  std::string_view text;
  const char* sex;
};

constexpr std::array<Title, 7> kTitles = {{
    {"Mrs", "F"},
    {"Miss", "F"},
    {"Ms", "F"},
    {"Lady", "F"},
    {"Mr", "M"},
    {"Sir", "M"},
    {"Lord", "M"},
}};

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

void TrimRight(std::string& text) {
  std::size_t end = text.find_last_not_of(kWhiteSpace);
  text.erase(end == std::string::npos ? 0 : end + 1);
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

void CBrelClientSet::SplitClientName(std::string name) {
  TrimRight(name);
  FullName = name;
  TITLE.clear();
  SURNAME.clear();

  for (const Title& title : kTitles) {
    // The blank must follow at once, so "Mr" does not match "Mrs Jones" and the order of the table
    // does not matter.
    if (name.size() > title.text.size() && name.starts_with(title.text) &&
        name[title.text.size()] == ' ') {
      TITLE = title.text;
      SEX = title.sex;
      name.erase(0, title.text.size() + 1);
      break;
    }
  }

  if (EndsWith(name, " Esq") || EndsWith(name, " ESq")) {
    name.erase(name.size() - 4);
    // "John Smith  Esq" would otherwise end in a blank and lose its surname.
    TrimRight(name);
  }

  std::size_t lastBlank = name.find_last_of(" \t");
  std::size_t surnameStart = lastBlank == std::string::npos ? 0 : lastBlank + 1;
  if (surnameStart == name.size()) return;  // nothing left to name
  SURNAME = name.substr(surnameStart);
  // First names already present are kept.
  if (FIRSTNAMES.empty()) {
    FIRSTNAMES = name.substr(0, surnameStart);
    TrimRight(FIRSTNAMES);
  }
}
