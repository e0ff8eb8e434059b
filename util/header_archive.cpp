/*
 * Writes a header's column widths to an archive or reads them back, depending on the archive's
 * direction.
 */
#include "util/header_archive.h"

#include "platform/files/archive.h"

#include <QHeaderView>

void SerializeHeader(CArchive& archive, QHeaderView& header) {
  const int count = header.count();
  if (archive.IsStoring()) {
    archive.WriteDword(static_cast<std::uint32_t>(count));
    // Columns go by logical index in both directions, so a moved column keeps its own width.
    for (int column = 0; column < count; ++column) {
      archive.WriteDword(static_cast<std::uint32_t>(header.sectionSize(column)));
    }
    return;
  }
  if (archive.ReadDword() != static_cast<std::uint32_t>(count)) return;
  for (int column = 0; column < count; ++column) {
    header.resizeSection(column, static_cast<int>(archive.ReadDword()));
  }
}
