/*
 * Implements the Ui services over Qt widgets: message boxes, file, folder, font and input dialogs
 * owned by parent_ and captioned with title_, plus the clipboard, the desktop's open and WAVE
 * playback. Every text going into Qt passes through ToQString or PathToQString, and every answer
 * coming back passes through FromQString or PathFromQString. An answer with a character that has
 * no CP932 code is refused (nothing, a warning or a beep) rather than altered. The single and
 * multiple file dialogs share the filter translation and ChosenPath. Sound keeps sink_ and
 * soundBuffer_ alive until StopSound, which runs before each PlaySound and in the destructor.
 */
#include "gui/bindings/QtUi.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "editor/EditorProps.h"
#include "foundation/cp932.h"
#include "gui/EditorWidget.h"
#include "platform/WaveImage.h"

namespace orv {

QString ToQString(std::string_view cp932) { return QString::fromStdU16String(Cp932ToUtf16(cp932)); }

std::optional<std::string> FromQString(const QString& text) {
  return Utf16ToCp932(text.toStdU16String());
}

QString PathToQString(std::string_view cp932Path) {
  // A name that is not CP932 was passed on as the OS gave it (see ProgramEnvironment).
  std::optional<std::string> utf8 = Cp932ToUtf8Strict(cp932Path);
  // fromStdString reads UTF-8, so a name that failed the strict CP932 conversion reaches Qt with
  // its bytes unchanged.
  return QString::fromStdString(utf8 ? *utf8 : std::string(cp932Path));
}

std::optional<std::string> PathFromQString(const QString& path) {
  return Utf8ToCp932(path.toStdString());
}

namespace {

// A name the system cannot keep in Shift-JIS is refused rather than changed.
const char* const kNameNotShiftJis =
    "このファイル名には Shift-JIS で表せない文字が含まれています。";

// Dialogs are titled by what they are for; only the messages carry the program's title.
QString DialogTitle(const char* utf8) { return QString::fromUtf8(utf8); }
const char* const kOpenTitle = "開く";
const char* const kSaveAsTitle = "名前を付けて保存";
const char* const kFolderTitle = "フォルダの選択";
const char* const kFontTitle = "フォント";

// Strips every trailing '/' but keeps a lone root: "/home/a//" becomes "/home/a", and "/" stays
// "/" because the loop needs more than one character.
QString WithoutTrailingDelimiter(QString folder) {
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

}  // namespace

QtUi::QtUi() = default;

QtUi::~QtUi() { StopSound(); }

void QtUi::SetApplicationTitle(std::string_view title) { title_ = ToQString(title); }

bool QtUi::AskYesNo(std::string_view text) {
  // True only for Yes; any other way of closing the box answers false.
  return QMessageBox::question(parent_, title_, ToQString(text), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

TModalResult QtUi::AskYesNoCancel(std::string_view text) {
  switch (QMessageBox::question(parent_, title_, ToQString(text),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                QMessageBox::Yes)) {
    case QMessageBox::Yes:
      return TModalResult::Yes;
    case QMessageBox::No:
      return TModalResult::No;
    default:
      return TModalResult::Cancel;  // Escape and the window's close button cancel too
  }
}

// Buttons are added in the order given, so an index into `buttons` is the answer; for
// {"A","B","C"} a click on "B" returns 1. A default or escape index outside the list is ignored.
int QtUi::AskChoice(std::string_view text, const std::vector<std::string>& buttons,
                    int defaultButton, int escapeButton) {
  QMessageBox box(QMessageBox::Question, title_, ToQString(text), QMessageBox::NoButton, parent_);
  std::vector<QPushButton*> pushButtons;
  for (const std::string& caption : buttons) {
    pushButtons.push_back(box.addButton(ToQString(caption), QMessageBox::ActionRole));
  }
  // Maps an index to its button, or to nullptr when it lies outside [0, button count).
  const auto at = [&](int index) {
    return index >= 0 && index < static_cast<int>(pushButtons.size())
               ? pushButtons[static_cast<std::size_t>(index)]
               : nullptr;
  };
  if (QPushButton* button = at(defaultButton)) box.setDefaultButton(button);
  if (QPushButton* button = at(escapeButton)) box.setEscapeButton(button);
  box.exec();
  for (std::size_t i = 0; i < pushButtons.size(); ++i) {
    if (box.clickedButton() == pushButtons[i]) return static_cast<int>(i);
  }
  // No added button was clicked, for example when the box was closed from the window frame, so the
  // escape index is returned as given, even when it is outside the list.
  return escapeButton;
}

void QtUi::ShowMessage(std::string_view text) {
  QMessageBox::information(parent_, title_, ToQString(text));
}

// Reads description/pattern pairs, and an odd last part is dropped by the i + 1 bound. For
// example, "Text|*.txt;*.*|All|*.*" becomes "Text (*.txt *)" and "All (*)".
QStringList QtUi::DialogFilters(std::string_view filter) {
  const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");  // names without a dot
    }
    filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

// An empty path is a cancelled dialog and returns nothing without a message. A path with no CP932
// form is refused with a warning, and that also returns nothing.
std::optional<std::string> QtUi::ChosenPath(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  std::optional<std::string> bytes = PathFromQString(path);
  if (!bytes) QMessageBox::warning(parent_, title_, QString::fromUtf8(kNameNotShiftJis));
  return bytes;
}

// Save mode accepts any name, while open mode requires an existing file. The filters, default
// suffix and selected name are applied only when given, so Qt's defaults hold otherwise. Only the
// first selected file is answered.
std::optional<std::string> QtUi::RunFileDialog(const TFileDialogRequest& request, bool save) {
  QFileDialog dialog(parent_, DialogTitle(save ? kSaveAsTitle : kOpenTitle),
                     PathToQString(request.initialDir));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = DialogFilters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(ToQString(request.defaultExt));
  if (save && !request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!request.fileName.empty()) dialog.selectFile(PathToQString(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return ChosenPath(dialog.selectedFiles().constFirst());
}

// Each selected file is converted on its own: a name without a CP932 form is dropped after its own
// warning, so the result can be shorter than the selection. A cancel returns an empty list.
std::vector<std::string> QtUi::OpenFilesDialog(const TFileDialogRequest& request) {
  QFileDialog dialog(parent_, DialogTitle(kOpenTitle), PathToQString(request.initialDir));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  const QStringList filters = DialogFilters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  std::vector<std::string> chosen;
  if (dialog.exec() != QDialog::Accepted) return chosen;
  for (const QString& file : dialog.selectedFiles()) {
    if (std::optional<std::string> path = ChosenPath(file)) chosen.push_back(std::move(*path));
  }
  return chosen;
}

std::optional<std::string> QtUi::OpenFileDialog(const TFileDialogRequest& request) {
  return RunFileDialog(request, false);
}

std::optional<std::string> QtUi::SaveFileDialog(const TFileDialogRequest& request) {
  return RunFileDialog(request, true);
}

// A cancel returns an empty folder name, which ChosenPath turns into nothing.
std::optional<std::string> QtUi::PickFolder(std::string_view initialDir) {
  const QString folder = QFileDialog::getExistingDirectory(
      parent_, DialogTitle(kFolderTitle), WithoutTrailingDelimiter(PathToQString(initialDir)));
  return ChosenPath(folder);
}

// Style bits are 1 bold, 2 italic, 4 underline and 8 strike-out. A positive pixel height is
// preferred over the point size: height 16 with size 10 opens the dialog at 16 pixels. A chosen
// family with no CP932 name returns nothing, and no message is shown.
std::optional<TFontSpec> QtUi::PickFont(const TFontSpec& initial) {
  // The face the editor shows: a stored face that is not installed has been replaced by a
  // Japanese monospace one there.
  TEditorProps shown;
  shown.FontName = initial.name;
  QFont font = EditorWidget::ResolveFont(shown);
  if (initial.height > 0) {
    font.setPixelSize(initial.height);
  } else if (initial.size > 0) {
    font.setPointSize(initial.size);
  }
  font.setBold(initial.style & 1);
  font.setItalic(initial.style & 2);
  font.setUnderline(initial.style & 4);
  font.setStrikeOut(initial.style & 8);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, parent_, DialogTitle(kFontTitle));
  if (!ok) return std::nullopt;
  std::optional<std::string> name = FromQString(chosen.family());
  if (!name) return std::nullopt;
  TFontSpec result;
  result.name = *name;
  result.color = initial.color;  // the platform's font dialog has no colour
  // A font set in points reports a pixel size of -1, so the result then carries the point size and
  // leaves height as TFontSpec gives it.
  if (chosen.pixelSize() > 0) {
    result.height = chosen.pixelSize();
  } else {
    result.size = chosen.pointSize();
  }
  result.style = (chosen.bold() ? 1u : 0u) | (chosen.italic() ? 2u : 0u) |
                 (chosen.underline() ? 4u : 0u) | (chosen.strikeOut() ? 8u : 0u);
  return result;
}

std::string QtUi::InputBox(std::string_view caption, std::string_view prompt,
                           std::string_view defaultValue) {
  bool ok = false;
  const QString answer = QInputDialog::getText(parent_, ToQString(caption), ToQString(prompt),
                                               QLineEdit::Normal, ToQString(defaultValue), &ok);
  // A cancel answers the default value rather than an empty text.
  if (!ok) return std::string(defaultValue);
  std::optional<std::string> bytes = FromQString(answer);
  if (!bytes) {
    // A character Shift-JIS cannot hold would be changed silently: answer as a cancel does.
    QApplication::beep();
    return std::string(defaultValue);
  }
  return *bytes;
}

void QtUi::ProcessMessages() { QCoreApplication::processEvents(); }

// Quotes are stripped only when both ends are '"' and at least two characters are present. Text
// containing "://" or beginning "mailto:" becomes an address, and anything else becomes a local
// file.
QUrl QtUi::UrlToOpen(std::string_view pathOrUrl) {
  if (pathOrUrl.size() >= 2 && pathOrUrl.front() == '"' && pathOrUrl.back() == '"') {
    pathOrUrl = pathOrUrl.substr(1, pathOrUrl.size() - 2);
  }
  const QString target = PathToQString(pathOrUrl);
  return target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("mailto:"))
             ? QUrl(target)
             : QUrl::fromLocalFile(target);
}

void QtUi::ShellOpen(std::string_view pathOrUrl) {
  QDesktopServices::openUrl(UrlToOpen(pathOrUrl));
}

// An empty clipboard and text with a character CP932 cannot hold both return nothing.
std::optional<std::string> QtUi::ClipboardText() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) return std::nullopt;
  return FromQString(text);
}

// Counts any non-empty text, even text that ClipboardText would refuse.
bool QtUi::ClipboardHasText() { return !QGuiApplication::clipboard()->text().isEmpty(); }

void QtUi::SetClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
}

// The sink is stopped and deleted before the buffer it reads from.
void QtUi::StopSound() {
  if (sink_) {
    sink_->stop();
    delete sink_;
    sink_ = nullptr;
  }
  delete soundBuffer_;
  soundBuffer_ = nullptr;
}

bool QtUi::Playing() const { return sink_ && sink_->state() == QAudio::ActiveState; }

// Any previous sound is stopped first. An unreadable or empty image, a missing output device or an
// unsupported format each end in silence. Widths of 8 and 16 bits map to unsigned 8 and signed 16,
// and any other width is played as 32-bit. The sink and buffer live until the next StopSound.
void QtUi::PlaySound(std::string_view waveBytes) {
  StopSound();
  const std::optional<TWaveImage> wave = ParseWaveImage(waveBytes);
  if (!wave || wave->samples.empty()) return;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return;  // no sound device: silence, not an error
  QAudioFormat format;
  format.setSampleRate(wave->sampleRate);
  format.setChannelCount(wave->channels);
  format.setSampleFormat(wave->bitsPerSample == 8    ? QAudioFormat::UInt8
                         : wave->bitsPerSample == 16 ? QAudioFormat::Int16
                                                     : QAudioFormat::Int32);
  if (!device.isFormatSupported(format)) return;
  soundBuffer_ = new QBuffer;
  soundBuffer_->setData(wave->samples.data(), static_cast<qsizetype>(wave->samples.size()));
  soundBuffer_->open(QIODevice::ReadOnly);
  sink_ = new QAudioSink(device, format);
  sink_->start(soundBuffer_);
}

void QtUi::Beep() { QApplication::beep(); }

}  // namespace orv
