#pragma once
// Numbers as text.

#include <string>

// Drops the zeros after the last significant decimal, and the point when nothing
// follows it: 12.500 gives 12.5, 12.000 gives 12; a text without a point is kept.
char* TrimTrailingZeros(char* number);
void TrimTrailingZeros(std::string& number);

// True when the two differ by at most 9e-09.
bool DoublesAreEqual(double left, double right);

// The value with `decimals` decimals, trailing zeros trimmed, and "%" when asked;
// an exact 0 gives an empty text unless `showZero`.
void CreateStringPCentFromValue(double value, std::string& text, int decimals, bool addPercent,
                                bool showZero);
