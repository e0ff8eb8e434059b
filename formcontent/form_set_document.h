#pragma once
// CFormSetDocument, an open forms-data file: opening reads the file and lays each form
// record onto the boxes of its template, filling the form list; saving walks the form
// list back over the templates into fresh records and writes the file. One entry per
// record says how its form was recognised, for validation.
//
// Failures are a false result with the error text set. Other exceptions, such as the
// std::invalid_argument of a date value with too few parts, are passed on to the
// caller with the error text left as it is.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formcontent/box_list_reader.h"
#include "formcontent/box_transfer.h"
#include "formcontent/form_list.h"
#include "formcontent/forms_data.h"
#include "formcontent/walk_context.h"

struct CFormEntry {
  // The template's form code, cut; the template's file name when it did not load.
  std::string formName;
  // The list code the form list keeps the form under; empty when unknown.
  std::string validationName;
  // The form instance the record became; -1 when it was not loaded.
  std::int32_t instance = -1;
  // The record's own form code.
  std::string userFormName;
  // "", "NoValidation" (form code unknown) or "UnknownForm" (template not loaded).
  std::string presetOutcome;
};

class CFormSetDocument {
 public:
  CFormSetDocument(std::string formsFolder, std::string validationFolder);
  ~CFormSetDocument();
  CFormSetDocument(const CFormSetDocument&) = delete;
  CFormSetDocument& operator=(const CFormSetDocument&) = delete;

  // `mainFound` tells whether an SA100 or SA800 form was met; `mainCode` is then the
  // last one's code.
  bool Load(const std::string& path, bool& mainFound, std::string& mainCode);
  // To `path`, or to the path last opened or saved when it is empty. The file is
  // replaced in one step or left as it was. A file whose opening failed is not saved
  // over: the records that could not be placed would be lost.
  bool Save(const std::string& path);
  bool AddAttachment(const std::string& name, const std::string& text);
  // Runs the validation script `scriptName` of the validation folder over the form set.
  // True with the results XML, and `noWarnings` telling whether the script added no
  // warning at all; false with the error text set when the script could not be run.
  // The selection the script leaves stays.
  bool Validate(const std::string& scriptName, bool& noWarnings, std::string& results);
  // Frees the forms data, the form list, the entries and the texts.
  void Clear();

  const std::string& GetErrorText() const { return errorText_; }
  const std::string& GetCurrentPath() const { return currentPath_; }
  const std::string& GetFormsFolder() const { return formsFolder_; }
  const std::string& GetValidationFolder() const { return validationFolder_; }
  CFormsData& GetFormsData() { return formsData_; }
  CFormList& GetFormList() { return *formList_; }
  const std::vector<CFormEntry>& GetEntries() const { return entries_; }

 private:
  // The templates one open has loaded, by file name: a file of many forms names few.
  using LoadedTemplates = std::map<std::string, std::unique_ptr<CFormInvisible>>;

  // Lays one record onto its template; true when it is a main form, with its code.
  bool LoadFormRecord(CFormRecord& record, LoadedTemplates& templates, std::string& code);
  // The template `templateName` of the forms folder as `templates` holds it, loaded
  // first when it does not; null when it does not load.
  const CFormInvisible* OpeningTemplate(const std::string& templateName,
                                        LoadedTemplates& templates) const;
  // The template `templateName` of the forms folder, loaded for its data.
  bool LoadTemplate(const std::string& templateName, CFormInvisible& form) const;
  // Walks `form` and `record` in `direction`, with the walk context set for it.
  void Walk(const CFormInvisible& form, CFormRecord& record, TransferDirection direction);
  bool WriteFile(const std::string& target);
  bool IsIncompleteSource(const std::string& target) const;

  std::string errorText_;
  std::string currentPath_;
  CFormsData formsData_;
  std::string formsFolder_;
  std::string validationFolder_;
  std::unique_ptr<CFormList> formList_;
  CWalkContext walkContext_;
  CBoxListReader reader_;
  std::vector<CFormEntry> entries_;
  // The file the last failed open read, whatever of it was read.
  std::string incompleteSource_;
};
