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

}  // namespace
}  // namespace orv
