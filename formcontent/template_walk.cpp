#include "formcontent/template_walk.h"

namespace {

// How many instances of the repeating box the walk stands on there are to transfer.
std::int32_t InstancesToTransfer(const CBoxListReader& reader, const CFormRecord& record,
                                 const CFormList& list, TransferDirection direction) {
  if (direction == TransferDirection::Load) {
    return static_cast<std::int32_t>(record.GetFieldInstanceCount(reader.GetDetails().boxId));
  }
  return list.GetBoxInstanceCount(reader.GetKey().boxId);
}

}  // namespace

void WalkTemplate(CBoxListReader& reader, const CFormRecord& record, CFormList& list,
                  TransferDirection direction) {
  for (auto restart = CBoxListReader::Restart::Yes; reader.Next(restart);
       restart = CBoxListReader::Restart::No) {
    const unsigned templateInstance = reader.GetInstance();
    if (templateInstance == 0) {
      TransferBox(reader, list, direction);
      continue;
    }
    // Every instance is transferred at the box's first drawing. A later drawing would
    // be read at its own instance for instance 1 and spoil the first instance's value.
    if (templateInstance > 1) continue;
    const std::int32_t count = InstancesToTransfer(reader, record, list, direction);
    for (std::int32_t instance = 1; instance <= count; ++instance) {
      reader.SetInstance(static_cast<unsigned>(instance));
      list.SetCurrentBoxInstance(instance - 1);
      reader.RewindToGroup();
      TransferBox(reader, list, direction);
    }
    reader.SetInstance(0);
    list.SetCurrentBoxInstance(0);
  }
}
