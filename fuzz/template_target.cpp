// A form template as the form-content component loads it: properties only, then for its
// boxes in data-only mode, and as the fill-in window loads it, in full mode. A template
// that loaded in full must save, and what was saved must load again.
#include <cstdlib>

#include "forms/form_invisible.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/input_file.h"
#include "platform/win/messages.h"
#include "platform/win/presenter.h"

namespace {

// The loading message of every damaged input is expected; it is answered and forgotten.
class SilentPresenter final : public Presenter {
 public:
  int ShowMessageBox(const MessageBoxRequest&) override { return IDOK; }
  std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return {}; }
};

// A value too large for its field in the file fails the save; that is an answer too.
void SavesAndLoadsBack(const CFormInvisible& loaded) {
  const std::uint8_t nothing = 0;
  const InputFile saved(&nothing, 0);
  if (!loaded.SaveAs(saved.Path().c_str())) return;
  CFormInvisible reloaded;
  if (!reloaded.LoadForm(saved.Path().c_str(), false)) std::abort();
  if (reloaded.GetNumPages() != loaded.GetNumPages()) std::abort();
}

}  // namespace

int FuzzTemplate(const std::uint8_t* data, std::size_t size) {
  static SilentPresenter presenter;
  SetPresenter(&presenter);
  const auto length = static_cast<unsigned>(size);
  CFormInvisible scanned(CFormInvisible::DataOnly);
  scanned.LoadFormFromBuffer(data, length, true);
  CFormInvisible dataOnly(CFormInvisible::DataOnly);
  if (dataOnly.LoadFormFromBuffer(data, length, false)) {
    // The component's box walk reads every box of a loaded template.
    unsigned long cursor = 0;
    CFormInvisible::CBoxDetails details{};
    while (dataOnly.EnumBoxDetails(cursor, details)) continue;
  }
  CFormInvisible full;
  if (full.LoadFormFromBuffer(data, length, false)) SavesAndLoadsBack(full);
  return 0;
}
