/*
 * Finds the facts a template drops by a round trip: the list is walked onto a record, the record
 * is walked into a fresh list, and a fact counts as unplaced when its cell is empty there.
 */
#include "tools/forms_data_tool/fact_placement.h"

#include "formcontent/box_list_reader.h"
#include "formcontent/form_record.h"
#include "formcontent/template_walk.h"
#include "formcontent/walk_context.h"

namespace {

void Walk(const CFormInvisible& form, CFormRecord& record, CFormList& list,
          TransferDirection direction) {
  CWalkContext context;
  CBoxListReader reader(context.Operations());
  context.Set(form, record);
  WalkTemplate(reader, record, list, direction);
  context.Reset();
}

}  // namespace

std::vector<const BoxFact*> UnplacedFacts(const CFormInvisible& form, CFormList& list,
                                          const FormFacts& facts, std::int32_t instance) {
  list.SelectForm(facts.code);
  list.SetCurrentInstance(instance);
  // The record carries the texts from the first walk to the second, so the Save walk has to run
  // before the Load walk.
  CFormRecord record;
  Walk(form, record, list, TransferDirection::Save);

  CFormList readBack;
  readBack.AddForm(facts.code, facts.tabName, CFormList::AfterAdding::SelectNewInstance);
  Walk(form, record, readBack, TransferDirection::Load);

  std::vector<const BoxFact*> unplaced;
  for (const BoxFact& fact : facts.boxes) {
    if (fact.text.empty()) continue;  // nothing to place
    readBack.SetCurrentBoxInstance(fact.boxInstance);
    // Only emptiness is tested: a text that came back changed still counts as placed.
    if (readBack.GetBoxText(fact.boxId, fact.row, fact.column).empty()) unplaced.push_back(&fact);
  }
  return unplaced;
}
