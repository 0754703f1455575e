// The document's file format: reopening the file in another encoding, converting it on the
// next save, and its line breaks.

#include <iterator>

#include "encoding/FileFormat.h"
#include "foundation/cp932.h"
#include "foundation/paths.h"
#include "shell/Texts.h"
#include "shell/frmOrvedit.h"

namespace orv {

namespace {

// The encodings of the 文字コード menu in its order. A reopen finds a byte-order mark
// itself, so it offers each encoding once.
constexpr TextEncoding kReopenEncodings[] = {
    TextEncoding::ShiftJis,  TextEncoding::Utf8,    TextEncoding::EucJp,
    TextEncoding::Iso2022Jp, TextEncoding::Utf16Le, TextEncoding::Utf16Be,
};

struct TEncodingChoice {
  TextEncoding encoding;
  bool bom;
};
constexpr TEncodingChoice kSaveEncodings[] = {
    {TextEncoding::ShiftJis, false},  {TextEncoding::Utf8, false},
    {TextEncoding::Utf8, true},       {TextEncoding::EucJp, false},
    {TextEncoding::Iso2022Jp, false}, {TextEncoding::Utf16Le, true},
    {TextEncoding::Utf16Be, true},
};

constexpr LineBreak kLineBreaks[] = {LineBreak::CrLf, LineBreak::Lf, LineBreak::Cr};

template <typename T, std::size_t N>
const T* Choice(const T (&choices)[N], int tag) {
  return tag >= 0 && static_cast<std::size_t>(tag) < N ? &choices[tag] : nullptr;
}

}  // namespace

void TfrmOrvedit::mnuReopenEncodingClick(int tag) {
  const TextEncoding* encoding = Choice(kReopenEncodings, tag);
  if (!encoding || fileName_.empty() || !ConfirmSave(Wording::Open)) return;
  if (!LoadIntoActiveEditor(fileName_, *encoding)) return;
  UpdateCaption();
}

// Changing the file's encoding or line breaks changes what the next save writes: the
// document counts as modified until then.
void TfrmOrvedit::mnuSaveEncodingClick(int tag) {
  const TEncodingChoice* choice = Choice(kSaveEncodings, tag);
  if (!choice) return;
  document_.ConvertOnSave(choice->encoding, choice->bom);
  ActiveEditor().SetModified(true);
  UpdateCaption();
}

void TfrmOrvedit::mnuLineBreakClick(int tag) {
  const LineBreak* lineBreak = Choice(kLineBreaks, tag);
  if (!lineBreak) return;
  document_.SetLineBreak(*lineBreak);
  ActiveEditor().SetModified(true);
  UpdateCaption();
}

bool TfrmOrvedit::ConfirmConversion(const std::string& path) {
  if (!document_.ConvertsEncoding()) return true;
  const std::string name = path.empty() ? texts::kUntitled : ExtractFileName(path);
  return ui_.AskYesNo("\"" + name + "\"" + Sjis("を ") + EncodingName(document_.FormatRead()) +
                      Sjis(" から ") + EncodingName(document_.Format()) +
                      Sjis(" に変換して保存しますか？"));
}

void TfrmOrvedit::ShowEncodingMenu() {
  for (std::size_t i = 0; i < std::size(kReopenEncodings); ++i) {
    Menu.SetEnabled("mnuReopenEncoding" + std::to_string(i), !fileName_.empty());
  }
  const FileFormat& format = document_.Format();
  for (std::size_t i = 0; i < std::size(kSaveEncodings); ++i) {
    Menu.SetChecked(
        "mnuSaveEncoding" + std::to_string(i),
        kSaveEncodings[i].encoding == format.Encoding && kSaveEncodings[i].bom == format.Bom);
  }
  for (std::size_t i = 0; i < std::size(kLineBreaks); ++i) {
    Menu.SetChecked("mnuLineBreak" + std::to_string(i), kLineBreaks[i] == format.Break);
  }
}

}  // namespace orv
