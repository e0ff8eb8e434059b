#pragma once
// The DOZ instance: the filed instance that the next box reads of the filing view
// address. One value for the whole process, shared by every form-content object.

#include <cstdint>

std::int32_t GetDozInstance();
void SetDozInstance(std::int32_t instance);
