// String expressions: terms joined by "+". Every term leaves a new heap text in A
// and every join frees both of its operands, so an expression leaves exactly one
// heap text behind. Integers never turn into texts by themselves.

#include "script/compilation.h"

namespace Tolk {
namespace {

// With the left text in B and the right one in A: A = a new text of both, and
// both freed.
void EmitJoin(CCompilation& compilation) {
  compilation.Emit(kPushA, kPushB, kJoinText, kCopyAToB, kPopA, kFreeText, kPopA, kFreeText,
                   kCopyBToA);
}

void CompileTerm(CCompilation& compilation) {
  if (compilation.Kind() == kStringLiteral) {
    const std::string& text = compilation.Token();
    compilation.Emit(kLoadText, text.empty() ? 0 : compilation.AddText(text), kCopyText);
    compilation.AnnotateLiteral(text);
    compilation.Next();
    return;
  }
  if (compilation.Kind() == kName) {
    if (const CScriptor::Variable* variable = compilation.TokenVariable()) {
      if (variable->type->GetID() == TypeID::kString) {
        compilation.Emit(kLoadSlot, variable->offset, kCopyText);
        compilation.Next();
      } else if (variable->type->GetID() == TypeID::kCollection) {
        compilation.CompileMemberAccess(*variable);
        compilation.Emit(kCopyText);
      } else {
        throw kRightHandSideNotString;
      }
      return;
    }
    if (const CScriptor::Function* function = compilation.TokenFunction()) {
      if (function->resultType != TypeID::kString) throw kFunctionMustReturnString;
      compilation.CompileCall(*function);
      if (!function->resultFreed) compilation.Emit(kCopyText);
      return;
    }
  }
  compilation.ThrowExpecting("String");
}

}  // namespace

void CStringType::CompileExpression(CCompilation& compilation) const {
  CCompilation::NestingGuard guard(compilation);
  CompileTerm(compilation);
  while (compilation.IsOperator("+")) {
    compilation.Next();
    compilation.Emit(kPushA);
    CompileTerm(compilation);
    compilation.Emit(kPopB);
    EmitJoin(compilation);
  }
}

// Only "=" and "+="; a plain store frees the text the variable held unless the
// variable is fresh.
void CStringType::CompileStore(CCompilation& compilation, int offset,
                               std::string_view compoundOperator, bool fresh) const {
  if (compoundOperator == "+=") {
    compilation.Emit(kPushA, kLoadSlot, offset, kCopyAToB, kPopA);
    EmitJoin(compilation);
  } else if (!compoundOperator.empty()) {
    throw kCompoundAssignmentUnsupported;
  } else if (!fresh) {
    compilation.Emit(kCopyAToB, kLoadSlot, offset, kFreeText, kCopyBToA);
  }
  compilation.Emit(kStoreSlot, offset);
}

}  // namespace Tolk
