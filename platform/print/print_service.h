#pragma once
// The system's print service (CUPS): a printer's document handed to it as one job, and
// why it cannot print. Its answers come back as reasons worded for the user, naming the
// printer, in the single-byte text set.

#include <string>

class QPrinter;
class QString;

// Why the service cannot print on a printer it does not list: it cannot be reached, or it
// has no printer of that name (no printer at all, for an empty name).
std::string MissingPrinterReason(const QString& printer);

// Hands `pdf` to the service as one job on the printer's queue, with the printer's paper,
// copies, sides and orientation and the print dialog's own options. Empty when the service
// took all of it; a job it holds (its printer stopped) is taken. Else why not: nothing of
// the job is left with the service.
std::string SubmitPrintJob(const QPrinter& printer, const std::string& pdf);
