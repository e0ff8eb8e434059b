#pragma once
// Texts crossing into and out of Qt. Texts are single-byte (cp1252); file paths are
// the operating system's bytes, which Qt decodes by its own rule.

#include <QString>

#include <string>
#include <string_view>

QString QStringFromAnsi(std::string_view ansi);
std::string AnsiFromQString(const QString& text);
// Whether every character of the text has a byte of its own in the single-byte set.
bool AnsiHolds(const QString& text);

QString QStringFromPath(std::string_view path);
std::string PathFromQString(const QString& path);

// Window and class names compare without regard to case, letters beyond ASCII included.
bool EqualIgnoringCase(std::string_view left, std::string_view right);
