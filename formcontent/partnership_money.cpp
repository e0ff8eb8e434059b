/*
 * Converts between money text and whole pence.
 */
#include "formcontent/partnership_money.h"

#include <cinttypes>
#include <cstdlib>

#include "platform/dao/currency.h"
#include "util/format_text.h"

std::int64_t MoneyTextToPence(const std::string& text) {
  CY amount{0};
  if (!CurrencyFromText(text, &amount)) return 0;
  // Ten-thousandths to pence; decimals past the pence are dropped.
  return amount.int64 / 100;
}

std::string PenceToText(std::int64_t pence) {
  const std::lldiv_t split = std::lldiv(pence, 100);
  // The sign is written separately because -5 splits into 0 and -5, and a quotient of 0 cannot
  // carry a minus.
  return Gantry::internal::FormatString("%s%lld.%02lld", pence < 0 ? "-" : "",
                                        std::llabs(split.quot), std::llabs(split.rem));
}
