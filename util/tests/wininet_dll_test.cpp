/*
 * Checks that WinInetDll objects share one loaded library and one set of static entry points,
 * which stay valid while an object lives and turn null after the last one goes. A download from a
 * local test server then passes through those entry points from opening the session to closing it.
 */
#include "util/wininet_dll.h"

#include "tools/test_gateway/test_gateway.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using Gantry::WinInetDll;

namespace {

bool LibraryIsInMemory() {
  // RTLD_NOLOAD finds the library only if it is already loaded, but a hit still adds a reference.
  // Without the dlclose below, this probe would itself keep the library in memory.
  void* library = dlopen("WININET.so", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (library == nullptr) return false;
  dlclose(library);
  return true;
}

std::string Download(const std::string& url) {
  HINTERNET session = WinInetDll::pfnInternetOpen("Lomux", INTERNET_OPEN_TYPE_DIRECT, nullptr,
                                                  nullptr, 0);
  HINTERNET file = WinInetDll::pfnInternetOpenUrl(session, url.c_str(), nullptr, 0, 0, 0);
  std::string downloaded;
  // A tiny buffer forces repeated reads: the 18-byte file needs at least three.
  char buffer[7];
  DWORD read = 0;
  // The end of the file is a successful read of zero bytes, so both the result and the count are
  // tested.
  while (WinInetDll::pfnInternetReadFile(file, buffer, sizeof buffer, &read) && read != 0) {
    downloaded.append(buffer, read);
  }
  EXPECT_TRUE(WinInetDll::pfnInternetCloseHandle(file));
  EXPECT_TRUE(WinInetDll::pfnInternetCloseHandle(session));
  return downloaded;
}

}  // namespace

TEST(WinInetDll, StaysLoadedUntilTheLastObjectGoes) {
  ASSERT_FALSE(WinInetDll::IsLoaded());
  auto first = std::make_unique<WinInetDll>();
  EXPECT_TRUE(WinInetDll::IsLoaded());
  const auto open = WinInetDll::pfnInternetOpen;
  ASSERT_NE(open, nullptr);
  EXPECT_NE(WinInetDll::pfnInternetOpenUrl, nullptr);
  EXPECT_NE(WinInetDll::pfnInternetReadFile, nullptr);
  EXPECT_NE(WinInetDll::pfnInternetCloseHandle, nullptr);

  std::optional<WinInetDll> second;
  second.emplace();
  EXPECT_EQ(WinInetDll::pfnInternetOpen, open) << "loaded once";
  // A copy counts as an owner too: once the first two objects are gone, it alone keeps the library
  // loaded.
  const WinInetDll third = *second;
  first.reset();
  second.reset();
  EXPECT_TRUE(WinInetDll::IsLoaded());
  EXPECT_TRUE(LibraryIsInMemory());
  EXPECT_EQ(WinInetDll::pfnInternetOpen, open);
}

TEST(WinInetDll, IsUnloadedAfterTheLastObject) {
  { WinInetDll only; }
  EXPECT_FALSE(WinInetDll::IsLoaded());
  EXPECT_FALSE(LibraryIsInMemory());
  EXPECT_EQ(WinInetDll::pfnInternetOpen, nullptr);
  EXPECT_EQ(WinInetDll::pfnInternetOpenUrl, nullptr);
  EXPECT_EQ(WinInetDll::pfnInternetReadFile, nullptr);
  EXPECT_EQ(WinInetDll::pfnInternetCloseHandle, nullptr);
}

TEST(WinInetDll, DownloadsThroughItsEntryPoints) {
  test_gateway::Scenario scenario;
  // The explicit length keeps the zero byte in the middle; with it and the \xA3 byte, the test
  // shows that the contents arrive unaltered.
  scenario.files["/forms/sa100.bin"] = std::string("template \0 bytes \xA3", 18);
  test_gateway::TestGateway server(scenario);
  WinInetDll wininet;
  EXPECT_EQ(Download(server.Url("/forms/sa100.bin")), scenario.files["/forms/sa100.bin"]);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].Header("User-Agent"), "Lomux");
}
