#pragma once
// Asks the user for a folder, through the presenter's folder dialog.

#include "platform/win/types.h"

#include <string>

class CDirDialog {
 public:
  CDirDialog(std::string title, HWND parent);
  // The title from the program's string `titleId`.
  CDirDialog(UINT titleId, HWND parent);

  // Non-zero with `path` set when a folder was chosen. A root that is no folder, a
  // cancelled dialog or a folder outside the root give 0.
  BOOL DoBrowse();

  std::string path;
  std::string rootFolder;     // empty: anywhere
  std::string initialFolder;  // empty: none
  std::string title;          // empty: "Open"
  HWND parent;
};
