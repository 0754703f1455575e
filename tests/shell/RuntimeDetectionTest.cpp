// The language a first start chooses follows the runtimes installed where Linux keeps them,
// not only those in the program's folder.

#include <sys/stat.h>

#include "ShellFixture.h"
#include "support/ScopedEnv.h"

namespace orv::test {
namespace {

TEST_F(ShellTest, ARuntimeOnTheSearchPathDecidesTheMode) {
  TempFolder bin;
  ScopedEnv path("PATH", bin.Path());
  auto form = Start();
  EXPECT_TRUE(form->Menu["mnuLumira"].checked) << "no runtime anywhere";
  Stop(form);

  bin.Write("orvanta.exe", "#!/bin/sh\n");
  ::chmod((bin / "orvanta.exe").c_str(), 0755);
  form = Start();
  EXPECT_TRUE(form->Menu["mnuOrvanta"].checked);
  EXPECT_FALSE(form->Menu["mnuLumira"].enabled);
  EXPECT_EQ(Caption(*form), "おるばんたエディタ");
  Stop(form);
}

}  // namespace
}  // namespace orv::test
