/*
 * Builds a form set whose templates and records agree, because both are generated from the same
 * shape with the same box numbers. The constructor first writes one template per form into the
 * forms folder while collecting the records, then serializes the whole collection once per
 * encoding. The functions that describe a template, fill a record and list the identifiers each
 * repeat the numbering, so a change to one has to be made in all three.
 */
#include "bench/generated_form_set.h"

#include <filesystem>
#include <memory>

#include "bench/described_template.h"
#include "formcontent/forms_data.h"
#include "util/file_contents.h"

namespace {

// Box IDs: plain boxes from 1, a date at 1001-1003, a yes/no pair at 1004-1005, and
// repeating boxes from 2001.
std::string Description(const std::string& form, const FormSetShape& shape) {
  std::string text = "<template><properties name='" + form + "04'/><page name='1'>";
  int top = 0;
  // Boxes are stacked in one column, each 10 high and starting 12 below the last, so they never
  // overlap: tops run 0, 12, 24.
  const auto box = [&](int id, const std::string& irId, int validation, int instance) {
    text += "<box left='1500' top='" + std::to_string(top) + "' right='1900' bottom='" +
            std::to_string(top + 10) + "' id='" + std::to_string(id) + "' instance='" +
            std::to_string(instance) + "' validation='" + std::to_string(validation) + "'><irid>" +
            irId + "</irid></box>";
    top += 12;
  };
  // Plain boxes take the IDs from 1 up, so `plainBoxes` must stay at 1000 or below to keep clear
  // of the date at 1001.
  for (int i = 1; i <= shape.plainBoxes; ++i) box(i, std::to_string(i), 3, 0);
  box(1001, "D{DD}", 0, 0);
  box(1002, "D{MM}", 0, 0);
  box(1003, "D{YY}", 0, 0);
  box(1004, "Q{Y}", 6, 0);
  box(1005, "Q{N}", 6, 0);
  for (int i = 0; i < shape.repeatingBoxes; ++i) box(2001 + i, "R" + std::to_string(i), 3, 1);
  return text + "</page></template>";
}

std::unique_ptr<CFormRecord> Record(const std::string& form, const FormSetShape& shape) {
  auto record = std::make_unique<CFormRecord>();
  record->formCode = form;
  record->templateName = form + "04.qvf";
  for (int i = 1; i <= shape.plainBoxes; ++i) {
    record->SetFieldValue(i, 0, "value " + std::to_string(i));
  }
  record->SetFieldValue(1001, 0, "5");
  record->SetFieldValue(1002, 0, "4");
  record->SetFieldValue(1003, 0, "03");
  // Only the first box of the pair is ticked; 1005 gets no value, as a yes/no answer has one tick.
  record->SetFieldValue(1004, 0, "X");
  for (int i = 0; i < shape.repeatingBoxes; ++i) {
    for (int instance = 1; instance <= shape.boxInstances; ++instance) {
      record->SetFieldValue(2001 + i, instance, "row " + std::to_string(instance));
    }
  }
  return record;
}

}  // namespace

GeneratedFormSet::GeneratedFormSet(const std::vector<std::string>& forms, FormSetShape shape) {
  std::filesystem::create_directory(Forms());
  CFormsData set;
  for (const std::string& form : forms) {
    SaveDescribedTemplate(Description(form, shape), Forms() + "/" + form + "04.qvf");
    // With the default shape, 19 forms give 1 + 18 * 8 = 145 records. The test is by name, so the
    // first name listed again would also add a single record.
    const int instances = form == forms.front() ? 1 : shape.supplementaryInstances;
    for (int i = 0; i < instances; ++i) set.forms.push_back(Record(form, shape));
  }
  for (const char* extension : {".qvd", ".xml"}) {
    CArchive archive(File(extension));
    set.Serialize(archive);
    Gantry::internal::ReplaceFileContents(File(extension).c_str(), archive.Stored());
  }
}

// The three date boxes count as one identifier, "D", and the pair as "Q". Two plain boxes and one
// repeating box give 1, 2, D, Q, R0.
std::vector<std::string> GeneratedFormSet::BoxIds(FormSetShape shape) {
  std::vector<std::string> ids;
  for (int i = 1; i <= shape.plainBoxes; ++i) ids.push_back(std::to_string(i));
  ids.push_back("D");
  ids.push_back("Q");
  for (int i = 0; i < shape.repeatingBoxes; ++i) ids.push_back("R" + std::to_string(i));
  return ids;
}
