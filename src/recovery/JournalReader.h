#pragma once

// Reading a journal back: its records as far as they are sound, and the text they lead to.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recovery/JournalFormat.h"
#include "recovery/JournalHeader.h"

namespace orv {

struct JournalEdit {
  std::uint64_t Offset = 0;
  std::uint64_t Removed = 0;
  std::string Inserted;
};

struct JournalContents {
  JournalHeader Header;
  bool HasSnapshot = false;
  std::uint64_t SnapshotLength = 0;
  std::string Snapshot;  // as much of it as the journal holds
  std::vector<JournalEdit> Edits;
  bool Replaced = false;
  std::uint64_t DroppedBytes = 0;  // a torn or damaged tail, never replayed

  bool SnapshotComplete() const { return HasSnapshot && Snapshot.size() == SnapshotLength; }
};

// Nothing when the bytes are not a journal or its header is unusable; `problem` then receives
// a Shift-JIS text naming `label`.
std::optional<JournalContents> ReadJournal(const journal::JournalSource& source,
                                           std::string_view label, std::string* problem);

// Just the header, for listing journals without reading them whole.
std::optional<JournalHeader> ReadJournalHeader(const journal::JournalSource& source);
// Whether `tail` (the last bytes of a journal) is a record saying the text was replaced.
bool EndsReplaced(std::string_view tail);
inline constexpr std::size_t kClosedRecordBytes = journal::kFrameBytes + 1;

enum class ReplayFault { None, DoesNotFit, TooLong };
// Applies the edits to `text` in order. On a fault `text` is left unspecified.
ReplayFault ReplayEdits(std::string& text, const std::vector<JournalEdit>& edits);

// How the document a journal belongs to is on disk now, against when the journal began.
enum class DocumentState { Untitled, Unchanged, Changed };
DocumentState CompareDocument(const JournalHeader& header);

struct RecoveredText {
  std::string Text;
  bool DocumentChanged = false;
  std::uint64_t DroppedBytes = 0;
  // Shift-JIS texts to tell the user with the recovered text (changed document, torn tail).
  std::vector<std::string> Notices;
};

// The text a journal leads to. The journal's own snapshot is the base; when it was cut short,
// the document itself stands in as long as it is unchanged (`loadDocument` reads it as the
// editor loads it; nothing when it cannot). Nothing when the text cannot be had; `problem`
// then says why, naming `label`.
std::optional<RecoveredText> RecoverText(
    JournalContents contents, DocumentState state,
    const std::function<std::optional<std::string>()>& loadDocument, std::string_view label,
    std::string* problem);

}  // namespace orv
