#include "editor/FrozenText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>

#include "editor/TextBuffer.h"

namespace orv {
namespace {

std::string Contents(const GapVector<char>& bytes) {
  std::string text(static_cast<std::size_t>(bytes.Length()), '\0');
  bytes.CopyOut(0, bytes.Length(), text.data());
  return text;
}

std::string RandomText(std::mt19937& random, std::size_t size) {
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>('a' + random() % 26);
  return text;
}

// One edit of the kinds a text sees: typing near the last place, a jump elsewhere, a
// deletion, a paste large enough to make the storage grow, now and then a whole new text.
void RandomEdit(GapVector<char>& bytes, std::mt19937& random, int& caret) {
  const int length = bytes.Length();
  switch (random() % 20) {
    case 0:
      caret = length ? static_cast<int>(random() % length) : 0;
      break;
    case 1: {
      const std::string paste = RandomText(random, 1 + random() % 300000);
      bytes.Insert(std::min(caret, length), paste.data(), static_cast<int>(paste.size()));
      break;
    }
    case 2:
      if (random() % 10 == 0) {
        const std::string text = RandomText(random, random() % 100000);
        bytes.Assign(text.data(), static_cast<int>(text.size()), 4096);
      }
      break;
    case 3:
    case 4:
      if (caret > 0 && caret <= length) bytes.Erase(--caret, 1);
      break;
    default: {
      caret = std::min(caret, length);
      char c = static_cast<char>('A' + random() % 26);
      bytes.Insert(caret++, &c, 1);
    }
  }
}

// Edits and reads taken turn about on one thread, so every order of the two is tried again
// and again and a failure replays exactly.
TEST(FrozenTextTest, ReadsTheTextAsFrozenWhateverTheEditsDoMeanwhile) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    GapVector<char> bytes;
    const std::string before = RandomText(random, random() % (3 * FrozenText::kStep));
    bytes.Assign(before.data(), static_cast<int>(before.size()), 4096);
    int caret = static_cast<int>(random() % (before.size() + 1));
    for (int i = 0; i < 50; ++i) RandomEdit(bytes, random, caret);  // gap somewhere inside
    const std::string frozen = Contents(bytes);

    auto view = FrozenText::Freeze(bytes);
    ASSERT_EQ(view->Length(), frozen.size());
    std::string read;
    while (read.size() < frozen.size()) {
      for (int i = random() % 4; i > 0; --i) RandomEdit(bytes, random, caret);
      const std::size_t size =
          std::min<std::size_t>(frozen.size() - read.size(), 1 + random() % 100000);
      const std::size_t at = read.size();
      read.resize(at + size);
      view->Read(at, read.data() + at, size);
    }
    EXPECT_TRUE(read == frozen);
  }
}

// The same with a real second thread reading while the window thread types, as the journal's
// worker does (the sanitizer build checks the hand-over of every chunk).
TEST(FrozenTextTest, AWorkerReadsWhileTheWindowThreadEdits) {
  std::mt19937 random(99);
  TextBuffer buffer;
  buffer.Load(RandomText(random, 40 * FrozenText::kStep + 123));
  buffer.Insert(buffer.Length() / 2, "middle");
  const std::string frozen = buffer.Text();
  auto view = buffer.Freeze();
  std::string read(frozen.size(), '\0');
  std::thread worker([&] {
    for (std::size_t at = 0; at < read.size(); at += 4000) {
      view->Read(at, read.data() + at, std::min<std::size_t>(4000, read.size() - at));
    }
  });
  for (int i = 0; i < 4000; ++i) {
    const int at = static_cast<int>(random() % (buffer.Length() + 1));
    if (i % 3) {
      buffer.Insert(at, "x");
    } else {
      buffer.Erase(at, 1);
    }
  }
  worker.join();
  EXPECT_TRUE(read == frozen);
}

TEST(FrozenTextTest, AViewLetGoStopsCostingTheEditor) {
  GapVector<char> bytes;
  const std::string text(5 * FrozenText::kStep, 't');
  bytes.Assign(text.data(), static_cast<int>(text.size()), 4096);
  {
    auto view = FrozenText::Freeze(bytes);
    EXPECT_TRUE(bytes.Watched());
    // A second view while the first is read is a copy; it leaves the first one's watch alone.
    auto second = FrozenText::Freeze(bytes);
    bytes.Insert(0, "a", 1);
    std::string all(second->Length(), '\0');
    second->Read(0, all.data(), all.size());
    EXPECT_TRUE(all == text);
  }
  bytes.Insert(0, "b", 1);
  EXPECT_FALSE(bytes.Watched());

  // A view read to its end lets go as well.
  auto view = FrozenText::Freeze(bytes);
  std::string all(view->Length(), '\0');
  view->Read(0, all.data(), all.size());
  bytes.Insert(0, "c", 1);
  EXPECT_FALSE(bytes.Watched());
}

}  // namespace
}  // namespace orv
