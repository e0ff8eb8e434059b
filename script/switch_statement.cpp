// Switch: the selector is kept in a hidden variable and compared with the values of
// each case in turn; the first case that matches runs, else the default.

#include <string>
#include <vector>

#include "script/compilation.h"
#include "script/text_to_int.h"

namespace Tolk {
namespace {

// One case value: an integer range (a single value is a range of one), or a text.
struct SwitchCase {
  std::int32_t low = 0;
  std::int32_t high = 0;
  std::string text;
};

// The values of one switch's cases, so that no value is given twice.
class CSwitchCaseBag {
 public:
  explicit CSwitchCaseBag(TypeID type) : texts_(type == TypeID::kString) {}

  // Shares a value with a case already given; texts match without regard to case.
  bool Overlaps(const SwitchCase& candidate) const {
    for (const SwitchCase& given : cases_) {
      if (texts_ ? SymbolNamesMatch(given.text, candidate.text)
                 : given.low <= candidate.high && candidate.low <= given.high) {
        return true;
      }
    }
    return false;
  }
  void Add(SwitchCase value) { cases_.push_back(std::move(value)); }

 private:
  bool texts_;
  std::vector<SwitchCase> cases_;
};

// An Integer Literal, optionally after "-", read as a 32-bit integer.
std::int32_t ReadCaseInteger(CCompilation& compilation) {
  const bool negative = compilation.IsOperator("-");
  if (negative) compilation.Next();
  if (compilation.Kind() != kIntegerLiteral) throw kCaseTypeMismatch;
  const auto magnitude = static_cast<std::uint64_t>(TextToInt64(compilation.Token().c_str()));
  compilation.Next();
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude));
}

// B holds the selector; each value that matches jumps to the clause's body.
void CompileIntCase(CCompilation& compilation, CSwitchCaseBag& bag,
                    std::vector<std::size_t>& toBody) {
  SwitchCase value;
  value.low = value.high = ReadCaseInteger(compilation);
  const bool range = compilation.IsWord("to");
  if (range) {
    compilation.Next();
    value.high = ReadCaseInteger(compilation);
    if (value.low >= value.high) throw kCaseRangeInvalid;
  }
  if (bag.Overlaps(value)) throw kCaseRepeated;
  if (range) {
    compilation.Emit(kLoadImmediate, value.low, kLessOrEqual);
    const std::size_t pastRange = compilation.EmitForward(kJumpIfZero);
    compilation.Emit(kLoadImmediate, value.high, kGreaterOrEqual);
    toBody.push_back(compilation.EmitForward(kJumpIfNotZero));
    compilation.PatchToHere(pastRange);
  } else {
    compilation.Emit(kLoadImmediate, value.low, kEqual);
    toBody.push_back(compilation.EmitForward(kJumpIfNotZero));
  }
  bag.Add(std::move(value));
}

// Texts are compared by the built-in StrIsEqual, called with the selector and the
// literal; neither is a copy, so nothing is freed.
void CompileStringCase(CCompilation& compilation, CSwitchCaseBag& bag,
                       std::vector<std::size_t>& toBody) {
  if (compilation.Kind() != kStringLiteral) throw kCaseTypeMismatch;
  SwitchCase value;
  value.text = compilation.Token();
  compilation.Next();
  if (bag.Overlaps(value)) throw kCaseRepeated;
  const CScriptor::Function* isEqual = compilation.FindFunction("StrIsEqual");
  compilation.Emit(kLoadText, value.text.empty() ? 0 : compilation.AddText(value.text), kPushB,
                   kPushF, kPushB, kPushA, kSetFrame, kCallHandler, isEqual->handlerNumber,
                   kDrop, 2, kPopF, kPopB);
  toBody.push_back(compilation.EmitForward(kJumpIfNotZero));
  bag.Add(std::move(value));
}

}  // namespace

// Taken from the first token of the selector, which must be a variable, a call,
// a literal or "-" and an Integer Literal.
TypeID CCompilation::SwitchType() {
  TypeID type = TypeID::kVoid;
  if (Kind() == kStringLiteral) {
    type = TypeID::kString;
  } else if (Kind() == kIntegerLiteral || (IsOperator("-") && PeekNextKind() == kIntegerLiteral)) {
    type = TypeID::kInt;
  } else if (const Variable* variable = TokenVariable()) {
    type = variable->type->GetID();
  } else if (const Function* function = TokenFunction()) {
    type = function->resultType;
  }
  if (type != TypeID::kInt && type != TypeID::kString) throw kSwitchTypeInvalid;
  return type;
}

void CCompilation::CompileSwitch() {
  Next();
  const CTypeABC& type = GetType(SwitchType());
  const std::string selector = "__Switch" + std::to_string(++scriptor_.switchCounter_) + "Expr";
  const int offset = AllocateSlots(type);
  type.CompileExpression(*this);
  type.CompileStore(*this, offset, "", true);
  AddVariable(selector, Variable{&type, offset, current_->depth});
  Require("{", kSwitchBodyExpected);

  CSwitchCaseBag bag(type.GetID());
  std::vector<std::size_t> toEnd;
  std::vector<std::size_t> toNextClause;
  bool hasDefault = false;
  while (!IsOperator("}")) {
    const bool isCase = IsWord("case");
    if (!isCase && !IsWord("default")) throw kCaseOrDefaultExpected;
    if (hasDefault) throw isCase ? kDefaultNotLast : kDefaultRepeated;
    PatchToHere(toNextClause);
    toNextClause.clear();
    Next();
    if (isCase) {
      Emit(kLoadSlot, offset);
      AnnotateStore(selector, offset);
      Emit(kCopyAToB);
      std::vector<std::size_t> toBody;
      for (;;) {
        if (type.GetID() == TypeID::kInt) {
          CompileIntCase(*this, bag, toBody);
        } else {
          CompileStringCase(*this, bag, toBody);
        }
        if (!IsOperator(",")) break;
        Next();
      }
      toNextClause.push_back(EmitForward(kJumpIfZero));
      Require(":", kColonExpected);
      PatchToHere(toBody);
      CompileBody();
      toEnd.push_back(EmitForward(kJump));
    } else {
      hasDefault = true;
      Require(":", kColonExpected);
      CompileBody();
    }
  }
  if (!hasDefault) throw kDefaultMissing;
  PatchToHere(toEnd);
  Next();
}

}  // namespace Tolk
