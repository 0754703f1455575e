// The desktop side of the Ui services, the WAVE reader behind the sound cues, and the files
// of the installation folder as the program reads them.

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/cp932.h"
#include "gtest/gtest.h"
#include "gui/bindings/ImageList.h"
#include "gui/bindings/QtUi.h"
#include "gui/shell/ToolbarIcons.h"
#include "platform/WaveImage.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

using test::Sj;
using namespace std::string_literals;
namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian byte order, as RIFF uses: 0x01020304 becomes the bytes 04 03 02 01.
std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

std::string Le16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// The declared size is separate from the body, so a case can claim more or fewer bytes than it
// holds; no pad byte is added.
std::string Chunk(std::string_view id, std::string_view body, std::uint32_t size) {
  return std::string(id) + Le32(size) + std::string(body);
}

// A 16-byte fmt body: format tag, channels, rate, byte rate, block align and bits. For 16-bit mono
// at 22050 Hz: byte rate 44100, block align 2.
std::string Format(std::uint16_t format, std::uint16_t channels, std::uint16_t bits) {
  const std::uint32_t rate = 22050;
  return Chunk("fmt ",
               Le16(format) + Le16(channels) + Le32(rate) + Le32(rate * channels * bits / 8) +
                   Le16(static_cast<std::uint16_t>(channels * bits / 8)) + Le16(bits),
               16);
}

// The RIFF size counts the "WAVE" tag (4 bytes) plus the chunks.
std::string Riff(const std::string& chunks) {
  return "RIFF" + Le32(4 + chunks.size()) + "WAVE" + chunks;
}

TEST(WaveImageTest, ReadsPcmAndRefusesWhatItCannotPlayWithoutReadingPastTheImage) {
  const std::string samples = "\x01\x02\x03\x04\x05\x06";
  struct Case {
    const char* fault;
    std::string bytes;
    std::size_t samples;  // 0: refused
  };
  // In "data length past the end", 3 bytes are present and 16-bit mono frames take 2 bytes, so 2
  // samples bytes remain. In the padded case, the 3-byte LIST chunk is followed by a zero pad byte
  // before "data".
  const Case cases[] = {
      {"plain 16-bit mono", Riff(Format(1, 1, 16) + Chunk("data", samples, 6)), 6},
      {"8-bit stereo", Riff(Format(1, 2, 8) + Chunk("data", samples, 6)), 6},
      {"odd chunk before data is padded",
       Riff(Format(1, 1, 16) + Chunk("LIST", "abc", 3) + "\0"s + Chunk("data", samples, 6)), 6},
      {"data length past the end: what is there, whole frames",
       Riff(Format(1, 1, 16) + Chunk("data", "\x01\x02\x03", 1000)), 2},
      {"huge chunk length does not wrap", Riff(Format(1, 1, 16) + Chunk("junk", "", 0xFFFFFFFF)),
       0},
      {"not RIFF", "RIFX" + Riff(Format(1, 1, 16)).substr(4), 0},
      {"compressed", Riff(Format(2, 1, 16) + Chunk("data", samples, 6)), 0},
      {"24-bit", Riff(Format(1, 1, 24) + Chunk("data", samples, 6)), 0},
      {"data before its format", Riff(Chunk("data", samples, 6) + Format(1, 1, 16)), 0},
      {"format chunk too short", Riff(Chunk("fmt ", "\x01\x00", 2) + Chunk("data", samples, 6)), 0},
      {"no channels", Riff(Format(1, 0, 16) + Chunk("data", samples, 6)), 0},
      {"header only", "RIFF", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::optional<TWaveImage> wave = ParseWaveImage(c.bytes);
    if (c.samples == 0) {
      EXPECT_FALSE(wave.has_value());
      continue;
    }
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->samples.size(), c.samples);
    // The samples must lie inside the given bytes, so nothing is read past the image.
    EXPECT_GE(wave->samples.data(), c.bytes.data());
    EXPECT_LE(wave->samples.data() + wave->samples.size(), c.bytes.data() + c.bytes.size());
  }
}

TEST(InstallationFilesTest, SoundCuesAreWaveImagesAndTextsAreShiftJis) {
  // ORV_SOURCE_DIR is a build definition pointing at the source tree; dist holds the installed
  // files.
  const fs::path dist = fs::path(ORV_SOURCE_DIR) / "dist";
  for (const char* cue : {"ki.wav", "n.wav", "pi.wav", "pou.wav", "pu.wav", "to.wav"}) {
    SCOPED_TRACE(cue);
    const std::string bytes = ReadAll(dist / "tools" / cue);
    const std::optional<TWaveImage> wave = ParseWaveImage(bytes);
    ASSERT_TRUE(wave.has_value());
    // Each cue must parse and carry more than 1000 sample bytes.
    EXPECT_GT(wave->samples.size(), 1000u);
  }
  int texts = 0;
  // Every .txt, .htm and .ini file under dist must decode strictly as CP932.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dist)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".txt" && ext != ".htm" && ext != ".ini") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string bytes = ReadAll(entry.path());
    EXPECT_TRUE(Cp932ToUtf8Strict(bytes).has_value());
    // Only the first LF is checked: it must follow a CR. A file with no LF fails, since npos + 1
    // wraps to 0.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << "lines end in CR LF";
    ++texts;
  }
  // At least eight text files must have been found.
  EXPECT_GE(texts, 8);
  for (const char* page : {"index.htm", "command.htm"})
    EXPECT_TRUE(fs::exists(dist / "doc" / page));
}

class QtUiTest : public ::testing::Test {
 protected:
  void SetUp() override { test::TestApp(); }

  // Answers the next message box by pressing one of its buttons, noting its caption.
  void AnswerNextBox(QMessageBox::StandardButton button) {
    // The Ask methods block in the box's modal loop; a zero timer runs inside it, records the
    // caption and text, then answers.
    QTimer::singleShot(0, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      boxTitle = box->windowTitle();
      boxText = box->text();
      // Cancel is given by Escape, so the test also shows that Escape cancels the box.
      if (button == QMessageBox::Cancel) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else {
        box->button(button)->click();
      }
    });
  }

  QtUi ui;
  QString boxTitle, boxText;
};

TEST_F(QtUiTest, QuestionsAreCaptionedWithTheApplicationTitleAndEscapeCancels) {
  ui.SetApplicationTitle(Sj("無題-おるばんたエディタ"));
  AnswerNextBox(QMessageBox::No);
  // No gives false from AskYesNo.
  EXPECT_FALSE(ui.AskYesNo(Sj("保存しますか？")));
  EXPECT_EQ(boxTitle, QString::fromUtf8("無題-おるばんたエディタ"));
  EXPECT_EQ(boxText, QString::fromUtf8("保存しますか？"));

  AnswerNextBox(QMessageBox::Cancel);
  EXPECT_EQ(ui.AskYesNoCancel(Sj("保存しますか？")), TModalResult::Cancel);
  AnswerNextBox(QMessageBox::Yes);
  EXPECT_EQ(ui.AskYesNoCancel(Sj("保存しますか？")), TModalResult::Yes);
}

TEST_F(QtUiTest, ClipboardKeepsCp932BytesAndRefusesWhatCp932CannotHold) {
  // The tilde and the NEC and IBM extensions are where other Shift-JIS tables differ.
  const std::string bytes = Sj("表示～①髙");
  ui.SetClipboardText(bytes);
  EXPECT_EQ(ui.ClipboardText(), bytes);
  EXPECT_TRUE(ui.ClipboardHasText());
  // An emoji has no CP932 form, so ClipboardText gives nullopt while ClipboardHasText still
  // reports text.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("絵文字\xF0\x9F\x98\x80"));
  EXPECT_EQ(ui.ClipboardText(), std::nullopt);
  EXPECT_TRUE(ui.ClipboardHasText());  // text, but none that can be pasted
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(ui.ClipboardText(), std::nullopt);
  EXPECT_FALSE(ui.ClipboardHasText());
}

// Each "description|patterns" pair becomes "description (patterns)": ";" becomes a space and "*.*"
// becomes "*". An empty list gives no filters.
TEST_F(QtUiTest, DialogFiltersFollowTheFormsFilterList) {
  EXPECT_EQ(
      QtUi::DialogFilters(Sj("おるばんた(*.ovt)|*.ovt|テキスト|*.txt;*.lumi|全て|*.*")),
      (QStringList{QString::fromUtf8("おるばんた(*.ovt) (*.ovt)"),
                   QString::fromUtf8("テキスト (*.txt *.lumi)"), QString::fromUtf8("全て (*)")}));
  EXPECT_TRUE(QtUi::DialogFilters("").isEmpty());
}

// Surrounding quotes are stripped; a quote inside a path is kept; a quoted address opens as a URL;
// a lone quote opens a file of that name.
TEST(QtUiOpenTest, AQuotedPathOpensThePathInsideTheQuotes) {
  const std::pair<std::string, QUrl> cases[] = {
      {Sj("\"/opt/orvedit/tools/メモ 帳.txt\""),
       QUrl::fromLocalFile(QString::fromUtf8("/opt/orvedit/tools/メモ 帳.txt"))},
      {"/tmp/a\"b.txt", QUrl::fromLocalFile(QStringLiteral("/tmp/a\"b.txt"))},
      {"\"https://www.orvanta.example/\"", QUrl(QStringLiteral("https://www.orvanta.example/"))},
      {"\"", QUrl::fromLocalFile(QStringLiteral("\""))},
  };
  for (const auto& [text, url] : cases) EXPECT_EQ(QtUi::UrlToOpen(text), url) << text;
}

TEST_F(QtUiTest, InputBoxGivesShiftJisAndTheDefaultWhenCancelledOrNotShiftJis) {
  // Schedules an answer for the next input dialog, typing `utf8` and then accepting or rejecting.
  auto answer = [](const char* utf8, bool accept) {
    QTimer::singleShot(0, [utf8, accept] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->setTextValue(QString::fromUtf8(utf8));
      accept ? dialog->accept() : dialog->reject();
    });
  };
  answer("１２", true);
  EXPECT_EQ(ui.InputBox(Sj("指定行へ移動"), Sj("行数の入力"), ""), Sj("１２"));
  answer("１２", false);
  EXPECT_EQ(ui.InputBox(Sj("指定行へ移動"), Sj("行数の入力"), "7"), "7");
  // Text that Shift-JIS cannot hold gives the default, as a cancel does.
  answer("\xF0\x9F\x98\x80", true);  // would be changed on the way to Shift-JIS
  EXPECT_EQ(ui.InputBox(Sj("指定行へ移動"), Sj("行数の入力"), "7"), "7");
}

TEST_F(QtUiTest, SaveDialogTakesFolderFilterAndExtensionAndGivesAShiftJisPath) {
  const fs::path folder = fs::temp_directory_path() / "orv_qtui_save";
  fs::create_directories(folder);
  QStringList filters;
  QString suffix;
  // Records the filters and default suffix the dialog was given, then chooses "新しい" and accepts
  // through the accept slot.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    filters = dialog->nameFilters();
    suffix = dialog->defaultSuffix();
    dialog->selectFile(QString::fromUtf8("新しい"));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  TFileDialogRequest request;
  // The default suffix "lumi" is added to the chosen name, and the path comes back in Shift-JIS.
  request.initialDir = folder.string() + "/";
  request.filter = Sj("るみら(*.lumi)|*.lumi");
  request.defaultExt = "lumi";
  request.overwritePrompt = true;
  const std::optional<std::string> chosen = ui.SaveFileDialog(request);
  EXPECT_EQ(filters, QStringList{QString::fromUtf8("るみら(*.lumi) (*.lumi)")});
  EXPECT_EQ(suffix, QStringLiteral("lumi"));
  EXPECT_EQ(chosen, Sj(folder.string() + "/新しい.lumi"));
  fs::remove_all(folder);
}

// None of these calls may throw or crash; broken bytes and an empty image simply play nothing.
TEST_F(QtUiTest, SoundWithoutADeviceOrWithBrokenBytesIsSilence) {
  const std::string cue = ReadAll(fs::path(ORV_SOURCE_DIR) / "dist" / "tools" / "pi.wav");
  ui.PlaySound(cue);
  ui.PlaySound(cue);  // cuts off the first
  ui.PlaySound("RIFF\xFF\xFF\xFF\xFFWAVEdata");
  EXPECT_FALSE(ui.Playing());
  ui.PlaySound("");
}

// Counts the pixels with alpha above 128 in the 16×16 pixmap of the icon.
int OpaquePixels(const QIcon& icon) {
  const QImage image = icon.pixmap(16, 16).toImage();
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
  }
  return opaque;
}

// Each built-in main image needs more than 20 opaque pixels; the index one past the end gives a
// null icon.
TEST(ToolbarIconsTest, EveryMainImageHasAPictureDrawnWhenTheThemeHasNone) {
  test::TestApp();
  for (int i = 0; i < kMainImageCount; ++i) {
    EXPECT_GT(OpaquePixels(BuiltInMainImage(i)), 20) << "picture " << i << " is blank";
  }
  EXPECT_TRUE(MainImage(kMainImageCount).isNull());
}

// Both lists draw every built-in picture and give a null icon past the end. Replacing with one
// icon emits `changed` once, takes the new size, keeps the count, and leaves the missing pictures
// fully transparent.
TEST(ImageListTest, BuiltInPicturesAreDrawnAndASkinReplacesThem) {
  test::TestApp();
  ImageList tab(kToolTabImageCount, BuiltInToolTabImage);
  ImageList tools(kToolsImageCount, BuiltInToolsImage);
  for (const ImageList* list : {&tab, &tools}) {
    for (int i = 0; i < list->Count(); ++i) {
      EXPECT_GT(OpaquePixels(list->Icon(i)), 20) << "picture " << i << " is blank";
    }
    EXPECT_TRUE(list->Icon(list->Count()).isNull());
  }
  int changes = 0;
  QObject::connect(&tools, &ImageList::changed, [&] { ++changes; });
  QPixmap red(24, 24);
  red.fill(Qt::red);
  tools.Replace({QIcon(red)}, QSize(24, 24));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tools.IconSize(), QSize(24, 24));
  EXPECT_EQ(tools.Count(), kToolsImageCount) << "the missing pictures are blank, not gone";
  EXPECT_EQ(OpaquePixels(tools.Icon(1)), 0);
}

}  // namespace
}  // namespace orv
