#pragma once

// A text as it was at one moment, read by the journal's worker while the window thread goes on
// editing. An editor's buffer gives a frozen view that costs nothing until the text changes; a
// small text can simply be copied.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "editor/FrozenText.h"

namespace orv {

class TextSnapshot {
 public:
  virtual ~TextSnapshot() = default;
  virtual std::uint64_t Length() const = 0;
  // Bytes [offset, offset + size) of the text, which lie within it. Called from the worker,
  // in increasing order, each byte once.
  virtual void Read(std::uint64_t offset, char* out, std::size_t size) = 0;
};

// An editor buffer's frozen view (TextBuffer::Freeze): nothing is copied on the window thread.
class FrozenSnapshot : public TextSnapshot {
 public:
  explicit FrozenSnapshot(std::shared_ptr<FrozenText> frozen) : frozen_(std::move(frozen)) {}
  std::uint64_t Length() const override { return frozen_->Length(); }
  void Read(std::uint64_t offset, char* out, std::size_t size) override {
    frozen_->Read(offset, out, size);
  }

 private:
  std::shared_ptr<FrozenText> frozen_;
};

class CopiedSnapshot : public TextSnapshot {
 public:
  explicit CopiedSnapshot(std::string text) : text_(std::move(text)) {}
  std::uint64_t Length() const override { return text_.size(); }
  void Read(std::uint64_t offset, char* out, std::size_t size) override {
    std::memcpy(out, text_.data() + offset, std::min<std::size_t>(size, text_.size() - offset));
  }

 private:
  std::string text_;
};

}  // namespace orv
