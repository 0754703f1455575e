#pragma once

// Status-bar texts of the runtime channel, in Shift-JIS. The caller appends the detail.

#include <string>

#include "foundation/cp932.h"

namespace orv::ipc_messages {

inline const std::string kFolderCannotMake = Sjis("実行時通信用のフォルダを作れません: ");
inline const std::string kFolderNotFolder =
    Sjis("実行時通信用のフォルダがフォルダではありません: ");
inline const std::string kFolderForeignOwner =
    Sjis("実行時通信用のフォルダが他のユーザーのものなので使いません: ");
inline const std::string kFolderOpenToOthers =
    Sjis("実行時通信用のフォルダが他のユーザーにも開かれているので使いません: ");
inline const std::string kEndpointCannotMake = Sjis("実行時通信の窓口を作れません: ");
inline const std::string kEndpointInUse = Sjis("実行時通信の窓口が既に使われています: ");
inline const std::string kEndpointBadName = Sjis("実行時通信の窓口の名前が正しくありません: ");

}  // namespace orv::ipc_messages
