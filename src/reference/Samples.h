#pragma once

// The sample program of a manual page: the first table after the page's second "<HR>" (tags
// in upper case), turned into plain text lines. Only "<BR>" makes a line; the page's own line
// breaks and every tag vanish.

#include <string>
#include <string_view>

namespace orv {

inline constexpr std::string_view kSamplePattern = "*<HR>*<HR>*(<TABLE*</TABLE>)";

// The sample table of a page, or the whole page when it has none.
std::string SampleTable(std::string_view page);

// "&lt;", "&gt;", "&nbsp;", "&amp;" and "&quot;" in this order, so nothing is decoded twice.
std::string DecodeEntities(std::string_view text);

// As the command list inserts it: blank lines dropped, every line ended by CR LF.
std::string SampleForCommand(std::string_view page);
// As the browser tab inserts it: "<BR><BR>" keeps its blank line; lines joined by CR LF.
std::string SampleForShownPage(std::string_view page);

}  // namespace orv
