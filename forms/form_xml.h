#pragma once
// What the form engine's forms-data XML of one form shares between saving and loading.

#include <optional>
#include <string>

// The template's version stamp: its last write in local time, "%02d/%02d/%d  %02d:%02d"
// (day, month, year, two blanks, hour, minute). Nothing when the file cannot be opened.
std::optional<std::string> TemplateStamp(const std::string& path);
