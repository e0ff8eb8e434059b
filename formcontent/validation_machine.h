#pragma once
// CValidationMachine, the script machine that runs a validation script over an open
// form set. The script walks forms and boxes through the host functions registered
// here and reports each problem with AddELSWarning; the warnings are kept in call
// order for the results.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formcontent/form_list.h"
#include "script/machine.h"

struct CELSWarning {
  // The list code of the form current when the warning was added.
  std::string form;
  std::int32_t formInstance = 0;
  std::string boxNumber;
  std::int32_t boxInstance = 0;
  std::string text;
};

class CValidationMachine : public Tolk::CMachine {
 public:
  // `forms` must outlive the machine.
  CValidationMachine(CFormList& forms, std::string validationFolder);
  ~CValidationMachine() override;

  // Compiles "<validation folder>/<scriptName>.val" and runs its "main". False with the
  // error text set when the file cannot be read, does not compile or fails as it runs.
  bool LoadAndRun(const std::string& scriptName);

  const std::string& GetValidationError() const { return errorText_; }
  const std::vector<std::unique_ptr<CELSWarning>>& GetWarnings() const { return warnings_; }

  // What the host functions work on.
  CFormList& GetFormList() { return forms_; }
  const std::string& GetVMName() const { return vmName_; }
  void AddWarning(std::unique_ptr<CELSWarning> warning) { warnings_.push_back(std::move(warning)); }

 private:
  CFormList& forms_;
  std::string validationFolder_;
  std::string errorText_;
  std::string vmName_;
  std::vector<std::unique_ptr<CELSWarning>> warnings_;
};
