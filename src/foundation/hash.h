#pragma once

// A table of named word records in 256 buckets (the byte sum of the name), used for the
// vocabulary of the languages. Besides the exact look-up it finds a word whatever okurigana
// it is written with: 書込む, 書き込む and 書込 all fold to 書込.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/csvDB.h"

namespace orv {

class THashNode {
 public:
  THashNode(std::string name, bool reserved, void* attached, uint8_t kind, int number,
            std::string description, std::string valueText, std::string argumentText);

  // The value table as CSV text when there is one, otherwise the value text.
  std::string ValueText() const;
  // Drops the value table and sets the value text.
  void SetValueText(std::string text);

  std::string Name, Args, Description, Value;
  uint8_t Kind;  // 0 an entry of the command file, 4 a property
  int Number;    // help page number
  void* Attached;
  std::unique_ptr<TCsvDb> Table;
  bool Reserved;  // the name may not be replaced
};

using TArrayHashNode = std::vector<THashNode*>;  // not owning

class THash {
 public:
  // Adds, or replaces the node of the same name in its place. Returns the node count, or -1
  // for a null node. Throws Error when the node of that name is reserved; the table is then
  // unchanged and the node offered is freed.
  int Add(std::unique_ptr<THashNode> node);
  void Clear();
  int Count() const { return count_; }
  // Exact look-up; with fold the folded name is tried first. An empty name finds nothing.
  THashNode* Find(std::string_view name, bool fold) const;
  // Compares folded names with every node, in ToArray order.
  THashNode* FindFolded(std::string_view name) const;
  // Bucket 0 to 255, within a bucket in the order of adding.
  TArrayHashNode ToArray() const;

 private:
  using Bucket = std::vector<std::unique_ptr<THashNode>>;
  THashNode* FindInBucket(std::string_view name) const;

  std::array<std::unique_ptr<Bucket>, 256> buckets_;
  int count_ = 0;
};

// Drops the hiragana that follow a stem (kanji, katakana, other two-byte characters).
std::string FoldOkurigana(std::string_view text);
// code is first byte * 256 + second byte; true for 0x82A0-0x833E.
bool IsHiragana(int code);

}  // namespace orv
