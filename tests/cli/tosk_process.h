// Runs the built `tosk` as a child process inside a test's own directory.
#pragma once
#include "tests/common/temp_dir.h"
#include "tests/common/test_files.h"
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tosk::test {

namespace fs = std::filesystem;



struct ProcessResult {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;
  std::string err;
};

// Starts tosk with args in dir; standard output and error go to the files out
// and err (stderr to the file descriptor errFd instead when errFd >= 0).
inline pid_t StartTosk(const std::vector<std::string>& args, const fs::path& dir, const fs::path& out,
                       const fs::path& err, int errFd = -1) {
  // Everything that allocates happens before fork: the test may run other threads.
  std::string binary = TOSK_BINARY;
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  argv.push_back(binary.data());
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string dirText = dir.string(), outText = out.string(), errText = err.string();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dirText.c_str()) != 0) _exit(127);
    int o = open(outText.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = errFd >= 0 ? errFd : open(errText.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

inline int WaitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Output files live beside the test directory so that they never count as files
// the run wrote.
inline ProcessResult RunTosk(const std::vector<std::string>& args, const fs::path& dir) {
  fs::path out = dir.parent_path() / (dir.filename().string() + ".out");
  fs::path err = dir.parent_path() / (dir.filename().string() + ".err");
  ProcessResult r;
  r.status = WaitStatus(StartTosk(args, dir, out, err));
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

// Polls file until it contains text (or the time runs out).
inline bool WaitForText(const fs::path& file, const std::string& text, std::chrono::seconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ReadFile(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// A pseudo-terminal to hand a child as its standard error, so that the child
// draws its progress bar; a thread keeps draining what it writes.
class PtyCapture {
 public:
  PtyCapture() {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) master_ = slave_ = -1;
    reader_ = std::thread([this] {
      char buf[4096];
      for (;;) {
        ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) break;
        std::lock_guard<std::mutex> lock(mutex_);
        text_.append(buf, size_t(n));
      }
    });
  }
  ~PtyCapture() {
    CloseSlave();
    // Reading ends with EIO once no process holds the slave side any more.
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) close(master_);
  }
  int slave() const { return slave_; }
  // Call after the child has been started: the child keeps its own copy.
  void CloseSlave() {
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
  }
  std::string Text() {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
  }
  bool WaitFor(const std::string& text, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (Text().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // Waits for the reader to see the end of the output (child gone).
  std::string Finish() {
    CloseSlave();
    if (reader_.joinable()) reader_.join();
    return Text();
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::string text_;
};

#ifdef TOSK_HOLDING_DDS
// `tosk solve in out --threads 1` in dir on a solver that never returns, standard
// error on the terminal of pty: a run still going once the solver says it holds
// ("holding dds" on the terminal), which no signal but a second one ends.
inline pid_t StartHeldSolve(const fs::path& dir, PtyCapture& pty) {
  WriteFile(dir / "in.PBN", ReadFile(fs::path(TOSK_FIXTURES) / "dd/known.PBN"));
  setenv("TOSK_DDS_LIBRARY", TOSK_HOLDING_DDS, 1);
  pid_t pid = StartTosk({"solve", "in", "out", "--threads", "1"}, dir, dir.string() + ".out", "", pty.slave());
  unsetenv("TOSK_DDS_LIBRARY");
  pty.CloseSlave();
  return pid;
}
#endif

}  // namespace tosk::test
