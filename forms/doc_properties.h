#pragma once
// DocProperties, the form's 328-byte properties block, copied whole in and out.

#include <cstdint>

struct DocProperties {
  std::uint32_t version;  // 1 on a new document and at the start of every load
  char shortName[324];    // NUL-terminated: "SA100", ...

  static DocProperties New() { return DocProperties{1, {}}; }
};

static_assert(sizeof(DocProperties) == 328);
