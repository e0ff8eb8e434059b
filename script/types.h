#pragma once
// The five value types of the script language. A type object knows the grammar
// of an expression of its type, its increment and how a value is stored into a
// variable; the compiler asks the type of the variable or function involved.
// The objects are made once per process and shared, read-only, by all compilers.

#include <cstdint>
#include <span>
#include <string_view>

namespace Tolk {

class CCompilation;

enum class TypeID : std::int32_t {
  kVoid = 0,
  kInt = 1,  // also money in pence and booleans
  kString = 2,
  kCollection = 4,
  kCollectionHandler = 5,
};

class CTypeABC {
 public:
  constexpr CTypeABC(TypeID id, const char* name, int slotCount, bool ownsHeap)
      : id_(id), name_(name), slotCount_(slotCount), ownsHeap_(ownsHeap) {}
  virtual ~CTypeABC() = default;
  CTypeABC(const CTypeABC&) = delete;
  CTypeABC& operator=(const CTypeABC&) = delete;

  TypeID GetID() const { return id_; }
  std::string_view GetName() const { return name_; }
  // Stack slots a variable of the type takes.
  int GetSlotCount() const { return slotCount_; }
  // Values are heap texts that the compiled code must free.
  bool OwnsHeap() const { return ownsHeap_; }

  // Compiles an expression of this type from the current token into A.
  virtual void CompileExpression(CCompilation& compilation) const = 0;
  // Compiles "++" or "--" on the variable at `offset`; false when the type has none.
  virtual bool CompileIncrement(CCompilation& compilation, int offset,
                                std::string_view incrementOperator) const;
  // Stores A into the variable at `offset`. `compoundOperator` is empty for a plain
  // store, else "+=", "-=", ...; a fresh variable holds nothing to release.
  virtual void CompileStore(CCompilation& compilation, int offset,
                            std::string_view compoundOperator, bool fresh) const = 0;

 private:
  TypeID id_;
  std::string_view name_;
  int slotCount_;
  bool ownsHeap_;
};

class CVoidType : public CTypeABC {
 public:
  CVoidType() : CTypeABC(TypeID::kVoid, "Void", 0, false) {}
  void CompileExpression(CCompilation& compilation) const override;
  bool CompileIncrement(CCompilation& compilation, int offset,
                        std::string_view incrementOperator) const override;
  void CompileStore(CCompilation& compilation, int offset, std::string_view compoundOperator,
                    bool fresh) const override;
};

class CIntType : public CTypeABC {
 public:
  CIntType() : CTypeABC(TypeID::kInt, "Int", 1, false) {}
  void CompileExpression(CCompilation& compilation) const override;
  bool CompileIncrement(CCompilation& compilation, int offset,
                        std::string_view incrementOperator) const override;
  void CompileStore(CCompilation& compilation, int offset, std::string_view compoundOperator,
                    bool fresh) const override;
};

class CStringType : public CTypeABC {
 public:
  CStringType() : CTypeABC(TypeID::kString, "String", 1, true) {}
  void CompileExpression(CCompilation& compilation) const override;
  void CompileStore(CCompilation& compilation, int offset, std::string_view compoundOperator,
                    bool fresh) const override;
};

// Collections and their handlers are pointers that only a plain store moves.
class CPointerType : public CTypeABC {
 public:
  using CTypeABC::CTypeABC;
  void CompileStore(CCompilation& compilation, int offset, std::string_view compoundOperator,
                    bool fresh) const override;
};

class CCollectionType : public CPointerType {
 public:
  CCollectionType() : CPointerType(TypeID::kCollection, "Collection", 1, false) {}
  void CompileExpression(CCompilation& compilation) const override;
};

class CCollectionHandlerType : public CPointerType {
 public:
  CCollectionHandlerType()
      : CPointerType(TypeID::kCollectionHandler, "CollectionHandler", 1, false) {}
  void CompileExpression(CCompilation& compilation) const override;
};

// The type objects in the order the type map yields them.
std::span<const CTypeABC* const> GetTypes();
const CTypeABC& GetType(TypeID id);
// By name, letter case ignored; null for a name that is not a type.
const CTypeABC* FindType(std::string_view name);

}  // namespace Tolk
