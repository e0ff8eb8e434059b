#pragma once
// The professional product's data folder, which holds its database. Start-up reads it
// from the registry and sets it here; until then it is empty.

#include <string>

const std::string& ProfessionalDataPath();
void SetProfessionalDataPath(std::string path);
