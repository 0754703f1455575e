/*
 * Copies bytes onto the end of a file's gap-vector storage.
 */
#include "encoding/FileBytes.h"

#include <cstring>

namespace orv {

void FileBytes::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
  Commit(bytes.size());
}

}  // namespace orv
