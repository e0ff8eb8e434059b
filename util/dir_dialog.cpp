/*
 * Shows the folder dialog and accepts the choice only if it lies within the root folder, when one
 * is set. The root is checked before the dialog opens and the choice after it closes. `path` is
 * written only on success, so a refused or cancelled choice keeps the earlier one.
 */
#include "util/dir_dialog.h"

#include "platform/win/presenter.h"
#include "platform/win/string_table.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace {

bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& root) {
  std::error_code error;
  // Links and ".." are resolved before comparing, for the parts of the path that exist.
  const std::filesystem::path canonicalFolder = std::filesystem::weakly_canonical(folder, error);
  const std::filesystem::path canonicalRoot = std::filesystem::weakly_canonical(root, error);
  if (error) return false;
  // Compares whole components, not characters: "/a/bc" is not inside "/a/b", though its text
  // begins the same way. The root itself counts as inside.
  auto [rootEnd, folderAt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(),
                                           canonicalFolder.begin(), canonicalFolder.end());
  // A trailing "/" of the root leaves an empty last component.
  return rootEnd == canonicalRoot.end() || (rootEnd->empty() && std::next(rootEnd) == canonicalRoot.end());
}

}  // namespace

CDirDialog::CDirDialog(std::string title, HWND parent) : title(std::move(title)), parent(parent) {}

CDirDialog::CDirDialog(UINT titleId, HWND parent) : parent(parent) {
  const char* text = FindStringResource(nullptr, titleId);
  title = text ? text : "";
}

BOOL CDirDialog::DoBrowse() {
  std::error_code error;
  if (!rootFolder.empty() && !std::filesystem::is_directory(rootFolder, error)) return 0;
  const std::optional<std::string> chosen =
      ChooseFolderName({parent, title.empty() ? "Open" : title, rootFolder, initialFolder});
  if (!chosen || chosen->empty()) return 0;
  if (!rootFolder.empty() && !IsInside(*chosen, rootFolder)) return 0;
  path = *chosen;
  return 1;
}
