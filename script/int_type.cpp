// Int expressions. All binary operators are left-associative and always evaluate
// both operands; every comparison shares one level, so 2 < 3 == 1 is (2 < 3) == 1.

#include <span>
#include <string_view>

#include "script/compilation.h"
#include "script/text_to_int.h"

namespace Tolk {
namespace {

struct BinaryOperator {
  std::string_view token;
  Opcode opcode;
};

// How the operands meet: the left one popped into B, or the right one moved to
// B and the left one popped into A.
enum class Operands { kLeftInB, kLeftInA };

// One operand order serves the whole level, so an operator added to it must suit that order.
struct Level {
  std::span<const BinaryOperator> operators;
  Operands operands;
};

constexpr BinaryOperator kOrOperators[] = {{"||", kOr}};
constexpr BinaryOperator kAndOperators[] = {{"&&", kAnd}};
// A holds the right operand and B the left one.
constexpr BinaryOperator kComparisons[] = {{"==", kEqual},         {"!=", kNotEqual},
                                           {"<", kGreater},        {">", kLess},
                                           {"<=", kGreaterOrEqual}, {">=", kLessOrEqual}};
constexpr BinaryOperator kAdditive[] = {{"+", kAdd}, {"-", kSubtract}};
constexpr BinaryOperator kMultiplicative[] = {{"*", kMultiply}, {"/", kDivide}, {"%", kRemainder}};

// From the lowest precedence to the highest.
constexpr Level kLevels[] = {
    {kOrOperators, Operands::kLeftInB},   {kAndOperators, Operands::kLeftInB},
    {kComparisons, Operands::kLeftInB},   {kAdditive, Operands::kLeftInA},
    {kMultiplicative, Operands::kLeftInA},
};

void CompileLevel(CCompilation& compilation, std::size_t level);

// Parentheses and ItemInList arguments come back through here, so the guard covers that recursion.
void CompileIntExpression(CCompilation& compilation) {
  CCompilation::NestingGuard guard(compilation);
  CompileLevel(compilation, 0);
}

// "ItemInList" ( x, value { , value } ): 1 when x equals a value, else 0.
void CompileItemInList(CCompilation& compilation) {
  compilation.Next();
  compilation.Require("(", kOpenBracketExpected);
  CompileIntExpression(compilation);
  compilation.Emit(kCopyAToB);
  if (!compilation.IsOperator(",")) throw kCommaExpected;
  std::vector<std::size_t> toEnd;
  // B holds x at the start of each round. It is pushed because compiling a value may overwrite B,
  // and popped before the jump, so every exit leaves the stack level. For ItemInList(5, 3, 5) the
  // first compare leaves A = 0 and goes on; the second leaves A = 1 and jumps to the end.
  while (compilation.IsOperator(",")) {
    compilation.Next();
    compilation.Emit(kPushB);
    CompileIntExpression(compilation);
    compilation.Emit(kPopB, kEqual);
    toEnd.push_back(compilation.EmitForward(kJumpIfNotZero));
  }
  compilation.Require(")", kCloseBracketExpected);
  toEnd.push_back(compilation.EmitForward(kJump));
  compilation.PatchToHere(toEnd);
}

void CompileVariable(CCompilation& compilation, const CScriptor::Variable& variable) {
  switch (variable.type->GetID()) {
    case TypeID::kInt:
      compilation.Emit(kLoadSlot, variable.offset);
      compilation.Next();
      return;
    case TypeID::kString:
      compilation.Emit(kLoadSlot, variable.offset, kTextToInt);
      compilation.Next();
      return;
    case TypeID::kCollection:
      // Entered with the collection's name still the current token, unlike the other cases, which
      // step past the name themselves.
      compilation.CompileMemberAccess(variable);
      compilation.Emit(kTextToInt);
      return;
    default:
      throw kUnsupportedOperand;
  }
}

void CompileOperand(CCompilation& compilation) {
  if (compilation.Kind() == kIntegerLiteral) {
    // The value goes into the code as two 32-bit words, low one first: 4294967298 is emitted as 2,
    // then 1.
    const auto value = static_cast<std::uint64_t>(TextToInt64(compilation.Token().c_str()));
    compilation.Emit(kLoadConstant, static_cast<std::uint32_t>(value),
                     static_cast<std::uint32_t>(value >> 32));
    compilation.Next();
    return;
  }
  if (compilation.Kind() != kName) compilation.ThrowExpecting("Integer");
  // The built-in words are tested first, so they win over a variable or function of the same name.
  if (compilation.IsWord("ValidCollection")) {
    compilation.CompileValidCollection();
  } else if (compilation.IsWord("ItemInList")) {
    CompileItemInList(compilation);
  } else if (const CScriptor::Variable* variable = compilation.TokenVariable()) {
    CompileVariable(compilation, *variable);
  } else if (const CScriptor::Function* function = compilation.TokenFunction()) {
    if (function->resultType != TypeID::kInt) throw kUnsupportedOperand;
    compilation.CompileCall(*function);
  } else {
    compilation.ThrowExpecting("Variable");
  }
}

// A single leading "-" negates; a second one is not accepted.
void CompileUnary(CCompilation& compilation) {
  const bool negate = compilation.IsOperator("-");
  if (negate) compilation.Next();
  if (compilation.IsOperator("(")) {
    compilation.Next();
    CompileIntExpression(compilation);
    compilation.Require(")", kCloseBracketExpected);
  } else {
    CompileOperand(compilation);
  }
  // Emitted once the operand is in A, and below the binary levels, so -2 * 3 is (-2) * 3.
  if (negate) compilation.Emit(kNegate);
}

const BinaryOperator* FindOperator(const CCompilation& compilation, const Level& level) {
  // The kind matters because a quoted name such as '+' has the same token text as the operator.
  if (compilation.Kind() != kOperator) return nullptr;
  for (const BinaryOperator& candidate : level.operators) {
    if (compilation.Token() == candidate.token) return &candidate;
  }
  return nullptr;
}

// Leaves its result in A. The right operand is compiled one level up, so the loop, not the
// recursion, takes the next operator of this level: 7 - 2 - 1 gives 5, then 4.
void CompileLevel(CCompilation& compilation, std::size_t level) {
  if (level == std::size(kLevels)) {
    CompileUnary(compilation);
    return;
  }
  CompileLevel(compilation, level + 1);
  while (const BinaryOperator* op = FindOperator(compilation, kLevels[level])) {
    compilation.Next();
    compilation.Emit(kPushA);
    CompileLevel(compilation, level + 1);
    // The machine computes A op B. Subtraction, division and remainder therefore need the left
    // operand back in A, while comparisons keep it in B and use the mirrored opcode: 2 < 3 runs
    // kGreater with A = 3 and B = 2, giving 1.
    if (kLevels[level].operands == Operands::kLeftInB) {
      compilation.Emit(kPopB, op->opcode);
    } else {
      compilation.Emit(kCopyAToB, kPopA, op->opcode);
    }
  }
}

}  // namespace

void CIntType::CompileExpression(CCompilation& compilation) const {
  CompileIntExpression(compilation);
}

bool CIntType::CompileIncrement(CCompilation& compilation, int offset,
                                std::string_view incrementOperator) const {
  // Leaves the new value in A as well as in the slot. Any operator text other than "++" subtracts.
  compilation.Emit(kLoadSlot, offset,
                   incrementOperator == "++" ? kAddImmediate : kSubtractImmediate, 1,
                   kStoreSlot, offset);
  return true;
}

// Expects the right-hand value already in A; an empty operator means plain assignment.
void CIntType::CompileStore(CCompilation& compilation, int offset,
                            std::string_view compoundOperator, bool) const {
  static constexpr BinaryOperator kCompounds[] = {
      {"+=", kAdd}, {"-=", kSubtract}, {"/=", kDivide}, {"%=", kRemainder}, {"*=", kMultiply}};
  if (compoundOperator.empty()) {
    compilation.Emit(kStoreSlot, offset);
    return;
  }
  for (const BinaryOperator& compound : kCompounds) {
    if (compoundOperator == compound.token) {
      // The right-hand value moves to B to make room for the old one in A. With 10 in the slot, -=
      // 4 computes 10 - 4 and stores 6.
      compilation.Emit(kCopyAToB, kLoadSlot, offset, compound.opcode, kStoreSlot, offset);
      return;
    }
  }
  throw kCompoundAssignmentUnsupported;
}

}  // namespace Tolk
