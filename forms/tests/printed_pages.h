#pragma once
// What a printed PDF shows, read back with pdftotext.

#include "platform/tests/run_command.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The number word each page carries, in page order.
inline std::vector<std::string> PageWords(const std::string& pdf) {
  const ProcessResult text = RunCommand("pdftotext " + Quoted(pdf) + " -");
  EXPECT_EQ(text.exitCode, 0) << text.output;
  static const std::regex kWord(R"(Page (\w+))");
  std::vector<std::string> words;
  std::istringstream pages(text.output);
  for (std::string page; std::getline(pages, page, '\f');) {
    std::smatch match;
    if (std::regex_search(page, match, kWord)) words.push_back(match[1]);
  }
  return words;
}
