// A document's file format and marks follow the text through the editor's own edits.

#include <gtest/gtest.h>

#include <string>

#include "EncodingTestSupport.h"
#include "editor/EditorEx.h"
#include "encoding/DocumentFile.h"

namespace orv {
namespace {

using namespace encoding_test;

std::string Save(const TEditorEx& editor, const DocumentFile& document) {
  const std::array<std::string_view, 2> pieces = editor.Buffer().Pieces();
  return EncodeText(pieces, document.Format(), document.Marks()).Bytes();
}

struct OpenDocument {
  TEditorEx main, sub;
  DocumentFile document;

  explicit OpenDocument(std::string_view bytes) {
    main.AddDocWatcher(&document);
    sub.AttachTo(main);
    document.Read(ReadTextBytes(
        bytes, "a.ovt", std::nullopt,
        [&](std::size_t hint, const TextSource& read) { main.LoadText(hint, read); }));
  }
};

// Edits made in either view, undone and redone, keep the untouched twins and breaks as the
// file had them.
TEST(EncodingDocumentFile, MarksFollowEditsOfEitherViewAndUndo) {
  const std::string file =
      "\xE3\x80\x9C\n"  // U+301C
      "b\r\n"           // a CR LF line in an LF file
      "\xE2\x88\x92"
      "c\n";  // U+2212
  OpenDocument open(file);
  EXPECT_EQ(open.document.Format(), (FileFormat{TextEncoding::Utf8, false, LineBreak::Lf}));
  EXPECT_EQ(Save(open.main, open.document), file);

  open.sub.SetCaret(2, 2);
  open.sub.SetSelText("x");
  EXPECT_EQ(Save(open.main, open.document), "\xE3\x80\x9C\nb\r\n\xE2\x88\x92xc\n");
  open.main.Undo();
  EXPECT_EQ(Save(open.main, open.document), file);
  open.document.ConvertOnSave(TextEncoding::Utf16Le, true);  // the twins and the CR LF stay
  EXPECT_EQ(Save(open.main, open.document), Iconv("\xEF\xBB\xBF" + file, "UTF-16LE"));
  open.document.ConvertOnSave(TextEncoding::Utf8, false);
  open.main.Redo();
  open.main.SetCaret(0, 0);
  open.main.SetSelText("y");
  EXPECT_EQ(Save(open.main, open.document), "y\xE3\x80\x9C\nb\r\n\xE2\x88\x92xc\n");
  open.document.SetLineBreak(LineBreak::Cr);  // every line, the CR LF one too
  EXPECT_EQ(Save(open.main, open.document), "y\xE3\x80\x9C\rb\r\xE2\x88\x92xc\r");
}

TEST(EncodingDocumentFile, ANewTextIsShiftJisWithoutMarks) {
  OpenDocument open("\xE3\x80\x9C\n");
  open.document.ConvertOnSave(TextEncoding::EucJp, false);
  EXPECT_EQ(open.document.StatusText(), Sj("UTF-8 LF → EUC-JP"));
  open.main.LoadText(Sj("～"));
  open.document.New();
  EXPECT_EQ(open.document.StatusText(), "Shift-JIS CRLF");
  EXPECT_TRUE(open.document.Marks().Empty());
  EXPECT_EQ(Save(open.main, open.document), Sj("～\r\n"));
}

// A copy of the text kept elsewhere comes back with its record as the file it belongs to: the
// next save writes the file's own bytes, twins and the odd break included.
TEST(EncodingDocumentFile, ARecordBringsTheFormatsAndMarksBack) {
  const std::string file =
      "\xE3\x80\x9C\nb\r\n\xE2\x88\x92"
      "c\n";  // 〜, a CR LF line, −
  OpenDocument open(file);
  open.document.ConvertOnSave(TextEncoding::Utf16Be, true);
  const std::string text = open.main.Buffer().Text();
  const std::string record = open.document.Record(text.size());

  OpenDocument copy("");
  copy.main.LoadText(text);
  copy.document.Restore(record, text.size());
  EXPECT_EQ(copy.document.FormatRead(), open.document.FormatRead());
  EXPECT_EQ(copy.document.Format(), open.document.Format());
  EXPECT_EQ(copy.document.Marks().All(), open.document.Marks().All());
  copy.document.ConvertOnSave(TextEncoding::Utf8, false);
  EXPECT_EQ(Save(copy.main, copy.document), file);

  // The formats alone: the file's encoding and style, each twin and break written the usual way.
  copy.document.Restore(open.document.Record(), text.size());
  EXPECT_EQ(copy.document.StatusText(), Sj("UTF-8 LF → UTF-16BE"));
  EXPECT_TRUE(copy.document.Marks().Empty());
}

// Whatever cannot be read is a text without a record: Shift-JIS CR LF, no marks.
TEST(EncodingDocumentFile, ARecordThatCannotBeReadLeavesShiftJis) {
  const std::string formats = "read UTF-8 nobom LF\nsave UTF-8 nobom LF\n";
  struct Case {
    const char* what;
    std::string record;
    std::string status;
    std::size_t marks;
  } cases[] = {
      {"none", "", "Shift-JIS CRLF", 0},
      {"no save line", "read UTF-8 nobom LF\n", "Shift-JIS CRLF", 0},
      {"unknown encoding", "read UTF-9 nobom LF\nsave UTF-8 nobom LF\n", "Shift-JIS CRLF", 0},
      {"a mark Shift-JIS has not", "read EUC-JP bom LF\nsave EUC-JP bom LF\n", "Shift-JIS CRLF", 0},
      {"unknown break", "read UTF-8 nobom NL\nsave UTF-8 nobom NL\n", "Shift-JIS CRLF", 0},
      {"another text's marks", formats + "length 9\nmark 0 12316\n", "UTF-8 LF", 0},
      {"marks past the end, bad values",
       formats + "length 4\nmark 0 12316\nmark 3 12316\nmark 2 4294967295\nmark x 1\n", "UTF-8 LF",
       1},
      {"marks out of order", formats + "length 4\nmark 2 65374\nmark 0 12316\n", "UTF-8 LF", 1},
      {"binary garbage", std::string("\0\xFF\n\n  read\n", 10), "Shift-JIS CRLF", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenDocument open("\xE3\x80\x9C\n");
    open.document.Restore(c.record, 4);
    EXPECT_EQ(open.document.StatusText(), c.status);
    EXPECT_EQ(open.document.Marks().All().size(), c.marks);
  }
}

}  // namespace
}  // namespace orv
