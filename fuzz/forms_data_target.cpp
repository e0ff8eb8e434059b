// A forms-data file as opening reads it: its first bytes choose XML or the binary archive.
// Whatever was read must store as binary and read back the same.
#include <cstdlib>
#include <string>

#include "formcontent/form_filler_file_exception.h"
#include "formcontent/forms_data.h"
#include "fuzz/fuzz_targets.h"

namespace {

bool SameRecords(const CFormsData& left, const CFormsData& right) {
  if (left.forms.size() != right.forms.size()) return false;
  for (std::size_t i = 0; i < left.forms.size(); ++i) {
    const CFormRecord& a = *left.forms[i];
    const CFormRecord& b = *right.forms[i];
    // The binary form keeps the template's file name alone.
    const std::string name = a.templateName.substr(a.templateName.rfind('\\') + 1);
    if (a.formCode != b.formCode || name != b.templateName || a.fields != b.fields) return false;
  }
  return left.comment == right.comment && left.attachments == right.attachments;
}

}  // namespace

int FuzzFormsData(const std::uint8_t* data, std::size_t size) {
  CArchive loading("fuzz.qvd", std::string(reinterpret_cast<const char*>(data), size));
  CFormsData read;
  try {
    read.Serialize(loading);
  } catch (const CArchiveException&) {
    return 0;  // a file refused is an answer, not a fault
  } catch (const CFormFillerFileException&) {
    return 0;
  }
  CArchive storing("fuzz.qvd");
  read.Serialize(storing);
  CArchive reloading("fuzz.qvd", storing.Stored());
  CFormsData reread;
  reread.Serialize(reloading);
  if (!SameRecords(read, reread)) std::abort();
  return 0;
}
