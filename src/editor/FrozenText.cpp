#include "editor/FrozenText.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace orv {

// The frozen text is a row of pieces still in the vector's block, in text order, which is also
// their order in the block (a move carries bytes across the gap, where no frozen byte lies),
// and of pieces put aside. Everything is guarded by one mutex: the window thread holds it to
// move or overwrite bytes, the reader to copy at most kStep bytes.
struct FrozenText::Core : StorageWatch {
  struct Piece {
    std::uint64_t Text;     // offset in the frozen text
    std::uint64_t Storage;  // offset in the block
    std::uint64_t Size;
  };

  std::mutex mutex;
  const char* block = nullptr;
  std::uint64_t length = 0;
  std::vector<Piece> pieces;
  std::map<std::uint64_t, std::string> aside;  // by offset in the frozen text
  std::uint64_t readTo = 0;                    // the reader has every byte before this
  bool abandoned = false;
  std::string copy;  // the whole text, for a view that copied it
  void* takenBlock = nullptr;
  std::size_t takenBytes = 0;

  ~Core() override {
    if (takenBlock) FreePages(takenBlock, takenBytes);
  }

  bool Needed() const { return !abandoned && readTo < length; }

  // Splits the piece that holds block offset `at` inside it; gives the index of the first
  // piece that starts at `at` or after it.
  std::size_t SplitAt(std::uint64_t at) {
    auto it = std::partition_point(pieces.begin(), pieces.end(),
                                   [&](const Piece& p) { return p.Storage + p.Size <= at; });
    if (it == pieces.end() || it->Storage >= at)
      return static_cast<std::size_t>(it - pieces.begin());
    const std::uint64_t head = at - it->Storage;
    Piece tail{it->Text + head, at, it->Size - head};
    it->Size = head;
    auto inserted = pieces.insert(it + 1, tail);
    return static_cast<std::size_t>(inserted - pieces.begin());
  }
  // The pieces lying in block offsets [from, to), as an index range.
  std::pair<std::size_t, std::size_t> Isolate(std::uint64_t from, std::uint64_t to) {
    const std::size_t first = SplitAt(from);
    const std::size_t last = SplitAt(to);
    return {first, last};
  }
  std::uint64_t OffsetOf(const void* at) const {
    return static_cast<std::uint64_t>(static_cast<const char*>(at) - block);
  }

  bool Move(void* to, const void* from, std::size_t bytes) override {
    std::lock_guard lock(mutex);
    const bool needed = Needed();
    if (needed) {
      auto [first, last] = Isolate(OffsetOf(from), OffsetOf(from) + bytes);
      for (std::size_t i = first; i < last; ++i) pieces[i].Storage += OffsetOf(to) - OffsetOf(from);
    }
    std::memmove(to, from, bytes);
    return needed;
  }

  bool BeforeWrite(const void* begin, std::size_t bytes) override {
    std::lock_guard lock(mutex);
    if (!Needed()) return false;
    auto [first, last] = Isolate(OffsetOf(begin), OffsetOf(begin) + bytes);
    for (std::size_t i = first; i < last; ++i) {
      aside.emplace(pieces[i].Text, std::string(block + pieces[i].Storage, pieces[i].Size));
    }
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(first),
                 pieces.begin() + static_cast<std::ptrdiff_t>(last));
    return true;
  }

  bool TakeBlock(void* taken, std::size_t grantedBytes) override {
    std::lock_guard lock(mutex);
    if (!Needed()) return false;
    takenBlock = taken;
    takenBytes = grantedBytes;
    return true;
  }

  // Copies up to kStep bytes from `at` on; gives how many.
  std::size_t CopyStep(std::uint64_t at, std::uint64_t end, char* out) {
    std::lock_guard lock(mutex);
    std::uint64_t size = std::min<std::uint64_t>(end - at, kStep);
    auto piece = std::partition_point(pieces.begin(), pieces.end(),
                                      [&](const Piece& p) { return p.Text + p.Size <= at; });
    if (piece != pieces.end() && piece->Text <= at) {
      size = std::min(size, piece->Text + piece->Size - at);
      std::memcpy(out, block + piece->Storage + (at - piece->Text), size);
    } else {
      auto kept = std::prev(aside.upper_bound(at));
      size = std::min<std::uint64_t>(size, kept->first + kept->second.size() - at);
      std::memcpy(out, kept->second.data() + (at - kept->first), size);
    }
    readTo = at + size;
    // What lies wholly before the reader is never asked for again.
    auto read = std::partition_point(pieces.begin(), pieces.end(),
                                     [&](const Piece& p) { return p.Text + p.Size <= readTo; });
    pieces.erase(pieces.begin(), read);
    while (!aside.empty() && aside.begin()->first + aside.begin()->second.size() <= readTo) {
      aside.erase(aside.begin());
    }
    return static_cast<std::size_t>(size);
  }
};

std::shared_ptr<FrozenText> FrozenText::Freeze(GapVector<char>& bytes) {
  auto core = std::make_shared<Core>();
  core->length = static_cast<std::uint64_t>(bytes.Length());
  if (bytes.Watched()) {
    core->copy.resize(core->length);
    bytes.CopyOut(0, bytes.Length(), core->copy.data());
    return std::shared_ptr<FrozenText>(new FrozenText(std::move(core)));
  }
  core->block = bytes.Storage();
  const auto gapStart = static_cast<std::uint64_t>(bytes.GapStart());
  const auto gap = static_cast<std::uint64_t>(bytes.Gap());
  if (gapStart > 0) core->pieces.push_back({0, 0, gapStart});
  if (core->length > gapStart) {
    core->pieces.push_back({gapStart, gapStart + gap, core->length - gapStart});
  }
  if (core->length > 0) bytes.SetWatch(core);
  return std::shared_ptr<FrozenText>(new FrozenText(std::move(core)));
}

FrozenText::FrozenText(std::shared_ptr<Core> core) : core_(std::move(core)) {}

FrozenText::~FrozenText() {
  std::lock_guard lock(core_->mutex);
  core_->abandoned = true;
}

std::uint64_t FrozenText::Length() const { return core_->length; }

void FrozenText::Read(std::uint64_t offset, char* out, std::size_t size) {
  if (size == 0) return;
  if (core_->block == nullptr) {
    std::memcpy(out, core_->copy.data() + offset, size);
    return;
  }
  const std::uint64_t end = offset + size;
  while (offset < end) {
    const std::size_t copied = core_->CopyStep(offset, end, out);
    offset += copied;
    out += copied;
  }
}

}  // namespace orv
