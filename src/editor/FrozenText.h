#pragma once

// The bytes of a text as they were at one moment, for another thread to read while the window
// thread goes on editing: a copy-on-write view of the buffer's storage. Freezing copies nothing.
// The view follows its bytes as the gap moves them (the vector moves them on its behalf) and
// puts aside only bytes that are about to be erased or written over, which typing never does:
// a keystroke writes into the gap. A block the buffer lets go (a larger one, a new text) is
// kept until the view is done with it. So a worker can write out a 210 MB text while the user
// types, and the window thread never copies it.

#include <cstdint>
#include <memory>
#include <string>

#include "editor/GapVector.h"

namespace orv {

class FrozenText {
 public:
  // The reader copies at most this much at a time, so the window thread never waits longer.
  static constexpr std::size_t kStep = std::size_t{64} << 10;

  // A view of `bytes` as they are now. A vector watched by an earlier view that is still being
  // read is copied instead (a rare second view must not wait for the first).
  static std::shared_ptr<FrozenText> Freeze(GapVector<char>& bytes);
  ~FrozenText();
  FrozenText(const FrozenText&) = delete;
  FrozenText& operator=(const FrozenText&) = delete;

  std::uint64_t Length() const;
  // Bytes [offset, offset + size) of the frozen text, asked in increasing order without going
  // back (each byte once, as a writer streams it out). One reading thread at a time.
  void Read(std::uint64_t offset, char* out, std::size_t size);

 private:
  struct Core;
  explicit FrozenText(std::shared_ptr<Core> core);

  std::shared_ptr<Core> core_;
};

}  // namespace orv
