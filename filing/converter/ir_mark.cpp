#include "filing/converter/ir_mark.h"

#include "filing/converter/filing_error.h"

void IrMark::LoadIRMarkBoxes() {
  // The box list comes with the IRmark; until then it is empty.
}

void IrMark::UpdateIRMarkValueC(std::string_view, std::string_view, std::string_view) {
  // No box is listed yet, so no read counts.
}

std::string IrMark::CalculateIRMark() const {
  throw FilingError(E_NOTIMPL, kComponentSource, "the IRmark cannot be calculated yet");
}

void IrMark::WriteIRMark(XmlDocument&) const {
  // The message keeps the mark its control files give until the IRmark is built.
}

void IrMark::WriteVersion(XmlDocument&) const {
  // As for the mark: the control files' version stands until then.
}
