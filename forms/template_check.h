#pragma once
// Whether bytes from outside are a whole template, before anything is stored from them.

#include <string_view>

// True when `bytes` load with the reader every load uses, within the template memory
// budget and no larger than TemplateMemoryBudget::kLargestFile. Shows nothing.
bool LoadsAsTemplate(std::string_view bytes);
