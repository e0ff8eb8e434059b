#pragma once
// A return as the consumer mapping would leave it for one individual: personal
// details, a wife, non-residence, reliefs, state benefits and the rows behind the
// supplementary pages' counts. Tests check the box answers against it.

#include "app/returndata/return_data.h"

// An amount from its text, "3770.40"; dates are day, month, year.
COleCurrency Amount(const char* text);
COleDateTime Day(int day, int month, int year);

void FillSampleIndividual(ReturnData& data);
