#pragma once

// Why the system refused a file operation, said in Japanese: our users read the reason next to
// a Japanese message, and the system's own text (C locale) is English.

#include <string>

namespace orv {

// The reason for an errno value in Shift-JIS ("アクセスが許可されていません", "ディスクに空きが
// ありません", ...). A value without a text of ours gives the system's text with its number.
std::string SystemErrorText(int error);

}  // namespace orv
