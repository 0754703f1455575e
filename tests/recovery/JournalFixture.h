#pragma once

// A recovery folder in a temporary folder behind a FaultyStore, a pump stepped by hand on a
// clock the test moves, and a record of what the text was after every edit, so a test can say
// which states a journal may bring back.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "FaultyStore.h"
#include "recovery/JournalPump.h"
#include "recovery/JournalReader.h"
#include "recovery/RecoveryFolder.h"
#include "support/TempFolder.h"

namespace orv::test {

using namespace std::chrono_literals;

class JournalFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    folder_ = RecoveryFolder::Open(temp_ / "state/orvedit/recovery", &reason);
    ASSERT_TRUE(folder_) << reason;
    store_ = std::make_shared<FaultyStore>(folder_, folder_->Path());
  }

  // A pump for a text that starts as `base`, belonging to `documentPath` (empty: untitled).
  void StartPump(std::string base, std::string documentPath = "",
                 JournalTiming timing = {500ms, 64 * 1024}) {
    JournalStart start;
    start.DocumentPath = documentPath;
    start.LanguageMode = "Orvanta";
    if (!documentPath.empty()) start.LoadedFrom = StampOf(documentPath);
    start.Base = std::make_shared<CopiedSnapshot>(base);
    name_ = folder_->NewJournalName(documentPath);
    pump_ = std::make_unique<JournalPump>(*store_, name_, std::move(start), timing,
                                          [this] { return now_; });
    states_ = {base};
    times_ = {now_};
  }

  // Makes the edit to the model text and hands it to the pump, as the window thread would.
  void Edit(std::uint64_t offset, std::uint64_t removed, const std::string& inserted) {
    std::string text = states_.back();
    text.replace(offset, removed, inserted);
    states_.push_back(text);
    times_.push_back(now_);
    pump_->Take({JournalItem::Edit, offset, removed, inserted, nullptr, JournalEnd::Keep, now_});
  }
  void RandomEdit(std::mt19937& random) {
    const std::string& text = states_.back();
    std::uniform_int_distribution<std::size_t> at(0, text.size());
    std::size_t offset = at(random);
    if (random() % 4 == 0 && offset < text.size()) {
      Edit(offset, std::min<std::size_t>(text.size() - offset, random() % 3 + 1), "");
    } else {
      static const char* const kPieces[] = {"a", "\x82\xa0", "\r\n", "\x93\xfa\x96\x7b", "z9"};
      Edit(offset, 0, kPieces[random() % 5]);
    }
  }
  // Moves the clock, letting the worker do whatever falls due on the way.
  void Advance(std::chrono::milliseconds by, std::chrono::milliseconds tick = 10ms) {
    for (auto end = now_ + by; now_ < end; now_ += tick) Run();
  }
  void Run() {
    for (auto due = pump_->Due(); due && *due <= now_ && !pump_->Finished(); due = pump_->Due()) {
      pump_->Step();
    }
  }

  // The text the journal leads to; nothing, with `problem` set, when it cannot be had.
  std::optional<RecoveredText> Recover(std::string* problem, const std::string& name = "") {
    std::optional<JournalContents> contents = folder_->Read(name.empty() ? name_ : name, problem);
    if (!contents) return std::nullopt;
    DocumentState state = CompareDocument(contents->Header);
    const std::string path = contents->Header.DocumentPath;
    auto load = [&]() -> std::optional<std::string> {
      return temp_.Read(path.substr(temp_.Path().size()));
    };
    return RecoverText(std::move(*contents), state, load, "journal", problem);
  }
  // Which edit count the text is the state after, or -1.
  int StateIndex(const std::string& text) const {
    for (int i = static_cast<int>(states_.size()) - 1; i >= 0; --i) {
      if (states_[i] == text) return i;
    }
    return -1;
  }
  // The number of edits made at or before `time`.
  int EditsUpTo(JournalClock::time_point time) const {
    int count = 0;
    for (std::size_t i = 1; i < times_.size(); ++i) count += times_[i] <= time;
    return count;
  }

  TempFolder temp_;
  std::shared_ptr<RecoveryFolder> folder_;
  std::shared_ptr<FaultyStore> store_;
  std::unique_ptr<JournalPump> pump_;
  std::string name_;
  JournalClock::time_point now_{};
  std::vector<std::string> states_;  // the text after 0, 1, 2, ... edits
  std::vector<JournalClock::time_point> times_;
};

}  // namespace orv::test
