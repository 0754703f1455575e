#pragma once

// The stream transform of pack entries: every byte is XORed with the pack key, cycling, and
// with the top eight bits of the next word of one process-wide Mersenne Twister generator,
// which every cipher reseeds when it is made. The transform is its own inverse: a reader
// seeds the generator the same way and applies it to the stored bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// The cipher's two values. Every runtime that reads packs must use the same ones; they are
// build settings (ORV_CIPHER_SEED, ORV_PACK_KEY) and no secret.
std::uint32_t CipherSeed();
const std::string& PackKey();  // Shift-JIS bytes

// MT19937 (the 1998 reference generator) with a seeding of its own: each state word after the
// first is the low eight bits of the one before times 69069. The words are made a block of
// 624 at a time, twisted and tempered in tight loops, since the cipher draws one per byte.
class TMersenneTwister {
 public:
  static constexpr std::size_t kStateSize = 624;

  void Seed(std::uint32_t seed);
  // The next tempered word.
  std::uint32_t NextWord() {
    if (index_ >= kStateSize) Regenerate();
    return block_[index_++];
  }
  // [0, 1): the word times the reference generator's output scaling, in extended precision.
  long double NextReal();
  // The integer part of NextReal() * n.
  int RandomBelow(int n);
  // XORs every byte with the top eight bits of the next word (the same as RandomBelow(256),
  // since the scaling constant is a hair above 2^-32) and with the key, cycling from its first
  // byte. One word per byte.
  void XorKeystream(char* bytes, std::size_t size, std::string_view key);

  // The untempered state the next block is twisted from (tests compare it with std::mt19937).
  const std::array<std::uint32_t, kStateSize>& State() const { return state_; }

 private:
  void Regenerate();

  std::array<std::uint32_t, kStateSize> state_{};
  std::array<std::uint32_t, kStateSize> block_{};  // the tempered words of the current block
  std::size_t index_ = kStateSize;
};

// The generator of the process; the pack cipher reseeds it for every entry.
TMersenneTwister& CipherGenerator();
void SeedGenerator(std::uint32_t seed);
long double NextReal();
int RandomBelow(int n);

// A memory stream with the transform; making one reseeds the generator with the cipher seed.
class TCipher {
 public:
  explicit TCipher(std::string content = {});

  std::string& Content() { return content_; }
  // Transforms the whole content in place with `key` (not empty).
  void Crypt(std::string_view key);

 private:
  std::string content_;
};

// Replaces the content by its transform under the pack key, through a new TCipher.
void CryptStream(std::string& stream);

}  // namespace orv
