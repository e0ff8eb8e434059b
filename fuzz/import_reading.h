#pragma once
// What the importer targets share: the input taken as an import file's bytes, and a
// Return data to read it into, as the import frame leaves it before the reading run.
// In the database writer's place stands one that clears the Return data, as the writer
// does once it has stored it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/returndata/return_data.h"
#include "import/import_frame.h"

class ImportReading {
 public:
  ImportReading(const std::uint8_t* data, std::size_t size);

  std::string_view File() const { return file_; }
  ReturnData& Data() { return data_; }
  const ReturnWriter& Writer() const { return writer_; }

 private:
  std::string_view file_;
  ReturnData& data_;
  ReturnWriter writer_;
};
