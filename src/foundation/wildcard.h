#pragma once

// A small pattern language for cutting a piece out of a longer Shift-JIS text: a pattern is
// compiled into element objects, the text into one character element per character, and
// both are walked with a cursor each. Matching is anchored at the start of the text and ends
// as soon as the whole pattern has matched; the text may go on behind the match.
//
//   #  one ASCII digit          ?  any one character (nothing at the end of the text)
//   *  shortest run of characters with which the rest can still match
//   (  )  pick up the text matched between them
//   [abc] [a-z] [!...]  one character of (or not of) a class; [*...] zero or more, [+...] one
//   or more (greedy, stopping in front of the character that follows the class);
//   [=word|other]  one word of a list, the longest first
//   \n CR LF, \t TAB, \x the character x itself

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orv {

class TWString;

// One element of a compiled pattern or text.
class TWSeq {
 public:
  explicit TWSeq(TWString* owner) : Owner(owner) {}
  virtual ~TWSeq() = default;
  TWSeq(const TWSeq&) = delete;
  TWSeq& operator=(const TWSeq&) = delete;

  // Tries to match this element at the text's Position, advancing it over what it consumes.
  virtual bool Match(TWString& text) = 0;
  virtual std::string AsText() const = 0;

  TWString* Owner;
};

using TWSeqArray = std::vector<std::unique_ptr<TWSeq>>;

class TWString {
 public:
  TWString() = default;
  TWString(const TWString&) = delete;
  TWString& operator=(const TWString&) = delete;
  ~TWString();

  // Compiles a pattern.
  void Compile(std::string_view source);
  // Compiles a text: one TWChar per character, no character has a meaning of its own.
  void CompileText(std::string_view source);

  void Clear();
  void Rewind() { Position = 0; }
  TWSeq* Item(int index) const;
  int Count() const { return static_cast<int>(Items.size()); }
  // Item(Position), then Position is incremented, even past the end.
  TWSeq* Next();
  void Back();
  // AsText of elements first .. first+count-1 (1-based), clamped to the existing elements.
  std::string SubText(int first, int count) const;

  bool MatchFrom(TWString& text);
  bool MatchText(TWString& text);

  TWSeqArray Items;
  int Position = 0;
  bool PickupEnabled = true;
  std::vector<std::string> Pickups;
  int PickupStart = 0;
  int PickupEnd = -1;

 private:
  friend class TWAsterisk;

  // What is known about the stars of this pattern during one match. A star's outcome depends
  // only on where it stands in the pattern and where in the text it starts (pick-ups never
  // change a result), and a star that fails from text position k fails from every later
  // position too. Remembering both keeps crafted patterns such as *a*a*a*b polynomial.
  struct StarMemo {
    std::vector<int> failsFrom;                    // by pattern index; INT_MAX when unknown
    std::unordered_map<std::uint64_t, int> found;  // (pattern index, start) -> end of the run
    int depth = 0;                                 // of MatchFrom calls
    int trying = 0;                                // stars whose tries are under way
  };
  StarMemo memo_;
};

// An ordinary character; also every character of a compiled text.
class TWChar : public TWSeq {
 public:
  TWChar(TWString* owner, std::string_view bytes) : TWSeq(owner), Bytes(bytes) {}
  bool Match(TWString& text) override;
  std::string AsText() const override { return Bytes; }

  std::string Bytes;  // the character's one or two bytes
};

class TWQuestion : public TWSeq {
 public:
  using TWSeq::TWSeq;
  bool Match(TWString& text) override;
  std::string AsText() const override { return "?"; }
};

class TWNumber : public TWSeq {
 public:
  using TWSeq::TWSeq;
  bool Match(TWString& text) override;
  std::string AsText() const override { return "#"; }
};

class TWAsterisk : public TWSeq {
 public:
  using TWSeq::TWSeq;
  bool Match(TWString& text) override;
  std::string AsText() const override { return "*"; }

 private:
  bool TryRest(TWString& pattern, TWString& text, int index, int start);
};

class TWKakko : public TWSeq {
 public:
  enum : int { kOne = 0, kZeroOrMore = 1, kOneOrMore = 2, kWordList = 3 };

  TWKakko(TWString* owner, std::string source) : TWSeq(owner), Source(std::move(source)) {}
  bool Match(TWString& text) override;
  std::string AsText() const override { return "[" + Source + "]"; }
  bool InClass(int code) const;

  std::vector<std::pair<int, int>> Ranges;  // low/high character codes, inclusive
  bool Negated = false;
  int Mode = kOne;
  std::vector<std::string> Words;  // mode kWordList, longest first
  std::string Source;              // the text between the brackets as written

 private:
  bool MatchOne(TWString& text) const;
  bool MatchRepeat(TWString& text) const;
  bool MatchWord(TWString& text) const;
};

class TWPickupFrom : public TWSeq {
 public:
  using TWSeq::TWSeq;
  bool Match(TWString& text) override;
  std::string AsText() const override { return "("; }
};

class TWPickupTo : public TWSeq {
 public:
  using TWSeq::TWSeq;
  bool Match(TWString& text) override;
  std::string AsText() const override { return ")"; }
};

// true on a match: matched gets the matched text, text keeps the unmatched rest and
// *pickups (when given) the pick-ups; false: matched is emptied, text and *pickups stay as
// they were. Throws Error for a repeating class followed by a wildcard.
bool WildcardExtract(std::string_view pattern, std::string& text, std::vector<std::string>* pickups,
                     std::string& matched);

}  // namespace orv
