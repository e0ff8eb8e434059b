#pragma once
// Which template file of a forms folder a form of a given list code is saved onto. A
// folder's map is made once per process, at its first save, from a properties-only
// load of each "*.qvf" file in name order. A template's short name is cut as opening
// cuts it, so a list code gets the template that opening lays its records onto:
// SA104S records are opened on the SA104F template, so "SA104" names that one.

#include <string>

// The file name (no folder) of the template for `listCode` in `formsFolder`; empty
// when the folder has none.
std::string TemplateFileFor(const std::string& formsFolder, const std::string& listCode);
