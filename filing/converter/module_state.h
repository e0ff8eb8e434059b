#pragma once
// What the component keeps once per thread (COM apartment), shared by every converter
// object and dialog on that thread.

#include "platform/win/types.h"

#include <string>

struct ModuleState {
  // The year in which the tax year ends.
  LONG yearOfAssessment = 0;
  // The return's ten-figure tax reference, or empty.
  std::string currentTaxReference;

  // Error reporting: 0 preparing the return, 1 transmitting, 2 receiving a response.
  SHORT currentStage = 0;
  // The stage when the report in progress began; -1 before the first report.
  SHORT stageAtError = -1;
  bool reportInProgress = false;
  HWND defaultParentWindow = nullptr;
  bool parentHandlesErrors = false;
};

ModuleState& ThisThreadState();

// Run when a converter object is created: resets the error reporting. The year and the
// tax reference keep their values.
void InitialiseModuleState();
