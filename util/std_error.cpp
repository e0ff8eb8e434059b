#include "util/std_error.h"

#include "platform/win/presenter.h"

namespace {

struct LibraryString {
  int id;
  const char* text;
};

// The library's string table; value v of StdError stands for string v + 1.
constexpr LibraryString kStrings[] = {
    {2, "You must enter some text."},
    {3, "You must enter a valid date"},
    {4, "You must enter a valid date"},
    {5, "You must enter a value"},
    {6, "You must enter a value"},
    {7, "You must enter a value"},
    {8, "You must enter a value"},
};

const char* LibraryStringText(int id) {
  for (const LibraryString& s : kStrings) {
    if (s.id == id) return s.text;
  }
  return nullptr;
}

}  // namespace

void ShowError(StdError error) {
  const int id = error == kStdErrorNone ? 0 : static_cast<int>(error) + 1;
  const char* text = LibraryStringText(id);
  AfxMessageBox(text ? text : "Standard error string could not be found", MB_OK);
}
