#pragma once

// The word information line: the status-bar text that describes one word, and that the
// command insertion, argument completion, the parts tab, help and word completion read back.
//
//   number | name | argument text | description | value text
//
// A command's description begins with its kind ("【命令】:", "【変数】:"), a property's with
// "設定項目:", a GUI part's with "部品:".

#include <string>
#include <string_view>
#include <vector>

namespace orv {

class THashNode;

// The line of a word record.
std::string WordInfoLine(const THashNode& node);

class TWordInfo {
 public:
  // Splits a line at "|" (whole characters), each field trimmed.
  explicit TWordInfo(std::string_view line);

  // Field 1..; empty past the last one.
  const std::string& Field(int index) const;
  // The text behind field `index` as it stands (its "|" kept), trimmed.
  const std::string& After(int index) const;

  // Field 1 as a number, -1 when it is not one.
  int Number() const;
  const std::string& Name() const { return Field(2); }
  const std::string& Args() const { return Field(3); }
  // Field 4 up to its first ":" ("【命令】", "【変数】", "設定項目", "部品").
  std::string Label() const;

 private:
  std::vector<std::string> fields_;
  std::vector<std::string> rests_;
};

// The labels of field 4.
std::string_view CommandLabel();   // "【命令】"
std::string_view VariableLabel();  // "【変数】"
std::string_view PropertyLabel();  // "設定項目"
std::string_view PartLabel();      // "部品"

}  // namespace orv
