#pragma once
// What the test handler library records, read by the tests through its export
// "GetTestHandlerState".

#include <cstdint>
#include <string>

struct TestHandlerState {
  int addReferences = 0;
  int deleteReferences = 0;
  int destroyed = 0;
  int position = 0;
  std::int64_t selectedRow = -1;
  std::string command;  // the last command's texts, each followed by "|"
  int commandCount = -1;
  std::string sort;  // the last sort's key and order, as "key|order"
};
