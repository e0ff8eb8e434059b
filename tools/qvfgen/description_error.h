#pragma once
// A description that cannot be built, or a template that cannot be described; the
// message names the element or shape.

#include <stdexcept>

class DescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
