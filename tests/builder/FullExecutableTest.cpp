// A full executable: the runtime's own program with the pack appended, which the reference
// runtime finds behind its own code (that holds the pack's magic too) and runs.

#include <gtest/gtest.h>

#include <filesystem>

#include "builder/BuilderTexts.h"
#include "builder/ExeKinds.h"
#include "builder/MixBuild.h"
#include "support/TempFolder.h"
#include "support/runtime/LauncherRun.h"
#include "support/runtime/ReferenceRuntime.h"

namespace orv {
namespace {

// The reference runtime is copied into the app folder as orvanta.exe, so the kOrvantaExe build
// takes it as the base and the pack goes behind it; the runtime then has to find the pack past its
// own code.
TEST(FullExecutable, RuntimeRunsThePackAppendedToItself) {
  test::TempFolder app, out;
  std::filesystem::copy_file(test::ReferenceRuntimePath(), app / "orvanta.exe");
  // The app folder also serves as the work folder, and no user files are listed, so the pack holds
  // the main text alone.
  const TMixBuildResult built = BuildExecutable({kOrvantaExe,
                                                 app.Path(),
                                                 app.Path(),
                                                 "!note packed into the runtime\r\n",
                                                 {},
                                                 {},
                                                 out / "game.exe",
                                                 {}});
  ASSERT_TRUE(built.built) << built.message;
  EXPECT_EQ(built.message, builder_texts::kBuilt);

  // The runtime starts with only these variables; ORV_RUNTIME_RECORD names the file that the
  // runtime's record is read back from below.
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + out.Path(),
                                  "XDG_RUNTIME_DIR=" + out.Path(),
                                  "ORV_RUNTIME_RECORD=" + (out / "record.txt")};
  for (const std::string& extra : test::SanitizerEnvironment()) env.push_back(extra);
  const test::ProgramRun run = test::RunProgram(out / "game.exe", {}, out.Path(), env);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::string record = out.Read("record.txt");
  // The script is stored upper-cased with 31 bytes (29 characters plus CRLF) and flag 1.
  EXPECT_NE(record.find("entry ORVANTA.OVT 31 1\n"), std::string::npos) << record;
  // The note line turns up in the record, which shows the enciphered script was read back and run.
  EXPECT_NE(record.find("note packed into the runtime\n"), std::string::npos) << record;
}

}  // namespace
}  // namespace orv
