#pragma once
// Failures of the XML DOM. Texts are Windows-1252, like the rest of its API.

#include <stdexcept>
#include <string>

// A misuse of the DOM (a null or stale node, a node put where it may not go, an invalid
// name or XPath expression), or a document that could not be saved.
class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why the last load failed; an empty reason after a load that succeeded. Line and column
// count from 1, the column in characters; both are 0 when the failure has no position
// (a file that cannot be read).
struct XmlParseError {
  std::string reason;
  long line = 0;
  long column = 0;
};
