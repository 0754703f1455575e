#pragma once

// The desktop's side of the Ui services: Qt message boxes and dialogs captioned with the
// application title, the clipboard, the desktop's "open", and sound from WAVE images in
// memory. Texts cross here between Shift-JIS and Unicode through the project's CP932 table.

#include <QPointer>
#include <QString>
#include <memory>

#include "platform/Ui.h"

class QAudioSink;
class QBuffer;
class QUrl;
class QWidget;

namespace orv {

// Shift-JIS bytes as a QString (invalid bytes become U+FFFD) and back (nothing when a
// character has no CP932 code).
QString ToQString(std::string_view cp932);
std::optional<std::string> FromQString(const QString& text);
// A path of the OS (UTF-8 on Linux) given as Shift-JIS, and back.
QString PathToQString(std::string_view cp932Path);
std::optional<std::string> PathFromQString(const QString& path);

class QtUi : public Ui {
 public:
  QtUi();
  ~QtUi() override;

  // The owner of the dialogs (the main window); may be null.
  void SetParentWidget(QWidget* parent) { parent_ = parent; }
  const QString& ApplicationTitle() const { return title_; }

  void SetApplicationTitle(std::string_view title) override;
  bool AskYesNo(std::string_view text) override;
  TModalResult AskYesNoCancel(std::string_view text) override;
  int AskChoice(std::string_view text, const std::vector<std::string>& buttons, int defaultButton,
                int escapeButton) override;
  void ShowMessage(std::string_view text) override;
  std::optional<std::string> OpenFileDialog(const TFileDialogRequest& request) override;
  std::optional<std::string> SaveFileDialog(const TFileDialogRequest& request) override;
  std::optional<std::string> PickFolder(std::string_view initialDir) override;
  std::optional<TFontSpec> PickFont(const TFontSpec& initial) override;
  std::string InputBox(std::string_view caption, std::string_view prompt,
                       std::string_view defaultValue) override;
  void ProcessMessages() override;
  void ShellOpen(std::string_view pathOrUrl) override;
  std::optional<std::string> ClipboardText() override;
  bool ClipboardHasText() override;
  void SetClipboardText(std::string_view text) override;
  void PlaySound(std::string_view waveBytes) override;
  void Beep() override;
  std::vector<std::string> OpenFilesDialog(const TFileDialogRequest& request) override;

  // The platform file-dialog filter for a "description|pattern|..." list.
  static QStringList DialogFilters(std::string_view filter);
  // What ShellOpen opens: an address, or a local file; a text wholly in double quotation
  // marks is the path inside them (the Tool menu quotes its files).
  static QUrl UrlToOpen(std::string_view pathOrUrl);
  // True while a sound is being played (for tests: false without a sound device).
  bool Playing() const;

 private:
  std::optional<std::string> RunFileDialog(const TFileDialogRequest& request, bool save);
  std::optional<std::string> ChosenPath(const QString& path);
  void StopSound();

  QPointer<QWidget> parent_;
  QString title_;
  QAudioSink* sink_ = nullptr;
  QBuffer* soundBuffer_ = nullptr;
};

}  // namespace orv
