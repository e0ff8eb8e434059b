#pragma once
// How the engine's objects answer an operation: as the file marks it, or with the
// value asked for. Out-values are cleared first, so that a failure never leaves one
// unset.

#include "ostrel/format/failure_marks.h"
#include "ostrel/format/qvz_file.h"
#include "platform/com/bstr.h"

#include <optional>
#include <string>

// The name the engine gives in error information.
inline constexpr char kOstrelSource[] = "Ostrel";

// How error information names an item: "node 5843", "field 6404".
inline std::string WhereOf(const QvzNode& node) { return "node " + std::to_string(node.id); }
inline std::string WhereOf(const QvzField& field) { return "field " + std::to_string(field.id); }

// The file's result when it marks `operation` at `where` ("node 5843"), with error
// information for a failure; nullopt when the operation is to run.
std::optional<HRESULT> MarkedResult(const FailureMarks& failures, QvzOperation operation,
                                    const std::string& where);

template <class Number>
HRESULT AnswerNumber(const FailureMarks& failures, QvzOperation operation,
                     const std::string& where, Number value, Number* out) {
  if (!out) return E_POINTER;
  *out = Number{};
  if (const auto marked = MarkedResult(failures, operation, where)) return *marked;
  *out = value;
  return S_OK;
}

// `text` is Windows-1252.
HRESULT AnswerText(const FailureMarks& failures, QvzOperation operation, const std::string& where,
                   const std::string& text, BSTR* out);
