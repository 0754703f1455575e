/*
 * Matches wildcard patterns against Shift-JIS text by whole characters. Compile turns a pattern
 * into a TWString of items (literal, digit, one character, star, class, pick-up marks), and
 * CompileText turns the text into one TWChar per character. Matching walks the pattern items in
 * order, each moving the text's Position. A star tries successive starts for the rest of the
 * pattern, with failures and successes memoized in the pattern's memo_ by star index and start.
 * Pick-ups between "(" and ")" are recorded only on the path finally taken, and WildcardExtract
 * splits the text into the matched prefix and the rest.
 */
#include "foundation/wildcard.h"

#include <algorithm>
#include <climits>

#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/sjis.h"

namespace orv {

namespace {

// One whole character, so a second byte is never read as a metacharacter.
std::string_view CharAt(std::string_view source, std::size_t index) {
  return source.substr(index, CharLengthAt(source, index));
}

// Parses the class body behind "[" (index points just behind it) and returns the index
// behind its "]", or the end of the source when the "]" is missing.
std::size_t ParseClass(std::string_view source, std::size_t index, TWKakko& kakko) {
  // Source keeps the body from here, including any "!" and mode mark, without the closing "]".
  const std::size_t bodyStart = index;
  // "!" must come before the mode mark: in "[*!a]" the "!" is an ordinary item.
  if (index < source.size() && source[index] == '!') {
    kakko.Negated = true;
    ++index;
  }
  if (index < source.size()) {
    switch (source[index]) {
      case '*':
        kakko.Mode = TWKakko::kZeroOrMore;
        ++index;
        break;
      case '+':
        kakko.Mode = TWKakko::kOneOrMore;
        ++index;
        break;
      case '=':
        kakko.Mode = TWKakko::kWordList;
        ++index;
        break;
      default:
        break;
    }
  }

  if (kakko.Mode == TWKakko::kWordList) {
    std::size_t end = index;
    while (end < source.size() && source[end] != ']') end += CharLengthAt(source, end);
    // Word lists take no escapes or ranges; the body up to "]" is split on "|".
    std::vector<std::string> words = SplitByChar('|', source.substr(index, end - index));
    // Longest first; among words of one length the one written last comes first.
    std::reverse(words.begin(), words.end());
    // Sizes are byte lengths. Example: "ab|cd|e" reversed is e, cd, ab, and the stable sort gives
    // cd, ab, e.
    std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
      return a.size() > b.size();
    });
    kakko.Words = std::move(words);
    kakko.Source = std::string(source.substr(bodyStart, end - bodyStart));
    return end < source.size() ? end + 1 : end;
  }

  while (index < source.size()) {
    std::string_view c = CharAt(source, index);
    // The first "]" ends the class, so "[]" is an empty class.
    if (c == "]") {
      kakko.Source = std::string(source.substr(bodyStart, index - bodyStart));
      return index + 1;
    }
    index += c.size();
    if (c == "\\") {
      if (index >= source.size()) {
        kakko.Ranges.emplace_back('\\', '\\');
        break;
      }
      std::string_view escaped = CharAt(source, index);
      index += escaped.size();
      // Inside a class, "\n" covers codes 10 to 13 as one range.
      if (escaped == "n") {
        kakko.Ranges.emplace_back('\n', '\r');  // LF, VT, FF, CR
      } else if (escaped == "t") {
        kakko.Ranges.emplace_back('\t', '\t');
      } else {
        // Any other escaped character is a literal item, so "\]" and "\-" can be class members.
        const int code = MbCharCode(escaped);
        kakko.Ranges.emplace_back(code, code);
      }
      continue;
    }
    const int low = MbCharCode(c);
    // "a-z" is a range; a "-" with nothing but "]" behind it is an ordinary item.
    if (index + 1 < source.size() && source[index] == '-' && source[index + 1] != ']') {
      const int high = MbCharCode(CharAt(source, index + 1));
      index += 1 + CharLengthAt(source, index + 1);
      // Bounds are ordered, so "z-a" covers the same codes as "a-z".
      kakko.Ranges.emplace_back(std::min(low, high), std::max(low, high));
    } else {
      kakko.Ranges.emplace_back(low, low);
    }
  }
  // Without a closing "]" the class takes the rest of the source.
  kakko.Source = std::string(source.substr(bodyStart));
  return source.size();
}

// Keeps a flag at a value for one scope, whatever leaves it.
class FlagOverride {
 public:
  FlagOverride(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagOverride() { flag_ = saved_; }
  FlagOverride(const FlagOverride&) = delete;
  FlagOverride& operator=(const FlagOverride&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

TWString::~TWString() = default;

// A two-byte character is always a literal item; only one-byte metacharacters become special
// items, and a class resumes the scan where ParseClass returns.
void TWString::Compile(std::string_view source) {
  // Clear resets items, Position and Pickups, so a TWString can be compiled again.
  Clear();
  std::size_t i = 0;
  while (i < source.size()) {
    std::string_view c = CharAt(source, i);
    i += c.size();
    if (c.size() == 2) {
      Items.push_back(std::make_unique<TWChar>(this, c));
      continue;
    }
    switch (c[0]) {
      case '#':
        Items.push_back(std::make_unique<TWNumber>(this));
        break;
      case '(':
        Items.push_back(std::make_unique<TWPickupFrom>(this));
        break;
      case ')':
        Items.push_back(std::make_unique<TWPickupTo>(this));
        break;
      case '*':
        Items.push_back(std::make_unique<TWAsterisk>(this));
        break;
      case '?':
        Items.push_back(std::make_unique<TWQuestion>(this));
        break;
      case '[': {
        auto kakko = std::make_unique<TWKakko>(this, std::string());
        i = ParseClass(source, i, *kakko);
        Items.push_back(std::move(kakko));
        break;
      }
      case '\\': {
        if (i >= source.size()) {  // nothing left to escape: the backslash itself
          Items.push_back(std::make_unique<TWChar>(this, c));
          break;
        }
        std::string_view escaped = CharAt(source, i);
        i += escaped.size();
        // A "\n" in the pattern becomes CR then LF, so it matches only a CRLF pair.
        if (escaped == "n") {
          Items.push_back(std::make_unique<TWChar>(this, "\r"));
          Items.push_back(std::make_unique<TWChar>(this, "\n"));
        } else if (escaped == "t") {
          Items.push_back(std::make_unique<TWChar>(this, "\t"));
        } else {
          Items.push_back(std::make_unique<TWChar>(this, escaped));
        }
        break;
      }
      default:
        Items.push_back(std::make_unique<TWChar>(this, c));
        break;
    }
  }
}

void TWString::CompileText(std::string_view source) {
  Clear();
  // The byte count is an upper bound on the number of characters.
  Items.reserve(source.size());
  for (std::size_t i = 0; i < source.size();) {
    std::string_view c = CharAt(source, i);
    i += c.size();
    Items.push_back(std::make_unique<TWChar>(this, c));
  }
}

void TWString::Clear() {
  Items.clear();
  Position = 0;
  Pickups.clear();
}

TWSeq* TWString::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Items[static_cast<std::size_t>(index)].get();
}

// Position rises even when no item is left, so it can end at Count()+1; WildcardExtract clamps it
// before using it as a length.
TWSeq* TWString::Next() {
  TWSeq* item = Item(Position);
  ++Position;
  return item;
}

void TWString::Back() {
  if (Position > 0) --Position;
}

// first is 1-based and the count is clamped to the end: SubText(2, 5) on three items gives items 2
// and 3; first out of range or count <= 0 gives "".
std::string TWString::SubText(int first, int count) const {
  std::string result;
  if (first < 1 || first > Count() || count <= 0) return result;
  const int last = std::min(Count(), first - 1 + count);
  for (int i = first - 1; i < last; ++i) result += Items[static_cast<std::size_t>(i)]->AsText();
  return result;
}

// Stars re-enter MatchFrom through TryRest, so the memo is reset only at the outermost call;
// INT_MAX in failsFrom means no failing start is known for that item.
bool TWString::MatchFrom(TWString& text) {
  if (memo_.depth == 0) {
    memo_.failsFrom.assign(Items.size(), INT_MAX);
    memo_.found.clear();
  }
  struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  } guard(memo_.depth);

  // True once the pattern runs out, even if text remains: a match is anchored at the start of the
  // text only.
  while (TWSeq* item = Next()) {
    if (!item->Match(text)) return false;
  }
  return true;
}

bool TWString::MatchText(TWString& text) {
  Rewind();
  text.Rewind();
  Pickups.clear();
  return MatchFrom(text);
}

bool TWChar::Match(TWString& text) {
  TWSeq* next = text.Next();
  return next != nullptr && next->AsText() == Bytes;
}

// Always succeeds, taking one character if any is left, so "a?" also matches "a".
bool TWQuestion::Match(TWString& text) {
  if (text.Position < text.Count()) ++text.Position;
  return true;
}

bool TWNumber::Match(TWString& text) {
  TWSeq* next = text.Next();
  if (next == nullptr) return false;
  const std::string c = next->AsText();
  return !c.empty() && c[0] >= '0' && c[0] <= '9';
}

// Next has already moved the pattern past the star, so rest is the index of the item after it.
bool TWAsterisk::Match(TWString& text) {
  TWString& pattern = *Owner;
  const int rest = pattern.Position;
  // A final star takes all the remaining text.
  if (rest >= pattern.Count()) {
    text.Position = text.Count();
    return true;
  }
  if (rest == pattern.Count() - 1 && dynamic_cast<TWPickupTo*>(pattern.Item(rest)) != nullptr) {
    text.Position = text.Count();
    pattern.Position = pattern.Count();
    pattern.Item(rest)->Match(text);
    return true;
  }
  // rest - 1 is the star's own index, the memo slot.
  return TryRest(pattern, text, rest - 1, text.Position);
}

// Shortest run first: the first start from which the rest of the pattern matches. Pick-ups
// are off while trying, so that only the path finally taken records them.
bool TWAsterisk::TryRest(TWString& pattern, TWString& text, int index, int start) {
  TWString::StarMemo& memo = pattern.memo_;
  const int rest = index + 1;
  // The star index goes in the high 32 bits and the start in the low 32 bits.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(index) << 32) | static_cast<std::uint32_t>(start);
  const std::size_t slot = static_cast<std::size_t>(index);
  int matchedAt = -1;
  if (auto known = memo.found.find(key); known != memo.found.end()) {
    matchedAt = known->second;
  } else if (start >= memo.failsFrom[slot]) {
    return false;
  } else {
    // A start equal to Count() lets the star take everything; starts from failsFrom on are known
    // to fail. Example: failsFrom 5 and start 2 try starts 2 to 4.
    const int last = std::min(text.Count(), memo.failsFrom[slot] - 1);
    FlagOverride off(pattern.PickupEnabled, false);
    ++memo.trying;
    struct Done {
      int& trying;
      ~Done() { --trying; }
    } done{memo.trying};
    for (int i = start; i <= last; ++i) {
      // A failed MatchFrom leaves both positions moved, so each try resets them.
      pattern.Position = rest;
      text.Position = i;
      if (pattern.MatchFrom(text)) {
        matchedAt = i;
        break;
      }
    }
  }
  if (matchedAt < 0) {
    memo.failsFrom[slot] = start;
    return false;
  }
  memo.found[key] = matchedAt;
  // At the outermost star the calling MatchFrom walks the rest again from this start with pick-ups
  // on, recording them on this path.
  text.Position = matchedAt;
  // Inside another star's tries only success counts, and the rest of the pattern is known to
  // match from here: walking it again would make a run of stars quadratic.
  pattern.Position = memo.trying > 0 ? pattern.Count() : rest;
  return true;
}

// An empty Ranges holds no code, so "[!]" matches any one character.
bool TWKakko::InClass(int code) const {
  return std::any_of(Ranges.begin(), Ranges.end(), [code](const std::pair<int, int>& range) {
    return code >= range.first && code <= range.second;
  });
}

bool TWKakko::Match(TWString& text) {
  switch (Mode) {
    case kZeroOrMore:
    case kOneOrMore:
      return MatchRepeat(text);
    case kWordList:
      return MatchWord(text);
    default:
      return MatchOne(text);
  }
}

// Reads the item without Next, so a failure leaves Position unchanged; at the end of text it fails
// even when negated.
bool TWKakko::MatchOne(TWString& text) const {
  TWSeq* next = text.Item(text.Position);
  if (next == nullptr) return false;
  const bool member = InClass(MbCharCode(next->AsText())) != Negated;
  if (member) ++text.Position;
  return member;
}

// Greedy, without backtracking: it stops before the first character equal to the literal that
// follows (one pick-up mark skipped) or at the first non-member. Example: "[*a-z]b" on "abc" takes
// "a" and stops before "b".
bool TWKakko::MatchRepeat(TWString& text) const {
  const TWString& pattern = *Owner;
  TWSeq* after = pattern.Item(pattern.Position);
  if (dynamic_cast<TWPickupFrom*>(after) != nullptr ||
      dynamic_cast<TWPickupTo*>(after) != nullptr) {
    after = pattern.Item(pattern.Position + 1);
  }
  if (after != nullptr && dynamic_cast<TWChar*>(after) == nullptr) {
    throw Error(Sjis("ワイルドカード[*...]に続けてワイルドカードを書くことは出来ません。"));
  }
  // An empty stop means the class ends the pattern; the loop then runs to the first non-member.
  const std::string stop = after != nullptr ? after->AsText() : std::string();

  int taken = 0;
  while (text.Position < text.Count()) {
    if (after != nullptr && text.Item(text.Position)->AsText() == stop) break;
    if (!MatchOne(text)) break;
    ++taken;
  }
  return Mode == kZeroOrMore || taken > 0;
}

// Words are longest first, so the longest word that fits wins; SubText is 1-based, hence Position
// + 1, and an empty word matches zero characters.
bool TWKakko::MatchWord(TWString& text) const {
  for (const std::string& word : Words) {
    const int length = MbLength(word);
    if (text.SubText(text.Position + 1, length) == word) {
      text.Position = std::min(text.Count(), text.Position + length);
      return true;
    }
  }
  return false;
}

// Pick-up marks only count on the path finally taken: a "(" met while a star is still trying
// would otherwise move the start of a pick-up that is already open.
bool TWPickupFrom::Match(TWString& text) {
  if (Owner->PickupEnabled) Owner->PickupStart = text.Position;
  return true;
}

// Records only when the position is past the last recorded end, so each pick-up ends further right
// than the one before. Example: PickupStart 2 and Position 5 record characters 3 to 5.
bool TWPickupTo::Match(TWString& text) {
  TWString& pattern = *Owner;
  if (pattern.PickupEnabled && text.Position > pattern.PickupEnd) {
    pattern.PickupEnd = text.Position;
    pattern.Pickups.push_back(
        text.SubText(pattern.PickupStart + 1, text.Position - pattern.PickupStart));
  }
  return true;
}

// The match is anchored at the start of text. On success matched gets the consumed prefix and text
// keeps the remainder; on failure matched is cleared and text is left unchanged. An Error thrown
// by MatchRepeat passes through.
bool WildcardExtract(std::string_view pattern, std::string& text, std::vector<std::string>* pickups,
                     std::string& matched) {
  TWString compiled;
  compiled.Compile(pattern);
  TWString characters;
  characters.CompileText(text);
  if (!compiled.MatchText(characters)) {
    matched.clear();
    return false;
  }
  const int end = std::min(characters.Position, characters.Count());
  matched = characters.SubText(1, end);
  // Gives "" when the whole text matched, since end + 1 is then past Count().
  text = characters.SubText(end + 1, characters.Count() - end);
  if (pickups != nullptr) *pickups = compiled.Pickups;
  return true;
}

}  // namespace orv
