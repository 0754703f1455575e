/*
 * Reads and writes the main section's options through one table of key names and member pointers.
 * Each row's variant points at a bool, int or string field of TOptions. ReadOptions and
 * WriteOptions visit that variant and choose the matching typed ini call at compile time. A new
 * option is therefore one row, as long as its field has one of those three types.
 */
#include "shell/OptionKeys.h"

#include <variant>

#include "foundation/paths.h"
#include "platform/IniFile.h"
#include "shell/Texts.h"

namespace orv {

namespace {

using TField = std::variant<bool TOptions::*, int TOptions::*, std::string TOptions::*>;

// A key of the section and the field it fills. A number's range belongs here too, where a key
// needs one.
struct TOptionKey {
  const char* key;
  // A field of any other type cannot be stored in TField, so such a row fails to compile.
  TField field;
};

// In the order of writing.
constexpr TOptionKey kOptionKeys[] = {
    {"font.name", &TOptions::fontName},
    {"font.size", &TOptions::fontSize},
    {"font.color", &TOptions::fontColor},
    {"edit.color", &TOptions::editColor},
    {"ChangeLine", &TOptions::formatOnRowChange},
    {"ins_drop_file", &TOptions::insertDroppedFiles},
    {"Effect", &TOptions::soundCues},
    {"ime", &TOptions::japaneseInput},
    {"panel", &TOptions::toolPanel},
    {"chk_exp_file", &TOptions::checkExeFiles},
    {"tool_button", &TOptions::toolBar},
    {"no_runtime", &TOptions::noRuntimeDefault},
    {"help_use_tab", &TOptions::helpInTab},
    {"panel.width", &TOptions::panelWidth},
    {"arg_delimiter", &TOptions::argDelimiter},
    {"security", &TOptions::securityLevel},
    {"tools_dir", &TOptions::toolsDir},
    {"doc_dir", &TOptions::docDir},
    {"panelCommand.Width", &TOptions::panelCommandWidth},
    {"mouse_gesture", &TOptions::mouseGesture},
    {"SkinName", &TOptions::skinName},
    {"mnuDelBak", &TOptions::deleteRunCopies},
    {"mnuOrikaesi", &TOptions::wrap},
    {"mnuKakikake", &TOptions::closeToWorkInProgress},
    {"skinXP", &TOptions::skinXP},
    {"mnuRunLineNo", &TOptions::followRunningLine},
    {"recent_files", &TOptions::recentFiles},
};

}  // namespace

TOptions DefaultOptions(const std::string& fontName, int fontSize, int fontColor, int editColor,
                        int windowWidth) {
  TOptions o;
  o.fontName = fontName;
  o.fontSize = fontSize;
  o.fontColor = fontColor;
  o.editColor = editColor;
  // Integer division: a window 1000 pixels wide gives 333.
  o.panelCommandWidth = windowWidth / 3;
  o.argDelimiter = texts::kArgDelimiterDefault;
  // The tool and document folders default to relative names ending in the path delimiter.
  o.toolsDir = std::string("tools") + PathDelim;
  o.docDir = std::string("doc") + PathDelim;
  return o;
}

TOptions ReadOptions(const TIniFileEx& ini, const TOptions& defaults) {
  // Starting from the defaults keeps every field that has no key. Each read also passes the
  // current value as its fallback, so an absent key keeps the default.
  TOptions options = defaults;
  for (const TOptionKey& key : kOptionKeys) {
    std::visit(
        [&](auto field) {
          // options.*field yields a reference to the member, and its type picks the ini call
          // below.
          auto& value = options.*field;
          using Value = std::remove_reference_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, bool>) {
            value = ini.ReadBool(kMainSection, key.key, value);
          } else if constexpr (std::is_same_v<Value, int>) {
            value = ini.ReadInteger(kMainSection, key.key, value);
          } else {
            value = ini.ReadString(kMainSection, key.key, value);
          }
        },
        key.field);
  }
  return options;
}

void WriteOptions(TIniFileEx& ini, const TOptions& options) {
  // Rows are written in table order, which fixes the key order of a new file.
  for (const TOptionKey& key : kOptionKeys) {
    std::visit(
        [&](auto field) {
          const auto& value = options.*field;
          using Value = std::remove_cvref_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, bool>) {
            ini.WriteBool(kMainSection, key.key, value);
          } else if constexpr (std::is_same_v<Value, int>) {
            ini.WriteInteger(kMainSection, key.key, value);
          } else {
            ini.WriteString(kMainSection, key.key, value);
          }
        },
        key.field);
  }
}

}  // namespace orv
