/*
 * Writes and parses the word information line. WordInfoLine joins a record's fields with " | ".
 * TWordInfo cuts a line back at "|", keeping each field and the text after it, and serves both
 * through 1-based accessors.
 */
#include "reference/WordInfo.h"

#include "foundation/cp932.h"
#include "foundation/hash.h"
#include "foundation/sjis.h"
#include "platform/IniFile.h"

namespace orv {

namespace {
// Returned by reference for any index out of range; being static, such references stay valid.
const std::string kNoField;
}  // namespace

std::string WordInfoLine(const THashNode& node) {
  return std::to_string(node.Number) + " | " + node.Name + " | " + node.Args + " | " +
         node.Description + " | " + node.ValueText();
}

TWordInfo::TWordInfo(std::string_view line) {
  std::string rest(line);
  while (!rest.empty()) {
    // Example: "3 | a | b" gives fields "3", "a", "b" and rests "a | b", "b", "". An empty line
    // gives no fields.
    fields_.push_back(Trim(CutToken("|", rest)));
    rests_.push_back(Trim(rest));
  }
}

const std::string& TWordInfo::Field(int index) const {
  if (index < 1 || index > static_cast<int>(fields_.size())) return kNoField;
  return fields_[static_cast<std::size_t>(index - 1)];
}

const std::string& TWordInfo::After(int index) const {
  if (index < 1 || index > static_cast<int>(rests_.size())) return kNoField;
  return rests_[static_cast<std::size_t>(index - 1)];
}

// A missing or non-numeric first field gives -1.
int TWordInfo::Number() const { return StrToIntDef(Field(1), -1); }

std::string TWordInfo::Label() const {
  std::string description = Field(4);
  return CutToken(":", description);
}

std::string_view CommandLabel() {
  // Converted on the first call and reused afterwards.
  static const std::string label = Sjis("【命令】");
  return label;
}
std::string_view VariableLabel() {
  static const std::string label = Sjis("【変数】");
  return label;
}
std::string_view PropertyLabel() {
  static const std::string label = Sjis("設定項目");
  return label;
}
std::string_view PartLabel() {
  static const std::string label = Sjis("部品");
  return label;
}

}  // namespace orv
