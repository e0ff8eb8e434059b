#pragma once
// A printer that fails every page after the first.

#include <QPrinter>

class FailingPrinter : public QPrinter {
 public:
  FailingPrinter() : QPrinter(QPrinter::HighResolution) {}
  bool newPage() override { return false; }
};
