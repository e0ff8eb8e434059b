#include "forms/download_form.h"

#include "forms/template_check.h"
#include "forms/template_format.h"
#include "forms/template_memory_budget.h"
#include "platform/files/regular_file.h"
#include "platform/files/replace_file.h"
#include "platform/net/wininet.h"
#include "platform/win/presenter.h"
#include "platform/win/wait_cursor.h"
#include "util/format_text.h"

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

using Gantry::internal::FormatString;

namespace {

constexpr char kMissingPrompt[] =
    "The form (%s) on your system is missing.\nWould you like to download latest version of form?";
constexpr char kOutOfDatePrompt[] =
    "The form (%s) on your system is out of date.\nWould you like to download latest version of "
    "form?";
constexpr char kPromptCaption[] = "Form download";
constexpr UINT kPromptType = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
constexpr char kAgent[] = "Morvex Form Filler";
constexpr char kCannotFind[] = "Cannot find the form to download. Download aborted.";
constexpr char kNotATemplate[] =
    "There was a problem and a template file could not be located. You may need to re-install "
    "the forms viewer, or request an updated template from the person who sent you this file.";
constexpr char kCannotWrite[] = "Cannot write to destination form file";
constexpr DWORD kChunkSize = 1000;

struct InternetCloser {
  void operator()(void* handle) const { net::InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, InternetCloser>;

// The next chunk; nothing when the read fails, an empty text at the end.
std::optional<std::string> ReadChunk(HINTERNET file) {
  std::string chunk(kChunkSize, '\0');
  DWORD read = 0;
  if (!net::InternetReadFile(file, chunk.data(), kChunkSize, &read)) return std::nullopt;
  chunk.resize(read);
  return chunk;
}

// A downloaded template is not to be changed by hand.
void MakeReadOnly(const char* path) {
  struct stat status {};
  if (stat(path, &status) != 0) return;
  // The template is stored; a mode that cannot be changed leaves it writable, no more.
  chmod(path, status.st_mode & 07777 & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH));
}

// Copies the template at `url` over `destination`, once it is known to be whole: a
// download cut short, larger than any template or damaged on the way leaves the one in
// place as it was. Null when stored; otherwise the message that says why not, empty for
// a failure that is not shown.
const char* Transfer(const char* url, const char* destination) {
  const InternetHandle session(
      net::InternetOpenA(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) return "";
  net::NetResult failure;
  InternetHandle file(net::InternetOpenUrlOfAtMost(session.get(), url, INTERNET_FLAG_NO_CACHE_WRITE,
                                                   TemplateMemoryBudget::kLargestFile, failure));
  if (!file) return failure.error == net::NetError::AnswerTooLarge ? kNotATemplate : kCannotFind;
  std::optional<std::string> chunk = ReadChunk(file.get());
  if (!chunk || chunk->empty()) return "";
  if (static_cast<std::uint8_t>((*chunk)[0]) != template_format::kMagic) return kNotATemplate;

  FileReplacement replacement(destination);
  if (replacement.Error()) return kCannotWrite;
  while (!chunk->empty()) {
    if (replacement.Write(*chunk)) return kCannotWrite;
    chunk = ReadChunk(file.get());
    if (!chunk) return kCannotFind;
  }
  file.reset();  // the download's own copy goes before the check reads the file back
  // A connection closed early without a length ends as a whole file does: only loading
  // what was written tells them apart.
  std::string written;
  if (ReadRegularFile(replacement.TemporaryPath(), written, TemplateMemoryBudget::kLargestFile)) {
    return kCannotWrite;
  }
  if (!LoadsAsTemplate(written)) return kNotATemplate;
  if (replacement.Commit()) return kCannotWrite;
  return nullptr;
}

}  // namespace

int DownloadForm(const char* url, const char* formName, const char* destination, int missing) {
  const std::string question = FormatString(missing ? kMissingPrompt : kOutOfDatePrompt, formName);
  if (MessageBoxA(nullptr, question.c_str(), kPromptCaption, kPromptType) != IDYES) {
    if (!missing) MessageBoxA(nullptr, kVersionMismatchWarning, nullptr, kFormMessageType);
    return 1;
  }
  const char* failure = nullptr;
  {
    WaitCursor waiting;
    failure = Transfer(url, destination);
  }
  if (failure == nullptr) {
    MakeReadOnly(destination);
    return 1;
  }
  if (*failure != '\0') MessageBoxA(nullptr, failure, nullptr, kFormMessageType);
  return 0;
}
