/*
 * Holds the shared type objects and the simpler parts of their code generation. GetType and
 * FindType both search the one table that GetTypes hands out. The type found then emits code
 * through the compilation passed to it, or throws.
 */
#include "script/types.h"

#include "script/compilation.h"
#include "script/symbol_table.h"

namespace Tolk {

// The default for a type with no increment: nothing is emitted.
bool CTypeABC::CompileIncrement(CCompilation&, int, std::string_view) const { return false; }

// A Void value can be neither read nor stored.
void CVoidType::CompileExpression(CCompilation&) const {}
bool CVoidType::CompileIncrement(CCompilation&, int, std::string_view) const { throw kVoidValue; }
void CVoidType::CompileStore(CCompilation&, int, std::string_view, bool) const {
  throw kVoidValue;
}

// The fresh flag is ignored: these types own no heap text, so an overwritten value needs no
// release.
void CPointerType::CompileStore(CCompilation& compilation, int offset,
                                std::string_view compoundOperator, bool) const {
  if (!compoundOperator.empty()) throw kCompoundAssignmentUnsupported;
  compilation.Emit(kStoreSlot, offset);
}

void CCollectionType::CompileExpression(CCompilation& compilation) const {
  compilation.CompileCollectionExpression();
}

void CCollectionHandlerType::CompileExpression(CCompilation& compilation) const {
  compilation.CompileHandlerExpression();
}

std::span<const CTypeABC* const> GetTypes() {
  // Static, so the span and the pointers handed out stay valid after the call.
  static const CVoidType kVoid;
  static const CIntType kInt;
  static const CStringType kString;
  static const CCollectionType kCollection;
  static const CCollectionHandlerType kCollectionHandler;
  static const CTypeABC* const kTypes[] = {&kVoid, &kInt, &kString, &kCollection,
                                           &kCollectionHandler};
  return kTypes;
}

// An ID outside the table, such as 3, throws, whereas FindType answers an unknown name with null.
const CTypeABC& GetType(TypeID id) {
  for (const CTypeABC* type : GetTypes()) {
    if (type->GetID() == id) return *type;
  }
  throw kInternalFailure;
}

const CTypeABC* FindType(std::string_view name) {
  for (const CTypeABC* type : GetTypes()) {
    if (SymbolNamesMatch(name, type->GetName())) return type;
  }
  return nullptr;
}

}  // namespace Tolk
