// Tries a logon with whatever provider the loader finds first, and prints the outcome.
#include "util/dx_mapi.h"

#include <cstdio>

int main() {
  DXMapi mapi;
  const BOOL loggedOn = mapi.Logon(nullptr, "user", "password", 0);
  std::printf("loaded %d, logon %d: %s\n", mapi.IsMapiLoaded(), loggedOn, mapi.GetLastErrorString());
  return 0;
}
