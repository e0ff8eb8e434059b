#pragma once
// The presenter of an ordinary run: Qt's message box, file and print dialogs, modal.

#include "platform/win/presenter.h"

class QtPresenter final : public Presenter {
 public:
  int ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) override;
  bool ChoosePrinter(PrintDialogRequest& request) override;
  void Beep(UINT type) override;
};
