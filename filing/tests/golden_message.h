#pragma once
// A golden message as written for people, one element to an indented line, made into
// the one line the converter writes, ended by CR LF.

#include <fstream>
#include <string>

inline std::string GoldenMessage(const std::string& path) {
  std::string joined;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos) joined += line.substr(first);
  }
  return joined + "\r\n";
}
