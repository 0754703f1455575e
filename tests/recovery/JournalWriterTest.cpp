/*
 * Checks that JournalWriter takes edits without making the typing thread wait for storage. It also
 * checks that a storage failure is reported once, that piled-up edits are folded into a fresh
 * snapshot, and that closing with Remove deletes the journal. The fixture opens a recovery folder
 * inside a temporary folder and wraps it in a FaultyStore that can hold writes back or fail file
 * creation. Start and Type keep the shadow string text_ in step with what the writer records.
 * Recovered reads a journal back and replays it, so each test compares that replay with text_.
 */
#include "recovery/JournalWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <random>
#include <string>

#include "FaultyStore.h"
#include "recovery/RecoveryFolder.h"
#include "recovery/RecoveryTexts.h"
#include "support/TempFolder.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;

class JournalWriterTest : public ::testing::Test {
 protected:
  // ASSERT_TRUE inside SetUp ends the test right there when the folder cannot be opened, so no
  // test body runs without a store.
  void SetUp() override {
    std::string reason;
    folder_ = RecoveryFolder::Open(temp_ / "state/orvedit/recovery", &reason);
    ASSERT_TRUE(folder_) << reason;
    store_ = std::make_shared<FaultyStore>(folder_, folder_->Path());
  }
  // text_ is reset to the base so that later Type calls and the replay start from the same text;
  // an empty freeze is passed on as it is.
  std::unique_ptr<JournalWriter> Start(const std::string& base, TextFreezer freeze = {}) {
    text_ = base;
    JournalStart start;
    start.LanguageMode = "Lumira";
    start.Base = std::make_shared<CopiedSnapshot>(base);
    return std::make_unique<JournalWriter>(store_, folder_->NewJournalName(""), std::move(start),
                                           std::move(freeze));
  }
  // Each call is a pure insertion (0 bytes removed), applied to text_ first so the expected text
  // always matches what the writer was told.
  void Type(JournalWriter& writer, std::uint64_t offset, const std::string& inserted) {
    text_.insert(offset, inserted);
    writer.RecordEdit(offset, 0, inserted);
  }
  // A failed read or failed replay records a test failure and yields an empty string, so the later
  // EXPECT_EQ fails too instead of crashing.
  std::string Recovered(const std::string& name) {
    std::string problem;
    std::optional<JournalContents> contents = folder_->Read(name, &problem);
    EXPECT_TRUE(contents) << problem;
    if (!contents) return {};
    std::optional<RecoveredText> text =
        RecoverText(std::move(*contents), DocumentState::Untitled, {}, name, &problem);
    EXPECT_TRUE(text) << problem;
    return text ? text->Text : "";
  }

  TempFolder temp_;
  std::shared_ptr<RecoveryFolder> folder_;
  std::shared_ptr<FaultyStore> store_;
  // The text the journal must reproduce; tests change it together with every edit they record.
  std::string text_;
};

// The disk stalls (every write held back): typing goes on, nothing waits, nothing is lost.
TEST_F(JournalWriterTest, AStalledDiskNeverHoldsTheWindowThread) {
  // Writes are held before Start, so even the journal's first write is blocked.
  store_->HoldWrites(true);
  auto writer = Start("");
  // Typing runs on another thread so this thread can time it out; it appends at the end,
  // alternating two inserted strings.
  auto typing = std::async(std::launch::async, [&] {
    for (int i = 0; i < 2000; ++i) Type(*writer, text_.size(), i % 2 ? "\x82\xa0" : "x");
  });
  const bool typed = typing.wait_for(10s) == std::future_status::ready;
  // Writes are released before the ASSERT, because an early return destroys the writer, and its
  // destructor waits for the worker, which could not finish while writes stay held.
  store_->HoldWrites(false);
  ASSERT_TRUE(typed) << "typing waited for the disk";
  // Flush after the release so the journal holds all 2000 edits before it is read back.
  writer->Flush();
  EXPECT_EQ(Recovered(writer->Name()), text_);
  EXPECT_EQ(writer->Stats().Edits, 2000u);
}

TEST_F(JournalWriterTest, AFailureIsToldOnceAndTypingGoesOn) {
  // Creating the journal fails with ENOSPC, so no edit can reach the disk.
  store_->FailCreate(ENOSPC);
  auto writer = Start("");
  for (int i = 0; i < 10; ++i) Type(*writer, 0, "a");
  writer->Flush();
  EXPECT_EQ(writer->TakeProblem(), recovery_texts::kCannotWrite + std::strerror(ENOSPC));
  // A second TakeProblem gives nullopt: each problem is handed out only once.
  EXPECT_EQ(writer->TakeProblem(), std::nullopt);
  Type(*writer, 0, "still typing");
  writer->Close(JournalEnd::Remove);
}

// Edits that outgrow the text are folded into a fresh snapshot taken from the text itself.
TEST_F(JournalWriterTest, EditsThatOutgrowTheTextAreFoldedIntoAFreshSnapshot) {
  int freezes = 0;
  // The freezer counts its calls and snapshots the current text_, which is what the writer folds
  // the pending edits into.
  auto writer = Start("seed\r\n", [&] {
    ++freezes;
    return std::make_shared<CopiedSnapshot>(text_);
  });
  std::mt19937 random(1);
  const std::string line(1000, 'w');
  for (int i = 0; i < 600; ++i) {
    // Replacing a line leaves the text short while the edits pile up.
    const std::uint64_t length = std::min<std::uint64_t>(text_.size(), line.size());
    text_.replace(0, length, line);
    writer->RecordEdit(0, length, line);
  }
  writer->Flush();
  EXPECT_GE(freezes, 1);
  EXPECT_EQ(Recovered(writer->Name()), text_);
  std::string problem;
  // Fewer than 600 stored edits shows that earlier ones were folded into a snapshot rather than
  // kept.
  EXPECT_LT(folder_->Read(writer->Name(), &problem)->Edits.size(), 600u);
  // Destroying the writer waits for its worker, so no ".new" file from a rewrite may be left
  // behind.
  writer.reset();
  for (const auto& entry : std::filesystem::directory_iterator(folder_->Path())) {
    EXPECT_NE(entry.path().extension(), ".new") << entry.path();
  }
}

TEST_F(JournalWriterTest, ClosingWithoutWaitingRemovesTheJournalSoon) {
  auto writer = Start("text");
  Type(*writer, 0, "more ");
  writer->Flush();
  // After the flush, exactly the one journal exists.
  ASSERT_EQ(folder_->List().size(), 1u);
  writer->Close(JournalEnd::Remove);
  writer.reset();  // waits for the worker
  EXPECT_TRUE(folder_->List().empty());
}

}  // namespace
}  // namespace orv::test
