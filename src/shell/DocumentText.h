#pragma once

// Small rules of the document: reading a document file, and the name Save As proposes.

#include <string>
#include <string_view>

namespace orv {

// A document file's bytes; throws orv::Error "\"<path>\"が開けません。" when it cannot be read.
std::string ReadDocumentBytes(std::string_view path);

// The name Save As proposes for an untitled document, from its first line: the text between
// "{" and "}" or after "'", without the characters a file name cannot hold; "" otherwise.
std::string ProposeSaveAsName(std::string_view firstLine);

// The first line of a text (up to the first line break).
std::string_view FirstLine(std::string_view text);

}  // namespace orv
