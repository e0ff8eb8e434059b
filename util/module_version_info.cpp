/*
 * Fills three fields from the version texts in one ELF section of a module's file. The constructor
 * and the module overload both lead to the path overload, which clears the fields, splits the
 * section at its NULs and walks the resulting texts as blocks. What it finds stays in locals until
 * the walk ends, so a damaged section leaves the cleared state rather than half a result.
 */
#include "util/module_version_info.h"

#include "util/elf_section.h"
#include "util/module_path.h"

#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr char kSectionName[] = ".module_version";
constexpr std::string_view kBlockName = "080904b0";

// The section's texts; nothing when the last one is not terminated.
std::optional<std::vector<std::string_view>> SplitTexts(std::string_view section) {
  // The final NUL ensures that each search below finds an end, so `end` is never npos.
  if (section.empty() || section.back() != '\0') return std::nullopt;
  std::vector<std::string_view> texts;
  for (std::size_t start = 0; start < section.size();) {
    const std::size_t end = section.find('\0', start);
    // The views point into the section's string, which must outlive them. "A\0BC\0" gives "A" and
    // "BC".
    texts.push_back(section.substr(start, end - start));
    start = end + 1;
  }
  return texts;
}

}  // namespace

CModuleVersionInfo::CModuleVersionInfo(HMODULE module) { GetVersionInfo(module); }

void CModuleVersionInfo::GetVersionInfo(HMODULE module) {
  const std::optional<std::string> path = Gantry::internal::ModuleFileName(module);
  // A handle without a file name still goes on with an empty path, so that the old texts are
  // cleared.
  GetVersionInfo(path ? path->c_str() : "");
}

void CModuleVersionInfo::GetVersionInfo(const char* path) {
  fileVersion.clear();
  privateBuild.clear();
  hasVersion = 0;
  const std::optional<std::string> section =
      Gantry::internal::ReadElfSection(path ? path : "", kSectionName);
  if (!section) return;
  const auto texts = SplitTexts(*section);
  if (!texts) return;

  std::string foundVersion;
  std::string foundBuild;
  bool versionFound = false;
  std::size_t at = 0;
  // An empty block name, or alignment padding after the last block, ends the list.
  while (at < texts->size() && !(*texts)[at].empty()) {
    // An unwanted block is walked too, since only its empty name shows where the next one starts.
    const bool wanted = (*texts)[at++] == kBlockName;
    for (;;) {
      // A block that runs out before its empty name is damaged: nothing is taken.
      if (at >= texts->size()) return;
      const std::string_view name = (*texts)[at++];
      if (name.empty()) break;
      if (at >= texts->size()) return;
      const std::string_view value = (*texts)[at++];
      if (!wanted) continue;
      if (name == "FileVersion") {
        foundVersion = value;
        // This flag follows FileVersion alone, even an empty one; a block with just PrivateBuild
        // leaves hasVersion at 0.
        versionFound = true;
      } else if (name == "PrivateBuild") {
        foundBuild = value;
      }
    }
  }
  fileVersion = foundVersion;
  privateBuild = foundBuild;
  hasVersion = versionFound ? 1 : 0;
}
