#include "util/system_error_text.h"

#include <cstring>

namespace Gantry::internal {

std::string SystemErrorText(int errorNumber) {
  // Unlike strerror, this tells an unknown number apart by giving no text.
  const char* text = strerrordesc_np(errorNumber);
  return text ? text : "";
}

}  // namespace Gantry::internal
