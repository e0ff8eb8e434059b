#pragma once
// The system's texts for error numbers, and the message of a caught exception.

#include <exception>
#include <string>

// The text of the calling thread's last error (errno).
std::string GetLastErrorString();
// The text of an error number; empty when the system has none.
std::string GetLastErrorString(int errorCode);
// Writes the text of the last error into the buffer, cut to fit; returns the
// characters written.
int GetLastErrorString(char* buffer, int size);

// The exception's own message, at most 1023 characters.
std::string GetExceptionErrorMessage(const std::exception& error);
