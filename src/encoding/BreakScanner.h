#pragma once

// Follows the line breaks of Shift-JIS bytes as they are read in pieces, the way the editor's
// buffer makes them CR LF (CR LF, LF and a lone CR are each one break, so each lone one grows
// the text by a byte). The document's style is that of the first break; every break of
// another style becomes a mark, and so do the twins met in the same bytes, each at its offset
// in the editor's text.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "encoding/TextMarks.h"
#include "encoding/Utf8ToSjis.h"

namespace orv {

class BreakScanner {
 public:
  explicit BreakScanner(TextMarks& marks) : marks_(marks) {}

  // The next bytes. `twins` lie in them (offsets counted from the first byte ever scanned),
  // ascending.
  void Scan(std::string_view bytes, std::span<const RawTwin> twins = {});
  // No more bytes: a CR that ended the last piece is a lone CR.
  void Finish();

  // The first break's style; nothing while no break was met.
  std::optional<LineBreak> Style() const { return style_; }

 private:
  bool ScanUniform(std::string_view bytes);
  void Walk(std::string_view bytes, std::span<const RawTwin> twins);
  void Break(std::uint64_t at, LineBreak kind);
  int TextOffset(std::uint64_t at) const { return static_cast<int>(at + grown_); }

  TextMarks& marks_;
  std::optional<LineBreak> style_;
  std::uint64_t scanned_ = 0;  // bytes before the current piece
  std::uint64_t grown_ = 0;    // lone breaks so far
  std::optional<std::uint64_t> pendingCr_;
};

}  // namespace orv
