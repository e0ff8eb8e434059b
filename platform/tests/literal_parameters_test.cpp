/*
 * Checks that dao::TakeLiterals moves integers and quoted texts out of an SQL condition into
 * numbered parameters, and that it returns nothing when the SQL holds something it does not
 * handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/dao/literal_parameters.h"

namespace {

// The values as one line: numbers as written, texts in quotes.
std::string ValuesText(const dao::LiteralParameters& taken) {
  std::string text;
  for (const auto& value : taken.values) {
    if (!text.empty()) text += " ";
    if (const auto* number = std::get_if<long long>(&value)) {
      text += std::to_string(*number);
    } else {
      // The quotes keep the text '7' apart from the number 7 and make an empty text visible.
      text += "'" + std::get<std::string>(value) + "'";
    }
  }
  return text;
}

TEST(LiteralParameters, IntegersAndTextsBecomeNumberedParameters) {
  struct Case {
    const char* sql;
    const char* parameterized;
    const char* values;
  };
  // A minus sign stays in the SQL, so -12 becomes -?1 with the value 12. Digits inside names,
  // bracketed or quoted or bare, are left alone, and a doubled quote comes out as one.
  const Case kCases[] = {
      {"[ID] = 7 AND [NAME] = 'b'", "[ID] = ?1 AND [NAME] = ?2", "7 'b'"},
      {"[NAME] = 'it''s' COLLATE NOCASE", "[NAME] = ?1 COLLATE NOCASE", "'it's'"},
      {"[NAME] = ''", "[NAME] = ?1", "''"},
      {"[Box3_55] = -12 AND Box3_55 > 0", "[Box3_55] = -?1 AND Box3_55 > ?2", "12 0"},
      {"[a 1] = \"x 2\" AND `y 3` = 4", "[a 1] = \"x 2\" AND `y 3` = ?1", "4"},
      {"[NAME] = '[ID] = 1'", "[NAME] = ?1", "'[ID] = 1'"},
      {"rowid <= 9 ORDER BY rowid LIMIT 1", "rowid <= ?1 ORDER BY rowid LIMIT ?2", "9 1"},
      {"[Sample].[ID] = 1", "[Sample].[ID] = ?1", "1"},
  };
  for (const Case& c : kCases) {
    const auto taken = dao::TakeLiterals(c.sql);
    ASSERT_TRUE(taken.has_value()) << c.sql;
    EXPECT_EQ(taken->sql, c.parameterized) << c.sql;
    EXPECT_EQ(ValuesText(*taken), c.values) << c.sql;
  }
}

TEST(LiteralParameters, WhatItCannotTakeOutLeavesTheSqlAsWritten) {
  // One such piece gives up the whole statement, even beside a plain literal, as in "[ID] = 1 --
  // c". The last number has twenty digits, more than a long long can hold.
  const char* const kLeftAlone[] = {
      "[ID] = 1.5",      "[ID] = .5",       "[ID] = 1e3",           "[ID] = 0x10",
      "[B] = X'00'",     "[ID] = ?",        "[ID] = :id",           "[ID] = @id",
      "[ID] = $id",      "[ID] = 1 -- c",   "[ID] = 1 /* c */",     "[NAME] = 'open",
      "[NAME = 'b'",     "[ID] = 99999999999999999999",
  };
  for (const char* sql : kLeftAlone) EXPECT_FALSE(dao::TakeLiterals(sql).has_value()) << sql;
}

}  // namespace
