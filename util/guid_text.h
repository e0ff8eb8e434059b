#pragma once
// GUIDs as text in the braced form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".

#include "platform/com/guid.h"

#include <string>

// Upper-case hexadecimal, 38 characters.
void GUIDToString(REFGUID guid, std::string& text);

// Reads the fields from their fixed places in the braced form, each as far as its
// hexadecimal digits go; a text shorter than 38 characters gives the null GUID.
void StringToGUID(const char* text, GUID& guid);

// A new random GUID as text; Exception when the system's random source fails.
std::string CreateGUIDAsString();
