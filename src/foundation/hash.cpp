/*
 * A table of named nodes kept in 256 buckets, each created on first use and holding its nodes in
 * the order they were added. BucketOf picks the bucket, so exact look-ups search one bucket only.
 * Add replaces a node of the same name in place unless that node is reserved. FoldOkurigana walks
 * Shift-JIS characters and drops hiragana runs that follow a stem. Find uses it to try the folded
 * name first, and FindFolded compares folded names over every node.
 */
#include "foundation/hash.h"

#include <utility>

#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/sjis.h"

namespace orv {

namespace {

// Byte sum mod 256: "AB" is 65 + 66 = 131, bucket 131. Names with the same bytes in another order
// share a bucket.
std::size_t BucketOf(std::string_view name) {
  unsigned sum = 0;
  for (char c : name) sum += static_cast<unsigned char>(c);
  return sum % 256;
}

}  // namespace

THashNode::THashNode(std::string name, bool reserved, void* attached, uint8_t kind, int number,
                     std::string description, std::string valueText, std::string argumentText)
    : Name(std::move(name)),
      Args(std::move(argumentText)),
      Description(std::move(description)),
      Value(std::move(valueText)),
      Kind(kind),
      Number(number),
      Attached(attached),
      Reserved(reserved) {}

std::string THashNode::ValueText() const { return Table ? Table->GetText() : Value; }

void THashNode::SetValueText(std::string text) {
  Table.reset();
  Value = std::move(text);
}

int THash::Add(std::unique_ptr<THashNode> node) {
  if (!node) return -1;
  std::unique_ptr<Bucket>& bucket = buckets_[BucketOf(node->Name)];
  if (!bucket) bucket = std::make_unique<Bucket>();
  for (std::unique_ptr<THashNode>& existing : *bucket) {
    if (existing->Name != node->Name) continue;
    // The throw comes before the assignment, so the old node stays and the offered one is freed
    // with `node`.
    if (existing->Reserved)
      throw Error("\"" + node->Name + "\"" + Sjis("は予約語なので、登録できません。"));
    // The replacement keeps its place in the bucket, and the count does not change.
    existing = std::move(node);
    return count_;
  }
  bucket->push_back(std::move(node));
  return ++count_;
}

void THash::Clear() {
  // Every node is freed, so any pointer from Find or ToArray dangles after this.
  for (std::unique_ptr<Bucket>& bucket : buckets_) bucket.reset();
  count_ = 0;
}

THashNode* THash::FindInBucket(std::string_view name) const {
  const std::unique_ptr<Bucket>& bucket = buckets_[BucketOf(name)];
  if (!bucket) return nullptr;
  for (const std::unique_ptr<THashNode>& node : *bucket) {
    if (node->Name == name) return node.get();
  }
  return nullptr;
}

THashNode* THash::Find(std::string_view name, bool fold) const {
  if (name.empty()) return nullptr;
  if (fold) {
    // The folded name wins over an exact match: with nodes 書込 and 書き込む, Find("書き込む", true) gives
    // 書込. It only finds a node stored under the folded form, since the bucket is chosen from the
    // folded name.
    if (THashNode* node = FindInBucket(FoldOkurigana(name))) return node;
  }
  return FindInBucket(name);
}

THashNode* THash::FindFolded(std::string_view name) const {
  const std::string folded = FoldOkurigana(name);
  // Each stored name is folded on every call, so this scans the whole table.
  for (const std::unique_ptr<Bucket>& bucket : buckets_) {
    if (!bucket) continue;
    for (const std::unique_ptr<THashNode>& node : *bucket) {
      if (FoldOkurigana(node->Name) == folded) return node.get();
    }
  }
  return nullptr;
}

TArrayHashNode THash::ToArray() const {
  TArrayHashNode nodes;
  nodes.reserve(static_cast<std::size_t>(count_));
  for (const std::unique_ptr<Bucket>& bucket : buckets_) {
    if (!bucket) continue;
    for (const std::unique_ptr<THashNode>& node : *bucket) nodes.push_back(node.get());
  }
  return nodes;
}

bool IsHiragana(int code) { return code >= 0x82A0 && code <= 0x833E; }

std::string FoldOkurigana(std::string_view text) {
  std::string result;
  bool behindStem = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharLengthAt(text, i);
    const std::string_view c = text.substr(i, length);
    i += length;
    // A one-byte character is copied and leaves behindStem as it was.
    if (length == 1) {
      result += c;
      continue;
    }
    if (!IsHiragana(MbCharCode(c))) {
      result += c;
      behindStem = true;
      continue;
    }
    // Hiragana with no stem before them, such as a leading run, are kept.
    if (!behindStem) {
      result += c;
      continue;
    }
    // Okurigana: the whole run of hiragana behind the stem goes; the next character is then
    // taken as if no stem stood before it.
    while (i < text.size() && CharLengthAt(text, i) == 2 &&
           IsHiragana(MbCharCode(text.substr(i, 2)))) {
      i += 2;
    }
    behindStem = false;
  }
  return result.empty() ? std::string(text) : result;
}

}  // namespace orv
