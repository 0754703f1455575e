// The rules of a build (base path, stored names, duplicates, protected outputs) and the build
// sequence: pack order and flags of each kind, and the failures before and after the work
// files are written.

#include "builder/MixBuild.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "builder/BuilderTexts.h"
#include "builder/ExeKinds.h"
#include "builder/PackReader.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;
namespace t = builder_texts;

// BasePathOf gives the longest folder prefix, ending in '/', that every file shares, whatever
// their order; case counts, so "/P" and "/p" share only the root, and an empty list gives "".
TEST(MixRules, BasePathIsTheFolderAllFilesShare) {
  struct Case {
    std::vector<std::string> files;
    std::string base;
  } cases[] = {
      {{"/p/x.txt", "/p/sub/y.txt"}, "/p/"},
      {{"/p/sub/y.txt", "/p/x.txt"}, "/p/"},
      {{"/p/a/x", "/p/b/y", "/p/a/z"}, "/p/"},
      {{"/home/u/a.txt"}, "/home/u/"},
      {{"/P/x", "/p/y"}, "/"},  // case matters
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BasePathOf(c.files), c.base) << c.files.size();
  // The comparison goes by whole folder names, so "/a/b/" and "/a/bc/" share only "/a/"; a name
  // with no folder shares nothing.
  EXPECT_EQ(CommonFolder("/a/b/c.txt", "/a/bc/"), "/a/");
  EXPECT_EQ(CommonFolder("x.txt", "/a/"), "");
}

TEST(MixRules, StoredNamesWithAndWithoutPaths) {
  const std::vector<std::string> files = {"/p/x.txt", "/p/sub/y.txt"};
  // Without paths, only the part after the last '/' is stored.
  EXPECT_EQ(StoredNames(files, false, "/p/"), (std::vector<std::string>{"x.txt", "y.txt"}));
  EXPECT_EQ(StoredNames(files, true, "/p/"), (std::vector<std::string>{"x.txt", "sub/y.txt"}));
  // The base path is not compared with the paths: only its length counts.
  EXPECT_EQ(StoredNames(files, true, ""), files);
  // "/q/" is as long as "/p/", so the same three bytes are cut from each path.
  EXPECT_EQ(StoredNames(files, true, "/q/"), (std::vector<std::string>{"x.txt", "sub/y.txt"}));
}

TEST(MixRules, DuplicatesIgnoreCase) {
  // The result is the index of the first name that repeats an earlier one with case ignored:
  // "DATA.TXT" at index 2 repeats "data.txt".
  EXPECT_EQ(FirstDuplicateName({"data.txt", "b", "DATA.TXT"}), 2u);
  // Full-width letters fold too, so "Ａ.TXT" repeats "ａ.txt".
  EXPECT_EQ(FirstDuplicateName({Sj("ａ.txt"), Sj("Ａ.TXT")}), 1u);
  // The folder is part of the name, so three x.txt in different places are no duplicate, and
  // nothing is returned.
  EXPECT_FALSE(FirstDuplicateName({"a/x.txt", "b/x.txt", "x.txt"}));
}

// The file part of the output is compared without case and returned lower-cased; "orvedit.txt"
// differs by its extension, and a folder called orvanta.exe does not count.
TEST(MixRules, ProtectedOutputs) {
  const std::pair<const char*, const char*> cases[] = {
      {"/work/Orvanta.EXE", "orvanta.exe"}, {"/x/ORVEDIT", "orvedit"},
      {"orvedit.exe", "orvedit.exe"},       {"/x/LumiPad.exe", "lumipad.exe"},
      {"/x/clumi.exe", "clumi.exe"},        {"/x/orvedit.txt", nullptr},
      {"/orvanta.exe/game.exe", nullptr},
  };
  for (const auto& [output, name] : cases) {
    const std::optional<std::string> found = ProtectedOutputName(output);
    if (name) {
      EXPECT_EQ(found, std::string(name)) << output;
    } else {
      EXPECT_FALSE(found) << output;
    }
  }
}

class MixBuildTest : public ::testing::Test {
 protected:
  // The app folder holds the runtime, the mini stub, the simple Lumira base and its two libraries;
  // vlumi.exe and clumi.exe are left out so a test can add them or count on their absence.
  void SetUp() override {
    app.Write("orvanta.exe", "ORVANTA RUNTIME");
    app.Write("tools/bin/orvan_exe.exe", "STUB");
    app.Write("glumi.exe", "GLUMI");
    app.Write("lib/glumi.lumi", "glumi library");
    app.Write("lib/windows.lumi", "windows library");
    data.Write("x.txt", "x data");
    data.Write("sub/y.txt", "y data");
  }
  // Stored names keep their folder relative to the data folder, so the second file is packed as
  // sub/y.txt.
  TMixBuild Build(int kind, std::string output) const {
    const std::vector<std::string> files = {data / "x.txt", data / "sub/y.txt"};
    return {kind,
            app.Path(),
            work.Path(),
            "script line\r\n",
            files,
            StoredNames(files, true, data.Path()),
            std::move(output),
            {}};
  }
  test::TempFolder app, work, data, out;
};

// Each Lumira kind starts with its own base; the pack holds the user files, then the main text as
// LUMIRA.LUMI, then the libraries of that kind, and every entry has flag 0, so none is enciphered.
TEST_F(MixBuildTest, LumiraKindsPackUserFilesScriptThenTheirLibrariesPlain) {
  app.Write("vlumi.exe", "VLUMI");
  app.Write("lib/vlumi.lumi", "vlumi library");
  app.Write("clumi.exe", "CLUMI");
  const struct {
    int kind;
    const char* base;
    std::string message;
    std::vector<std::string> names;
  } cases[] = {
      {kLumiraSimple,
       "GLUMI",
       t::kLumiraBuilt,
       {"X.TXT", "SUB/Y.TXT", "LUMIRA.LUMI", "GLUMI.LUMI", "WINDOWS.LUMI"}},
      {kLumiraRich, "VLUMI", t::kLumiraBuilt, {"X.TXT", "SUB/Y.TXT", "LUMIRA.LUMI", "VLUMI.LUMI"}},
      {kLumiraConsole, "CLUMI", t::kConsoleBuilt, {"X.TXT", "SUB/Y.TXT", "LUMIRA.LUMI"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    const TMixBuildResult result = BuildExecutable(Build(c.kind, out / "game.exe"));
    EXPECT_TRUE(result.built);
    EXPECT_EQ(result.message, c.message);
    const std::string built = out.Read("game.exe");
    // The base's bytes come first in the output, ahead of the pack.
    ASSERT_TRUE(built.starts_with(c.base));
    const TPack pack = TPack::Find(built);
    std::vector<std::string> names;
    for (const TPackEntry& entry : pack.Entries()) {
      names.push_back(entry.name);
      EXPECT_EQ(entry.flag, 0) << entry.name;
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(pack.Content(*pack.FindEntry("LUMIRA.LUMI")), "script line\r\n");
    if (c.kind == kLumiraSimple) {
      EXPECT_EQ(pack.Content(*pack.FindEntry("WINDOWS.LUMI")), "windows library");
    }
  }
  // The work files stay, overwritten by the next build.
  EXPECT_EQ(work.Read("orvedit.bak"), "script line\r\n");
  // tempdata.bak is only checked for existence here, while orvedit.bak holds the main text.
  EXPECT_TRUE(work.Exists("tempdata.bak"));
}

TEST_F(MixBuildTest, MiniExecutableIsTheStubWithAnEncipheredPack) {
  TMixBuild build = Build(kOrvantaMini, out / "mini.exe");
  // The main text lacks a final line break; the packed script gains CRLF at its end.
  build.mainText = "no final line break";
  ASSERT_TRUE(BuildExecutable(build).built);
  const std::string built = out.Read("mini.exe");
  EXPECT_TRUE(built.starts_with("STUB"));
  const TPack pack = TPack::Find(built);
  const TPackEntry* script = pack.FindEntry("ORVANTA.OVT");
  ASSERT_NE(script, nullptr);
  // Flag 1 marks the script entry as enciphered, and Content gives back its plain text.
  EXPECT_EQ(script->flag, 1);
  EXPECT_EQ(pack.Content(*script), "no final line break\r\n");  // saved as lines
  EXPECT_EQ(pack.Content(*pack.FindEntry("SUB/Y.TXT")), "y data");
}

// The console kind needs clumi.exe, which is missing: the main text has already gone into
// orvedit.bak when the build stops, and no output is made.
TEST_F(MixBuildTest, MissingBaseIsFoundAfterTheScriptWasWritten) {
  const TMixBuildResult result = BuildExecutable(Build(kLumiraConsole, out / "game.exe"));
  EXPECT_FALSE(result.built);
  EXPECT_EQ(result.message, t::kNoRuntime);
  EXPECT_EQ(work.Read("orvedit.bak"), "script line\r\n");
  EXPECT_FALSE(out.Exists("game.exe"));

  // A missing library script fails the pack.
  app.Write("vlumi.exe", "VLUMI");
  // vlumi.exe is present now, but lib/vlumi.lumi is not, so the pack cannot be written.
  EXPECT_EQ(BuildExecutable(Build(kLumiraRich, out / "game.exe")).message, t::kFailed);
  EXPECT_FALSE(out.Exists("game.exe"));
}

TEST_F(MixBuildTest, OutputThatIsReadByTheBuildIsRefusedBeforeAnythingIsWritten) {
  std::filesystem::create_hard_link(app / "orvanta.exe", out / "linked.exe");
  // The outputs are the runtime, a user file, a hard link to the runtime under another path, and a
  // library that the simple kind reads; the link case shows that the check does not go by the path
  // alone.
  for (const std::string& output :
       {app / "orvanta.exe", data / "sub/y.txt", out / "linked.exe", app / "lib/glumi.lumi"}) {
    SCOPED_TRACE(output);
    // The library output needs kLumiraSimple, the kind that reads lib/glumi.lumi.
    const int kind = output.ends_with(".lumi") ? kLumiraSimple : kOrvantaExe;
    const TMixBuildResult result = BuildExecutable(Build(kind, output));
    EXPECT_FALSE(result.built);
    EXPECT_EQ(result.message, t::kFailed);
    // Refusal comes before the main text is saved, so no orvedit.bak appears.
    EXPECT_FALSE(work.Exists("orvedit.bak"));
  }
  EXPECT_EQ(app.Read("orvanta.exe"), "ORVANTA RUNTIME");
  EXPECT_EQ(data.Read("sub/y.txt"), "y data");

  // The script being packed is read from its own file, which must survive too.
  out.Write("game.ovt", "the user's script");
  TMixBuild build = Build(kOrvantaExe, out / "game.ovt");
  // The main text is taken as coming from the output file itself.
  build.mainFile = out / "game.ovt";
  EXPECT_EQ(BuildExecutable(build).message, t::kFailed);
  EXPECT_EQ(out.Read("game.ovt"), "the user's script");
}

// The runtime reads Shift-JIS: a script or text file in another encoding goes into the pack
// converted, and the message says so; Shift-JIS texts and other files keep their bytes.
TEST_F(MixBuildTest, TextFilesInOtherEncodingsArePackedAsShiftJisAndTheMessageSaysSo) {
  // UTF-8 and EUC-JP texts are converted, and LF becomes CRLF; the Shift-JIS file keeps its LF,
  // and b.dat, which is not a text by its extension, keeps its UTF-8 bytes.
  data.Write("u.txt", "日本語\n");             // UTF-8
  data.Write("s.ovt", Sj("日本語\n"));         // Shift-JIS with LF
  data.Write("e.lumi", "\xC6\xFC\xCB\xDC\n");  // 日本 in EUC-JP
  data.Write("b.dat", "日本語");               // not a text: its bytes
  TMixBuild build = Build(kOrvantaExe, out / "game.exe");
  build.files = {data / "u.txt", data / "s.ovt", data / "e.lumi", data / "b.dat"};
  // With no paths kept and an empty base, each file is stored under its bare name.
  build.storedNames = StoredNames(build.files, false, "");
  const TMixBuildResult result = BuildExecutable(build);
  ASSERT_TRUE(result.built) << result.message;
  // The message lists each converted file by name and encoding, one to a line after CRLF.
  EXPECT_EQ(result.message, t::kBuilt + t::kConverted + "\r\nu.txt (UTF-8)\r\ne.lumi (EUC-JP)");
  const TPack pack = TPack::Find(out.Read("game.exe"));
  EXPECT_EQ(pack.Content(*pack.FindEntry("U.TXT")), Sj("日本語\r\n"));
  EXPECT_EQ(pack.Content(*pack.FindEntry("S.OVT")), Sj("日本語\n"));
  EXPECT_EQ(pack.Content(*pack.FindEntry("E.LUMI")), Sj("日本\r\n"));
  EXPECT_EQ(pack.Content(*pack.FindEntry("B.DAT")), "日本語");
  EXPECT_EQ(data.Read("u.txt"), "日本語\n") << "the file itself is not touched";

  // A text Shift-JIS cannot hold is refused with its name and place; nothing is built.
  data.Write("emoji.txt", "a\xF0\x9F\x98\x80\n");
  build.files.push_back(data / "emoji.txt");
  build.storedNames = StoredNames(build.files, false, "");
  // A fresh output name shows that the refusal leaves nothing behind even where no file stood
  // before.
  build.output = out / "other.exe";
  const TMixBuildResult refused = BuildExecutable(build);
  EXPECT_FALSE(refused.built);
  EXPECT_EQ(refused.message, "\"" + data / "emoji.txt" +
                                 Sj("\"はUTF-8のファイルですが、1行目2文字目の文字 U+1F600 が "
                                    "Shift-JIS にないため開けません。"));
  EXPECT_FALSE(out.Exists("other.exe"));
}

TEST_F(MixBuildTest, ExistingOutputIsReplacedAndStaysRunnable) {
  ::chmod((app / "tools/bin/orvan_exe.exe").c_str(), 04755);
  out.Write("game.exe", "an older build that is longer than the new one");
  ASSERT_TRUE(BuildExecutable(Build(kOrvantaMini, out / "game.exe")).built);
  // The output is replaced whole, not overwritten in place.
  EXPECT_TRUE(out.Read("game.exe").starts_with("STUB"));
  struct stat st {};
  ASSERT_EQ(::stat((out / "game.exe").c_str(), &st), 0);
  // The output keeps the stub's permission bits, without set-user-ID.
  EXPECT_EQ(st.st_mode & 07777, 0755u);
}

}  // namespace
}  // namespace orv
