/*
 * Implements the pack cipher on one process-wide MT19937 generator with its own seeding. The
 * generator makes tempered words a block of 624 at a time, and the top byte of each word is XORed
 * into one content byte together with the cycling pack key. Making a TCipher reseeds the shared
 * generator, so each entry must be transformed completely before the next cipher is made.
 */
#include "builder/Cipher.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/cp932.h"

namespace orv {

namespace {

// The reference generator's constants: the twist matrix, the masks splitting a word's top bit from
// the rest, and the offset of the word mixed into each twist.
constexpr std::uint32_t kMatrixA = 0x9908B0DFu;
constexpr std::uint32_t kUpperMask = 0x80000000u;
constexpr std::uint32_t kLowerMask = 0x7FFFFFFFu;
constexpr std::size_t kMiddle = 397;
// The reference generator's output scaling, about 2^-32; as an extended real a hair above it.
constexpr long double kScale = 2.3283064365386963e-10L;

// Takes the top bit of one word and the lower 31 bits of the next, shifts them right, and XORs the
// result with the matrix (when the low bit is set) and with the word kMiddle ahead.
constexpr std::uint32_t Twisted(std::uint32_t upper, std::uint32_t lower, std::uint32_t middle) {
  const std::uint32_t y = (upper & kUpperMask) | (lower & kLowerMask);
  return middle ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
}

constexpr std::uint32_t Tempered(std::uint32_t y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

}  // namespace

std::uint32_t CipherSeed() { return ORV_CIPHER_SEED; }

const std::string& PackKey() {
  static const std::string key = [] {
    std::string bytes = Sjis(ORV_PACK_KEY);
    if (bytes.empty()) {
      // An empty key would make Crypt a no-op and leave packs unenciphered, so the program stops
      // at the key's first use.
      std::fputs("orvedit: the pack key (ORV_PACK_KEY) is empty\n", stderr);
      std::abort();
    }
    return bytes;
  }();
  return key;
}

void TMersenneTwister::Seed(std::uint32_t seed) {
  state_[0] = seed & 0x7FFFFFFFu;
  // Example: seed 0x12345 gives state_[1] = 0x45 * 69069 = 4765761.
  for (std::size_t i = 1; i < kStateSize; ++i) state_[i] = (state_[i - 1] & 0xFFu) * 69069u;
  // Forces a Regenerate before the first word is drawn.
  index_ = kStateSize;
}

void TMersenneTwister::Regenerate() {
  std::size_t i = 0;
  // The twist's wraparound is split out: the first 227 words read ahead within the array, the next
  // ones read the already-twisted words at its start, and the last pairs with word 0.
  for (; i < kStateSize - kMiddle; ++i)
    state_[i] = Twisted(state_[i], state_[i + 1], state_[i + kMiddle]);
  for (; i < kStateSize - 1; ++i)
    state_[i] = Twisted(state_[i], state_[i + 1], state_[i + kMiddle - kStateSize]);
  state_[kStateSize - 1] = Twisted(state_[kStateSize - 1], state_[0], state_[kMiddle - 1]);
  // Tempering the whole block at once lets NextWord and XorKeystream simply index it.
  for (std::size_t j = 0; j < kStateSize; ++j) block_[j] = Tempered(state_[j]);
  index_ = 0;
}

long double TMersenneTwister::NextReal() { return static_cast<long double>(NextWord()) * kScale; }

// Example: word 0x80000000 with n = 256 gives 128.
int TMersenneTwister::RandomBelow(int n) { return static_cast<int>(NextReal() * n); }

void TMersenneTwister::XorKeystream(char* bytes, std::size_t size, std::string_view key) {
  // The key repeated over a block's length and one key more, so that the inner loop reads it
  // at an offset without wrapping (and the compiler can vectorise it).
  const std::size_t keyLength = key.size();
  std::string tiled;
  tiled.reserve(kStateSize + keyLength);
  while (tiled.size() < kStateSize + keyLength) tiled += key;
  std::size_t k = 0;
  for (std::size_t done = 0; done < size;) {
    if (index_ >= kStateSize) Regenerate();
    // Stops at the end of the block or of the data, whichever comes first.
    const std::size_t count = std::min(kStateSize - index_, size - done);
    const std::uint32_t* words = block_.data() + index_;
    const unsigned char* keys = reinterpret_cast<const unsigned char*>(tiled.data()) + k;
    unsigned char* out = reinterpret_cast<unsigned char*>(bytes) + done;
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = static_cast<unsigned char>(out[i] ^ keys[i] ^ (words[i] >> 24));
    }
    // Carries the key's phase across blocks, as if the key were read cyclically from the first
    // byte.
    k = (k + count) % keyLength;
    index_ += count;
    done += count;
  }
}

TMersenneTwister& CipherGenerator() {
  static TMersenneTwister generator;
  return generator;
}

void SeedGenerator(std::uint32_t seed) { CipherGenerator().Seed(seed); }
long double NextReal() { return CipherGenerator().NextReal(); }
int RandomBelow(int n) { return CipherGenerator().RandomBelow(n); }

TCipher::TCipher(std::string content) : content_(std::move(content)) {
  // Reseeding here gives writer and reader the same keystream for each entry.
  SeedGenerator(CipherSeed());
}

void TCipher::Crypt(std::string_view key) {
  // Without this return, the key's phase would be taken modulo zero.
  if (key.empty()) return;
  CipherGenerator().XorKeystream(content_.data(), content_.size(), key);
}

void CryptStream(std::string& stream) {
  TCipher cipher(std::move(stream));
  cipher.Crypt(PackKey());
  stream = std::move(cipher.Content());
}

}  // namespace orv
