#pragma once
// A print service of the test's own: a cupsd whose configuration, spool, logs and socket
// lie in a folder of the test's, with the queues the test names, and this process's print
// calls pointed at it. The system's print service and its files are left alone. Each
// queue's device keeps the document of every job it prints, as job-<id>.pdf in the
// folder. The service runs as root, as the test machines do.

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

struct TestQueue {
  std::string name;
  bool accepting = true;  // false: new jobs are refused
  bool stopped = false;   // true: jobs are held, not printed
};

struct TestJob {
  int id;
  ipp_jstate_t state;
  std::string document;  // where the device kept it, once printed
};

class TestPrintService {
 public:
  // `folder` is the service's own, and empty.
  explicit TestPrintService(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~TestPrintService() {
    Stop();
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
  }
  TestPrintService(const TestPrintService&) = delete;
  TestPrintService& operator=(const TestPrintService&) = delete;

  // Whether one can run here.
  static bool Runs() { return geteuid() == 0; }

  // Empty once the service answers; else why it did not start.
  std::string Start(const std::vector<TestQueue>& queues) {
    queues_ = queues;
    WriteConfiguration();
    const std::string socket = Socket();
    setenv("CUPS_SERVER", socket.c_str(), 1);
    cupsSetServer(socket.c_str());
    const std::string conf = (folder_ / "conf/cupsd.conf").string();
    const std::string files = (folder_ / "conf/cups-files.conf").string();
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      // The service ends with the test, however the test ends, and holds none of its
      // output: cupsd writes its own log.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(1);
      const int nowhere = open("/dev/null", O_RDWR);
      for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nowhere, stream);
      execl(kCupsd, "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
      _exit(127);
    }
    if (pid_ < 0) {
      pid_ = 0;
      return "cannot start a print service";
    }
    for (auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
         std::chrono::steady_clock::now() < deadline;) {
      if (http_t* http = Connect()) {
        httpClose(http);
        return {};
      }
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = 0;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Stop();
    return "cupsd did not start: " + ReadText(folder_ / "log/error_log");
  }

  // Ends the service: its socket then has no one behind it.
  void Stop() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

  // The queue's jobs, oldest first, once those it prints have ended.
  std::vector<TestJob> Jobs(const std::string& queue) const {
    const bool stopped = Queue(queue).stopped;
    std::vector<TestJob> jobs;
    for (auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
         std::chrono::steady_clock::now() < deadline;) {
      jobs = ReadJobs(queue);
      bool settled = true;
      for (const TestJob& job : jobs) {
        settled = settled && job.state != IPP_JSTATE_PROCESSING &&
                  (stopped || job.state != IPP_JSTATE_PENDING);
      }
      if (settled) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return jobs;
  }

 private:
  static constexpr const char* kCupsd = "/usr/sbin/cupsd";
  static constexpr std::chrono::seconds kTimeLimit{20};

  std::string Socket() const { return (folder_ / "cups.sock").string(); }

  http_t* Connect() const {
    return httpConnect2(Socket().c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                        1000, nullptr);
  }

  const TestQueue& Queue(const std::string& name) const {
    for (const TestQueue& queue : queues_) {
      if (queue.name == name) return queue;
    }
    static const TestQueue kUnknown;
    return kUnknown;
  }

  std::vector<TestJob> ReadJobs(const std::string& queue) const {
    std::vector<TestJob> jobs;
    http_t* http = Connect();
    if (http == nullptr) return jobs;
    cups_job_t* found = nullptr;
    const int count = cupsGetJobs2(http, &found, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) {
      const std::filesystem::path document =
          folder_ / "printed" / ("job-" + std::to_string(found[i].id) + ".pdf");
      jobs.push_back({found[i].id, found[i].state,
                      std::filesystem::exists(document) ? document.string() : ""});
    }
    cupsFreeJobs(count, found);
    httpClose(http);
    std::sort(jobs.begin(), jobs.end(), [](auto& a, auto& b) { return a.id < b.id; });
    return jobs;
  }

  void WriteConfiguration() const {
    namespace fs = std::filesystem;
    for (const char* sub : {"conf", "bin/backend", "bin/daemon", "spool/tmp", "cache", "state",
                            "log", "printed"}) {
      fs::create_directories(folder_ / sub);
    }
    fs::create_symlink("/usr/lib/cups/daemon/cups-exec", folder_ / "bin/daemon/cups-exec");
    // Run as root (its mode is the owner's alone), the device copies each job's document.
    const fs::path backend = folder_ / "bin/backend/keep";
    std::ofstream(backend) << "#!/bin/sh\n"
                              "[ $# -eq 0 ] && exit 0\n"
                              "exec cp \"$6\" \"${DEVICE_URI#keep:}/job-$1.pdf\"\n";
    fs::permissions(backend, fs::perms::owner_all);
    const std::string at = folder_.string();
    std::ofstream(folder_ / "conf/cupsd.conf") << "Listen " << Socket() << "\n"
                                               << "Browsing No\n"
                                                  "LogLevel warn\n"
                                                  "<Location />\n"
                                                  "  Order allow,deny\n"
                                                  "  Allow all\n"
                                                  "</Location>\n";
    std::ofstream(folder_ / "conf/cups-files.conf")
        << "ServerRoot " << at << "/conf\n"
        << "ServerBin " << at << "/bin\n"
        << "RequestRoot " << at << "/spool\n"
        << "TempDir " << at << "/spool/tmp\n"
        << "CacheDir " << at << "/cache\n"
        << "StateDir " << at << "/state\n"
        << "ErrorLog " << at << "/log/error_log\n"
        << "AccessLog " << at << "/log/access_log\n"
        << "PageLog " << at << "/log/page_log\n"
        << "Printcap " << at << "/printcap\n"
        << "SystemGroup root\n";
    std::ofstream printers(folder_ / "conf/printers.conf");
    for (const TestQueue& queue : queues_) {
      printers << "<Printer " << queue.name << ">\n"
               << "State " << (queue.stopped ? "Stopped" : "Idle") << "\n"
               << "Accepting " << (queue.accepting ? "Yes" : "No") << "\n"
               << "DeviceURI keep:" << at << "/printed\n"
               << "</Printer>\n";
    }
  }

  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder_;
  std::vector<TestQueue> queues_;
  pid_t pid_ = 0;
};
