// Collection built-ins: they call the collection's own operations.

#include <dlfcn.h>

#include "platform/docview/win_app.h"
#include "platform/docview/wnd.h"
#include "script/builtin_calls.h"
#include "script/builtins.h"
#include "script/collection_table.h"

namespace Tolk {
namespace {

// The collection table throws kNullCollection for a null or freed value and kHandlerNotLoaded for
// one whose handler binding was released, so callers use the reference without a test.
AbsObject& CollectionArgument(const CMachine& machine, int index, int count) {
  return machine.GetCollections().Object(IntArgument(machine, index, count));
}

// A column index the collection does not have is an error, not a null member.
AbsObject& Column(const CMachine& machine) {
  AbsObject& collection = CollectionArgument(machine, 0, 2);
  AbsObject* column = collection.operations->ColumnByIndex(&collection, IntArgument(machine, 1, 2));
  if (!column) throw kIllegalMemberValue;
  return *column;
}

// Turns whatever nonzero number the collection answers into 1, so scripts see 0 or 1.
int AtEnd(AbsObject& collection) { return collection.operations->AtEnd(&collection) != 0; }

using CollectionViewerDialogExport = void (*)(HWND owner, AbsObject* collection);

}  // namespace

void EndOfCollection(CMachine& machine) { machine.SetA(AtEnd(CollectionArgument(machine, 0, 1))); }

void MoveFirst(CMachine& machine) {
  AbsObject& collection = CollectionArgument(machine, 0, 1);
  collection.operations->MoveFirst(&collection);
  // The end state is read after the move, so one call both moves and tells the script whether it
  // has reached the end.
  machine.SetA(AtEnd(collection));
}

void MoveNext(CMachine& machine) {
  AbsObject& collection = CollectionArgument(machine, 0, 1);
  collection.operations->MoveNext(&collection);
  machine.SetA(AtEnd(collection));
}

void GetCollectionColumnCount(CMachine& machine) {
  AbsObject& collection = CollectionArgument(machine, 0, 1);
  // A collection that reports itself invalid gives 0 and is not asked for its count; a null value
  // has already thrown above.
  const bool valid = collection.operations->IsValid(&collection) != 0;
  machine.SetA(valid ? collection.operations->ColumnCount(&collection) : 0);
}

void GetCollectionColumnName(CMachine& machine) {
  machine.SetA(SlotFromPointer(Column(machine).name));
}

void GetCollectionColumnValue(CMachine& machine) {
  AbsObject& column = Column(machine);
  machine.SetA(SlotFromPointer(column.operations->Value(&column)));
}

void Sort(CMachine& machine) {
  AbsObject& collection = CollectionArgument(machine, 0, 3);
  collection.operations->Sort(&collection, TextArgument(machine, 1, 3), IntArgument(machine, 2, 3));
}

// The explorer is an optional library: without it, or without its export, the
// call does nothing.
void ShowCollectionExplorer(CMachine& machine) {
  // A null or freed value becomes a null pointer and still goes to the dialog, but a released
  // handler throws. Doing this before dlopen means that throw leaves no library open.
  AbsObject* collection = machine.GetCollections().ObjectOrNull(IntArgument(machine, 0, 1));
  void* library = dlopen("CollectionViewer.so", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  if (const auto dialog = reinterpret_cast<CollectionViewerDialogExport>(
          dlsym(library, "CollectionViewerDialog"))) {
    const CWnd* mainWindow = AfxGetMainWnd();
    dialog(mainWindow ? mainWindow->GetSafeHwnd() : nullptr, collection);
  }
  // Closed only once the dialog has returned, because its code lives in the library.
  dlclose(library);
}

}  // namespace Tolk
