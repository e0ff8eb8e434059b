/*
 * Reads one end of a pipe on a thread while the print engine writes to the other, which it opens
 * by its /proc/self/fd name. The order is Begin, end the painter, then End: Finish joins the
 * thread, so the bytes and the read error need no lock.
 */
#include "platform/print/pdf_capture.h"

#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

PdfCapture::~PdfCapture() { Finish(); }

bool PdfCapture::Begin(QPainter& painter, QPrinter& printer) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  try {
    // Started before the painter, since an engine that fills the pipe with nobody reading would
    // block.
    gatherer_ = std::thread([this, readEnd = ends[0]] { Gather(readEnd); });
  } catch (const std::system_error& error) {
    close(ends[0]);
    close(ends[1]);
    errno = error.code().value();
    return false;
  }
  QPrintEngine& engine = *printer.printEngine();
  const QVariant file = engine.property(QPrintEngine::PPK_OutputFileName);
  engine.setProperty(QPrintEngine::PPK_OutputFileName,
                     QStringLiteral("/proc/self/fd/%1").arg(ends[1]));
  const bool begun = painter.begin(&printer);
  // The engine holds the pipe open itself once begun: the gathering ends when it closes.
  engine.setProperty(QPrintEngine::PPK_OutputFileName, file);
  // Were this end left open, the reader would never see the end of the data and Finish would hang.
  close(ends[1]);
  return begun;
}

void PdfCapture::Gather(int pipeEnd) {
  char buffer[16384];
  for (;;) {
    const ssize_t got = read(pipeEnd, buffer, sizeof buffer);
    if (got > 0) {
      bytes_.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      if (got < 0) readError_ = errno;
      break;
    }
  }
  close(pipeEnd);
}

void PdfCapture::Finish() {
  if (gatherer_.joinable()) gatherer_.join();
}

std::error_code PdfCapture::End() {
  Finish();
  return std::error_code(readError_, std::generic_category());
}
