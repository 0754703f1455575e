/*
 * Hands out memory by size: requests under a megabyte go to malloc, larger ones are rounded up to
 * whole 2 MB units and mapped with mmap at a 2 MB-aligned address. The granted size given back is
 * what later tells ReallocatePages and FreePages which kind a block is, so each block must come
 * back with the size it was granted.
 */
#include "editor/PageMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace orv {

namespace {

constexpr std::size_t kLargeBlock = std::size_t{1} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) / unit * unit;
}

// Decides by size alone: a mapped grant (a multiple of 2 MB) always tests large, a malloc grant
// (under 1 MB) always tests small.
bool IsLarge(std::size_t grantedBytes) { return grantedBytes >= kLargeBlock; }

// `bytes` (a multiple of the huge page) at an address aligned to a huge page, so that every
// page of the block can be a huge one.
void* MapHugePages(std::size_t bytes) {
  // One huge page more than needed, so a 2 MB-aligned run of `bytes` lies inside; e.g. a start 4
  // KB past a boundary loses 2 MB - 4 KB at the head and 4 KB at the tail.
  void* raw = ::mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = RoundUp(start, kHugePage);
  const std::uintptr_t end = aligned + bytes;
  if (aligned > start) ::munmap(raw, aligned - start);
  if (start + bytes + kHugePage > end) {
    ::munmap(reinterpret_cast<void*>(end), start + bytes + kHugePage - end);
  }
  // Advice only: without transparent huge pages the block simply has small pages.
  ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* AllocatePages(std::size_t bytes, std::size_t* granted) {
  if (bytes == 0) {
    *granted = 0;
    return nullptr;
  }
  if (!IsLarge(bytes)) {
    void* block = std::malloc(bytes);
    if (!block) throw std::bad_alloc();
    *granted = bytes;
    return block;
  }
  // E.g. a 3 MB request is granted 4 MB.
  bytes = RoundUp(bytes, kHugePage);
  void* block = MapHugePages(bytes);
  *granted = bytes;
  return block;
}

void* ReallocatePages(void* block, std::size_t oldBytes, std::size_t bytes, std::size_t* granted) {
  if (!block) return AllocatePages(bytes, granted);
  if (bytes == 0) {
    FreePages(block, oldBytes);
    *granted = 0;
    return nullptr;
  }
  if (!IsLarge(oldBytes) && !IsLarge(bytes)) {
    void* grown = std::realloc(block, bytes);
    if (!grown) throw std::bad_alloc();
    *granted = bytes;
    return grown;
  }
  if (IsLarge(oldBytes) && IsLarge(bytes)) {
    bytes = RoundUp(bytes, kHugePage);
    // The rounded size is unchanged, so the block already fits and nothing moves.
    if (bytes == oldBytes) {
      *granted = bytes;
      return block;
    }
    // The kernel moves the page tables, not the bytes.
    void* moved = ::mremap(block, oldBytes, bytes, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) throw std::bad_alloc();
    ::madvise(moved, bytes, MADV_HUGEPAGE);
    *granted = bytes;
    return moved;
  }
  // One side small and the other large: the two kinds cannot be resized into each other, so the
  // kept prefix is copied into a fresh block and the old one freed.
  void* fresh = AllocatePages(bytes, granted);
  std::memcpy(fresh, block, std::min(oldBytes, *granted));
  FreePages(block, oldBytes);
  return fresh;
}

void FreePages(void* block, std::size_t grantedBytes) {
  if (!block) return;
  if (IsLarge(grantedBytes)) {
    ::munmap(block, grantedBytes);
  } else {
    std::free(block);
  }
}

}  // namespace orv
