#pragma once
// The IRmark of a return: a weighted sum of listed boxes, the tax reference and the
// year of assessment make the mark that the message carries, beside the channel
// version. This is the converter's side of it; the box list, the sum and the mark
// itself come with the IRmark's own work. Until then no box is listed, so the total
// stays 0; messages keep the mark and version their control files give; and asking
// for the mark fails, rather than handing out a wrong one.

#include "platform/dao/currency.h"
#include "platform/xml/xml_document.h"

#include <string>
#include <string_view>

class IrMark {
 public:
  void LoadIRMarkBoxes();
  // Every read of a box, with its formatted text.
  void UpdateIRMarkValueC(std::string_view form, std::string_view box, std::string_view text);
  std::string CalculateIRMark() const;
  void WriteIRMark(XmlDocument& document) const;
  void WriteVersion(XmlDocument& document) const;

  // Zeroed by every conversion; the multiplier is 100 or 200 once the return says
  // which kind it is.
  COleCurrency total;
  COleCurrency multiplier;
  // The channel version, set by SetVersion.
  std::string version;
};
