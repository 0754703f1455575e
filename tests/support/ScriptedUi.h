#pragma once

// The Ui of the headless tests: every question and dialog takes the next queued reply of its
// kind and is recorded with the title it was captioned with. A prompt that finds no reply
// queued fails the test and answers as a cancelled box would.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ui.h"

namespace orv::test {

struct RecordedPrompt {
  std::string kind;   // "AskYesNo", "AskYesNoCancel", "ShowMessage", "OpenFileDialog", ...
  std::string text;   // the question, message, initial folder or input-box prompt
  std::string title;  // the application title when it was shown
};

class ScriptedUi : public Ui {
 public:
  // Replies, consumed in order per kind.
  std::deque<bool> yesNo;
  std::deque<TModalResult> yesNoCancel;
  std::deque<int> choices;  // AskChoice: the index of the button chosen
  std::deque<std::optional<std::string>> openFiles;
  std::deque<std::vector<std::string>> openFileLists;  // the multi-file open dialog
  std::deque<std::optional<std::string>> saveFiles;
  std::deque<std::optional<std::string>> folders;
  std::deque<std::optional<TFontSpec>> fonts;
  std::deque<std::string> inputs;
  std::optional<std::string> clipboard;
  bool clipboardNotShiftJis = false;  // it holds text CP932 cannot hold: ClipboardText() is empty

  // What happened.
  std::string title;
  std::vector<RecordedPrompt> prompts;
  std::vector<TFileDialogRequest> fileDialogs;
  std::vector<TFontSpec> fontDialogs;
  std::vector<std::string> shellOpened;
  std::vector<std::string> soundsPlayed;
  int beeps = 0;
  int processMessagesCalls = 0;

  // The texts of the recorded prompts of one kind (all kinds when empty).
  std::vector<std::string> Texts(const std::string& kind = {}) const;
  // Fails the test when a queued reply was never asked for.
  void ExpectAllRepliesUsed() const;

  void SetApplicationTitle(std::string_view newTitle) override;
  bool AskYesNo(std::string_view text) override;
  TModalResult AskYesNoCancel(std::string_view text) override;
  void ShowMessage(std::string_view text) override;
  int AskChoice(std::string_view text, const std::vector<std::string>& buttons, int defaultButton,
                int escapeButton) override;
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

 private:
  void Record(const char* kind, std::string_view text);
};

}  // namespace orv::test
