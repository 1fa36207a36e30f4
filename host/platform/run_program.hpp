// Running a short-lived program to its end and collecting what it wrote (curl, for instance), on
// the calling thread. Never through a shell: the program is an absolute path and its arguments one
// vector, each reaching it as written.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace talvor::plateforme {

struct RunLimits {
  // Past it the program is killed: a stuck program never holds its caller's thread for ever.
  std::chrono::milliseconds timeout{60000};
  // Bytes kept of each of standard output and error; a program writing more is killed.
  std::size_t maxOutput = 1 << 20;
  // Variables left out of the program's environment (it inherits the rest of ours).
  std::vector<std::string> withoutVariables;
};

struct ProgramRun {
  // The system's error text when the program could not be started; nothing below holds then.
  std::optional<std::string> startError;
  // The system's error text when its end could not be collected.
  std::optional<std::string> waitError;
  // The exit status; -1 when the program ended on a signal (ours included).
  int exitCode = -1;
  bool timedOut = false;
  bool outputTooLong = false;
  std::string out;
  std::string err;

  bool succeeded() const { return !startError && !waitError && !timedOut && !outputTooLong && exitCode == 0; }
};

// Standard input is empty; none of our descriptors leak into the program. Always reaps it.
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const RunLimits& limits);

}  // namespace talvor::plateforme
