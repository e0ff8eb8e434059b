#pragma once
// CFormRecord, one form of a forms-data file: its code, its template's file name and
// the value of each box instance. A box that occurs once has instance 0; the instances
// of a repeating box are numbered from 1.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class CFormRecord {
 public:
  // (box number, instance)
  using FieldKey = std::pair<std::uint32_t, std::uint32_t>;

  // Kept in the file as "TabName", e.g. "SA100".
  std::string formCode;
  // Kept in the file as "Name", e.g. "SA100.qvf".
  std::string templateName;
  bool readOnly = false;
  // Ordered, so that a set is always written the same way.
  std::map<FieldKey, std::string> fields;

  // "" when nothing is stored.
  std::string GetFieldValue(std::uint32_t boxNumber, std::uint32_t instance) const;
  void SetFieldValue(std::uint32_t boxNumber, std::uint32_t instance, const std::string& value);
  // How many of the instances 1, 2, 3, ... are stored without a gap.
  std::uint32_t GetFieldInstanceCount(std::uint32_t boxNumber) const;
};
