#pragma once

// Storage for the large arrays of an open text (its bytes, its row index, the highlighter's
// row states). Blocks of a megabyte and more are mapped from the system in whole huge pages
// (2 MB) and marked for transparent huge pages: touching a fresh 20 MB text then costs ten page
// faults instead of five thousand, which on a virtual machine is most of the time an open
// takes, and a freed text goes back to the system at once. Smaller blocks come from malloc.

#include <cstddef>

namespace orv {

// At least `bytes` bytes (nullptr for 0); *granted receives the usable size, which may be
// larger. Throws std::bad_alloc.
void* AllocatePages(std::size_t bytes, std::size_t* granted);
// Grows or shrinks a block of AllocatePages, keeping its first min(old, new) bytes. `oldBytes`
// is the size granted for it.
void* ReallocatePages(void* block, std::size_t oldBytes, std::size_t bytes, std::size_t* granted);
void FreePages(void* block, std::size_t grantedBytes);

}  // namespace orv
