/*
 * Walks the listed journals one at a time: each is read and replayed into text, the user is asked
 * what to do with it, and the loop stops at the first one recovered. A journal that fails to read
 * or replay, or that the user discards, is put aside through RecoveryFolder::Discard, and a
 * failure of that step is shown as a message. The question is built from Shift-JIS constants, the
 * journal's last-write time and the replay's notices. The difference view trims the shared head
 * and tail of the two line lists.
 */
#include "shell/RecoveryOffer.h"

#include <algorithm>
#include <ctime>

#include "foundation/cp932.h"
#include "platform/FileOps.h"
#include "platform/Ui.h"
#include "recovery/JournalReader.h"
#include "shell/Texts.h"

namespace orv {

namespace {

const std::string kFoundUnsaved = Sjis("保存されていない変更が見つかりました（最終更新: ");
const std::string kAskRecover = Sjis("）。復元しますか？");
const std::string kDocumentLabel = Sjis("文書: ");
const std::string kDifferenceIntro = Sjis("保存されている文書と、復元される文章の違い:");
const std::string kNoDifference = Sjis("保存されている文書と同じ文章です。");
const std::string kMoreLines = Sjis("（ほかに ");
const std::string kMoreLinesEnd = Sjis(" 行）");
const std::string kRemovedMark = Sjis("－ ");
const std::string kAddedMark = Sjis("＋ ");
const std::vector<std::string> kButtons = {Sjis("復元"), Sjis("表示"), Sjis("破棄")};
enum Choice { kRecover = 0, kShow = 1, kDiscard = 2 };
constexpr std::size_t kLinesShown = 12;

// Formats seconds since the epoch in local time as "YYYY/MM/DD HH:MM:SS", 19 characters, which
// fits the 32-byte buffer.
std::string LocalTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return text;
}

// Appends lines[from, to), each on a new CRLF line after the mark, at most kLinesShown of them,
// and counts the rest. With 20 lines, 12 are shown and a closing line carries the count 8.
void AppendLines(std::string& out, const std::string& mark,
                 const std::vector<std::string_view>& lines, std::size_t from, std::size_t to) {
  const std::size_t shown = std::min(to - from, kLinesShown);
  for (std::size_t i = from; i < from + shown; ++i) out += "\r\n" + mark + std::string(lines[i]);
  if (to - from > shown)
    out += "\r\n" + kMoreLines + std::to_string(to - from - shown) + kMoreLinesEnd;
}

// An untitled journal (empty DocumentPath) shows the untitled word instead of a path, and each
// notice from the replay follows on its own line.
std::string Question(const JournalListing& journal, const RecoveredText& recovered) {
  std::string text =
      kFoundUnsaved + LocalTime(journal.LastWritten) + kAskRecover + "\r\n\r\n" + kDocumentLabel +
      (journal.Header.DocumentPath.empty() ? texts::kUntitled : journal.Header.DocumentPath);
  for (const std::string& notice : recovered.Notices) text += "\r\n" + notice;
  return text;
}

// The journal's text, or nothing after telling why it cannot be had and putting it aside.
std::optional<RecoveredText> ReadRecovered(RecoveryFolder& folder, Ui& ui,
                                           const JournalListing& journal,
                                           const TDocumentReader& readDocument) {
  std::string problem;
  std::optional<RecoveredText> recovered;
  if (std::optional<JournalContents> contents = folder.Read(journal.Name, &problem)) {
    const std::string& path = contents->Header.DocumentPath;
    recovered = RecoverText(
        std::move(*contents), CompareDocument(journal.Header), [&] { return readDocument(path); },
        journal.Name, &problem);
  }
  // On a failure, problem holds the message of whichever step failed, and the journal is put aside
  // like a discarded one.
  if (recovered) return recovered;
  ui.ShowMessage(problem);
  std::string reason;
  if (!folder.Discard(journal.Name, &reason)) ui.ShowMessage(reason);
  return std::nullopt;
}

}  // namespace

std::string DescribeDifference(std::string_view saved, std::string_view recovered) {
  const std::vector<std::string_view> before = SplitLines(saved);
  const std::vector<std::string_view> after = SplitLines(recovered);
  // Skips the common leading lines, then the common trailing lines. The tail is bounded by what is
  // left after the head, so the two never overlap. Example: a,b,c against a,x,c gives head 1 and
  // tail 1, so b is listed as removed and x as added.
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  // Both sides wholly consumed by the head scan means the line lists are identical.
  if (head == before.size() && head == after.size()) return kNoDifference;
  std::string out = kDifferenceIntro;
  AppendLines(out, kRemovedMark, before, head, before.size() - tail);
  AppendLines(out, kAddedMark, after, head, after.size() - tail);
  return out;
}

std::optional<TRecoveredDocument> OfferRecovery(RecoveryFolder& folder, Ui& ui,
                                                const std::vector<JournalListing>& journals,
                                                const TDocumentReader& readDocument) {
  for (const JournalListing& journal : journals) {
    std::optional<RecoveredText> recovered = ReadRecovered(folder, ui, journal, readDocument);
    if (!recovered) continue;
    const std::string question = Question(journal, *recovered);
    int choice = ui.AskChoice(question, kButtons, kRecover, kDiscard);
    // Show can be chosen any number of times. Each time, the saved document is read again and the
    // same question is asked. Without a path, the recovered text is compared with empty text.
    while (choice == kShow) {
      const std::string& path = journal.Header.DocumentPath;
      const std::optional<std::string> saved = path.empty() ? std::nullopt : readDocument(path);
      ui.ShowMessage(DescribeDifference(saved.value_or(""), recovered->Text));
      choice = ui.AskChoice(question, kButtons, kRecover, kDiscard);
    }
    if (choice == kRecover) {
      return TRecoveredDocument{journal.Name,
                                journal.Header.DocumentPath,
                                journal.Header.LanguageMode,
                                std::move(recovered->Text),
                                std::move(recovered->Notices),
                                journal.Header.DocumentFormat};
    }
    // Any other answer discards this journal and moves on to the next one.
    std::string reason;
    if (!folder.Discard(journal.Name, &reason)) ui.ShowMessage(reason);
  }
  return std::nullopt;
}

}  // namespace orv
