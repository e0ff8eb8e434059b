/*
 * Holds matching script and Lua sources together with the helpers that size, compile and run them,
 * so that a caller can compare results and times. A source first goes through WithCount. The
 * script side then takes CompileScript and RunScript, the Lua side NewLuaState, LoadLua and
 * RunLua, in that order. A failed compile or run in either language comes out as
 * std::runtime_error carrying that language's own message.
 */
#include "bench/script_lua_programs.h"

#include <stdexcept>

#include "script/scriptor.h"

namespace ScriptBench {
namespace {

// The host function both languages call: its argument times two.
void ScriptTwice(Tolk::CMachine& machine) {
  // The one argument lies in the slot just below the frame. The result goes back in A, where
  // RunScript also finds the result of "main".
  machine.SetA(machine.GetSlot(machine.GetFrame() - 1) * 2);
}

int LuaTwice(lua_State* lua) {
  // The returned 1 tells Lua that one value, the pushed product, is the result.
  lua_pushinteger(lua, lua_tointeger(lua, 1) * 2);
  return 1;
}

}  // namespace

const std::vector<Program>& Programs() {
  // Built on the first call and kept until the process ends, so references to its elements stay
  // valid. A change to one text needs the same change in its partner. In SwitchLoop every 100
  // rounds add 1 + 3*2 + 40*3 - 56 = 71, so its 1,000,000 rounds give 710000.
  static const std::vector<Program> programs = {
      {"IntegerLoop",
       "Int main() { Int sum = 0; Int i = 0; while (i < COUNT) { sum += i; i++; } return sum; }",
       "local sum = 0 local i = 0 while i < COUNT do sum = sum + i i = i + 1 end return sum",
       10000000},
      {"Fib",
       "Int Fib(Int n) { if (n < 2) return n; return Fib(n - 1) + Fib(n - 2); }"
       "Int main() { return Fib(COUNT); }",
       "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
       "return fib(COUNT)",
       27},
      {"SwitchLoop",
       "Int main() { Int total = 0; Int i = 0; while (i < COUNT) {"
       " switch i % 100 { case 0: total += 1; case 1, 2, 3: total += 2;"
       " case 10 to 49: total += 3; default: total -= 1; } i++; } return total; }",
       "local total = 0 local i = 0 while i < COUNT do local k = i % 100 "
       "if k == 0 then total = total + 1 elseif k == 1 or k == 2 or k == 3 then total = total + 2 "
       "elseif k >= 10 and k <= 49 then total = total + 3 else total = total - 1 end "
       "i = i + 1 end return total",
       1000000},
      {"StringJoins",
       "Int main() { String part = \"box\"; Int total = 0; Int i = 0; while (i < COUNT) {"
       " String joined = part + \"/\" + IntToStr(i); total += StrLen(joined); i++; }"
       " return total; }",
       "local part = 'box' local total = 0 local i = 0 while i < COUNT do "
       "local joined = part .. '/' .. tostring(i) total = total + #joined i = i + 1 end "
       "return total",
       100000},
      {"CallLoop",
       "Int Add3(Int a, Int b, Int c) { return a + b - c; }"
       "Int main() { Int total = 0; Int i = 0; while (i < COUNT) {"
       " total += Add3(i, 2, 1); i++; } return total; }",
       "local function add3(a, b, c) return a + b - c end "
       "local total = 0 local i = 0 while i < COUNT do total = total + add3(i, 2, 1) i = i + 1 end "
       "return total",
       1000000},
      {"HostLoop",
       "Int main() { Int total = 0; Int i = 0; while (i < COUNT) {"
       " total += Twice(i); i++; } return total; }",
       "local total = 0 local i = 0 while i < COUNT do total = total + twice(i) i = i + 1 end "
       "return total",
       1000000},
  };
  return programs;
}

std::string WithCount(const char* text, int count) {
  std::string result = text;
  const std::string number = std::to_string(count);
  // The search resumes behind the inserted figures: with 15, "i < COUNT" becomes "i < 15" and the
  // next search starts after the 5.
  for (std::size_t at = result.find("COUNT"); at != std::string::npos;
       at = result.find("COUNT", at + number.size())) {
    result.replace(at, 5, number);
  }
  return result;
}

std::unique_ptr<Tolk::CProgram> CompileScript(const std::string& text) {
  Tolk::CScriptor scriptor(1);
  const int intArgument = Tolk::CScriptor::kIntCode;
  // Registered before the compile because HostLoop's text calls Twice: one Int argument, an Int
  // result.
  scriptor.RegisterFunction("Twice", Tolk::CScriptor::kIntCode, &intArgument, 1, ScriptTwice);
  std::unique_ptr<Tolk::CProgram> program = scriptor.Compile(text.c_str(), false);
  if (!program) throw std::runtime_error(scriptor.GetError(nullptr, nullptr));
  return program;
}

std::int64_t RunScript(Tolk::CMachine& machine, const Tolk::CProgram& program) {
  if (!machine.Run(program, "main")) throw std::runtime_error(machine.GetErrorText());
  return machine.GetA();
}

LuaState NewLuaState() {
  LuaState lua(luaL_newstate(), lua_close);
  luaL_openlibs(lua.get());
  // A global in lower case, as the Lua text of HostLoop spells it.
  lua_register(lua.get(), "twice", LuaTwice);
  return lua;
}

void LoadLua(lua_State* lua, const std::string& text) {
  if (luaL_loadbuffer(lua, text.data(), text.size(), "program") != LUA_OK) {
    throw std::runtime_error(lua_tostring(lua, -1));
  }
}

std::int64_t RunLua(lua_State* lua) {
  // lua_pcall removes the function it calls, so a copy is called and the loaded chunk stays for
  // the next run.
  lua_pushvalue(lua, -1);
  if (lua_pcall(lua, 0, 1, 0) != LUA_OK) {
    // Copied before the pop, since Lua may free the string once it has left the stack.
    const std::string message = lua_tostring(lua, -1);
    lua_pop(lua, 1);
    throw std::runtime_error(message);
  }
  const std::int64_t result = lua_tointeger(lua, -1);
  // Brings the stack back to the chunk alone, so repeated runs do not make it grow.
  lua_pop(lua, 1);
  return result;
}

}  // namespace ScriptBench
