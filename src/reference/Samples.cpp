/*
 * Extracts a manual page's sample program as plain text. SampleTable cuts out the first table
 * after the second "<HR>" by wildcard match. TableText drops the page's CR, LF and tabs, turns
 * "<BR>" into a given break and strips the tags. The two Sample functions split the result into
 * trimmed lines and decode entities last, so an "&nbsp;" at a line's end survives as a space.
 */
#include "reference/Samples.h"

#include <vector>

#include "foundation/sjis.h"
#include "foundation/wildcard.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"

namespace orv {

namespace {

// Holds no CR, LF, tab or angle bracket, so it passes the tag strip and the trim of the whole
// text. A "<BR>" at either end of the table therefore still gives its blank line.
constexpr std::string_view kLineBreakHolder = "__(\\n)__";

std::string WithoutLineBreaksAndTabs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\r' && c != '\n' && c != '\t') out += c;
  }
  return out;
}

// The tags of the table removed, "<BR>" turned into `lineBreak` first.
std::string TableText(std::string_view page, std::string_view lineBreak) {
  std::string text = WithoutLineBreaksAndTabs(SampleTable(page));
  // Must run before StripTags, which would otherwise remove "<BR>" with the other tags.
  text = ReplaceText(text, "<BR>", lineBreak, true);
  return StripTags(text);
}

}  // namespace

std::string SampleTable(std::string_view page) {
  // The page as a list of lines gives it: each line ended by a line break.
  std::string text(page);
  if (!text.empty() && !text.ends_with('\n') && !text.ends_with('\r')) text += "\r\n";
  std::vector<std::string> pickups;
  std::string matched;
  // Without a match, or with no captured group, the page comes back whole.
  if (WildcardExtract(kSamplePattern, text, &pickups, matched) && !pickups.empty()) {
    // Only the first captured group, the table itself, is kept.
    return pickups.front() + "\r\n";
  }
  return std::string(page);
}

std::string DecodeEntities(std::string_view text) {
  std::string out = ReplaceText(text, "&lt;", "<", true);
  out = ReplaceText(out, "&gt;", ">", true);
  out = ReplaceText(out, "&nbsp;", " ", true);
  out = ReplaceText(out, "&amp;", "&", true);
  return ReplaceText(out, "&quot;", "\"", true);
}

std::string SampleForCommand(std::string_view page) {
  std::string joined;
  const std::string text = TableText(page, "\r\n");
  // Example: "a<BR><BR>b" becomes "a\r\n\r\nb", the empty middle line is dropped, and the result
  // is "a\r\nb\r\n".
  for (std::string_view line : SplitLines(text)) {
    const std::string trimmed = Trim(line);
    if (!trimmed.empty()) joined += trimmed + "\r\n";
  }
  return DecodeEntities(joined);
}

std::string SampleForShownPage(std::string_view page) {
  // Example: "a<BR><BR>b" gives "a" and "b" with two placeholders between them, which become
  // "a\r\n\r\nb". The empty line stays in the output.
  std::string text = Trim(TableText(page, kLineBreakHolder));
  text = ReplaceText(text, kLineBreakHolder, "\r\n", true);
  std::string joined;
  for (std::string_view line : SplitLines(text)) joined += Trim(line) + "\r\n";
  return DecodeEntities(joined);
}

}  // namespace orv
