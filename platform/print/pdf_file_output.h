#pragma once
// A printer's PDF file, written as every file is: whole, by way of a temporary file
// renamed over it, or not at all. Qt's PDF engine opens its file by name, emptying it as
// the job starts, and takes no note of a write that fails; so the engine is handed a pipe
// by name instead, a thread gathers what it writes, and the file is replaced with those
// bytes once the job has ended. The printer keeps its own engine and settings.

#include <string>
#include <system_error>
#include <thread>

class QPainter;
class QPrinter;

class PdfFileOutput {
 public:
  explicit PdfFileOutput(std::string path);
  // Waits for the gathering to end: the painter must have ended first.
  ~PdfFileOutput();
  PdfFileOutput(const PdfFileOutput&) = delete;
  PdfFileOutput& operator=(const PdfFileOutput&) = delete;

  // Begins `painter` on `printer`, whose engine writes into the pipe; the printer still
  // names its file. False when the painter could not begin.
  bool Begin(QPainter& painter, QPrinter& printer);
  // After the painter has ended: replaces the file with all the engine wrote.
  std::error_code Commit();

 private:
  void Gather(int pipeEnd);
  void Finish();

  std::string path_;
  std::string bytes_;
  int readError_ = 0;
  std::thread gatherer_;
};
