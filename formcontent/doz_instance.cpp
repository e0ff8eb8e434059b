#include "formcontent/doz_instance.h"

namespace {

// Used from the one apartment thread only, like the rest of the component.
std::int32_t dozInstance = 0;

}  // namespace

std::int32_t GetDozInstance() { return dozInstance; }

void SetDozInstance(std::int32_t instance) { dozInstance = instance; }
