#pragma once
// The filing stage of this thread, by which failures are shown or passed on
// (error_reporting.h): 0 preparing, 1 transmitting, 2 receiving a response.

#include "filing/converter/module_state.h"

inline void SetErrorStage(SHORT stage) { ThisThreadState().currentStage = stage; }
