/*
 * Keeps one path string for the whole process, built on first use and replaced whole.
 */
#include "app/recordsets/professional_data_path.h"

#include <utility>

namespace {

std::string& Path() {
  static std::string path;
  return path;
}

}  // namespace

const std::string& ProfessionalDataPath() { return Path(); }

void SetProfessionalDataPath(std::string path) { Path() = std::move(path); }
