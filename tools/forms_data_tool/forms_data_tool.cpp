// forms_data_tool write <facts.txt> <forms folder> <forms-data file>
// Writes a forms-data file from the facts of a return (tools/forms_data_tool/facts.h),
// laid onto the templates of the forms folder.

#include "forms/forms_data_format.h"
#include "tools/forms_data_tool/facts.h"
#include "util/file_contents.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
  if (argc != 5 || std::string(argv[1]) != "write") {
    std::fprintf(stderr, "usage: forms_data_tool write <facts.txt> <forms folder> <file>\n");
    return 2;
  }
  try {
    // Facts are read only from a regular file, no larger than a forms-data file may be.
    WriteFormsData(Gantry::internal::ReadWholeFile(argv[2], kMaxFormsDataBytes), argv[2], argv[3],
                   argv[4]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "forms_data_tool: %s\n", error.what());
    return 1;
  }
  return 0;
}
