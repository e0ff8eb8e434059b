#pragma once
// The files that lie beside the component's own library: control files, "Reserved.csv"
// and the marker files. Their names are matched without regard to letter case, as
// the data has always been written.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The folder of the library holding this code.
std::string ComponentFolder();

// The folder, "/" and the name of the file whose name equals `name`, exactly or else
// ignoring case; the name as given when there is none.
std::string ComponentFilePath(std::string_view name);

// The names of the ordinary files in the folder that begin with `prefix` ignoring case,
// sorted ignoring case.
std::vector<std::string> ComponentFileNames(std::string_view prefix = {});

// While one lives on the thread, the folder is listed once and each file is found and
// read once, however often the work asks for it (a conversion reads "Reserved.csv" for
// every box it writes), and a file that could not be read fails the same way each time.
// They nest; when the outermost one ends, the next call lists, finds and reads anew, so
// that a file changed between two calls is seen.
class ComponentFileReads {
 public:
  ComponentFileReads();
  ~ComponentFileReads();
  ComponentFileReads(const ComponentFileReads&) = delete;
  ComponentFileReads& operator=(const ComponentFileReads&) = delete;
};

// A number for the call whose reads are open on the thread, different for every call;
// 0 when none is open. What is worked out from the files may be kept while it stays the
// same.
unsigned long long ComponentReadsCall();

// The bytes of the file at `path`: "File not found" when it cannot be opened, "File
// access error" when it cannot be read whole.
std::shared_ptr<const std::string> ReadComponentFile(const std::string& path);
