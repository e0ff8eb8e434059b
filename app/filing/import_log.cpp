/*
 * Supplies the import with a stream that takes its header and warnings and drops them. Writers
 * need no special case, because the buffer reports each write as done.
 */
#include "app/filing/import_log.h"

namespace filing {
namespace {

// Begins with the quote that closes the path opened in the constructor.
constexpr char kHeaderAfterPath[] =
    "' into Corvantis Pro\n\n"
    "This file lists any potential problems discovered in the importing process:\n\n\n"
    "(Note: Corvantis Pro applies logic to decide whether the contents of certain boxes\n"
    "should be displayed, whereas Fendrake allows you to enter information that\n"
    "might not 'make sense'. For instance a child whose date of birth\n"
    "makes him only 5 years old cannot be attending Uinversity (see Q16).\n"
    "Also note that Fendrake Importer is designed to import data entered in the Interview\n"
    "section of Fendrake. If data is entered directly on the tax forms it may not\n"
    "be imported into Corvantys Pro correctly.\n"
    "Corvantis Pro does not currently support all boxes on the tax forms.\n"
    "For instance, 11.13, 12.12, 15.2, 22.5, 6.5, 6.5a)\n\n";

}  // namespace

ImportLog::ImportLog(std::string_view returnFilePath) {
  stream_ << "Log file for importing Fendrake Home file '" << returnFilePath << kHeaderAfterPath;
}

ImportLog::DiscardingBuffer::int_type ImportLog::DiscardingBuffer::overflow(int_type character) {
  // Returning end-of-file would mean failure and put the stream in a bad state.
  return traits_type::not_eof(character);
}

std::streamsize ImportLog::DiscardingBuffer::xsputn(const char_type*, std::streamsize count) {
  // A smaller count would tell the stream that the write had failed part way.
  return count;
}

}  // namespace filing
