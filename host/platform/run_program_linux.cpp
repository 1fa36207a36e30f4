// Linux implementation: posix_spawn with two pipes, read with poll until both close or the time
// limit passes, then waitpid on this one child only.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "run_program.hpp"
#include "spawn_actions_linux.hpp"

// Runs one program to its end. Two close-on-exec pipes carry its standard output and error, and
// posix_spawn starts it with a filtered environment. collect then drains both pipes with poll
// until they close, the deadline passes or one stream exceeds the size limit. On time-out or
// overflow the child gets SIGKILL. waitpid then reaps that pid alone, retrying on EINTR, and the
// exit code is recorded.
extern char** environ;

namespace talvor::plateforme {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Close-on-exec on both ends, so a program another thread starts meanwhile never holds our write
// end (which would keep us waiting for an end of file that never comes).
class Pipe {
 public:
  Pipe() {
    int fds[2] = {-1, -1};
    // If pipe2 fails, both ends stay -1, which ok() reports; runProgram then reads errno for its
    // start error.
    if (::pipe2(fds, O_CLOEXEC) == 0) {
      read_ = fds[0];
      write_ = fds[1];
    }
  }
  ~Pipe() {
    closeWriteEnd();
    if (read_ >= 0) ::close(read_);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool ok() const { return read_ >= 0; }
  int readEnd() const { return read_; }
  int writeEnd() const { return write_; }
  void closeWriteEnd() {
    if (write_ >= 0) ::close(write_);
    write_ = -1;
  }

 private:
  int read_ = -1, write_ = -1;
};

// Entries are compared by the text before their first '='; an entry without '=' is compared whole.
// For example, names {"HTTP_PROXY"} drops "HTTP_PROXY=x" but keeps "HTTP_PROXY_OLD=y".
std::vector<std::string> environmentWithout(const std::vector<std::string>& names) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    std::string_view name = entry.substr(0, entry.find('='));
    bool dropped = false;
    for (const auto& n : names) dropped = dropped || name == n;
    if (!dropped) env.emplace_back(entry);
  }
  return env;
}

// The pointers refer into `texts`, so that vector must outlive the result and must not grow or
// shrink meanwhile.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  out.reserve(texts.size() + 1);
  for (auto& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// Reads both streams until they close, the output limit is passed or the deadline comes.
void collect(int outFd, int errFd, ProgramRun& run, const RunLimits& limits, SteadyClock::time_point deadline) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    // The time left is recomputed on every turn and poll waits at most a second, so the deadline
    // is checked at least once a second even when nothing is written.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (left <= 0) {
      run.timedOut = true;
      return;
    }
    int ready = ::poll(fds, 2, static_cast<int>(std::min<long long>(left, 1000)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      run.timedOut = true;  // cannot watch the program any more: stop it as if it had overrun
      return;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      // Any other read error, or 0 at end of file, retires that descriptor; poll skips a negative
      // fd, and the loop ends once both are retired.
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        fds[i].fd = -1;
        --open;
        continue;
      }
      sinks[i]->append(buffer, static_cast<std::size_t>(n));
      // The stream is cut to exactly maxOutput bytes and reading of both streams stops. For
      // example, with the default 1 MiB limit, a stream that reaches 1 MiB plus 10 bytes keeps 1
      // MiB.
      if (sinks[i]->size() > limits.maxOutput) {
        sinks[i]->resize(limits.maxOutput);
        run.outputTooLong = true;
        return;
      }
    }
  }
}

}  // namespace

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const RunLimits& limits) {
  ProgramRun run;
  if (!program.is_absolute()) {
    run.startError = std::strerror(ENOENT);
    return run;
  }
  Pipe out, err;
  if (!out.ok() || !err.ok()) {
    run.startError = std::strerror(errno);
    return run;
  }

  std::vector<std::string> argvText;
  argvText.reserve(arguments.size() + 1);
  argvText.push_back(program.string());
  argvText.insert(argvText.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envText = environmentWithout(limits.withoutVariables);
  auto argv = pointers(argvText);
  auto envp = pointers(envText);

  SpawnFileActions actions;
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(actions.get(), out.writeEnd(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(actions.get(), err.writeEnd(), STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);

  pid_t pid = 0;
  const std::string path = program.string();
  if (int e = ::posix_spawn(&pid, path.c_str(), actions.get(), nullptr, argv.data(), envp.data()); e != 0) {
    run.startError = std::strerror(e);
    return run;
  }
  // The parent's write ends must be closed once the child has its copies; otherwise the read ends
  // never see end of file and collect runs until the deadline.
  out.closeWriteEnd();
  err.closeWriteEnd();

  collect(out.readEnd(), err.readEnd(), run, limits, SteadyClock::now() + limits.timeout);
  // The kill is sent only when collect stopped early; it ensures the blocking waitpid below does
  // not wait on a program still running.
  if (run.timedOut || run.outputTooLong) ::kill(pid, SIGKILL);

  int status = 0;
  pid_t waited = -1;
  do {
    waited = ::waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != pid) {
    run.waitError = std::strerror(errno);
    return run;
  }
  // A child killed above ended on a signal, so its code is -1 alongside timedOut or outputTooLong.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace talvor::plateforme
