#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "JournalFixture.h"
#include "recovery/RecoveryTexts.h"

namespace orv::test {
namespace {

class JournalRoundTripTest : public JournalFixture {
 protected:
  // Recovers from `bytes` as a journal of an untitled text.
  std::optional<RecoveredText> RecoverCopy(const std::string& bytes, std::string* problem) {
    std::size_t at = 0;
    std::optional<JournalContents> contents = ReadJournal(
        [&](char* out, std::size_t size) {
          std::size_t n = bytes.copy(out, size, at);
          at += n;
          return n;
        },
        "copy", problem);
    if (!contents) return std::nullopt;
    return RecoverText(std::move(*contents), DocumentState::Untitled, {}, "copy", problem);
  }
  std::string JournalBytes() { return temp_.Read("state/orvedit/recovery/" + name_); }
  void Close(JournalEnd end) {
    pump_->Take({JournalItem::Close, 0, 0, "", nullptr, end, now_});
    Run();
  }
};

TEST_F(JournalRoundTripTest, EveryEditComesBackInOrder) {
  StartPump("\x8F\x89\x82\xDF\r\n");  // 初め
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    RandomEdit(random);
    Advance(30ms);
  }
  Close(JournalEnd::Keep);
  ASSERT_TRUE(pump_->Finished());
  EXPECT_EQ(pump_->Problem(), "");
  std::string problem;
  std::optional<RecoveredText> recovered = Recover(&problem);
  ASSERT_TRUE(recovered) << problem;
  EXPECT_EQ(recovered->Text, states_.back());
  EXPECT_EQ(recovered->DroppedBytes, 0u);
  EXPECT_TRUE(recovered->Notices.empty());
}

// Typing in bursts and pauses; at a random moment the power goes: every file keeps only what
// was synced. What comes back is the text as it was at some moment, and not older than one
// second before the cut.
TEST_F(JournalRoundTripTest, APowerCutLosesNoMoreThanTheLastSecond) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    StartPump("");
    const int cutTick = static_cast<int>(random() % 400) + 5;
    for (int tick = 0; tick < cutTick; ++tick) {
      if (random() % 8 != 0) RandomEdit(random);                           // a keystroke
      Advance(std::chrono::milliseconds(random() % 10 == 0 ? 1500 : 40));  // or a pause
    }
    Advance(std::chrono::milliseconds(random() % 40));
    store_->PowerCut();
    std::string problem;
    std::optional<RecoveredText> recovered = Recover(&problem);
    ASSERT_TRUE(recovered) << problem;
    const int index = StateIndex(recovered->Text);
    ASSERT_GE(index, 0) << "not a state the text was ever in";
    EXPECT_GE(index, EditsUpTo(now_ - 1s)) << "lost more than the last second";
  }
}

// A journal cut off at every length, as a kill or a full disk leaves it: either it is refused
// with a message (nothing usable yet) or it gives back exactly the edits that were whole.
TEST_F(JournalRoundTripTest, AJournalCutAnywhereGivesBackOnlyWholeEdits) {
  StartPump("base\r\n");
  std::mt19937 random(3);
  for (int i = 0; i < 12; ++i) RandomEdit(random);
  Close(JournalEnd::Keep);
  const std::string bytes = JournalBytes();
  int lastIndex = -1;
  for (std::size_t length = 0; length <= bytes.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    std::string problem;
    std::optional<RecoveredText> recovered = RecoverCopy(bytes.substr(0, length), &problem);
    if (!recovered) {
      EXPECT_EQ(lastIndex, -1) << "refused after a longer prefix was usable";
      EXPECT_FALSE(problem.empty());
      continue;
    }
    const int index = StateIndex(recovered->Text);
    ASSERT_GE(index, lastIndex);
    lastIndex = index;
    EXPECT_EQ(recovered->DroppedBytes > 0, length < bytes.size() && recovered->Notices.size() == 1);
  }
  EXPECT_EQ(lastIndex, static_cast<int>(states_.size()) - 1);
}

// A flipped bit anywhere is caught by the checksums: the journal is refused, or gives back the
// text as it was before the damaged record, with a notice.
TEST_F(JournalRoundTripTest, ADamagedByteIsNeverReplayed) {
  StartPump("base\r\n");
  std::mt19937 random(5);
  for (int i = 0; i < 8; ++i) RandomEdit(random);
  Close(JournalEnd::Keep);
  const std::string bytes = JournalBytes();
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    SCOPED_TRACE("byte " + std::to_string(at));
    std::string damaged = bytes;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
    std::string problem;
    std::optional<RecoveredText> recovered = RecoverCopy(damaged, &problem);
    if (at < 8) {
      EXPECT_EQ(problem.rfind(recovery_texts::kNotAJournal, 0), 0u);
    } else if (!recovered) {
      // A damaged header, or a damaged snapshot with no document to stand in for it.
      EXPECT_TRUE(problem.rfind(recovery_texts::kDamaged, 0) == 0 ||
                  problem.rfind(recovery_texts::kNoBase, 0) == 0);
    } else {
      EXPECT_GE(StateIndex(recovered->Text), 0);
      EXPECT_GT(recovered->DroppedBytes, 0u);
      EXPECT_EQ(recovered->Notices.back(), recovery_texts::kTailDropped);
    }
  }
}

// A write torn in the middle of a record, as a kill during the write leaves it.
TEST_F(JournalRoundTripTest, AWriteTornInTheMiddleIsDroppedAndTheFailureSaid) {
  for (std::uint64_t tearAt : {60u, 200u, 333u, 517u}) {
    SCOPED_TRACE("torn at " + std::to_string(tearAt));
    store_->TearAt(store_->Appended() + tearAt, EIO);
    StartPump("");
    std::mt19937 random(static_cast<unsigned>(tearAt));
    for (int i = 0; i < 40 && !pump_->Finished(); ++i) {
      RandomEdit(random);
      Advance(20ms);
    }
    ASSERT_TRUE(pump_->Finished());
    EXPECT_EQ(pump_->Problem(), recovery_texts::kCannotWrite + std::strerror(EIO));
    std::string problem;
    std::optional<RecoveredText> recovered = Recover(&problem);
    if (!recovered) {
      EXPECT_LT(tearAt, 100u) << problem;  // torn within the header
      continue;
    }
    EXPECT_GE(StateIndex(recovered->Text), 0);
    EXPECT_GT(recovered->DroppedBytes, 0u);
  }
}

// A large text's snapshot goes out in slices with the edits between them, so an edit is safe
// long before the whole snapshot is. Until it is, the document itself stands in for it, but
// only while the document is as it was.
TEST_F(JournalRoundTripTest, EditsDuringALongSnapshotAreSafeWhileTheDocumentIsUnchanged) {
  std::string base;
  for (int i = 0; base.size() < 300000; ++i) base += "row " + std::to_string(i) + "\r\n";
  temp_.Write("doc.ovt", base);
  for (bool documentChanges : {false, true}) {
    SCOPED_TRACE(documentChanges ? "document changed" : "document unchanged");
    temp_.Write("doc.ovt", base);
    StartPump(base, temp_ / "doc.ovt");
    pump_->Step();
    Edit(3, 0, "X");
    Edit(100, 2, "\x82\xa0");
    pump_->Hurry();
    pump_->Step();
    std::string problem;
    std::optional<JournalContents> contents = folder_->Read(name_, &problem);
    ASSERT_TRUE(contents) << problem;
    EXPECT_FALSE(contents->SnapshotComplete());
    EXPECT_EQ(contents->Edits.size(), 2u);
    store_->PowerCut();
    if (documentChanges) temp_.Write("doc.ovt", base + "more");
    std::optional<RecoveredText> recovered = Recover(&problem);
    if (documentChanges) {
      EXPECT_FALSE(recovered);
      EXPECT_EQ(problem.rfind(recovery_texts::kNoBase, 0), 0u) << problem;
    } else {
      ASSERT_TRUE(recovered) << problem;
      EXPECT_EQ(recovered->Text, states_.back());
    }
  }
}

TEST_F(JournalRoundTripTest, AChangedDocumentGivesTheJournalsOwnTextAndSaysSo) {
  temp_.Write("doc.ovt", "old text\r\n");
  StartPump("old text\r\n", temp_ / "doc.ovt");
  Edit(0, 3, "new");
  Close(JournalEnd::Keep);
  temp_.Write("doc.ovt", "changed elsewhere\r\n");
  std::string problem;
  std::optional<RecoveredText> recovered = Recover(&problem);
  ASSERT_TRUE(recovered) << problem;
  EXPECT_EQ(recovered->Text, "new text\r\n");
  EXPECT_TRUE(recovered->DocumentChanged);
  ASSERT_EQ(recovered->Notices.size(), 1u);
  EXPECT_EQ(recovered->Notices[0], recovery_texts::kDocumentChanged);
}

// When the edits outgrow the text a fresh journal is written beside the old one and takes its
// place; the edits go to both meanwhile, so a cut at any step loses nothing.
TEST_F(JournalRoundTripTest, AFreshSnapshotReplacesTheJournalWithoutALoss) {
  StartPump("start", "", {500ms, 16});
  std::mt19937 random(11);
  for (int i = 0; i < 60; ++i) RandomEdit(random);
  Advance(1s);
  pump_->Take({JournalItem::Rebase, 0, 0, "", std::make_shared<CopiedSnapshot>(states_.back()),
               JournalEnd::Keep, now_});
  pump_->Step();  // the fresh journal has begun, its snapshot is not whole yet
  for (int i = 0; i < 5; ++i) RandomEdit(random);
  pump_->Hurry();
  pump_->Step();
  ASSERT_TRUE(temp_.Exists("state/orvedit/recovery/" + name_ + ".new"));
  std::string problem;
  std::optional<RecoveredText> midway = Recover(&problem);
  ASSERT_TRUE(midway) << problem;
  EXPECT_EQ(midway->Text, states_.back());

  for (int i = 0; i < 5; ++i) RandomEdit(random);
  Advance(1s);
  EXPECT_FALSE(temp_.Exists("state/orvedit/recovery/" + name_ + ".new"));
  std::optional<JournalContents> contents = folder_->Read(name_, &problem);
  ASSERT_TRUE(contents) << problem;
  EXPECT_EQ(contents->Edits.size(), 10u);  // only those after the fresh snapshot
  std::optional<RecoveredText> recovered = Recover(&problem);
  ASSERT_TRUE(recovered) << problem;
  EXPECT_EQ(recovered->Text, states_.back());
}

TEST_F(JournalRoundTripTest, HowAJournalEnds) {
  struct Case {
    JournalEnd end;
    bool kept;
    bool replaced;
  } cases[] = {
      {JournalEnd::Remove, false, false},
      {JournalEnd::Keep, true, false},
      {JournalEnd::Replaced, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.end));
    StartPump("text", "", {500ms, 2});
    Edit(0, 0, "more ");
    pump_->Take({JournalItem::Rebase, 0, 0, "", std::make_shared<CopiedSnapshot>(states_.back()),
                 JournalEnd::Keep, now_});
    pump_->Step();
    Close(c.end);
    EXPECT_TRUE(pump_->Finished());
    EXPECT_EQ(pump_->Problem(), "");
    EXPECT_FALSE(temp_.Exists("state/orvedit/recovery/" + name_ + ".new"));
    ASSERT_EQ(temp_.Exists("state/orvedit/recovery/" + name_), c.kept);
    if (!c.kept) continue;
    std::vector<JournalListing> listed = folder_->List();
    auto mine = std::find_if(listed.begin(), listed.end(),
                             [&](const JournalListing& l) { return l.Name == name_; });
    ASSERT_NE(mine, listed.end());
    EXPECT_EQ(mine->Replaced, c.replaced);
    // This process still runs: only a journal it let go of is anybody's to offer.
    EXPECT_EQ(mine->Orphaned(), c.replaced);
    std::string problem;
    std::optional<RecoveredText> recovered = Recover(&problem);
    ASSERT_TRUE(recovered) << problem;
    EXPECT_EQ(recovered->Text, "more text");
  }
}

TEST_F(JournalRoundTripTest, AJournalThatCannotBeWrittenSaysWhyOnceAndStillGoesOnRemove) {
  struct Case {
    const char* name;
    int createError, syncError;
  } cases[] = {{"read-only folder", EROFS, 0}, {"disk full", 0, ENOSPC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_->FailCreate(c.createError);
    store_->FailSync(c.syncError);
    StartPump("");
    Edit(0, 0, "typed");
    Advance(2s);
    EXPECT_TRUE(pump_->Finished());
    EXPECT_EQ(pump_->Problem(),
              recovery_texts::kCannotWrite + std::strerror(c.createError + c.syncError));
    Edit(0, 0, "more");  // taken and dropped
    Close(JournalEnd::Remove);
    EXPECT_FALSE(temp_.Exists("state/orvedit/recovery/" + name_));
  }
}

}  // namespace
}  // namespace orv::test
