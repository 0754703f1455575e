/*
 * Implements the manual search's text work. ManualQueryOf turns the typed key into up to three
 * words, and MatchManualPage tests a page for all of them and builds its title and excerpt.
 * ResultRow, ResultPage, NoResultPage and FramePage write the result HTML, escaping the key and
 * the excerpt. Case is ignored by upper-casing ASCII bytes in both key and page, not by a
 * case-blind compare. PercentEncode and WebSearchAddress build the address of a web search limited
 * to one site.
 */
#include "search/ManualPages.h"

#include <initializer_list>
#include <utility>

#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "search/SearchTexts.h"

namespace orv {

namespace texts = search_texts;

namespace {

// Only the first 5000 bytes are stripped for the excerpt, so a first word found only later gives
// no excerpt.
constexpr std::size_t kExcerptSource = 5000;
// The excerpt starts 10 characters before the hit and runs for 30. Example: a hit at character 25
// copies characters 15 to 44.
constexpr int kExcerptLead = 10;
constexpr int kExcerptChars = 30;

// A key of blanks alone holds no word, and no page holds it.
bool Holds(std::string_view text, const TManualQuery& query) {
  if (query.words[0].empty()) return false;
  for (const std::string& word : query.words) {
    // Later empty words are skipped; every other word must occur as plain bytes.
    if (!word.empty() && text.find(word) == std::string_view::npos) return false;
  }
  return true;
}

// The text with each of the given one-byte characters replaced, stepping whole characters.
std::string Substituted(std::string_view text,
                        std::initializer_list<std::pair<char, const char*>> replacements) {
  std::string out;
  out.reserve(text.size());
  // Steps by whole characters, so a byte inside a two-byte character is never taken for a replaced
  // one.
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) {
    const std::string_view character = text.substr(i, CharLengthAt(text, i));
    const char* replacement = nullptr;
    for (const auto& [c, with] : replacements) {
      if (character.size() == 1 && character[0] == c) replacement = with;
    }
    out += replacement ? std::string_view(replacement) : character;
  }
  return out;
}

// A page's path as the link of a result: escaped as markup, and the characters that would
// end a path in an address ("%", "#", "?") encoded, so every file name leads to its page.
std::string LinkOf(std::string_view path) {
  // Percent-encoding runs first and markup escaping after. Example: "a#b.htm" becomes "a%23b.htm",
  // and an "&" in the path becomes "&amp;" inside the attribute.
  return HtmlEscape(Substituted(path, {{'%', "%25"}, {'#', "%23"}, {'?', "%3F"}}));
}

}  // namespace

std::string UpperAsciiBytes(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

TManualQuery ManualQueryOf(std::string_view typed, bool ignoreCase) {
  TManualQuery query;
  query.key = ReplaceText(typed, texts::kWideSpace, " ", true);
  if (ignoreCase) query.key = UpperAsciiBytes(query.key);
  // Blanks in front of the first word are no empty word, which every page would hold.
  const std::size_t first = query.key.find_first_not_of(' ');
  // Example: "  foo bar" gives the words "foo", "bar" and "". Any words past the third are
  // dropped.
  std::string rest = first == std::string::npos ? std::string() : query.key.substr(first);
  for (std::string& word : query.words) word = CutToken(" ", rest);
  return query;
}

bool IsManualPage(std::string_view path) {
  const std::string extension = UpperAsciiBytes(ExtractFileExt(path));
  return extension == ".HTM" || extension == ".HTML";
}

std::optional<TManualHit> MatchManualPage(std::string page, const TManualQuery& query,
                                          bool ignoreCase) {
  // Only the test uses the upper-cased copy; title and excerpt come from the page as given.
  if (!Holds(ignoreCase ? UpperAsciiBytes(page) : page, query)) return std::nullopt;
  TManualHit hit;
  hit.title = StripTags(ExtractElement(page, "TITLE"));
  const std::string text = StripTags(std::string_view(page).substr(0, kExcerptSource));
  // The first word is sought in the unconverted text, so when it matched only after upper-casing,
  // the excerpt stays empty.
  const int at = MbPos(query.words[0], text);
  if (at > 0) hit.excerpt = HtmlEscape(MbCopy(text, at - kExcerptLead, kExcerptChars));
  return hit;
}

std::string HtmlEscape(std::string_view text) {
  // Each character is replaced at most once in a single pass, so an "&" produced here is never
  // escaped again.
  return Substituted(text, {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}});
}

std::string ResultRow(std::string_view pagePath, const TManualHit& hit) {
  // The link targets the frame named "right" in FramePage.
  return "<TR><TD><A href=\"" + LinkOf(pagePath) + "\" target=\"right\">" + texts::kResultMark +
         hit.title + "</A><BR><SMALL>" + hit.excerpt + "</SMALL>\r\n</TD></TR>\r\n";
}

std::string ResultPage(std::string_view key, std::string_view rows) {
  return "<HTML><HEAD><TITLE>" + texts::kResultTitle + HtmlEscape(key) +
         "</TITLE></HEAD><BODY>\r\n<TABLE border=1 cellpadding=4 bgcolor=\"#FFFF99\">" +
         std::string(rows) + "</TABLE></BODY></HTML>";
}

std::string NoResultPage(std::string_view key) {
  return "<HTML><BODY>" + texts::kNoHitOpen + HtmlEscape(key) + texts::kNoHitClose +
         "</BODY></HTML>";
}

std::string FramePage() {
  // The left frame loads "menu.htm"; the right one starts empty and receives the pages opened from
  // the results.
  return "<HTML><FRAMESET cols=\"30%,70%\"><FRAME src=\"menu.htm\" name=\"menu\">\r\n"
         "<FRAME src=\"\" name=\"right\"></FRAMESET></HTML>";
}

std::string PercentEncode(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
        b == '.' || b == '_' || b == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[b >> 4];
      // Example: byte 0x82 becomes "%82", and a space becomes "%20".
      encoded += kHex[b & 15];
    }
  }
  return encoded;
}

std::string WebSearchAddress(std::string_view engine, std::string_view site, std::string_view key) {
  // The site is encoded once and used for both site parameters. The key's bytes are encoded as
  // they stand, matching the declared Shift_JIS input.
  const std::string host = PercentEncode(site);
  return std::string(engine) + "/search?q=" + PercentEncode(key) + "&hl=ja&domains=" + host +
         "&sitesearch=" + host + "&ie=Shift_JIS&oe=Shift_JIS";
}

}  // namespace orv
