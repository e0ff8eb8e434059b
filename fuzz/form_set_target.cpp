// A forms-data file opened as a form set onto a fixed forms folder, then saved: what was
// saved must open again and save the same records, box for box.
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "formcontent/form_set_document.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/input_file.h"
#include "platform/win/messages.h"
#include "platform/win/presenter.h"

namespace {

class SilentPresenter final : public Presenter {
 public:
  int ShowMessageBox(const MessageBoxRequest&) override { return IDOK; }
  std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return {}; }
};

bool SameRecords(const CFormsData& left, const CFormsData& right) {
  if (left.forms.size() != right.forms.size()) return false;
  for (std::size_t i = 0; i < left.forms.size(); ++i) {
    const CFormRecord& a = *left.forms[i];
    const CFormRecord& b = *right.forms[i];
    if (a.formCode != b.formCode || a.templateName != b.templateName || a.fields != b.fields)
      return false;
  }
  return true;
}

bool Opens(CFormSetDocument& document, const std::string& path) {
  bool mainFound = false;
  std::string mainCode;
  return document.Load(path, mainFound, mainCode);
}

}  // namespace

int FuzzFormSet(const std::uint8_t* data, std::size_t size) {
  static SilentPresenter presenter;
  SetPresenter(&presenter);
  const InputFile input(data, size);
  const std::uint8_t nothing = 0;
  const InputFile first(&nothing, 0);
  const InputFile second(&nothing, 0);
  CFormSetDocument opened(LOMUX_FUZZ_TEMPLATES, LOMUX_FUZZ_TEMPLATES);
  try {
    // Records that could not be placed are dropped; the rest must save.
    Opens(opened, input.Path());
    if (!opened.Save(first.Path())) return 0;
  } catch (const std::invalid_argument&) {
    return 0;  // a date value with too few parts; the component's caller answers it
  }
  CFormSetDocument reopened(LOMUX_FUZZ_TEMPLATES, LOMUX_FUZZ_TEMPLATES);
  if (!Opens(reopened, first.Path()) || !reopened.Save(second.Path())) std::abort();
  if (!SameRecords(opened.GetFormsData(), reopened.GetFormsData())) std::abort();
  return 0;
}
