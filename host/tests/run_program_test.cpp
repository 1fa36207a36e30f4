// Programs run to their end without a shell: what they write is collected, their time and output
// are bounded, and they are always reaped; detached programs lead a session of their own.
#include "platform/run_program.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/platform.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using talvor::essai::ScopedEnv;
using talvor::essai::TempFolder;
using talvor::plateforme::RunLimits;
using talvor::plateforme::runProgram;

TEST(RunProgram, CollectsOutputErrorAndStatusWithoutAShell) {
  auto run = runProgram("/bin/echo", {"a;touch b", "$HOME"}, RunLimits{});
  EXPECT_TRUE(run.succeeded());
  EXPECT_EQ(run.out, "a;touch b $HOME\n");
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(fs::exists("b"));

  run = runProgram("/bin/ls", {"/talvor-dossier-inexistant"}, RunLimits{});
  EXPECT_FALSE(run.succeeded());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("talvor-dossier-inexistant"), std::string::npos) << run.err;

  // Standard input is empty: a program reading it ends at once.
  run = runProgram("/bin/cat", {}, RunLimits{});
  EXPECT_TRUE(run.succeeded());
  EXPECT_EQ(run.out, "");
}

TEST(RunProgram, OnlyAbsolutePathsThatExist) {
  for (const char* program : {"echo", "bin/echo", "/talvor-programme-inexistant"}) {
    auto run = runProgram(program, {}, RunLimits{});
    ASSERT_TRUE(run.startError) << program;
    EXPECT_EQ(*run.startError, std::strerror(ENOENT)) << program;
    EXPECT_FALSE(run.succeeded());
  }
}

TEST(RunProgram, StopsProgramsThatOverrunTheirTimeOrOutput) {
  RunLimits limits;
  limits.timeout = std::chrono::milliseconds(200);
  auto run = runProgram("/bin/sleep", {"60"}, limits);
  EXPECT_TRUE(run.timedOut);
  EXPECT_EQ(run.exitCode, -1);
  EXPECT_FALSE(run.succeeded());

  limits = RunLimits{};
  limits.maxOutput = 1000;
  run = runProgram("/usr/bin/yes", {}, limits);
  EXPECT_TRUE(run.outputTooLong);
  EXPECT_EQ(run.out.size(), 1000u);
  EXPECT_FALSE(run.succeeded());
}

TEST(RunProgram, LeavesOutTheVariablesAsked) {
  ScopedEnv a("TALVOR_ESSAI_A", "garde"), b("TALVOR_ESSAI_B", "retire");
  RunLimits limits;
  limits.withoutVariables = {"TALVOR_ESSAI_B"};
  auto run = runProgram("/usr/bin/env", {}, limits);
  EXPECT_NE(run.out.find("TALVOR_ESSAI_A=garde\n"), std::string::npos);
  EXPECT_EQ(run.out.find("TALVOR_ESSAI_B"), std::string::npos);
}

TEST(Platform, StartsDetachedProgramsInASessionOfTheirOwn) {
  TempFolder dir;
  auto platform = talvor::plateforme::createPlatform();
  EXPECT_EQ(platform->startDetached("touch"), std::strerror(ENOENT));
  EXPECT_EQ(platform->startDetached(dir.path() / "absent"), std::strerror(ENOENT));
  // An update package is handed over by absolute path only.
  EXPECT_EQ(platform->openInstaller("talvor-velisa_2.2.0_amd64.deb"), std::strerror(ENOENT));

  // A program file the test writes: it reports its session (from /proc), its id and its argument count.
  const fs::path script = dir.path() / "programme";
  const fs::path marker = dir.path() / "marqueur";
  const std::string partial = marker.string() + ".partiel";
  std::ofstream(script) << "#!/bin/sh\necho \"$(cut -d' ' -f6 /proc/$$/stat) $$ $#\" > '" << partial << "'\nmv '"
                        << partial << "' '" << marker.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  ASSERT_EQ(platform->startDetached(script), std::nullopt);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(marker);
  long sid = 0, pid = 0, arguments = -1;
  in >> sid >> pid >> arguments;
  EXPECT_EQ(sid, pid);
  EXPECT_NE(sid, static_cast<long>(::getsid(0)));
  EXPECT_EQ(arguments, 0);
}

}  // namespace
