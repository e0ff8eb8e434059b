/*
 * Keeps box values by box number and instance, so that a missing value reads the same as a stored
 * empty one.
 */
#include "formcontent/form_record.h"

std::string CFormRecord::GetFieldValue(std::uint32_t boxNumber, std::uint32_t instance) const {
  const auto found = fields.find({boxNumber, instance});
  return found == fields.end() ? std::string() : found->second;
}

void CFormRecord::SetFieldValue(std::uint32_t boxNumber, std::uint32_t instance,
                                const std::string& value) {
  fields[{boxNumber, instance}] = value;
}

std::uint32_t CFormRecord::GetFieldInstanceCount(std::uint32_t boxNumber) const {
  // Instances 1, 2 and 4 give 2, and instance 0 is not counted.
  std::uint32_t count = 0;
  while (count < UINT32_MAX && fields.contains({boxNumber, count + 1})) ++count;
  return count;
}
