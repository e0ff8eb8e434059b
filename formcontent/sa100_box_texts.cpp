// The box texts of the individual's filing view: the first rule that matches the box
// identifier chooses where the text is read and how it is filtered; the text is then
// reshaped by the identifier it was read under.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "formcontent/doz_instance.h"
#include "formcontent/filing_box_rules.h"
#include "formcontent/filing_terms.h"
#include "formcontent/sa100_filing_rules.h"
#include "util/char_class.h"

namespace {

using Gantry::internal::CompareNoCase;
using Gantry::internal::IsWhiteSpace;

// What a rule reads with: the form list, the filed instance, and the cell asked for.
// A rule may replace the box identifier, which the reshaping then goes by.
struct BoxRead {
  // Shared with the caller, so an instance that a rule selects stays selected unless the rule sets
  // it back.
  CFormList& forms;
  // Counts from 0. For a trade form it has already been turned from the filing position into the
  // form instance.
  std::int32_t filed;
  // A copy, so that PairItem can change it without touching the caller's string, by which the
  // rules are matched.
  std::string boxId;
  std::int32_t row;
  std::int32_t column;

  std::string Text(const std::string& box) const { return forms.GetBoxText(box, row, column); }
  std::string Text() const { return Text(boxId); }
  // The box instance goes back to 0 because an earlier read may have left another one current.
  // Nothing restores the form instance afterwards.
  void SelectFiledInstance() {
    forms.SetCurrentInstance(filed);
    forms.SetCurrentBoxInstance(0);
  }
};

using BoxRule = BoxRuleOf<BoxRead>;

// Looks at one character, which suits columns 1 to 9: "6.1A.3" gives 3. A column of two digits
// needs NumberAfterPrefix. The test for empty is needed because size() - 1 would wrap around.
std::int32_t LastCharacterNumber(const std::string& boxId) {
  return boxId.empty() ? 0 : LeadingNumber(std::string_view(boxId).substr(boxId.size() - 1));
}

// The number after the rule's prefix, such as 4 for "1/4".
std::int32_t NumberAfterPrefix(const BoxRead& read) {
  // The 2 is the length of the prefixes "1/", "2/" and "3/", so this is for rules with such a
  // prefix. The match has already shown that the identifier is at least that long, without which
  // substr would throw.
  return LeadingNumber(std::string_view(read.boxId).substr(2));
}

std::string Agent(BoxRead&, const BoxRule&) { return "Agent"; }

// Filed only for a return whose "Q1A" box of the main form is empty.
std::string WhenNoQ1A(BoxRead& read, const BoxRule&) {
  std::string q1a;
  {
    // The block ends before the box itself is read, so that the form the caller had selected is
    // current again by then.
    KeepCurrentForm keep(read.forms);
    // Without an SA100 form the text stays empty, and the box is filed.
    if (read.forms.SelectForm("SA100")) q1a = read.forms.GetBoxText("Q1A", 0, 0);
  }
  if (Counts(q1a)) return {};
  read.SelectFiledInstance();
  return read.Text();
}

// Serves "16.7" and "16.8". One filled box among the five is enough for either to be filed, so a
// box that is not ticked itself can still go out with its text as read.
std::string WhenResidenceFilled(BoxRead& read, const BoxRule&) {
  if (Counts(read.Text("16.5")) || Counts(read.Text("16.6")) || IsTicked(read.Text("16.7")) ||
      IsTicked(read.Text("16.8")) || Counts(read.Text("16.9"))) {
    return read.Text();
  }
  return {};
}

// Works like WhenResidenceFilled, with four boxes deciding whether "16.10" and "16.11" are filed.
std::string WhenDomicileFilled(BoxRead& read, const BoxRule&) {
  if (IsTicked(read.Text("16.10")) || IsTicked(read.Text("16.11")) ||
      Counts(read.Text("16.12")) || Counts(read.Text("16.13"))) {
    return read.Text();
  }
  return {};
}

std::string WithoutBars(BoxRead& read, const BoxRule&) {
  std::string text = read.Text();
  std::erase(text, '|');
  return text;
}

// Gives back the box's own text when ticked and not a fixed mark; any text that does not count as
// a tick is filed as empty.
std::string WhenTicked(BoxRead& read, const BoxRule&) {
  std::string text = read.Text();
  return IsTicked(text) ? text : std::string();
}

// The tick is looked for in "19B.2", while the text comes from the box asked for, which is not
// tested itself.
std::string When19B2Ticked(BoxRead& read, const BoxRule&) {
  return IsTicked(read.Text("19B.2")) ? read.Text() : std::string();
}

std::string When19B9Ticked(BoxRead& read, const BoxRule&) {
  return IsTicked(read.Text("19B.9")) ? read.Text() : std::string();
}

std::string MaritalStatusCode(BoxRead& read, const BoxRule&) {
  struct Status {
    const char* word;
    const char* code;
  };
  constexpr Status kStatuses[] = {{"single", "S"},  {"married", "M"},    {"widowed", "W"},
                                  {"divorced", "D"}, {"separated", "SE"}};
  std::string text = read.Text();
  // The whole text has to equal the word, in any case: "Married" gives "M". A text that is not in
  // the list is filed unchanged.
  for (const Status& status : kStatuses) {
    if (CompareNoCase(text.c_str(), status.word) == 0) return status.code;
  }
  return text;
}

// The parts are joined with nothing between them, so an empty part leaves no gap.
std::string JoinedParts(BoxRead& read, const BoxRule&) {
  return read.Text("23.5a") + read.Text("23.5b") + read.Text("23.5c") + read.Text("23.5d");
}

// The box at the filed box instance; `box` in place of the rule's own when given.
std::string AtFiledBoxInstance(BoxRead& read, const std::string& box) {
  read.forms.SetCurrentBoxInstance(read.filed);
  // The text is taken before the box instance is reset, because the read depends on the current
  // one.
  std::string text = read.Text(box);
  read.forms.SetCurrentBoxInstance(0);
  return text;
}

std::string FiledBoxInstance(BoxRead& read, const BoxRule&) {
  return AtFiledBoxInstance(read, read.boxId);
}

// The filing asks for "6.101.1", but the form is read at "6.101". The identifier in `read` is left
// alone, so reshaping still goes by "6.101.1".
std::string FiledBoxInstanceOf6101(BoxRead& read, const BoxRule&) {
  return AtFiledBoxInstance(read, "6.101");
}

// Every instance of "2.77a", then "2.77b", one line each.
std::string JoinedLines(BoxRead& read, const BoxRule&) {
  std::string joined;
  // The break is put in front of a text once something is already there, and empty texts are
  // skipped. "A", "" and "B" thus give two lines, with no blank line between or after them.
  auto add = [&joined](const std::string& text) {
    if (text.empty()) return;
    if (!joined.empty()) joined += "\r\n";
    joined += text;
  };
  const std::int32_t instances = read.forms.GetBoxInstanceCount("2.77a");
  for (std::int32_t instance = 0; instance < instances; ++instance) {
    read.forms.SetCurrentBoxInstance(instance);
    add(read.forms.GetBoxText("2.77a", 0, 0));
  }
  // Has to come before "2.77b" is read, since that box is taken from box instance 0.
  read.forms.SetCurrentBoxInstance(0);
  add(read.forms.GetBoxText("2.77b", 0, 0));
  return joined;
}

std::string WhenNicShown(BoxRead& read, const BoxRule&) {
  // The form instance is selected first because "ShowNIC" must be read from the same instance as
  // the box it governs.
  read.SelectFiledInstance();
  return IsTicked(read.Text("ShowNIC")) ? read.Text() : std::string();
}

// A row of a one-instance table: the filed row, the column the identifier ends in.
std::string GridRow(BoxRead& read, const BoxRule& rule) {
  // The filed number counts from 0 and grid rows from 1: "6.1.3" at filed number 2 reads row 3,
  // column 3 of grid "1".
  return read.forms.GetBoxText(rule.grid, read.filed + 1, LastCharacterNumber(read.boxId));
}

// A row of a table repeated over box instances.
std::string RepeatedGridRow(BoxRead& read, const BoxRule& rule, std::int32_t column) {
  // With 8 rows to an instance, filed number 10 lies in box instance 1 (10 / 8) at row 3 (10 % 8 +
  // 1). A rule that leads here must give a row count other than 0, as it is the divisor.
  read.forms.SetCurrentBoxInstance(read.filed / rule.rowsPerInstance);
  std::string text =
      read.forms.GetBoxText(rule.grid, read.filed % rule.rowsPerInstance + 1, column);
  read.forms.SetCurrentBoxInstance(0);
  return text;
}

std::string RepeatedGridLastColumn(BoxRead& read, const BoxRule& rule) {
  return RepeatedGridRow(read, rule, LastCharacterNumber(read.boxId));
}

std::string RepeatedGridNumberedColumn(BoxRead& read, const BoxRule& rule) {
  // Takes the whole number after the prefix because these tables go past column 9: "1/12" is
  // column 12, where the last character alone would give 2.
  return RepeatedGridRow(read, rule, NumberAfterPrefix(read));
}

// Column 10 of the second property table names the kind of letting, always a business.
std::string PropertyGridColumn(BoxRead& read, const BoxRule& rule) {
  const std::int32_t column = NumberAfterPrefix(read);
  // Answered without looking at the table, so it does not depend on the row holding anything.
  // Under the prefix "1/", column 10 is read from the grid as usual.
  if (column == 10) return "Bus";
  return RepeatedGridRow(read, rule, column);
}

// The filed number plays no part: whichever item is asked for, the text comes from the last box
// instance.
std::string LastBoxInstance(BoxRead& read, const BoxRule&) {
  read.forms.SetCurrentBoxInstance(read.forms.GetBoxInstanceCount(read.boxId) - 1);
  std::string text = read.Text();
  read.forms.SetCurrentBoxInstance(0);
  return text;
}

// Each box instance holds two items; an odd item is read from the second one's boxes.
std::string PairItem(BoxRead& read, const BoxRule&) {
  struct Twin {
    const char* first;
    const char* second;
  };
  constexpr Twin kTwins[] = {
      {"8.UA", "8.UB"}, {"8.U1", "8.U4"}, {"8.U2", "8.U5"}, {"8.U3", "8.U6"}, {"8.L1", "8.L5"},
      {"8.LA", "8.LB"}, {"8.L2", "8.L6"}, {"8.L3", "8.L7"}, {"8.L4", "8.L8"}, {"8.MA", "8.MB"},
      {"8.M1", "8.M4"}, {"8.M2", "8.M5"}, {"8.M3", "8.M6"},
  };
  // Filed number 4 reads "8.U1" at box instance 2, and filed number 5 reads "8.U4" at the same
  // instance. The rules match only the first item's identifiers, so the second item's are reached
  // through this table.
  if (read.filed % 2 != 0) {
    for (const Twin& twin : kTwins) {
      if (read.boxId == twin.first) {
        // The new identifier also goes on to Reshaped. Its lists name boxes of the first item and
        // none of their twins, so the text of an odd item is filed as read.
        read.boxId = twin.second;
        break;
      }
    }
  }
  read.forms.SetCurrentBoxInstance(read.filed / 2);
  std::string text = read.Text();
  read.forms.SetCurrentBoxInstance(0);
  return text;
}

// One tick is enough for both "9.12" and "9.13" to be filed, so the other box goes out with
// whatever text it has.
std::string WhenEitherPensionTicked(BoxRead& read, const BoxRule&) {
  if (IsTicked(read.Text("9.12")) || IsTicked(read.Text("9.13"))) return read.Text();
  return {};
}

// The rule for boxes without one of their own. It leaves the filed form instance selected.
std::string FiledFormInstance(BoxRead& read, const BoxRule&) {
  read.SelectFiledInstance();
  return read.Text();
}

// In order: the first match wins.
const BoxRule kBoxRules[] = {
    {Match::Exact, {"Sender"}, &Agent},
    {Match::Exact, {"12.1", "12.3", "12.6", "6.6"}, &WhenNoQ1A},
    {Match::Exact, {"16.7", "16.8"}, &WhenResidenceFilled},
    {Match::Exact, {"16.10", "16.11"}, &WhenDomicileFilled},
    {Match::Exact, {"19A.3", "19B.5"}, &WithoutBars},
    {Match::Exact, {"19B.1", "19B.2", "19B.8", "19B.9"}, &WhenTicked},
    {Match::Exact, {"19B.10a", "19B.11a", "19B.12a", "19B.13a"}, &When19B2Ticked},
    {Match::Exact, {"19B.10b", "19B.11b", "19B.12b", "19B.13b"}, &When19B9Ticked},
    {Match::Exact, {"22.5"}, &MaritalStatusCode},
    {Match::Exact, {"23.5"}, &JoinedParts},
    {Match::Exact,
     {"2.43",  "2.44",  "2.45A", "2.45B", "2.45C", "2.46B", "2.47A", "2.47B", "2.48A",
      "2.48B", "2.49A", "2.49B", "2.49C", "2.50A", "2.51B", "2.52C", "2.53",  "2.54",
      "2.55B", "2.55C", "2.56B", "2.57B", "2.58B", "2.59B", "2.59C", "2.60B", "2.61B",
      "2.62B", "2.63C", "2.64",  "2.65",  "2.66",  "2.67",  "2.68",  "2.69",  "2.70",
      "2.71A", "2.71B", "2.72A", "2.72B", "2.73A", "2.74A", "2.74B", "2.75"},
     &FiledBoxInstance},
    {Match::Exact, {"2.77"}, &JoinedLines},
    {Match::Exact, {"3.94", "3.95", "3L.92", "3L.93", "4.23", "4.24"}, &WhenNicShown},
    {Match::Prefix, {"6.1."}, &GridRow, "1"},
    {Match::Prefix, {"6.1A."}, &GridRow, "1A"},
    {Match::Prefix, {"6.2A."}, &GridRow, "2A"},
    {Match::Prefix, {"6.2B."}, &GridRow, "2B"},
    {Match::Prefix, {"6.2C."}, &GridRow, "2C"},
    {Match::Prefix, {"6.2Da."}, &GridRow, "2Da"},
    {Match::Prefix, {"6.2Db."}, &GridRow, "2Db"},
    {Match::Prefix, {"6.2E."}, &GridRow, "2E"},
    {Match::Prefix, {"6.2F."}, &GridRow, "2F"},
    {Match::Prefix, {"6.3."}, &GridRow, "3"},
    {Match::Prefix, {"6.4."}, &GridRow, "4"},
    {Match::Prefix, {"6.5."}, &GridRow, "5"},
    {Match::Exact, {"6.101.1"}, &FiledBoxInstanceOf6101},
    {Match::Exact,
     {"6.11", "6.11A", "6.11B", "6.12", "6.13", "6.14", "6.15", "6.16", "6.17", "6.18", "6.19",
      "6.20", "6.21", "6.22", "6.23", "6.24", "6.25", "6.26", "6.27"},
     &FiledBoxInstance},
    {Match::Prefix, {"F/"}, &RepeatedGridLastColumn, "F", 8},
    {Match::Prefix, {"8.F"}, &LastBoxInstance},
    {Match::Prefix, {"1/"}, &RepeatedGridNumberedColumn, "1", 8},
    {Match::Prefix, {"2/"}, &PropertyGridColumn, "2", 2},
    {Match::Prefix, {"3/"}, &RepeatedGridNumberedColumn, "3", 4},
    {Match::Exact, {"8.1", "8.2", "8.3", "8.4A", "8.4B", "8.4C", "8.4", "8.5", "8.6"},
     &LastBoxInstance},
    {Match::Exact,
     {"8.UA", "8.U1", "8.U2", "8.U3", "8.L1", "8.LA", "8.L2", "8.L3", "8.L4", "8.MA", "8.M1",
      "8.M2", "8.M3"},
     &PairItem},
    {Match::Exact, {"9.12", "9.13"}, &WhenEitherPensionTicked},
    {Match::Any, {}, &FiledFormInstance},
};

enum class Reshape { ListLine, Reference, ZeroAsEmpty };

struct ReshapeRule {
  Reshape reshape;
  std::initializer_list<const char*> ids;
};

// The identifiers are compared whole, so "F/1", "1/1", "2/1" and "3/1" cover just the first column
// of those tables. No identifier stands in two lists; if one did, the earlier list would win.
const ReshapeRule kReshapeRules[] = {
    {Reshape::ListLine,
     {"11.14", "2.1",  "2.4",  "2.7",  "2.10", "2.13", "2.16", "2.19", "2.22", "2.25", "2.28",
      "2.31",  "2.34", "2.37", "2.43", "2.53", "2.64", "2.69", "2.75", "F/1",  "1/1",  "2/1",
      "3/1",   "8.U1", "8.U2", "8.U3", "8.L2", "8.L3", "8.L4", "8.M1", "8.M2", "8.M3"}},
    {Reshape::Reference, {"1.1", "4.1"}},
    {Reshape::ZeroAsEmpty, {"5.14", "5.15", "5.40", "5.41"}},
};

std::string Trimmed(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsWhiteSpace(text[first])) ++first;
  while (last > first && IsWhiteSpace(text[last - 1])) --last;
  // For a text of blanks alone, first has reached last, so the length is 0 and the result is
  // empty.
  return text.substr(first, last - first);
}

// Lines of a multi-line box filed as one line.
std::string OneLine(const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Near the end, compare looks at fewer characters and does not run past the text. A lone "\r"
    // or "\n" is kept as it is.
    if (text.compare(i, 2, "\r\n") == 0) {
      line += ", ";
      // Steps over the "\n" of the pair: "A\r\nB" becomes "A, B".
      ++i;
    } else {
      line += text[i];
    }
  }
  return line;
}

std::string Reshaped(const std::string& boxId, std::string text) {
  for (const ReshapeRule& rule : kReshapeRules) {
    bool listed = false;
    for (const char* id : rule.ids) listed = listed || boxId == id;
    if (!listed) continue;
    switch (rule.reshape) {
      case Reshape::ListLine:
        // Trimmed before the lines are joined, so that line breaks at either end do not turn into
        // stray commas.
        return OneLine(Trimmed(text));
      case Reshape::Reference:
        text = Trimmed(text);
        // Trimming deals with the ends; this takes out the spaces inside, so "AB 12 3" becomes
        // "AB123".
        std::erase(text, ' ');
        return text;
      case Reshape::ZeroAsEmpty:
        // The text must be exactly "0.00"; "0" and "0.0" are filed as they stand.
        return text == "0.00" ? std::string() : text;
    }
  }
  return text;
}

// The trade a DOZ instance files; the table is never read outside itself.
std::int32_t FiledTrade(const DozInstanceTable& trades, std::int32_t dozInstance) {
  // With a table of {0, 2}, DOZ instance 1 gives form instance 2, while DOZ instances 2 and -1
  // throw.
  if (dozInstance < 0 || static_cast<std::size_t>(dozInstance) >= trades.size()) {
    throw std::invalid_argument("The trade " + std::to_string(dozInstance) +
                                " is not among the trades filed");
  }
  return trades[static_cast<std::size_t>(dozInstance)];
}

}  // namespace

std::string GetBoxContentSA100(CFormList& forms, const std::string& boxId, std::int32_t row,
                               std::int32_t column, const DozInstanceTable& trades) {
  // The mapping stays local: reading a box leaves the DOZ instance as the caller set it.
  std::int32_t filed = GetDozInstance();
  // The form that is current on entry decides this, so the caller must have selected it and, for a
  // trade, have had "Trade" counted into the same table.
  if (IsTradeForm(forms.GetCurrentFormCode())) filed = FiledTrade(trades, filed);
  BoxRead read{forms, filed, boxId, row, column};
  // The order matters when two rules could take one box. The prefixes that begin with "6." also
  // end in a dot, so "6.1." takes "6.1.3" but leaves "6.1A.3" and "6.11" to their own rules.
  for (const BoxRule& rule : kBoxRules) {
    if (rule.Matches(boxId)) {
      std::string text = rule.read(read, rule);
      // Uses the identifier in `read`, which PairItem may have changed, and not the one the caller
      // passed.
      return Reshaped(read.boxId, std::move(text));
    }
  }
  return {};  // never reached: the last rule matches every box
}
