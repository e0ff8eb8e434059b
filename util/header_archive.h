#pragma once
// The column widths of a list's header, kept in a document's archive.

class CArchive;
class QHeaderView;

// Storing: the column count, then each width, as 32-bit integers. Loading: the count,
// and when it is the header's own, each width; a header of another count is left as it
// is. A short archive fails with CArchiveException.
void SerializeHeader(CArchive& archive, QHeaderView& header);
