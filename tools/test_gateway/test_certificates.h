#pragma once
// A throwaway certificate authority and a server certificate for 127.0.0.1 and
// localhost signed by it, so that tests talk verified TLS to a loopback server: the
// client trusts caFile (through LOMUX_EXTRA_CA_FILE), the server presents the rest.

#include <filesystem>

namespace test_gateway {

struct TestCertificates {
  std::filesystem::path caFile;
  std::filesystem::path certificateFile;
  std::filesystem::path keyFile;
};

// Writes the three PEM files into the folder. Throws std::runtime_error.
TestCertificates MakeTestCertificates(const std::filesystem::path& folder);

}  // namespace test_gateway
