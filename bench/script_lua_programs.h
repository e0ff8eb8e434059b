#pragma once
// The programs that compare the script machine with Lua 5.4: each written the same
// way in both languages (a while loop, the same arithmetic, conditions tested in
// the same order), each returning one integer so that the two can be compared.

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/machine.h"
#include "script/program.h"

namespace ScriptBench {

struct Program {
  const char* name;
  // Texts with "COUNT" standing for the size.
  const char* script;
  const char* lua;
  // The size the benchmark runs.
  int count;
};

const std::vector<Program>& Programs();

// The text with every "COUNT" replaced by `count`.
std::string WithCount(const char* text, int count);

// A program compiled for the script machine, with the host function the programs
// may call; throws std::runtime_error with the compiler's message.
std::unique_ptr<Tolk::CProgram> CompileScript(const std::string& text);
// Runs "main"; throws std::runtime_error with the machine's message.
std::int64_t RunScript(Tolk::CMachine& machine, const Tolk::CProgram& program);

using LuaState = std::unique_ptr<lua_State, decltype(&lua_close)>;
// A Lua state with the standard libraries and the same host function.
LuaState NewLuaState();
// Leaves the loaded chunk on the stack; throws std::runtime_error.
void LoadLua(lua_State* lua, const std::string& text);
// Calls the chunk on the top of the stack, which stays there, for its integer result.
std::int64_t RunLua(lua_State* lua);

}  // namespace ScriptBench
