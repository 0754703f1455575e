/*
 * Writes a journal from queued items. Take turns window-thread items into record bytes queued on
 * one or two sinks; each Step writes queued bytes, then one snapshot slice or the adoption of a
 * fresh journal, then the Closed mark and a sync when due, and finishes after a Close once nothing
 * is left. The primary sink is the journal under its own name; a Rebase opens a second one under
 * name + ".new" that gets the same edits and its own snapshot and, once complete, is synced and
 * renamed over the primary. Any store error goes to Fail, which keeps the first problem and drops
 * both sinks.
 */
#include "recovery/JournalPump.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "recovery/JournalFormat.h"
#include "recovery/RecoveryTexts.h"

namespace orv {

// One journal file: Pending collects magic and records until WritePending appends them, and
// Snapshot keeps the frozen text until all SnapshotLength bytes have gone out as slices.
struct JournalPump::Sink {
  std::string Name;
  std::unique_ptr<JournalFile> File;
  std::string Pending;  // bytes taken and not yet written
  std::shared_ptr<TextSnapshot> Snapshot;
  std::uint64_t SnapshotLength = 0;
  std::uint64_t SnapshotDone = 0;
  bool Unsynced = false;

  // A zero-length snapshot is complete from the start (0 == 0), so no slice is ever written for
  // it.
  bool SnapshotComplete() const { return SnapshotDone == SnapshotLength; }
};

JournalPump::JournalPump(JournalStore& store, std::string name, JournalStart start,
                         JournalTiming timing, Clock clock)
    : store_(store),
      name_(std::move(name)),
      start_(std::move(start)),
      timing_(timing),
      clock_(std::move(clock)) {}

JournalPump::~JournalPump() = default;

// Runs once, from the first Take or Step. The document on disk can stand in for the base only when
// the text was loaded from it, the file hashed whole, and its stamp is still the one seen at load.
void JournalPump::Begin() {
  begun_ = true;
  header_.DocumentPath = start_.DocumentPath;
  header_.LanguageMode = start_.LanguageMode;
  header_.DocumentFormat = start_.DocumentFormat;
  header_.Writer = ProcessIdentity::Current();
  header_.BeganAt = static_cast<std::int64_t>(std::time(nullptr));
  header_.Document = IdentifyDocument(start_.DocumentPath);
  header_.BaseIsDocument =
      start_.LoadedFrom && header_.Document.Hashed && *start_.LoadedFrom == header_.Document.Stamp;
  primary_ = std::make_unique<Sink>();
  OpenSink(*primary_, name_, header_, std::move(start_.Base));
}

void JournalPump::OpenSink(Sink& sink, const std::string& name, const JournalHeader& header,
                           std::shared_ptr<TextSnapshot> base) {
  sink.Name = name;
  if (int error = store_.Create(name, &sink.File)) {
    Fail(error);
    return;
  }
  sink.Pending.append(journal::kMagic);
  journal::AppendRecord(sink.Pending, journal::RecordKind::Header, EncodeHeader(header));
  // A missing base counts as an empty text; the snapshot is held only when there are bytes to
  // slice.
  sink.SnapshotLength = base ? base->Length() : 0;
  journal::AppendSnapshotStart(sink.Pending, sink.SnapshotLength);
  if (sink.SnapshotLength > 0) sink.Snapshot = std::move(base);
}

// A removing Close is handled before the finished_ check, so the journal files are deleted even
// after a failure.
void JournalPump::Take(JournalItem item) {
  if (item.What == JournalItem::Close && item.End == JournalEnd::Remove) {
    Finish(JournalEnd::Remove);  // even after a failure: a saved text leaves no journal
    return;
  }
  if (finished_) return;
  if (!begun_) Begin();
  // Begin may have failed in Create, which finishes the pump.
  if (finished_) return;
  switch (item.What) {
    case JournalItem::Edit:
      journal::AppendEdit(primary_->Pending, item.Offset, item.Removed, item.Inserted);
      // The fresh journal gets each edit too, so on adoption it holds every edit after its
      // snapshot.
      if (next_) journal::AppendEdit(next_->Pending, item.Offset, item.Removed, item.Inserted);
      ++stats_.Edits;
      stats_.EditBytes += journal::EditRecordBytes(item.Inserted.size());
      // Only the first edit after a sync starts the clock: edits at 0 ms and 300 ms with
      // SyncWithin 500 ms make the sync due at 500 ms.
      if (!oldestUnsynced_) oldestUnsynced_ = item.At;
      break;
    case JournalItem::Rebase: {
      // A Rebase before the previous fresh journal was adopted drops that one and starts over from
      // the newer snapshot.
      if (next_) store_.Remove(next_->Name);
      next_ = std::make_unique<Sink>();
      JournalHeader header = header_;
      header.BaseIsDocument = false;
      OpenSink(*next_, name_ + ".new", header, std::move(item.Snapshot));
      break;
    }
    case JournalItem::Close:
      closing_ = item.End;
      hurry_ = true;
      if (next_) {
        store_.Remove(next_->Name);  // the primary holds every edit
        next_.reset();
      }
      break;
  }
}

bool JournalPump::WritePending(Sink& sink) {
  if (sink.Pending.empty()) return true;
  if (int error = sink.File->Append(sink.Pending)) {
    Fail(error);
    return false;
  }
  stats_.BytesWritten += sink.Pending.size();
  sink.Pending.clear();
  sink.Unsynced = true;
  return true;
}

bool JournalPump::WriteSlice(Sink& sink) {
  const std::size_t size = static_cast<std::size_t>(
      std::min<std::uint64_t>(timing_.SliceBytes, sink.SnapshotLength - sink.SnapshotDone));
  std::size_t start = journal::BeginRecord(sink.Pending, journal::RecordKind::SnapshotSlice);
  journal::PutU64(sink.Pending, sink.SnapshotDone);
  std::size_t at = sink.Pending.size();
  sink.Pending.resize(at + size);
  sink.Snapshot->Read(sink.SnapshotDone, sink.Pending.data() + at, size);
  journal::EndRecord(sink.Pending, start);
  sink.SnapshotDone += size;
  if (sink.SnapshotComplete()) {
    sink.Snapshot.reset();  // a frozen view costs the editor memory while it lives
    // A completed snapshot is synced at the next chance rather than at the deadline.
    hurry_ = true;
  }
  return WritePending(sink);
}

bool JournalPump::SyncPrimary() {
  if (int error = primary_->File->Sync()) {
    Fail(error);
    return false;
  }
  ++stats_.Syncs;
  // Step writes all pending edit bytes before it syncs, so every edit taken so far is durable now.
  stats_.EditsSynced = stats_.Edits;
  primary_->Unsynced = false;
  if (oldestUnsynced_) {
    stats_.LongestSyncWait = std::max(stats_.LongestSyncWait, clock_() - *oldestUnsynced_);
    oldestUnsynced_.reset();
  }
  return true;
}

// The fresh journal holds the whole text and every edit since: it takes the place of the old.
bool JournalPump::AdoptNext() {
  // The fresh file is synced before it takes the primary's name, so the name never moves to a file
  // whose bytes may still be lost in a power cut.
  int error = next_->File->Sync();
  if (error == 0) error = store_.Replace(next_->Name, primary_->Name);
  if (error != 0) {
    Fail(error);
    return false;
  }
  ++stats_.Syncs;
  stats_.EditsSynced = stats_.Edits;
  next_->Name = primary_->Name;
  next_->Unsynced = false;
  primary_ = std::move(next_);
  if (oldestUnsynced_) {
    stats_.LongestSyncWait = std::max(stats_.LongestSyncWait, clock_() - *oldestUnsynced_);
    oldestUnsynced_.reset();
  }
  return true;
}

// At most one slice or one adoption per call, primary's snapshot first, so the window thread's
// items are looked at between slices. Each false return means Fail has finished the pump.
void JournalPump::Step() {
  if (finished_) return;
  if (!begun_) Begin();
  if (finished_ || !WritePending(*primary_) || (next_ && !WritePending(*next_))) return;
  if (!primary_->SnapshotComplete()) {
    if (!WriteSlice(*primary_)) return;
  } else if (next_ && !next_->SnapshotComplete()) {
    if (!WriteSlice(*next_)) return;
  } else if (next_) {
    if (!AdoptNext()) return;
  }
  // The mark of a replaced text comes last, after the whole snapshot.
  if (closing_ == JournalEnd::Replaced && !closedMarked_ && primary_->SnapshotComplete()) {
    journal::AppendClosed(primary_->Pending, journal::kClosedReplaced);
    closedMarked_ = true;
    if (!WritePending(*primary_)) return;
  }
  const bool due = oldestUnsynced_ && clock_() >= *oldestUnsynced_ + timing_.SyncWithin;
  if (primary_->Unsynced && (due || hurry_)) {
    if (!SyncPrimary()) return;
    hurry_ = false;
  }
  // A Keep or Replaced close waits here until everything is written and synced and no fresh
  // journal is left.
  if (closing_ && !Busy()) Finish(*closing_);
}

bool JournalPump::Busy() const {
  if (finished_) return false;
  if (closing_ == JournalEnd::Replaced && !closedMarked_) return true;
  if (!primary_->Pending.empty() || !primary_->SnapshotComplete() || primary_->Unsynced) {
    return true;
  }
  return next_ != nullptr;
}

// time_point::min asks for a Step at once; otherwise the oldest unsynced edit's deadline, or
// nothing when all is synced.
std::optional<JournalClock::time_point> JournalPump::Due() const {
  if (finished_) return std::nullopt;
  if (!begun_ || hurry_ || !primary_->Pending.empty() || !primary_->SnapshotComplete() || next_ ||
      closing_) {
    return JournalClock::time_point::min();
  }
  if (primary_->Unsynced && oldestUnsynced_) return *oldestUnsynced_ + timing_.SyncWithin;
  return std::nullopt;
}

// Remove deletes both names, ignoring ENOENT since the fresh journal usually does not exist, and
// keeps the first other error; Keep and Replaced leave the files as written.
void JournalPump::Finish(JournalEnd end) {
  if (end == JournalEnd::Remove) {
    if (begun_) {
      for (const std::string& name : {name_, name_ + ".new"}) {
        int error = store_.Remove(name);
        if (error != 0 && error != ENOENT && problem_.empty()) {
          problem_ = recovery_texts::kCannotDiscard + std::strerror(error);
        }
      }
    }
    begun_ = true;  // nothing is to be created after this
  }
  primary_.reset();
  next_.reset();
  finished_ = true;
}

// Only the first failure is reported; the files stay on disk as far as they were written.
void JournalPump::Fail(int error) {
  if (problem_.empty()) problem_ = recovery_texts::kCannotWrite + std::strerror(error);
  primary_.reset();
  next_.reset();
  finished_ = true;
}

}  // namespace orv
