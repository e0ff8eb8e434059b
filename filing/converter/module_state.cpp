/*
 * Gives each thread its own state, made on first use, and resets only the error-reporting fields.
 */
#include "filing/converter/module_state.h"

ModuleState& ThisThreadState() {
  thread_local ModuleState state;
  return state;
}

void InitialiseModuleState() {
  ModuleState& state = ThisThreadState();
  state.currentStage = 0;
  state.stageAtError = -1;
  state.reportInProgress = false;
  state.defaultParentWindow = nullptr;
  state.parentHandlesErrors = false;
}
