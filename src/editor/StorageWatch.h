#pragma once

// Told by a GapVector of what happens to its storage, so that a frozen view of the bytes
// (FrozenText) can follow the bytes it still needs as the gap moves them and keep those about to
// be overwritten. A vector without a watch pays one test of a null pointer per edit.

#include <cstddef>

namespace orv {

class StorageWatch {
 public:
  virtual ~StorageWatch() = default;
  // Moves the bytes (memmove) on the vector's behalf, following those it still needs. False
  // when the watch wants to hear nothing more (the vector then drops it); the bytes are moved
  // either way.
  virtual bool Move(void* to, const void* from, std::size_t bytes) = 0;
  // Bytes [begin, begin + bytes) of the storage are about to be written over or to leave the
  // text. False when the watch wants to hear nothing more.
  virtual bool BeforeWrite(const void* begin, std::size_t bytes) = 0;
  // The storage block is about to be freed or replaced. True when the watch takes it over (it
  // frees it with FreePages later, and the vector must neither free nor reuse it); the vector
  // drops the watch either way.
  virtual bool TakeBlock(void* block, std::size_t grantedBytes) = 0;
};

}  // namespace orv
