/*
 * Runs a Python script as a child process and streams text to its standard input through a
 * buffered socket. Start must succeed before Lines is used; Finish closes the stream, which tells
 * the script that the input is complete, and then judges the run by its exit status. The process
 * id is -1 whenever there is no child to wait for.
 */
#include "app/sim/EconomyReport.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <csignal>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace ml {

// The lines' way to the script: a stream socket (send never raises SIGPIPE,
// so a script that stopped early cannot kill the run), buffered.
class EconomyReport::Pipe : public std::streambuf {
 public:
  explicit Pipe(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~Pipe() override { Close(); }
  void Close() {
    if (fd_ < 0) return;
    sync();
#ifndef __EMSCRIPTEN__
    ::close(fd_);
#endif
    fd_ = -1;
  }
  bool Broken() const { return broken_; }

 protected:
  // Called when the buffer is full. Sync empties it first, so the sputc that follows has room and
  // does not come back here.
  int overflow(int c) override {
    if (sync() != 0) return traits_type::eof();
    if (c != traits_type::eof()) sputc(static_cast<char>(c));
    return traits_type::not_eof(c);
  }
  // A script that is gone takes nothing more; the run goes on.
  int sync() override {
    const char* from = pbase();
    while (from < pptr() && !broken_ && fd_ >= 0) {
#ifndef __EMSCRIPTEN__
      // A send may take only part of the bytes, so the loop moves on by what was taken. An
      // interrupted call is tried again; another failure marks the pipe broken and ends the loop.
      const ssize_t n = ::send(fd_, from, static_cast<size_t>(pptr() - from), MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        broken_ = true;
      else
        from += n;
#else
      broken_ = true;
#endif
    }
    // The buffer is emptied even when nothing could be sent, so writers to a broken or closed pipe
    // carry on and their text is dropped.
    setp(buffer_, buffer_ + sizeof buffer_);
    return 0;
  }

 private:
  int fd_;
  bool broken_ = false;
  char buffer_[1 << 16];
};

EconomyReport::EconomyReport(std::filesystem::path report, std::ostream& err) : report_(std::move(report)), err_(err) {}

EconomyReport::~EconomyReport() {
  if (pid_ < 0) return;
  pipe_.reset();
#ifndef __EMSCRIPTEN__
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
#endif
}

std::filesystem::path EconomyReport::Script() {
#ifdef MONEYLANE_SOURCE_DIR
  return std::filesystem::path(MONEYLANE_SOURCE_DIR) / "tools" / "economy-report";
#else
  return "tools/economy-report";
#endif
}

// Needs a Start that returned true, since there is no pipe before that.
std::streambuf& EconomyReport::Lines() { return *pipe_; }

bool EconomyReport::Start() {
#ifdef __EMSCRIPTEN__
  err_ << "moneylane-sim: --report needs the native simulator (it runs python3); " << report_.string()
       << " will not be written\n";
  return false;
#else
  // Said before the run rather than after it.
  std::error_code ec;
  // A bare file name has an empty parent path, which stands for the current folder.
  const std::filesystem::path folder = report_.parent_path().empty() ? "." : report_.parent_path();
  if (!std::filesystem::is_directory(folder, ec)) {
    err_ << "moneylane-sim: --report: there is no folder " << folder.string() << " to write " << report_.string()
         << " in\n";
    return false;
  }
  int fds[2];
  // Close-on-exec keeps both descriptors out of the child. The copy made by dup2 as its standard
  // input does not carry the flag, so that one stays open.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
    err_ << "moneylane-sim: cannot open a channel to the report script: " << std::strerror(errno) << "\n";
    return false;
  }
  ::shutdown(fds[0], SHUT_WR);
  // Debian's python3 is the one its matplotlib package serves; a python3
  // first on PATH (a pyenv) may lack it.
  std::error_code exists;
  const std::string python = std::filesystem::exists("/usr/bin/python3", exists) ? "/usr/bin/python3" : "python3";
  std::vector<std::string> args = {python, Script().string(), "-", "--out", report_.string()};
  // These pointers lead into the strings of args, which must stay unchanged until the spawn call
  // returns.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  pid_t pid = 0;
  // The error comes back as the result, not in errno, so the message below is made from rc.
  const int rc = posix_spawnp(&pid, python.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    err_ << "moneylane-sim: cannot run python3 for the report: " << std::strerror(rc)
         << " (scripts/install-deps installs it)\n";
    return false;
  }
  pid_ = pid;
  pipe_ = std::make_unique<Pipe>(fds[1]);
  return true;
#endif
}

bool EconomyReport::Finish() {
  if (pid_ < 0) return false;
#ifdef __EMSCRIPTEN__
  return false;
#else
  // Closed before the wait: a script reading to the end of its input would otherwise never finish,
  // and neither would the wait.
  pipe_->Close();
  const bool broken = pipe_->Broken();
  int status = 0;
  const bool waited = ::waitpid(pid_, &status, 0) == pid_;
  // The child has been waited for, so the destructor must not signal an id that the system may
  // have given to another process.
  pid_ = -1;
  // Success takes a normal exit with status 0 and a pipe that took all the lines; a script that
  // stopped reading early counts as failed.
  if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || broken) {
    err_ << "moneylane-sim: " << Script().string() << " failed; " << report_.string() << " was not written\n";
    return false;
  }
  return true;
#endif
}

}  // namespace ml
