#include "filing/converter/error_reporting.h"

#include "filing/converter/module_state.h"
#include "filing/converter/xml_converter_interface.h"
#include "filing/dialogs/frm_error.h"
#include "platform/com/error_info.h"
#include "platform/win/presenter.h"

#include <QApplication>

#include <cstdio>

namespace {

bool PassesOn(const ModuleState& state, const FilingError& failure, TopLevel topLevel) {
  // Shown and passed over, a refused box text would leave a message without the box.
  if (failure.number == kBoxTextRefused) return true;
  return (state.stageAtError != 0 && topLevel == TopLevel::No) || state.parentHandlesErrors;
}

// Without a graphical application no dialog can be shown; the report still reaches
// someone, and the conversion goes on as it would after the dialog.
void WriteReportLine(SHORT stage, LONG number, const std::string& source,
                     const std::string& description) {
  std::fprintf(stderr, "frmError stage=%d number=%ld source=\"%s\" description=\"%s\"\n", stage,
               static_cast<long>(number), source.c_str(), description.c_str());
}

}  // namespace

void ReportRoutineError(std::string_view routine, std::string_view step, TopLevel topLevel) {
  ReportErrorDetails(CurrentFailure(), routine, step, topLevel);
}

void ReportErrorDetails(FilingError failure, std::string_view routine, std::string_view step,
                        TopLevel topLevel) {
  ModuleState& state = ThisThreadState();
  // A failure passed on from a routine further in carries the message built there.
  if (!state.reportInProgress) {
    state.reportInProgress = true;
    state.stageAtError = state.currentStage;
    std::string message = routine.empty() ? "unknown routine" : std::string(routine);
    message += " failed to ";
    message += step.empty() ? "perform unknown function" : step;
    if (!failure.description.empty()) message += " - " + failure.description;
    failure.description = std::move(message);
  }
  if (PassesOn(state, failure, topLevel)) throw failure;
  ShowErrorDialog(nullptr, failure.number, failure.source, failure.description);
}

void ShowErrorDialog(HWND parent, LONG number, const std::string& source,
                     const std::string& description) {
  ModuleState& state = ThisThreadState();
  if (!parent) parent = state.defaultParentWindow;
  // Without a screen, or where the presenter runs no dialog of ours, the report goes to
  // standard error instead of waiting for a click nobody can give.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) &&
      RunsOwnDialog(kErrorDialogTitle)) {
    FrmError dialog;
    dialog.Parent = parent;
    dialog.ErrNumber = number;
    dialog.ErrSource = source;
    dialog.ErrDescription = description;
    dialog.ErrorStage = state.stageAtError;
    dialog.exec();
  } else {
    WriteReportLine(state.stageAtError, number, source, description);
  }
  state.reportInProgress = false;
}

HRESULT FailureToClient(const FilingError& failure) {
  ThisThreadState().reportInProgress = false;
  return ReportError(HresultOf(failure.number), failure.source, failure.description);
}
