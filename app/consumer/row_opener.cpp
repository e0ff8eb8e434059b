/*
 * Turns a place into the row to write, remembering each result so that repeated lookups by one
 * opener give the same row. On a first lookup the place's opening pattern decides whether a row is
 * reused or appended, which can change the table's count, a node flag or a shared index.
 */
#include "app/consumer/row_opener.h"

namespace consumer {

FoundRow RowOpener::Find(const RowPlace& place) {
  for (const Seen& seen : seen_) {
    // Places match by address, not by content: two equal New places each append their own row.
    if (seen.place == &place) return seen.found;
  }
  const FoundRow found = Open(place);
  seen_.push_back({&place, found});
  return found;
}

FoundRow RowOpener::Open(const RowPlace& place) {
  switch (place.opening) {
    case Opening::Single: return {&place.row(data_, 0), false};
    case Opening::Current: return OpenCurrent(place);
    case Opening::New: {
      const int index = Append(place);
      return {RowAt(place, index), index >= 0};
    }
    case Opening::FoundOrNew: return FindByKey(place);
    case Opening::Shared: return OpenShared(place);
    case Opening::RowZero: return {&place.row(data_, 0), false};
  }
  return {};
}

FoundRow RowOpener::OpenCurrent(const RowPlace& place) {
  int& flag = integers_[place.flag];
  bool opened = false;
  if (flag == 0) {
    const int index = Append(place);
    // A full table leaves the flag at 0, so a later opener tries again.
    if (index < 0) return {};
    flag = 1;
    opened = true;
    if (place.rememberedRow != NodeInteger::None) integers_[place.rememberedRow] = index;
  }
  // Without a remembered index the row follows the count: opening at count 2 writes row 2, but
  // after another append, row 3.
  const int index = place.rememberedRow != NodeInteger::None ? integers_[place.rememberedRow]
                                                             : data_.*place.count - 1;
  return {RowAt(place, index), opened};
}

FoundRow RowOpener::OpenShared(const RowPlace& place) {
  int& shared = data_.*place.sharedRow;
  bool opened = false;
  if (shared == -1) {
    shared = Append(place);
    opened = shared >= 0;
  }
  return {RowAt(place, shared), opened};
}

FoundRow RowOpener::FindByKey(const RowPlace& place) {
  for (int index = 0; index < data_.*place.count; ++index) {
    CBrelDaoRecordset& row = place.row(data_, index);
    if (row.*place.key == place.keyText) return {&row, false};
  }
  const int index = Append(place);
  CBrelDaoRecordset* row = RowAt(place, index);
  // Storing the key lets the next search find this row instead of appending a duplicate.
  if (row) row->*place.key = place.keyText;
  return {row, row != nullptr};
}

int RowOpener::Append(const RowPlace& place) {
  int& count = data_.*place.count;
  if (count >= kReturnRows) return -1;
  return count++;
}

CBrelDaoRecordset* RowOpener::RowAt(const RowPlace& place, int index) {
  // A row flag stays set when a rule later takes the row back out of the count.
  if (index < 0 || index >= data_.*place.count) return nullptr;
  return &place.row(data_, index);
}

}  // namespace consumer
