#pragma once
// The year of assessment, read from the period end that the person's body control file
// names: its "PeriodEnd" line holds "FORM|date" in its source field.

#include "platform/win/types.h"

// The year in which the period ends; 0 when the file names none.
LONG GetAssessmentYear();
