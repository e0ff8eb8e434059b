#pragma once
// The files that lie beside the component's own library: control files, "Reserved.csv"
// and the marker files. Their names are matched without regard to letter case, as
// the data has always been written.

#include <string>
#include <string_view>
#include <vector>

// The folder of the library holding this code.
std::string ComponentFolder();

// The folder, "/" and the name of the file whose name equals `name`, exactly or else
// ignoring case; the name as given when there is none.
std::string ComponentFilePath(std::string_view name);

// The names of the ordinary files in the folder, sorted ignoring case.
std::vector<std::string> ComponentFileNames();
