/*
 * Hands edits from the window thread to a worker thread that feeds them to a JournalPump.
 * RecordEdit, Close and Flush touch only the queue and flags under mutex_. Work swaps the queue
 * out, then lets the pump take the items, hurry and step without holding the lock. Afterwards it
 * copies the pump's stats, first problem, finished and settled state back under the lock. Once the
 * worker has finished, Hand drops every item, so a failure quietly ends recording.
 */
#include "recovery/JournalWriter.h"

#include <algorithm>

#include "recovery/JournalFormat.h"

namespace orv {

JournalWriter::JournalWriter(std::shared_ptr<JournalStore> store, std::string name,
                             JournalStart start, TextFreezer freeze, JournalTiming timing)
    : store_(std::move(store)), name_(std::move(name)), freeze_(std::move(freeze)) {
  // The window thread keeps its own count of the text's length so that RecordEdit can judge when a
  // rebase pays. It starts from the base snapshot, or 0 without one.
  textLength_ = start.Base ? start.Base->Length() : 0;
  pump_ = std::make_unique<JournalPump>(*store_, name_, std::move(start), timing);
  // The thread starts last, once pump_ exists, because Work calls it at once.
  worker_ = std::thread([this] { Work(); });
}

JournalWriter::~JournalWriter() {
  if (!closed_) Close(JournalEnd::Keep);
  worker_.join();
}

void JournalWriter::Hand(JournalItem item) {
  item.At = JournalClock::now();
  std::lock_guard lock(mutex_);
  if (finished_) return;  // stopped by a failure: nothing more is written
  queue_.push_back(std::move(item));
  isSettled_ = false;
  wake_.notify_one();
}

void JournalWriter::RecordEdit(std::uint64_t offset, std::uint64_t removed,
                               std::string_view inserted) {
  if (closed_) return;
  JournalItem item;
  item.Offset = offset;
  item.Removed = removed;
  item.Inserted.assign(inserted);
  Hand(std::move(item));
  // Clamped so that a removal longer than the tracked length cannot wrap. For example, length 10
  // with 15 removed and 3 inserted gives 3.
  textLength_ = textLength_ - std::min(removed, textLength_) + inserted.size();
  sinceSnapshot_ += journal::EditRecordBytes(inserted.size());
  // With a 1 MiB text, a rebase comes only after the edit records pass 1 MiB. With a 10 KiB text,
  // it comes after they pass kMinRebaseBytes.
  if (freeze_ && sinceSnapshot_ > std::max(textLength_, kMinRebaseBytes)) {
    // The edits have outgrown the text: a fresh snapshot is smaller than replaying them.
    JournalItem rebase;
    rebase.What = JournalItem::Rebase;
    rebase.Snapshot = freeze_();
    // The freezer may give nothing; the count is then kept, and the next edit tries again.
    if (rebase.Snapshot) {
      sinceSnapshot_ = 0;
      Hand(std::move(rebase));
    }
  }
}

void JournalWriter::Close(JournalEnd end) {
  if (closed_) return;
  closed_ = true;
  JournalItem item;
  item.What = JournalItem::Close;
  item.End = end;
  Hand(std::move(item));
}

bool JournalWriter::Finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

std::optional<std::string> JournalWriter::TakeProblem() {
  std::lock_guard lock(mutex_);
  if (problem_.empty() || problemTaken_) return std::nullopt;
  problemTaken_ = true;
  return problem_;
}

void JournalWriter::Flush() {
  std::unique_lock lock(mutex_);
  flushWanted_ = true;
  wake_.notify_one();
  // flushWanted_ wakes Work before its timer so that the pump is hurried. The wait ends when the
  // worker stops, or when the pump has settled with nothing queued.
  settled_.wait(lock, [this] { return finished_ || (isSettled_ && queue_.empty()); });
  flushWanted_ = false;
}

JournalStats JournalWriter::Stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

void JournalWriter::Work() {
  std::vector<JournalItem> taken;
  std::unique_lock lock(mutex_);
  for (;;) {
    std::optional<JournalClock::time_point> due = pump_->Due();
    auto ready = [this] { return !queue_.empty() || flushWanted_; };
    if (!due) {
      wake_.wait(lock, ready);
    } else if (*due > JournalClock::now()) {
      wake_.wait_until(lock, *due, ready);
    }
    // One swap takes every item at once, so disk work never runs under the lock that Hand needs.
    taken.swap(queue_);
    const bool hurry = flushWanted_;
    lock.unlock();
    for (JournalItem& item : taken) pump_->Take(std::move(item));
    taken.clear();
    if (hurry) pump_->Hurry();
    pump_->Step();
    lock.lock();
    stats_ = pump_->Stats();
    if (problem_.empty()) problem_ = pump_->Problem();
    finished_ = pump_->Finished();
    isSettled_ = pump_->Settled();
    if (isSettled_ && queue_.empty()) settled_.notify_all();
    // The worker leaves only when it has finished and nothing more is queued; the destructor joins
    // it here.
    if (finished_ && queue_.empty()) return;
  }
}

}  // namespace orv
