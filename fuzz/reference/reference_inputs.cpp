// The reference tabs' readers of outside input on arbitrary bytes: a line of gui.txt, a status
// line read back as a word information line (and turned into the code it inserts), and a
// manual page whose sample is taken out. The first byte chooses the reader.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../foundation/fuzz_check.h"
#include "reference/GuiPartsTab.h"
#include "reference/Help.h"
#include "reference/Insertion.h"
#include "reference/Samples.h"
#include "reference/WordInfo.h"

using orv::fuzz::Check;

namespace {

bool EveryLineEndsInCrLf(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
  }
  return text.empty() || text.ends_with("\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      const orv::TGuiLine line = orv::ParseGuiLine(input);
      Check(line.name.size() + line.second.size() + line.rest.size() <= input.size());
      break;
    }
    case 1: {
      const orv::TWordInfo info(input);
      Check(info.Field(1).size() <= input.size());
      orv::HelpRelativePath(info.Label(), info.Number(), '/');
      for (auto mode : {orv::TLanguageMode::Orvanta, orv::TLanguageMode::Lumira}) {
        orv::CommandInsertion(info, mode, "、");
      }
      orv::ArgumentCompletion(info.Args(), info.Name(), " ");
      orv::GuiInsertion(input, ",");
      break;
    }
    default: {
      Check(EveryLineEndsInCrLf(orv::SampleForCommand(input)));
      const std::string shown = orv::SampleForShownPage(input);
      Check(EveryLineEndsInCrLf(shown));
      break;
    }
  }
  return 0;
}
