// TestGateway [SCENARIO_FILE]
// Runs the loopback test Gateway for the demo and for trying the filing program by
// hand. Prints the port on the first line of standard output and the CA file to trust
// (put it in LOMUX_EXTRA_CA_FILE) on the second, then serves until it is killed or its
// standard input closes; when those lines cannot be written it says so and exits with 1.
// The scenario file's format is in scenario.h.

#include "platform/files/standard_output.h"
#include "tools/test_gateway/temp_folder.h"
#include "tools/test_gateway/test_certificates.h"
#include "tools/test_gateway/test_gateway.h"

#include <csignal>
#include <iostream>
#include <thread>

#include <pthread.h>
#include <unistd.h>

using namespace test_gateway;

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  if (argc > 2) {
    std::cerr << "usage: TestGateway [SCENARIO_FILE]\n";
    return 2;
  }
  try {
    Scenario scenario = argc == 2 ? ReadScenarioFile(argv[1]) : Scenario{};
    TempFolder folder("lomux-gateway");
    TestCertificates certificates = MakeTestCertificates(folder.Path());

    // Stop signals are blocked in every thread and taken here by sigwait, so that the
    // server stops and the folder is removed however the program is told to end.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    TestGateway gateway(std::move(scenario), certificates);
    std::cout << gateway.Port() << '\n' << certificates.caFile.string() << '\n';
    // Whoever started the Gateway learns where it listens from these lines alone.
    if (!FlushStandardOutput()) return CloseStandardOutput("TestGateway", 0);

    std::thread([] {
      char buffer[256];
      while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
      }
      kill(getpid(), SIGTERM);
    }).detach();

    int signal = 0;
    sigwait(&stopSignals, &signal);
    return CloseStandardOutput("TestGateway", 0);
  } catch (const std::exception& error) {
    std::cerr << "TestGateway: " << error.what() << '\n';
    return 1;
  }
}
