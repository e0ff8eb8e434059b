#pragma once
// The PDF a printer's engine writes for a document, gathered whole in memory, so that it
// goes on only once the document has ended: into a PDF file, written whole or not at all,
// or to the print service as one job. Qt's engines open their output by name as the job
// starts and take no note of a write that fails (its PDF engine empties the file at once,
// its print service engine spools to a temporary file and hands that on unchecked); so
// the engine is handed a pipe by name instead, and a thread gathers what it writes. The
// printer keeps its own engine and settings.

#include <string>
#include <system_error>
#include <thread>

class QPainter;
class QPrinter;

class PdfCapture {
 public:
  PdfCapture() = default;
  // Waits for the gathering to end: the painter must have ended first.
  ~PdfCapture();
  PdfCapture(const PdfCapture&) = delete;
  PdfCapture& operator=(const PdfCapture&) = delete;

  // Begins `painter` on `printer`, whose engine writes into the pipe; the printer still
  // names its own output. False when the painter could not begin.
  bool Begin(QPainter& painter, QPrinter& printer);
  // After the painter has ended: all the engine wrote, or why it could not be read.
  std::error_code End();
  const std::string& Bytes() const { return bytes_; }

 private:
  void Gather(int pipeEnd);
  void Finish();

  std::string bytes_;
  int readError_ = 0;
  std::thread gatherer_;
};
