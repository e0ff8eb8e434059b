/*
 * Moves one value between the form's boxes and the stored list, in either direction. TransferBox
 * looks at the type of the reader's current box and picks a rule; a rule for a value spread over
 * several boxes moves the reader on itself, so the caller's next step starts after them. On load
 * the parts are joined into one text, and on save that text is split again, so both directions
 * must agree on separators and box order.
 */
#include "formcontent/box_transfer.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Key = CBoxListReader::Key;
using Type = CBoxDescriptor::Type;

bool SameKey(const Key& a, const Key& b) {
  return a.boxId == b.boxId && a.row == b.row && a.column == b.column && a.instance == b.instance;
}

void Store(CFormList& list, const Key& key, const std::string& text) {
  list.StoreLoadedBox(key.boxId, key.row, key.column, static_cast<std::int32_t>(key.instance),
                      text);
}

// Empty parts are kept: "1||3" has three parts.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  // The separator must not be empty, or the search would never move on. Empty text gives one empty
  // part, not none.
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
       start = at + separator.size()) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool Advance(CBoxListReader& reader) { return reader.Next(CBoxListReader::Restart::No); }

bool IsMultiLine(std::int32_t type) { return type == Type::typeA || type == Type::typeP; }

// A run of boxes with one key holding the parts of one value. For the multi-line rule
// only "A" and "P" boxes hold a part, though every box of the run takes its turn.
void TransferRun(CBoxListReader& reader, CFormList& list, TransferDirection direction,
                 const std::string& value, const std::string& separator, bool multiLine) {
  // Taken before the walk moves on, since it both marks the end of the run and names the value
  // stored at the end.
  const Key first = reader.GetKey();
  const std::vector<std::string> parts =
      direction == TransferDirection::Save ? Split(value, separator) : std::vector<std::string>();
  std::string joined;
  for (std::size_t i = 0;; ++i) {
    if (i > 0) {
      if (!Advance(reader)) break;
      if (!SameKey(reader.GetKey(), first)) {
        // This box already belongs to the next value, so it is given back for the caller's next
        // step to read.
        reader.StepBack();
        break;
      }
    }
    // The index counts skipped boxes too: saving "x\r\ny\r\nz" to an A, a C and a P box puts x in
    // the first and z in the third.
    if (multiLine && !IsMultiLine(reader.GetType())) continue;
    if (direction == TransferDirection::Load) {
      if (i > 0) joined += separator;
      joined += reader.GetText();
    } else if (i < parts.size()) {
      reader.SetText(parts[i]);
    }
  }
  if (direction == TransferDirection::Load) Store(list, first, joined);
}

// A yes/no answer as the box of that type holds it: an "N" box is ticked for no.
std::string Turn(const std::string& answer, std::int32_t type) {
  // Turning twice gives the answer back, so one function serves loading and saving. Text other
  // than "Y" or "N" passes unchanged.
  if (type != Type::typeN) return answer;
  if (answer == "Y") return "N";
  if (answer == "N") return "Y";
  return answer;
}

void TransferYesNo(CBoxListReader& reader, CFormList& list, TransferDirection direction,
                   const std::string& value) {
  const Key first = reader.GetKey();
  const std::int32_t firstType = reader.GetType();
  if (direction == TransferDirection::Load) {
    const std::string firstAnswer = Turn(reader.GetText(), firstType);
    if (!Advance(reader)) return;
    const std::string secondAnswer = Turn(reader.GetText(), reader.GetType());
    std::string answer = firstAnswer;
    // With a Y box and then an N box, a tick in the first alone reads "Y" and "N" turned to "Y":
    // they agree, and "Y" is stored. Both ticked gives "Y" against "N", neither gives "N" against
    // "Y", so on disagreement the first box alone decides between "B" and "U".
    if (firstAnswer != secondAnswer) {
      const bool firstTicked = (firstAnswer == "Y" && firstType == Type::typeY) ||
                               (firstAnswer == "N" && firstType == Type::typeN);
      answer = firstTicked ? "B" : "U";
    }
    Store(list, first, answer);
    return;
  }
  // These two describe the ticks and not an answer, so both boxes get the same text without being
  // turned.
  if (value == "U" || value == "B") {
    const std::string both = value == "B" ? "Y" : "N";
    reader.SetText(both);
    if (Advance(reader)) reader.SetText(both);
    return;
  }
  reader.SetText(Turn(value, firstType));
  if (Advance(reader)) reader.SetText(Turn(value, reader.GetType()));
}

// Leading numerals as a number, 0 when there are none.
int DecimalValue(const std::string& text) {
  // The start value matters, because from_chars leaves it alone when there are no numerals or the
  // number is too large. "07" gives 7.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Which part of "day/month/year" a box of this type holds; none for another type.
std::optional<std::size_t> DatePart(std::int32_t type) {
  switch (type) {
    case Type::typeDD:
      return 0;
    case Type::typeMM:
      return 1;
    case Type::typeYY:
      return 2;
    default:
      return std::nullopt;
  }
}

// Reads the three date boxes, the current one and the next two, in any order of "DD",
// "MM" and "YY": "d/m/y" with "?" for a part that is absent, or nothing when all three
// are. The walk is left on the third box.
std::optional<std::string> LoadDate(CBoxListReader& reader) {
  // Optional, so that a part entered as 0 stays distinct from one left empty.
  std::optional<int> numbers[3];
  for (int box = 0; box < 3; ++box) {
    if (box > 0 && !Advance(reader)) break;
    const std::optional<std::size_t> part = DatePart(reader.GetType());
    if (part && !reader.GetText().empty()) numbers[*part] = DecimalValue(reader.GetText());
  }
  if (!numbers[0] && !numbers[1] && !numbers[2]) return std::nullopt;
  const auto text = [](const std::optional<int>& number) {
    return number ? std::to_string(*number) : std::string("?");
  };
  // Numbers lose their leading zeros, so a year of "00" would become "0"; it is put back. Boxes
  // "07", "4", "00" give "7/4/00".
  const std::string year = numbers[2] == 0 ? std::string("00") : text(numbers[2]);
  return text(numbers[0]) + "/" + text(numbers[1]) + "/" + year;
}

// Writes "d/m/y" to the three date boxes; a "?" part is not written.
void SaveDate(CBoxListReader& reader, const std::string& value) {
  // An empty value becomes three unknown parts, so the walk still passes the date boxes but writes
  // none of them.
  const std::vector<std::string> parts = Split(value.empty() ? "?/?/?" : value, "/");
  for (int box = 0; box < 3; ++box) {
    if (box > 0 && !Advance(reader)) return;
    const std::optional<std::size_t> part = DatePart(reader.GetType());
    if (!part) continue;
    // "5/4" has no third part, so a YY box throws. Boxes written before it keep their new text.
    if (*part >= parts.size()) {
      throw std::invalid_argument("Invalid date '" + value +
                                  "': a day, a month and a year are needed");
    }
    if (parts[*part] != "?") reader.SetText(parts[*part]);
  }
}

void TransferDate(CBoxListReader& reader, CFormList& list, TransferDirection direction,
                  const std::string& value) {
  if (direction == TransferDirection::Save) {
    SaveDate(reader, value);
    return;
  }
  // Records of a repeating box store an empty date as well, so that the record has an entry;
  // elsewhere a date with no parts is not stored.
  const bool repeating = reader.GetKey().instance != 0;
  const std::optional<std::string> date = LoadDate(reader);
  if (date) {
    // The key is that of the last box read, while a save looks the value up under the first box's
    // key. The date boxes therefore need to share identifier, row and column.
    Store(list, reader.GetKey(), *date);
  } else if (repeating) {
    Store(list, reader.GetKey(), "");
  }
}

constexpr int kNiBoxes = 5;

void TransferNiNumber(CBoxListReader& reader, CFormList& list, TransferDirection direction,
                      const std::string& value) {
  const std::vector<std::string> parts =
      direction == TransferDirection::Save ? Split(value, "|") : std::vector<std::string>();
  std::string joined;
  for (int box = 0; box < kNiBoxes; ++box) {
    // If the template ends before the fifth box, a load stores nothing, while a save keeps the
    // parts already written.
    if (box > 0 && !Advance(reader)) return;
    if (direction == TransferDirection::Load) {
      if (box > 0) joined += "|";
      joined += reader.GetText();
    } else if (static_cast<std::size_t>(box) < parts.size()) {
      reader.SetText(parts[box]);
    }
  }
  if (direction == TransferDirection::Load) Store(list, reader.GetKey(), joined);
}

// A name box followed by the three date boxes, kept as "name date".
void TransferSignature(CBoxListReader& reader, CFormList& list, TransferDirection direction,
                       const std::string& value) {
  if (direction == TransferDirection::Load) {
    const Key first = reader.GetKey();
    const std::string name = reader.GetText();
    std::string date;
    if (Advance(reader)) date = LoadDate(reader).value_or("");
    // The blank is stored even without a date, so that a save can still tell the name from the
    // date.
    Store(list, first, name + " " + date);
    return;
  }
  std::string date;
  // The last blank divides the value, because a name may contain blanks itself: "First Last
  // 5/4/99" gives "First Last" and "5/4/99".
  if (const std::size_t blank = value.rfind(' '); blank != std::string::npos) {
    const std::string name = value.substr(0, blank);
    if (!name.empty()) reader.SetText(name);
    date = value.substr(blank + 1);
  }
  if (Advance(reader)) SaveDate(reader, date);
}

}  // namespace

void TransferBox(CBoxListReader& reader, CFormList& list, TransferDirection direction) {
  const Key key = reader.GetKey();
  if (key.boxId.empty()) return;
  const bool load = direction == TransferDirection::Load;
  const std::string value =
      load ? reader.GetText() : list.GetBoxText(key.boxId, key.row, key.column);
  // False only when loading an empty box without "M" outside a repeating record, so such boxes
  // leave no entry in the list.
  const bool single =
      !value.empty() || reader.GetDescriptor().multiFlag || !load || key.instance != 0;
  // False only when saving an empty value outside a repeating record. The rule is then not
  // entered, so the boxes keep their text and the walk stays on the first of them.
  const bool spanning = !(!load && value.empty() && key.instance == 0);

  const unsigned validationType = reader.GetValidationType();
  switch (reader.GetType()) {
    case Type::typeNone: {
      const bool kept = validationType == 1 || validationType == 3 || validationType == 4 ||
                        validationType == 5 || validationType == 6;
      if (!kept || !single) return;
      break;  // plain
    }
    case Type::typeR:
    case Type::typeC:
    case Type::typeTR:
    case Type::typeET:
    case Type::typeMS:
      if (!single) return;
      break;  // plain
    case Type::typePlus:
      if ((validationType == 3 || validationType == 5) && spanning) {
        TransferRun(reader, list, direction, value, "|", false);
      }
      return;
    case Type::typeA:
    case Type::typeP:
      if (single) TransferRun(reader, list, direction, value, "\r\n", true);
      return;
    case Type::typeY:
    case Type::typeN:
      if (spanning) TransferYesNo(reader, list, direction, value);
      return;
    case Type::typeDD:
      if (spanning) TransferDate(reader, list, direction, value);
      return;
    case Type::typeNI:
      if (spanning) TransferNiNumber(reader, list, direction, value);
      return;
    case Type::typeSIG:
      if (spanning) TransferSignature(reader, list, direction, value);
      return;
    default:
      // "MM" and "YY" boxes are read by the date rule.
      return;
  }
  if (load) {
    Store(list, key, value);
  } else {
    // An empty value is written too, which clears a plain box that held something before.
    reader.SetText(value);
  }
}
