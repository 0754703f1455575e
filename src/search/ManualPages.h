#pragma once

// The pieces of the manual search: the words of a key, whether a manual page holds them with
// its title and excerpt, the result page and its frame page as the program writes them, and the
// address of a web search limited to one site.

#include <optional>
#include <string>
#include <string_view>

namespace orv {

// A key made ready for the search: full-width spaces made ASCII and, when letter case is
// ignored, every byte "a"-"z" made "A"-"Z" (second bytes of two-byte characters too). The
// first three words between ASCII spaces are searched, from the first that is not blank; an
// empty word is absent.
struct TManualQuery {
  std::string key;
  std::string words[3];
};
TManualQuery ManualQueryOf(std::string_view typed, bool ignoreCase);

// Every byte "a"-"z" made "A"-"Z", whatever character it belongs to.
std::string UpperAsciiBytes(std::string_view text);

// Whether a file of the manual folder is a page: the mask "*.htm" as the manual's own file
// system applied it, in any letter case and with ".html" too.
bool IsManualPage(std::string_view path);

// A page that holds the words: its title and the excerpt around the first word, escaped.
struct TManualHit {
  std::string title;
  std::string excerpt;
};
// `page` is the page's text; the words are looked for in it, upper-cased byte by byte when
// letter case is ignored, and the excerpt in the page's own text.
std::optional<TManualHit> MatchManualPage(std::string page, const TManualQuery& query,
                                          bool ignoreCase);

// "&", "<", ">" and the double quotation mark as entities: a text shown as text, never markup.
std::string HtmlEscape(std::string_view text);

// One row of the result list, linking the page into the frame "right".
std::string ResultRow(std::string_view pagePath, const TManualHit& hit);
// The result list with its rows, or the page that says nothing was found (no rows).
std::string ResultPage(std::string_view key, std::string_view rows);
std::string NoResultPage(std::string_view key);
// The frame page: the result list on the left, the page of a result on the right.
std::string FramePage();

// The bytes of a text with every byte but the unreserved ASCII characters as "%XX".
std::string PercentEncode(std::string_view bytes);
// The search page of the engine ("/search") for the key (its Shift-JIS bytes) within one site.
std::string WebSearchAddress(std::string_view engine, std::string_view site, std::string_view key);

}  // namespace orv
