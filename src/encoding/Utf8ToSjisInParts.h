#pragma once

// UTF-8 text read as Shift-JIS on several threads at once: the text is cut into parts at
// character boundaries (UTF-8 shows them), each part is converted on a thread of its own
// while the first is handed on directly, and the parts are handed on in order, so the
// reader sees the same bytes, twins and first fault as one Utf8ToSjis would give.

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "encoding/FileBytes.h"
#include "encoding/Utf8ToSjis.h"

namespace orv {

class Utf8ToSjisInParts {
 public:
  // `utf8` must outlive the reader.
  Utf8ToSjisInParts(std::string_view utf8, const TwinChoice& twins);
  ~Utf8ToSjisInParts();
  Utf8ToSjisInParts(const Utf8ToSjisInParts&) = delete;
  Utf8ToSjisInParts& operator=(const Utf8ToSjisInParts&) = delete;

  // As Utf8ToSjis::Read; a fault's offset is in the whole text.
  std::size_t Read(char* out, std::size_t size);
  const std::vector<RawTwin>& Twins() const { return twins_; }

 private:
  struct Part {
    std::size_t Begin = 0;  // in the text
    std::string_view Text;
    FileBytes Converted;
    std::vector<RawTwin> Twins;  // offsets in Converted
    std::optional<DecodeFault> Fault;
    std::exception_ptr Failure;
    std::thread Worker;
    std::size_t Taken = 0;  // bytes of Converted handed on
    std::size_t NextTwin = 0;
  };
  static void Convert(Part& part, const TwinChoice& twins);
  std::size_t ReadFirst(char* out, std::size_t size);
  std::size_t ReadPart(Part& part, char* out, std::size_t size);

  std::vector<std::size_t> starts_;  // of the parts in the text
  Utf8ToSjis first_;
  std::vector<std::unique_ptr<Part>> rest_;
  std::size_t current_ = 0;  // 0: the first part; k: rest_[k - 1]
  std::uint64_t produced_ = 0;
  std::vector<RawTwin> twins_;
};

}  // namespace orv
