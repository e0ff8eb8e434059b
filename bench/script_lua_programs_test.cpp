// The benchmark's programs do the same work in both languages: each, run once at a
// small size, gives the same result in the script machine as in Lua.

#include <gtest/gtest.h>

#include "bench/script_lua_programs.h"

namespace ScriptBench {
namespace {

TEST(ScriptLuaProgramsTest, BothLanguagesGiveTheSameResult) {
  for (const Program& program : Programs()) {
    for (int count : {0, 1, 2, 15}) {
      const std::unique_ptr<Tolk::CProgram> compiled =
          CompileScript(WithCount(program.script, count));
      Tolk::CMachine machine;
      const LuaState lua = NewLuaState();
      LoadLua(lua.get(), WithCount(program.lua, count));
      EXPECT_EQ(RunScript(machine, *compiled), RunLua(lua.get())) << program.name << " " << count;
    }
  }
}

}  // namespace
}  // namespace ScriptBench
