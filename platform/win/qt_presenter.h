#pragma once
// The presenter of an ordinary run: Qt's message box and file dialog, modal.

#include "platform/win/presenter.h"

class QtPresenter final : public Presenter {
 public:
  int ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) override;
  void Beep(UINT type) override;
};
