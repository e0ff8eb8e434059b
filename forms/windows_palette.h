#pragma once
// The colours of a form's logical palette. On a true-colour device nothing needs
// selecting, but the list is kept for a device that would.

#include "forms/doc_info.h"
#include "platform/win/types.h"

#include <vector>

// The form's palette in order, then `background`, then the colours of the pictures of
// every page: all entries of their palettes and the colour of each brush they create.
std::vector<COLORREF> BuildFormPalette(const CDocInfo& doc, COLORREF background);
