#pragma once
// The import log of one reading. The walk and the field mapping write their warnings
// to it; on the filing roads nobody reads them, so the log keeps nothing and no file
// is left behind.

#include <ostream>
#include <streambuf>
#include <string_view>

namespace filing {

class ImportLog {
 public:
  // Opens the log with its header for the return file at `returnFilePath`.
  explicit ImportLog(std::string_view returnFilePath);
  ImportLog(const ImportLog&) = delete;
  ImportLog& operator=(const ImportLog&) = delete;

  std::ostream& Stream() { return stream_; }

 private:
  class DiscardingBuffer final : public std::streambuf {
   protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char_type* text, std::streamsize count) override;
  };

  DiscardingBuffer buffer_;
  std::ostream stream_{&buffer_};
};

}  // namespace filing
