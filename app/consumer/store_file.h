#pragma once
// The program's road into the storage engine: creating it, opening a return file and
// getting the document's root node. The engine is created by class identifier and
// never linked.

#include "ostrel/ostrel_interfaces.h"

// What OpenStoreFile gives in place of the engine's OSTREL_E_VERSION.
inline constexpr HRESULT kStoreFileTooNew = static_cast<HRESULT>(0x800713B7);

// The engine, in-process; a negative result means it is not available.
HRESULT CreateStorageEngine(IOstrelStore** store);

// Opens the file at `path` through the engine's IOstrelOpen, passing an empty text for
// a null `password`. The engine's result is returned as it is, OSTREL_E_VERSION
// becoming kStoreFileTooNew; an exception on the way gives E_FAIL, and a store without
// IOstrelOpen its query's failure. IOstrelOpen is released on every road.
HRESULT OpenStoreFile(BSTR path, int mode, IOstrelDocument** document, BSTR password,
                      IOstrelStore* store);

// A negative result means there is nothing to read; E_POINTER for a null document.
HRESULT GetRootNode(IOstrelDocument* document, IOstrelCollection** root);
