#pragma once

#include <cstdlib>

namespace orv::fuzz {

// A broken property stops the run like a crash, so libFuzzer keeps the input.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace orv::fuzz
