/*
 * Stores one converted value in the member that a rule's Target names. The target's kind says
 * which pointer of the TargetMember union is in use, so it is tested before that pointer is read.
 * A call whose method does not suit the kind changes nothing; the two Return kinds go through
 * data_ and never touch row_, which may be null for them.
 */
#include "app/consumer/rule_target.h"

#include <limits>
#include <utility>

namespace consumer {

namespace {

template <class Integer>
bool Fits(long long number) {
  // The limits widen to long long, so nothing wraps: for a BYTE, 255 fits while 256 and -1 do not.
  return number >= std::numeric_limits<Integer>::min() &&
         number <= std::numeric_limits<Integer>::max();
}

// Narrowing would store another number than the one given.
template <class Integer>
void StoreIfFits(Integer& member, long long number) {
  if (Fits<Integer>(number)) member = static_cast<Integer>(number);
}

}  // namespace

void TargetWriter::Text(std::string text) const {
  if (target_.kind == TargetKind::Text) row_->*target_.member.text = std::move(text);
}

void TargetWriter::Whole(long long number) const {
  switch (target_.kind) {
    case TargetKind::Integer: StoreIfFits(row_->*target_.member.integer, number); break;
    case TargetKind::Short: StoreIfFits(row_->*target_.member.shortInteger, number); break;
    case TargetKind::Byte: StoreIfFits(row_->*target_.member.byte, number); break;
    case TargetKind::ReturnInteger: StoreIfFits(data_.*target_.member.returnInteger, number); break;
    default: break;
  }
}

void TargetWriter::Amount(const COleCurrency& amount) const {
  switch (target_.kind) {
    case TargetKind::Amount: row_->*target_.member.amount = amount; break;
    case TargetKind::AmountElement:
      target_.member.amountList(*row_)[target_.element] = amount;
      break;
    case TargetKind::ReturnAmount: data_.*target_.member.returnAmount = amount; break;
    default: break;
  }
}

void TargetWriter::Date(const COleDateTime& date) const {
  if (target_.kind == TargetKind::Date) row_->*target_.member.date = date;
}

}  // namespace consumer
