#pragma once
// The one engine that applies the mapping rules: each present field of the consumer
// document goes, by its node's and its own identifier, through the rule tables into
// the Return data, and warnings go to the import log.

#include "app/consumer/consumer_rules.h"
#include "app/consumer/field_rule.h"
#include "app/consumer/row_opener.h"

#include <ostream>
#include <span>
#include <string>

namespace consumer {

class FieldMapping {
 public:
  // `importLog` receives the warnings; the filing road hands a sink that discards them.
  FieldMapping(ReturnData& data, std::ostream& importLog,
               std::span<const RuleTable> tables = ConsumerRuleTables());

  // Applies the rules of node `node` for field `field` to a present field; a field of
  // node 8673 that is property abroad as well is first applied as node 8706. A node or
  // field without rules changes nothing.
  void MapDocumentField(LONG node, LONG field, SHORT presence, const VARIANT& value,
                        const std::string& text, NodeIntegers& integers);

 private:
  struct FieldInput {
    LONG field;
    const VARIANT& value;
    const std::string& text;
    NodeIntegers& integers;
  };

  void ApplyNode(LONG node, const FieldInput& input);
  void ApplyRules(std::span<const FieldRule> rules, const FieldInput& input);
  void Apply(const FieldRule& rule, const FieldInput& input, RowOpener& rows);
  void Perform(const FieldRule& rule, const FieldInput& input, CBrelDaoRecordset* row);
  void WriteWarning(const FieldRule& rule, const FieldInput& input);

  ReturnData& data_;
  std::ostream& importLog_;
  std::span<const RuleTable> tables_;
};

}  // namespace consumer
