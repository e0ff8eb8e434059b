/*
 * Opens, saves and validates a set of forms. On opening, the file becomes records in `formsData_`,
 * and a walk over each record's template puts its values into `formList_`, which holds the boxes
 * from then on. Saving makes the records anew from that list by walking the templates in the other
 * direction. Opening adds to the list and the entries without emptying them, so Clear comes before
 * opening another file. An open that fails after the file was read leaves its path in
 * `incompleteSource_`, which Save checks before it writes.
 */
#include "formcontent/form_set_document.h"

#include <strings.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "formcontent/calyx_strings.h"
#include "formcontent/form_codes.h"
#include "formcontent/template_file_map.h"
#include "formcontent/template_walk.h"
#include "formcontent/validation_machine.h"
#include "formcontent/validation_results.h"
#include "forms/forms_data_format.h"
#include "platform/files/archive.h"
#include "platform/files/regular_file.h"
#include "platform/files/replace_file.h"

namespace {

// Longest exception message an error text takes.
constexpr std::size_t kMaxMessage = 1024;

// The outcome of a record whose template did not load.
constexpr char kUnknownForm[] = "UnknownForm";

// A record's template is a file of the forms folder, whatever folder its name holds, so
// that a forms-data file cannot make an open read files elsewhere. SA104S records are
// laid onto the SA104F template.
std::string OpeningTemplateName(const std::string& templateName) {
  std::string name = TemplateFileName(templateName);
  // Only the first six characters are compared, without regard to case, and the rest of the name
  // is kept: "sa104s.qvf" becomes "SA104F.qvf".
  if (name.size() >= 6 && strncasecmp(name.c_str(), "SA104S", 6) == 0) name.replace(0, 6, "SA104F");
  return name;
}

std::string Shortened(const std::string& message) { return message.substr(0, kMaxMessage); }

// The "Invalid filename" message, with what could not be done to the file and the
// system's reason after it.
std::string InvalidFilename(const std::string& path, const char* cannot,
                            const std::string& reason) {
  return calyx::FormatCalyxString(calyx::kInvalidFilename, path) + " (the file cannot be " +
         cannot + ": " + reason + ")";
}

// Sets the walk context for one walk and clears it whatever way the walk ends.
class WalkScope {
 public:
  WalkScope(CWalkContext& context, const CFormInvisible& form, CFormRecord& record)
      : context_(context) {
    context_.Set(form, record);
  }
  ~WalkScope() { context_.Reset(); }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;

 private:
  CWalkContext& context_;
};

}  // namespace

// Members are made in the order the class declares them, so `walkContext_` exists when `reader_`
// takes its operations. The two declarations must keep that order.
CFormSetDocument::CFormSetDocument(std::string formsFolder, std::string validationFolder)
    : formsFolder_(std::move(formsFolder)),
      validationFolder_(std::move(validationFolder)),
      formList_(std::make_unique<CFormList>()),
      reader_(walkContext_.Operations()) {}

CFormSetDocument::~CFormSetDocument() = default;

void CFormSetDocument::Clear() {
  // A fresh object also drops the attachments and the format override, which CFormsData::Clear
  // would keep.
  formsData_ = CFormsData();
  // The old list is destroyed here, so a reference taken from GetFormList earlier is no longer
  // valid.
  formList_ = std::make_unique<CFormList>();
  entries_.clear();
  errorText_.clear();
  currentPath_.clear();
  incompleteSource_.clear();
}

bool CFormSetDocument::LoadTemplate(const std::string& templateName, CFormInvisible& form) const {
  return form.LoadForm((formsFolder_ + "/" + templateName).c_str(), false) != 0;
}

void CFormSetDocument::Walk(const CFormInvisible& form, CFormRecord& record,
                            TransferDirection direction) {
  // `reader_` was built on the operations of `walkContext_`, so the context must be set for this
  // form and record before the walk starts. The scope also resets it when the walk throws, so it
  // is not left set for a walk that has ended.
  WalkScope scope(walkContext_, form, record);
  WalkTemplate(reader_, record, *formList_, direction);
}

bool CFormSetDocument::Load(const std::string& path, bool& mainFound, std::string& mainCode) {
  errorText_.clear();
  incompleteSource_.clear();
  std::string contents;
  // The forms data and the current path are still untouched here, so a file that cannot be read
  // leaves both as they were.
  if (const int error = ReadRegularFile(path, contents, CFormsData::kMaxFileBytes); error != 0) {
    errorText_ = error == EFBIG ? calyx::FormatCalyxString(calyx::kUnableToOpen, path,
                                                           RegularFileErrorText(error))
                                : InvalidFilename(path, "read", RegularFileErrorText(error));
    return false;
  }
  currentPath_.clear();
  formsData_.Clear();
  // An empty file has neither a signature nor a version to read, so it is opened as a set without
  // forms.
  if (!contents.empty()) {
    CArchive archive(path, std::move(contents));
    try {
      formsData_.Serialize(archive);
    } catch (const std::exception& error) {
      // Serialize adds to the object as it reads, so what came before the failure is dropped.
      // Remembering the path keeps Save from replacing the file with the little that was read.
      formsData_.Clear();
      errorText_ = calyx::FormatCalyxString(calyx::kUnableToOpen, path, Shortened(error.what()));
      incompleteSource_ = path;
      return false;
    }
  }
  currentPath_ = path;
  mainFound = false;
  LoadedTemplates templates;
  for (const std::unique_ptr<CFormRecord>& record : formsData_.forms) {
    std::string code;
    if (LoadFormRecord(*record, templates, code)) {
      mainFound = true;
      mainCode = code;
    }
  }
  // The outcomes are looked at only after each record was tried, so an open that fails here still
  // leaves the forms it could place in the list. The first entry with an outcome gives the error
  // text.
  for (const CFormEntry& entry : entries_) {
    if (entry.presetOutcome.empty()) continue;
    std::string reason = entry.presetOutcome + " '" + entry.formName + "'";
    if (entry.presetOutcome == kUnknownForm) {
      reason += " (not loaded from the forms folder '" + formsFolder_ + "')";
    }
    errorText_ = calyx::FormatCalyxString(calyx::kUnableToOpen, path, reason);
    incompleteSource_ = path;
    return false;
  }
  return true;
}

const CFormInvisible* CFormSetDocument::OpeningTemplate(const std::string& templateName,
                                                        LoadedTemplates& templates) const {
  if (const auto found = templates.find(templateName); found != templates.end()) {
    return found->second.get();
  }
  auto form = std::make_unique<CFormInvisible>(CFormInvisible::DataOnly);
  // A template that does not load is tried again for the next record that names it,
  // which reports it again as the first did.
  if (!LoadTemplate(templateName, *form)) return nullptr;
  // The map owns the template, so the pointer stays good while further templates are added, for as
  // long as `templates` itself lives.
  return templates.emplace(templateName, std::move(form)).first->second.get();
}

bool CFormSetDocument::LoadFormRecord(CFormRecord& record, LoadedTemplates& templates,
                                      std::string& code) {
  const std::string templateName = OpeningTemplateName(record.templateName);
  const CFormInvisible* loaded = OpeningTemplate(templateName, templates);
  if (loaded == nullptr) {
    entries_.push_back({templateName, "", -1, record.formCode, kUnknownForm});
    return false;
  }
  const CFormInvisible& form = *loaded;
  code = TemplateFormCode(form);
  const bool isMain = code == "SA100" || code == "SA800";
  const std::string listCode = ListCodeForFormCode(code);
  if (listCode.empty()) {
    // Without a list code there is nothing to keep the form under, so the record is not walked and
    // its entry has instance -1. A main form is still reported as met.
    entries_.push_back({code, "", -1, record.formCode, "NoValidation"});
    return isMain;
  }
  // The walk stores boxes at the selection, so the new instance must be selected before it. A
  // second record of the same form becomes instance 1, and its boxes stay apart from those of
  // instance 0.
  const std::int32_t instance =
      formList_->AddForm(listCode, record.formCode, CFormList::AfterAdding::SelectNewInstance);
  entries_.push_back({code, listCode, instance, record.formCode, ""});
  Walk(form, record, TransferDirection::Load);
  return isMain;
}

bool CFormSetDocument::IsIncompleteSource(const std::string& target) const {
  if (incompleteSource_.empty()) return false;
  std::error_code error;
  // Equal paths match even when the file is gone. Otherwise `equivalent` finds the same file under
  // another name, such as a relative path or a link; with `error` passed, a target that does not
  // exist gives false instead of an exception.
  return target == incompleteSource_ ||
         std::filesystem::equivalent(target, incompleteSource_, error);
}

bool CFormSetDocument::Save(const std::string& path) {
  errorText_.clear();
  const std::string target = path.empty() ? currentPath_ : path;
  if (IsIncompleteSource(target)) {
    errorText_ = calyx::FormatCalyxString(calyx::kUnableToSave, target,
                                          "the file was not opened completely");
    return false;
  }
  // The file's comment is kept; its records are made again from the form list.
  std::string comment = std::move(formsData_.comment);
  // Clear leaves the attachments in place, so only the comment has to be carried over it.
  formsData_.Clear();
  formsData_.comment = std::move(comment);

  // The walk reads the boxes of the selected form instance, so saving moves the selection through
  // the list and does not put it back.
  for (int index = 0; formList_->SelectFormByIndex(index); ++index) {
    const std::string code = formList_->GetCurrentFormCode();
    for (std::int32_t instance = 0; instance < formList_->GetInstanceCount(code); ++instance) {
      formList_->SetCurrentInstance(instance);
      auto record = std::make_unique<CFormRecord>();
      record->formCode = formList_->GetCurrentFormTab();
      record->templateName = TemplateFileFor(formsFolder_, code);
      // The vector holds pointers, so the record stays where it is when `forms` grows and this
      // reference remains good after the move.
      CFormRecord& saved = *record;
      formsData_.forms.push_back(std::move(record));
      CFormInvisible form(CFormInvisible::DataOnly);
      // The file is written only after the last record is made, so a template that does not load
      // ends the save with the file on disk unchanged.
      if (!LoadTemplate(saved.templateName, form)) {
        errorText_ = calyx::FormatCalyxString(calyx::kUnableToSave, saved.templateName,
                                              "problem writing form");
        return false;
      }
      Walk(form, saved, TransferDirection::Save);
    }
  }
  return WriteFile(target);
}

bool CFormSetDocument::WriteFile(const std::string& target) {
  FileReplacement file(target);
  if (file.Error()) {
    errorText_ = InvalidFilename(target, "created", file.Error().message());
    return false;
  }
  // The archive's name chooses the format unless the override does: "a.xml" is stored as XML,
  // "a.dat" as binary. A failure while storing comes before the replacement gets any bytes.
  CArchive archive(target);
  try {
    formsData_.Serialize(archive);
  } catch (const std::exception& error) {
    errorText_ = calyx::FormatCalyxString(calyx::kUnableToSave, target, Shortened(error.what()));
    return false;
  }
  std::error_code error = file.Write(archive.Stored());
  // Commit follows only a write without error, and the current path changes only after the commit,
  // so a failed save still leaves it at the earlier file.
  if (!error) error = file.Commit();
  if (error) {
    errorText_ = calyx::FormatCalyxString(calyx::kUnableToSave, target, error.message());
    return false;
  }
  currentPath_ = target;
  return true;
}

bool CFormSetDocument::AddAttachment(const std::string& name, const std::string& text) {
  try {
    // An attachment of the same name is replaced. The file itself changes only with the next Save.
    formsData_.SetAttachment(name, text);
  } catch (const std::exception&) {
    errorText_ = calyx::FormatCalyxString(calyx::kUnableToAttach);
    return false;
  }
  return true;
}

bool CFormSetDocument::Validate(const std::string& scriptName, bool& noWarnings,
                                std::string& results) {
  // Both results are reset first, so a script that could not be run is not taken for one that gave
  // no warnings.
  noWarnings = false;
  results.clear();
  // The machine is given the form list itself, not a copy, which is why the script's selection
  // remains afterwards.
  CValidationMachine machine(*formList_, validationFolder_);
  if (!machine.LoadAndRun(scriptName)) {
    errorText_ = machine.GetValidationError();
    return false;
  }
  results = ValidationResultsXml(entries_, machine.GetWarnings(), currentPath_);
  noWarnings = machine.GetWarnings().empty();
  return true;
}
