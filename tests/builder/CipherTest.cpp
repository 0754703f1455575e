// The pack cipher: its generator against the standard library's MT19937 started from the same
// state, its keystream against vectors worked out apart from this code, and the transform's
// self-inverse use.

#include "builder/Cipher.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace orv {
namespace {

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// The standard generator with the words of our state (libstdc++ reads its position after
// them; 624 makes the first draw twist the whole state, as ours does).
std::mt19937 StandardFrom(const TMersenneTwister& ours) {
  std::stringstream text;
  for (std::uint32_t word : ours.State()) text << word << ' ';
  text << TMersenneTwister::kStateSize;
  std::mt19937 standard;
  text >> standard;
  return standard;
}

TEST(CipherGenerator, TwistAndTemperingMatchTheStandardGenerator) {
  for (std::uint32_t seed : {CipherSeed(), 1u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    TMersenneTwister ours;
    ours.Seed(seed);
    std::mt19937 standard = StandardFrom(ours);
    for (int i = 0; i < 3 * 624 + 5; ++i) ASSERT_EQ(ours.NextWord(), standard()) << "word " << i;
  }
}

TEST(CipherGenerator, SeedingKeepsOnlyTheLowBitsOfEachWord) {
  TMersenneTwister generator;
  generator.Seed(0x80000000u | 19750301u);  // the top bit is dropped
  EXPECT_EQ(generator.State()[0], 19750301u);
  EXPECT_EQ(generator.State()[1], (19750301u & 0xFF) * 69069u);
  generator.Seed(19750301u);
  // Worked out with a separate implementation of the seeding and MT19937.
  const std::uint32_t first[] = {0xFA1DC13F, 0xB4A75D79, 0xFB3FCBC9, 0x39165416};
  for (std::uint32_t word : first) EXPECT_EQ(generator.NextWord(), word);
  for (int i = 4; i < 624; ++i) generator.NextWord();
  const std::uint32_t secondBlock[] = {0xB80FC43B, 0x8071A26B, 0x3E07E2F1, 0xBD81EC3A};
  for (std::uint32_t word : secondBlock) EXPECT_EQ(generator.NextWord(), word);
}

TEST(CipherGenerator, RandomBelow256IsTheTopByteOfEachWord) {
  TMersenneTwister words, bytes;
  words.Seed(CipherSeed());
  bytes.Seed(CipherSeed());
  for (int i = 0; i < 5000; ++i) {
    const std::uint32_t word = words.NextWord();
    ASSERT_EQ(bytes.RandomBelow(256), static_cast<int>(word >> 24)) << "draw " << i;
  }
  SeedGenerator(7);
  for (int i = 0; i < 1000; ++i) {
    const long double real = NextReal();
    ASSERT_GE(real, 0.0L);
    ASSERT_LT(real, 1.0L);
    const int below = RandomBelow(10);
    ASSERT_GE(below, 0);
    ASSERT_LT(below, 10);
  }
}

TEST(Cipher, KeyAndSeedAreTheBuildDefaults) {
  EXPECT_EQ(CipherSeed(), 19750301u);
  EXPECT_EQ(Hex(PackKey()), "88c38d868cae4f52562d7061636b3031");  // "暗号鍵ORV-pack01"
}

TEST(Cipher, KeystreamVectorsAndSelfInverse) {
  struct Case {
    std::string plain;
    const char* cipher;
  } cases[] = {
      {std::string(16, '\0'), "727776bf750a0ef90a4389fe5def2f18"},
      {"print 1\r\n", "02051fd1012a3ff400"},
  };
  for (const Case& c : cases) {
    std::string bytes = c.plain;
    CryptStream(bytes);
    EXPECT_EQ(Hex(bytes), c.cipher);
    CryptStream(bytes);  // a new cipher reseeds: the same transform gives the text back
    EXPECT_EQ(bytes, c.plain);
  }
  // The key cycles from its first byte and the generator goes on across blocks.
  std::string text(5000, 'x');
  const std::string original = text;
  TCipher cipher(text);
  cipher.Crypt("k");
  EXPECT_NE(cipher.Content(), original);
  TCipher again(cipher.Content());
  again.Crypt("k");
  EXPECT_EQ(again.Content(), original);
}

}  // namespace
}  // namespace orv
