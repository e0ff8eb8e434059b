/*
 * Turns the words of a `fail` list into a set of bits and back, using one table that ties an
 * operation to its word and to the elements that may carry it. The reader stores the bits in
 * FailureMarks, and the engine's objects test them with Has before they answer.
 */
#include "ostrel/format/failure_marks.h"

#include "ostrel/format/qvz_error.h"
#include "ostrel/ostrel_interfaces.h"

#include <string>

namespace {

// Enumerator 3 gives 8. Values must stay below the width of unsigned.
constexpr unsigned Bit(auto value) { return 1u << static_cast<unsigned>(value); }

constexpr unsigned kOnFile = Bit(QvzPlace::File);
constexpr unsigned kOnNode = Bit(QvzPlace::Node);
constexpr unsigned kOnField = Bit(QvzPlace::Field);

struct OperationName {
  QvzOperation operation;
  std::string_view name;
  unsigned places;
};

// A new operation needs a row here, or no file can mark it and its name comes back empty.
constexpr OperationName kOperations[] = {
    {QvzOperation::Open, "open", kOnFile},
    {QvzOperation::Root, "root", kOnFile},
    {QvzOperation::Fetch, "fetch", kOnNode | kOnField},
    {QvzOperation::Name, "name", kOnNode | kOnField},
    {QvzOperation::Id, "id", kOnNode | kOnField},
    {QvzOperation::Depth, "depth", kOnNode},
    {QvzOperation::ChildCount, "child-count", kOnNode},
    {QvzOperation::FieldCount, "field-count", kOnNode},
    {QvzOperation::Index, "index", kOnField},
    {QvzOperation::Type, "type", kOnField},
    {QvzOperation::Presence, "presence", kOnField},
    {QvzOperation::Value, "value", kOnField},
};

}  // namespace

bool FailureMarks::Has(QvzOperation operation) const { return (operations & Bit(operation)) != 0; }

unsigned ReadFailureOperations(std::string_view names, QvzPlace place, std::string_view where) {
  unsigned operations = 0;
  while (!names.empty()) {
    const std::size_t start = names.find_first_not_of(' ');
    // Only trailing spaces were left.
    if (start == std::string_view::npos) break;
    names.remove_prefix(start);
    // At the last word find gives npos, and substr then takes all that remains.
    const std::string_view word = names.substr(0, names.find(' '));
    names.remove_prefix(word.size());
    const OperationName* found = nullptr;
    for (const OperationName& entry : kOperations) {
      // The place must fit too: "depth" on a field is refused just like a misspelt word.
      if (entry.name == word && (entry.places & Bit(place))) found = &entry;
    }
    if (!found) {
      throw QvzError(OSTREL_E_FORMAT, std::string(where) + ": cannot fail at '" +
                                          std::string(word) + "' here");
    }
    // A repeated word changes nothing. "id value" gives 16 + 2048 = 2064.
    operations |= Bit(found->operation);
  }
  return operations;
}

std::string_view FailureOperationName(QvzOperation operation) {
  for (const OperationName& entry : kOperations) {
    if (entry.operation == operation) return entry.name;
  }
  return {};
}
