#pragma once
// The storage engine as its callers see it: the class, its interfaces and its result
// codes. The filing program includes this header but never links the engine; it
// creates the engine with CoCreateInstance.

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/unknown.h"

inline constexpr CLSID CLSID_Ostrel = GuidLiteral("{B6B3EF70-A823-11D3-8386-0080C7DADBA5}");

inline constexpr IID IID_IOstrelStore = GuidLiteral("{35838551-4BCF-11D1-BF1C-006097DF5E85}");
inline constexpr IID IID_IOstrelDocument = GuidLiteral("{35838553-4BCF-11D1-BF1C-006097DF5E85}");
inline constexpr IID IID_IOstrelOpen = GuidLiteral("{35838554-4BCF-11D1-BF1C-006097DF5E85}");
inline constexpr IID IID_IOstrelCollection =
    GuidLiteral("{05FBBC25-0D77-11D3-B845-0080C7496171}");
inline constexpr IID IID_IOstrelField = GuidLiteral("{2729361C-E1D1-4D43-946F-4F01959D6B83}");

// The file cannot be read (missing, a folder, no permission).
inline constexpr HRESULT OSTREL_E_CANTREAD = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0200);
// The file is not a .qvz file: not XML, or XML that breaks the format.
inline constexpr HRESULT OSTREL_E_FORMAT = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0201);
// The file is of a later format version than this engine reads.
inline constexpr HRESULT OSTREL_E_VERSION = static_cast<HRESULT>(0x80071394);

// The only open mode: reading. The engine never writes a file.
inline constexpr LONG kOstrelOpenRead = 2;

// Value type codes of a field.
inline constexpr SHORT kOstrelWholeNumber = 1;
inline constexpr SHORT kOstrelRealNumber = 2;
inline constexpr SHORT kOstrelDate = 3;
inline constexpr SHORT kOstrelText = 4;
inline constexpr SHORT kOstrelYesNo = 5;

struct IOstrelDocument;
struct IOstrelCollection;
struct IOstrelField;

// What the engine is created as; other interfaces are queried from it.
struct IOstrelStore : IUnknown {};

struct IOstrelOpen : IUnknown {
  // Opens the .qvz file at `path` for `mode` (kOstrelOpenRead only). .qvz files are
  // neither shared nor protected, so `reserved` and `password` are not looked at.
  virtual HRESULT OpenFile(BSTR path, BSTR reserved, BSTR password, LONG mode,
                           IOstrelDocument** document) = 0;
};

struct IOstrelDocument : IUnknown {
  virtual HRESULT GetRoot(IOstrelCollection** root) = 0;
};

// A node of the document. Every method sets its out-value to 0, null or empty first,
// so that a failure never leaves it unset.
struct IOstrelCollection : IUnknown {
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_Id(LONG* id) = 0;
  // 0 for the root node.
  virtual HRESULT get_Depth(SHORT* depth) = 0;
  virtual HRESULT get_ChildCount(SHORT* count) = 0;
  virtual HRESULT get_FieldCount(SHORT* count) = 0;
  // `index` is 0-based, usually VT_I2; any number converts. E_INVALIDARG past the end.
  virtual HRESULT get_Child(VARIANT index, IOstrelCollection** child) = 0;
  virtual HRESULT get_Field(VARIANT index, IOstrelField** field) = 0;
};

// A typed value of a node.
struct IOstrelField : IUnknown {
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_Id(LONG* id) = 0;
  // The field's 0-based place among its node's fields.
  virtual HRESULT get_Index(SHORT* index) = 0;
  // One of the kOstrel type codes, or another code the file gives.
  virtual HRESULT get_Type(SHORT* type) = 0;
  // 0 when the field holds no entry.
  virtual HRESULT get_Presence(SHORT* presence) = 0;
  // The value as stored; its VARIANT type need not follow the type code.
  virtual HRESULT get_Value(VARIANT* value) = 0;
};
