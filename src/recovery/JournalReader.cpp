/*
 * Reads journals back and turns them into recovered text. ReadJournal checks the magic word and
 * the header record, then passes each later sound record through Accept into JournalContents,
 * stopping at the first torn, damaged or out-of-place record and counting the bytes from there on
 * as dropped. RecoverText picks a base, either the complete snapshot or the document itself when
 * the header names it as the base and CompareDocument finds it unchanged, and ReplayEdits applies
 * the edits in order on a gap buffer. EndsReplaced tells whether a journal's last bytes are a
 * Closed record marking a replaced text.
 */
#include "recovery/JournalReader.h"

#include "editor/GapVector.h"
#include "editor/TextBuffer.h"
#include "recovery/RecoveryTexts.h"

namespace orv {

namespace {

using journal::ReadStatus;
using journal::Record;
using journal::RecordKind;
using journal::RecordReader;

// A null `problem` means the caller wants no message.
void Tell(std::string* problem, const std::string& text, std::string_view label) {
  if (problem) *problem = text + std::string(label);
}

// Takes one sound record after the header into `contents`; false when it makes no sense
// where it stands, which ends the journal like a damaged record.
bool Accept(const Record& record, JournalContents& contents, bool& closed) {
  const std::string& payload = record.Payload;
  if (closed) return false;  // a writer writes nothing after letting go
  switch (record.Kind) {
    case RecordKind::SnapshotStart:
      // A second SnapshotStart, or a length above what a buffer can hold, ends the journal.
      if (contents.HasSnapshot || payload.size() != 8) return false;
      contents.SnapshotLength = journal::GetU64(payload.data());
      contents.HasSnapshot = contents.SnapshotLength <= TextBuffer::MaxLength;
      return contents.HasSnapshot;
    case RecordKind::SnapshotSlice: {
      if (!contents.HasSnapshot || payload.size() < 8) return false;
      const std::uint64_t offset = journal::GetU64(payload.data());
      const std::uint64_t size = payload.size() - 8;
      // Slices must follow on exactly and stay within the stated length: with length 10 and 6
      // bytes in, the next slice starts at 6 and carries at most 4. The subtraction cannot wrap
      // since offset equals the bytes held.
      if (offset != contents.Snapshot.size() || size > contents.SnapshotLength - offset) {
        return false;
      }
      contents.Snapshot.append(payload, 8);
      return true;
    }
    case RecordKind::Edit:
      // Edits are accepted before the snapshot is complete, since slices may interleave with them;
      // they are applied only in RecoverText.
      if (!contents.HasSnapshot || payload.size() < 16) return false;
      contents.Edits.push_back({journal::GetU64(payload.data()),
                                journal::GetU64(payload.data() + 8), payload.substr(16)});
      return true;
    case RecordKind::Closed:
      if (payload.size() != 1) return false;
      // Any Closed record stops the journal, but only the replaced value sets Replaced.
      contents.Replaced = payload[0] == static_cast<char>(journal::kClosedReplaced);
      closed = true;
      return true;
    case RecordKind::Header:
      return false;
  }
  // A kind value outside the enum is passed over.
  return true;  // a record of a later writer
}

// The first record, after the magic word.
std::optional<JournalHeader> ReadHeaderRecord(RecordReader& reader) {
  Record record;
  if (reader.Next(record) != ReadStatus::Record || record.Kind != RecordKind::Header) {
    return std::nullopt;
  }
  return DecodeHeader(record.Payload);
}

}  // namespace

std::optional<JournalContents> ReadJournal(const journal::JournalSource& source,
                                           std::string_view label, std::string* problem) {
  RecordReader reader(source);
  if (!reader.ReadMagic()) {
    Tell(problem, recovery_texts::kNotAJournal, label);
    return std::nullopt;
  }
  std::optional<JournalHeader> header = ReadHeaderRecord(reader);
  if (!header) {
    Tell(problem, recovery_texts::kDamaged, label);
    return std::nullopt;
  }
  JournalContents contents;
  contents.Header = std::move(*header);
  Record record;
  bool closed = false;
  for (;;) {
    // A sound record that Accept rejects has already been counted in SoundBytes, so the difference
    // adds it back: a rejected 40-byte record followed by 100 bytes drops 140.
    const std::uint64_t before = reader.SoundBytes();
    ReadStatus status = reader.Next(record);
    if (status == ReadStatus::End) break;
    if (status != ReadStatus::Record || !Accept(record, contents, closed)) {
      contents.DroppedBytes = reader.CountRest() + (reader.SoundBytes() - before);
      break;
    }
  }
  // A journal with a dropped tail is still returned, with what came before it.
  return contents;
}

std::optional<JournalHeader> ReadJournalHeader(const journal::JournalSource& source) {
  RecordReader reader(source);
  if (!reader.ReadMagic()) return std::nullopt;
  return ReadHeaderRecord(reader);
}

// The tail must be exactly one Closed record's bytes; reading it through RecordReader checks its
// frame and checksum as well.
bool EndsReplaced(std::string_view tail) {
  if (tail.size() != kClosedRecordBytes) return false;
  std::size_t at = 0;
  RecordReader reader([&](char* out, std::size_t size) {
    std::size_t n = std::min(size, tail.size() - at);
    tail.copy(out, n, at);
    at += n;
    return n;
  });
  Record record;
  return reader.Next(record) == ReadStatus::Record && record.Kind == RecordKind::Closed &&
         record.Payload.size() == 1 &&
         record.Payload[0] == static_cast<char>(journal::kClosedReplaced);
}

ReplayFault ReplayEdits(std::string& text, const std::vector<JournalEdit>& edits) {
  if (text.size() > TextBuffer::MaxLength) return ReplayFault::TooLong;
  // A gap buffer, so that a long run of typing in a large text costs what the typing does.
  GapVector<char> bytes;
  bytes.Assign(text.data(), static_cast<int>(text.size()), 4096);
  for (const JournalEdit& edit : edits) {
    const auto length = static_cast<std::uint64_t>(bytes.Length());
    // Each edit is checked against the current length, written without sums that could wrap:
    // length 10, offset 8, removed 3 gives 3 > 2 and DoesNotFit.
    if (edit.Offset > length || edit.Removed > length - edit.Offset) return ReplayFault::DoesNotFit;
    // The result's length is checked before the edit is applied, so the buffer never grows past
    // the maximum.
    if (length - edit.Removed + edit.Inserted.size() > TextBuffer::MaxLength) {
      return ReplayFault::TooLong;
    }
    const int offset = static_cast<int>(edit.Offset);
    // Erase then insert at the same offset replaces the removed bytes with the inserted ones.
    bytes.Erase(offset, static_cast<int>(edit.Removed));
    bytes.Insert(offset, edit.Inserted.data(), static_cast<int>(edit.Inserted.size()));
  }
  text.resize(static_cast<std::size_t>(bytes.Length()));
  bytes.CopyOut(0, bytes.Length(), text.data());
  return ReplayFault::None;
}

// The cheap stamp is compared first; the file is hashed again only when the stamps match and the
// journal holds a hash. A file missing both then and now has equal default stamps and counts as
// Unchanged.
DocumentState CompareDocument(const JournalHeader& header) {
  if (header.DocumentPath.empty()) return DocumentState::Untitled;
  const DocumentIdentity& then = header.Document;
  if (!(StampOf(header.DocumentPath) == then.Stamp)) return DocumentState::Changed;
  if (!then.Stamp.Exists || !then.Hashed) return DocumentState::Unchanged;
  DocumentIdentity now = IdentifyDocument(header.DocumentPath);
  const bool same = now.Hashed && now.Stamp == then.Stamp && now.HashHigh == then.HashHigh &&
                    now.HashLow == then.HashLow;
  return same ? DocumentState::Unchanged : DocumentState::Changed;
}

std::optional<RecoveredText> RecoverText(
    JournalContents contents, DocumentState state,
    const std::function<std::optional<std::string>()>& loadDocument, std::string_view label,
    std::string* problem) {
  RecoveredText recovered;
  recovered.DocumentChanged = state == DocumentState::Changed;
  recovered.DroppedBytes = contents.DroppedBytes;
  std::optional<std::string> base;
  if (contents.SnapshotComplete()) {
    base = std::move(contents.Snapshot);
  } else if (contents.Header.BaseIsDocument && state == DocumentState::Unchanged && loadDocument) {
    base = loadDocument();
  }
  if (!base) {
    Tell(problem, recovery_texts::kNoBase, label);
    return std::nullopt;
  }
  switch (ReplayEdits(*base, contents.Edits)) {
    case ReplayFault::None:
      break;
    case ReplayFault::DoesNotFit:
      Tell(problem, recovery_texts::kEditsDoNotFit, label);
      return std::nullopt;
    case ReplayFault::TooLong:
      Tell(problem, recovery_texts::kTooLong, label);
      return std::nullopt;
  }
  recovered.Text = std::move(*base);
  // A changed document and a dropped tail each add a notice, so the recovered text still comes
  // with what may be off in it.
  if (recovered.DocumentChanged) recovered.Notices.push_back(recovery_texts::kDocumentChanged);
  if (recovered.DroppedBytes > 0) recovered.Notices.push_back(recovery_texts::kTailDropped);
  return recovered;
}

}  // namespace orv
