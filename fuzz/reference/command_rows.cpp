// The command tab on any command.txt and prop.txt: the table, the tree of its groups, the rows
// of the command list for every node and the word records read back from the status line. The
// input is command.txt, a zero byte, then prop.txt. No crash, and the list never shows more
// rows than the table has.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../foundation/fuzz_check.h"
#include "foundation/csvDB.h"
#include "foundation/error.h"
#include "foundation/hash.h"
#include "reference/CommandTab.h"
#include "reference/ViewModels.h"
#include "reference/WordInfo.h"

using orv::fuzz::Check;

namespace {

// A file in memory for the whole run, reached by a path as the tools files are.
class MemoryFile {
 public:
  explicit MemoryFile(const char* name) : fd_(::memfd_create(name, 0)) {}
  std::string Fill(std::string_view bytes) {
    Check(::ftruncate(fd_, 0) == 0);
    Check(::pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    return "/proc/self/fd/" + std::to_string(fd_);
  }

 private:
  int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile command("command.txt"), prop("prop.txt");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view props = split == std::string_view::npos ? "" : input.substr(split + 1);

  orv::TCsvDb table;
  table.Header = true;
  try {
    table.LoadFromFile(command.Fill(input.substr(0, split)));
  } catch (const orv::Error&) {
    return 0;
  }
  orv::TTreeNodes tree;
  orv::THash names;
  orv::BuildCommandTree(table, tree, names);
  for (int node = 0; node < tree.Count(); ++node) {
    orv::TListItems list;
    if (!orv::FillCommandList(table, tree, node, list)) continue;
    Check(list.Count() <= table.Count());
    for (int i = 0; i < list.Count(); ++i) {
      if (const orv::THashNode* word = names.Find(list[i].caption, false)) {
        const orv::TWordInfo info(orv::WordInfoLine(*word));
        (void)info.Name();
      }
    }
  }
  orv::THash properties;
  try {
    orv::LoadPropertyList(prop.Fill(props), properties);
  } catch (const orv::Error&) {
  }
  return 0;
}
