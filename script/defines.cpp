// #define and #undef, and the replacement of defined names.

#include "script/compilation.h"
#include "script/reserved_words.h"

namespace Tolk {

const CScriptor::Define* CCompilation::FindDefine(std::string_view name) const {
  return FindDefine(name, SymbolHash(name));
}

const CScriptor::Define* CCompilation::FindDefine(std::string_view name,
                                                  std::uint32_t hash) const {
  const CScriptor::Define* define = scriptor_.persistentDefines_.Find(name, hash);
  return define ? define : scriptor_.sourceDefines_.Find(name, hash);
}

// Only a Name replacement leads on: a literal that happens to spell a defined name
// stays the literal it is.
const CScriptor::Define* CCompilation::ResolveDefine(std::string_view name,
                                                     std::uint32_t hash) const {
  const CScriptor::Define* define = FindDefine(name, hash);
  while (define && define->kind == kName) {
    const CScriptor::Define* next = FindDefine(define->replacement);
    if (!next) break;
    define = next;
  }
  return define;
}

// The defines never form a cycle, since each new one is checked here, so the walk
// ends.
bool CCompilation::LeadsBackTo(const CScriptor::Define& define, std::string_view name) const {
  for (const CScriptor::Define* at = &define; at && at->kind == kName;
       at = FindDefine(at->replacement)) {
    if (SymbolNamesMatch(at->replacement, name)) return true;
  }
  return false;
}

void CCompilation::CompileDefine() {
  NextUnreplaced();
  const std::string name = Token();
  if (IsReservedWord(name)) throw kReservedWordOverride;
  if (Kind() != kName) throw kDefineNotName;
  if (FindDefine(name)) throw kAlreadyDefined;
  NextUnreplaced();
  if (Kind() == kNoToken) throw kEmptyReplacement;
  CScriptor::Define define{Token(), Kind()};
  if (LeadsBackTo(define, name)) throw kCyclicDefine;
  scriptor_.sourceDefines_.Add(name, std::move(define));
  // The text after a directive is ordinary text again: a define right after
  // another directive is replaced like any other.
  Next();
}

// An unknown name, or one that only a persistent define holds, stays as it is.
void CCompilation::CompileUndefine() {
  NextUnreplaced();
  if (IsReservedWord(Token())) throw kReservedWordOverride;
  if (Kind() != kName) throw kDefineNotName;
  scriptor_.sourceDefines_.Remove(Token());
  Next();
}

}  // namespace Tolk
