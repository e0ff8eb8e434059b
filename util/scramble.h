#pragma once
// Scrambling of bytes and passwords through the library's fixed tables. These
// hide text from a casual look; they are no protection against anyone who tries.

#include <string>

// Substitutes every byte of the buffer in place; Decrypt undoes Encrypt.
void Encrypt(unsigned char* buffer, unsigned length);
void Decrypt(unsigned char* buffer, unsigned length);

// The password upper-cased with each letter replaced through the library's
// alphabet; an empty password stands for the library's default one. Returns 1.
int ManglePassword(const char* password, std::string& mangled);
