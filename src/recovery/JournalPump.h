#pragma once

// The worker side of a journal writer, without the thread: it takes the window thread's queued
// items in order and, each time it is stepped, does what is due (writes what it took, one slice
// of a snapshot, a sync). The writer's thread steps it; a test steps it by hand with its own
// clock, so that timing and power cuts are played without sleeping.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "recovery/JournalHeader.h"
#include "recovery/JournalStore.h"
#include "recovery/TextSnapshot.h"

namespace orv {

using JournalClock = std::chrono::steady_clock;

struct JournalTiming {
  // An edit is synced at most this long after it was made; while typing goes on the journal is
  // synced at this pace.
  std::chrono::milliseconds SyncWithin{500};
  // Bytes of a snapshot written between two looks at the queue.
  std::size_t SliceBytes = std::size_t{1} << 20;
};

// How a journal ends.
enum class JournalEnd {
  Keep,      // everything written and synced, the journal stays (offered when its writer is gone)
  Remove,    // the text was saved or let go on purpose: the journal goes
  Replaced,  // the text was replaced without a question: kept, marked, offered at the next start
};

// What the window thread hands the worker.
struct JournalItem {
  enum Kind : std::uint8_t { Edit, Rebase, Close };
  Kind What = Edit;
  std::uint64_t Offset = 0;
  std::uint64_t Removed = 0;
  std::string Inserted;
  std::shared_ptr<TextSnapshot> Snapshot;  // Rebase: the whole text after the edits before it
  JournalEnd End = JournalEnd::Keep;       // Close
  JournalClock::time_point At{};
};

// Where a journal starts: the document, and the text its edits start from.
struct JournalStart {
  std::string DocumentPath;  // Shift-JIS; empty for an untitled text
  std::string LanguageMode;
  std::string DocumentFormat;  // JournalHeader::DocumentFormat
  std::shared_ptr<TextSnapshot> Base;
  // The base is the document as loaded, and the document then had this stamp.
  std::optional<DocumentStamp> LoadedFrom;
};

struct JournalStats {
  std::uint64_t BytesWritten = 0;
  std::uint64_t EditBytes = 0;  // the part of BytesWritten that edit records took
  std::uint64_t Edits = 0;
  std::uint64_t EditsSynced = 0;  // the first this many edits are safe from a power cut
  std::uint64_t Syncs = 0;
  // From an edit to the sync that made it safe, over the edits that began a run of unsynced
  // ones (the oldest waiting edit each time).
  JournalClock::duration LongestSyncWait{};
};

class JournalPump {
 public:
  using Clock = std::function<JournalClock::time_point()>;

  JournalPump(JournalStore& store, std::string name, JournalStart start, JournalTiming timing,
              Clock clock = JournalClock::now);
  ~JournalPump();

  void Take(JournalItem item);
  void Step();
  // The next Step syncs what was written without waiting for the deadline.
  void Hurry() { hurry_ = true; }
  // When Step has something to do: at once, at the sync deadline, or never (nothing waits).
  std::optional<JournalClock::time_point> Due() const;
  // Everything taken is written and synced.
  bool Settled() const { return finished_ || (begun_ && !Busy()); }
  bool Finished() const { return finished_; }
  // The first failure, a Shift-JIS text for the status bar; empty while there is none.
  const std::string& Problem() const { return problem_; }
  const JournalStats& Stats() const { return stats_; }
  const std::string& Name() const { return name_; }

 private:
  struct Sink;

  void Begin();
  void OpenSink(Sink& sink, const std::string& name, const JournalHeader& header,
                std::shared_ptr<TextSnapshot> base);
  bool WritePending(Sink& sink);
  bool WriteSlice(Sink& sink);
  bool SyncPrimary();
  bool AdoptNext();
  void Finish(JournalEnd end);
  void Fail(int error);
  bool Busy() const;

  JournalStore& store_;
  std::string name_;
  JournalStart start_;
  JournalTiming timing_;
  Clock clock_;
  JournalHeader header_;
  std::unique_ptr<Sink> primary_;
  std::unique_ptr<Sink> next_;  // a fresh journal being written beside the primary
  bool begun_ = false;
  std::optional<JournalEnd> closing_;
  bool finished_ = false;
  bool hurry_ = false;
  bool closedMarked_ = false;
  std::optional<JournalClock::time_point> oldestUnsynced_;
  std::string problem_;
  JournalStats stats_;
};

}  // namespace orv
