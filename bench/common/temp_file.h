#pragma once

// A file under /tmp holding the given bytes while a benchmark runs, removed afterwards.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/files.h"

namespace orv::bench {

class TempFile {
 public:
  // `name` and `extension` make the file name: /tmp/orv_<name>_<pid><extension>.
  TempFile(std::string_view name, std::string_view extension, const std::string& bytes)
      : path_("/tmp/orv_" + std::string(name) + "_" + std::to_string(getpid()) +
              std::string(extension)) {
    WriteFileBytes(path_, bytes);
  }
  ~TempFile() { std::remove(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace orv::bench
