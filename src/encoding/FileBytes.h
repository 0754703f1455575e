#pragma once

// The bytes of a whole file in memory, held in the editor's page memory: writing a fresh
// 20 MB costs ten page faults instead of five thousand, which on a virtual machine is most
// of the time a conversion takes.

#include <cstddef>
#include <string_view>

#include "editor/GapVector.h"

namespace orv {

class FileBytes {
 public:
  FileBytes() = default;
  explicit FileBytes(std::string_view bytes) { Append(bytes); }

  // Room for `size` bytes at the end; Commit says how many of them were written.
  char* Room(std::size_t size) { return bytes_.AppendSpace(static_cast<int>(size)); }
  void Commit(std::size_t size) { bytes_.CommitAppend(static_cast<int>(size)); }
  void Append(std::string_view bytes);

  std::string_view View() const {
    const std::span<const char> all =
        bytes_.FirstPart();  // nothing is ever inserted before the end
    return {all.data(), all.size()};
  }
  std::size_t Size() const { return static_cast<std::size_t>(bytes_.Length()); }

 private:
  GapVector<char> bytes_;
};

}  // namespace orv
