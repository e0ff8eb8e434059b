#pragma once
// Registers a server library with the real regsvr tool, as an installer does.

#include "platform/tests/run_command.h"

#include <gtest/gtest.h>

#include <string>

inline void RegisterServer(const std::string& library) {
  const ProcessResult result = RunCommand(Quoted(LOMUX_REGSVR) + " " + Quoted(library));
  ASSERT_EQ(result.exitCode, 0) << result.output;
}
