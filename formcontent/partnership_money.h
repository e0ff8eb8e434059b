#pragma once
// Amounts of the partnership filing view, added up in pence.

#include <cstdint>
#include <string>

// The amount as the program reads money everywhere (a sign or brackets, a pound sign,
// thousands commas, decimals); 0 for empty or unreadable text.
std::int64_t MoneyTextToPence(const std::string& text);

// Pounds and two figures of pence: 123456 gives "1234.56", -5 gives "-0.05".
std::string PenceToText(std::int64_t pence);
