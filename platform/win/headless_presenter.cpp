/*
 * Answers dialog requests from prepared answers instead of a screen, and records each request and
 * its outcome as one line on the stream. Message boxes take their answer as a button, file, folder
 * and print dialogs as a path, all from the one answers_ object. Strings go through Quoted, or
 * through QuotedAnsi first when they are ANSI text, so a line break inside a text can't split a
 * record. Each record ends in std::endl, which flushes it before the call returns.
 */
#include "platform/win/headless_presenter.h"

#include "platform/print/print_dialog.h"
#include "platform/text/encoding.h"
#include "platform/win/message_box_style.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <ostream>

#include <QPrinter>

namespace {

struct Escape {
  char character;
  const char* written;
};
constexpr Escape kEscapes[] = {
    {'\\', "\\\\"}, {'"', "\\\""}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"},
};

// `utf8` in double quotes, escaped so that the value stays on one line.
std::string Quoted(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters below. As unsigned values they are copied unchanged: é stays C3 A9.
    const auto byte = static_cast<unsigned char>(c);
    const Escape* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                        [c](const Escape& e) { return e.character == c; });
    if (escape != std::end(kEscapes)) {
      out += escape->written;
    } else if (byte < 0x20 || byte == 0x7F) {
      // Room for a backslash, x, two hex digits and the NUL: byte 0x1B becomes \x1B.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string QuotedAnsi(std::string_view ansi) { return Quoted(Utf8FromAnsi(ansi)); }

}  // namespace

HeadlessPresenter::HeadlessPresenter(std::vector<std::string> answers, std::ostream& out)
    : answers_(std::move(answers)), out_(out) {}

int HeadlessPresenter::ShowMessageBox(const MessageBoxRequest& request) {
  std::string line = "message-box caption=" + QuotedAnsi(request.caption) +
                     " text=" + QuotedAnsi(request.text) + " buttons=" + ButtonList(request.type) +
                     " icon=" + std::string(IconWord(request.type));
  if (request.helpContext != 0) line += " help=" + std::to_string(request.helpContext);
  // The line is written before a bad answer is reported, so the log shows which box it was.
  int answer = 0;
  try {
    answer = answers_.NextButton(request.type);
  } catch (...) {
    out_ << line << " answer=invalid" << std::endl;
    throw;
  }
  out_ << line << " answer=" << ButtonWord(answer) << std::endl;
  return answer;
}

std::optional<std::string> HeadlessPresenter::ChooseFile(const FileDialogRequest& request) {
  // An empty optional means the user cancelled, and is returned as it is. An empty string would
  // still be an answer, written as "".
  std::optional<std::string> answer = answers_.NextPath();
  // Folders and paths are the system's bytes already; titles and filters are cp1252.
  out_ << "file-dialog mode=" << (request.mode == FileDialogMode::Open ? "open" : "save")
       << " title=" << QuotedAnsi(request.title) << " filter=" << QuotedAnsi(request.filter)
       << " extension=" << QuotedAnsi(request.defaultExtension)
       << " folder=" << Quoted(request.initialFolder)
       << " answer=" << (answer ? Quoted(*answer) : std::string("cancel")) << std::endl;
  return answer;
}

std::optional<std::string> HeadlessPresenter::ChooseFolder(const FolderDialogRequest& request) {
  std::optional<std::string> answer = answers_.NextPath();
  out_ << "folder-dialog title=" << QuotedAnsi(request.title)
       << " root=" << Quoted(request.rootFolder) << " folder=" << Quoted(request.initialFolder)
       << " answer=" << (answer ? Quoted(*answer) : std::string("cancel")) << std::endl;
  return answer;
}

bool HeadlessPresenter::ChoosePrinter(PrintDialogRequest& request) {
  const QPrinter& printer = *request.printer;
  const std::optional<std::string> answer = answers_.NextPath();
  std::string answerWord = "cancel";
  // Only the bare word ok stays unquoted, which tells it from a file: ok gives answer=ok,
  // /tmp/a.pdf gives answer="/tmp/a.pdf".
  if (answer) answerWord = *answer == "ok" ? *answer : Quoted(*answer);
  out_ << "print-dialog pages=" << request.minPage << '-' << request.maxPage
       << " from=" << printer.fromPage() << " to=" << printer.toPage()
       << " copies=" << printer.copyCount()
       << " collate=" << (printer.collateCopies() ? "yes" : "no") << " answer=" << answerWord
       << std::endl;
  // Called after the record is written, so the record holds the printer's settings as they came
  // in. The printer was dereferenced above, so request.printer must not be null.
  return AnswerPrintDialog(answer, *request.printer);
}

void HeadlessPresenter::Beep(UINT type) { out_ << "beep icon=" << IconWord(type) << std::endl; }

bool HeadlessPresenter::RunsOwnDialog(std::string_view title) {
  // Takes nothing from answers_, so such a dialog does not shift the answers meant for later ones.
  out_ << "own-dialog title=" << QuotedAnsi(title) << " answer=close" << std::endl;
  return false;
}
