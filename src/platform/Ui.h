#pragma once

// Everything the headless forms need from a person or from the desktop. The Qt layer
// implements it with real dialogs; tests implement it with a scripted double. All texts are
// Shift-JIS; the implementation converts at its own edge.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

enum class TModalResult { Yes, No, Cancel };

// An open or save dialog. `filter` is the "description|pattern|..." list of the forms.
struct TFileDialogRequest {
  std::string initialDir;
  std::string fileName;
  std::string filter;
  std::string defaultExt;        // without its dot; appended to a typed name without one
  bool overwritePrompt = false;  // save dialogs: ask before replacing an existing file
};

struct TFontSpec {
  std::string name;
  int size = 12;       // points
  int color = 0;       // 0x00BBGGRR
  int height = 0;      // pixels; 0 when only the size is known
  unsigned style = 0;  // TFontStyle bits
};

class Ui {
 public:
  virtual ~Ui() = default;

  // The caption of every message box and question (the main window's caption).
  virtual void SetApplicationTitle(std::string_view title) = 0;

  virtual bool AskYesNo(std::string_view text) = 0;
  virtual TModalResult AskYesNoCancel(std::string_view text) = 0;
  virtual void ShowMessage(std::string_view text) = 0;
  // A question with buttons of its own: the index of the one chosen. Enter chooses
  // `defaultButton`; Escape and the window's close button choose `escapeButton`.
  virtual int AskChoice(std::string_view text, const std::vector<std::string>& buttons,
                        int defaultButton, int escapeButton) = 0;

  // The chosen full path; nothing when the dialog was cancelled.
  virtual std::optional<std::string> OpenFileDialog(const TFileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFileDialog(const TFileDialogRequest& request) = 0;
  // A folder picker that lets the user create a new folder.
  virtual std::optional<std::string> PickFolder(std::string_view initialDir) = 0;
  virtual std::optional<TFontSpec> PickFont(const TFontSpec& initial) = 0;
  // Gives `defaultValue` back when cancelled, as the platform's input box does.
  virtual std::string InputBox(std::string_view caption, std::string_view prompt,
                               std::string_view defaultValue) = 0;

  // Lets pending window messages run (the waits of the program are built on it).
  virtual void ProcessMessages() = 0;
  // Opens a file or address with its associated program.
  virtual void ShellOpen(std::string_view pathOrUrl) = 0;

  // The clipboard's text; nothing when it holds none, or text that CP932 cannot hold.
  virtual std::optional<std::string> ClipboardText() = 0;
  // Whether the clipboard holds any text, one that CP932 can hold or not: with ClipboardText()
  // it tells an empty clipboard from one whose text cannot be pasted.
  virtual bool ClipboardHasText() = 0;
  virtual void SetClipboardText(std::string_view text) = 0;

  // Plays a WAVE image from memory without waiting, cutting off the sound still playing.
  // No sound device is not an error: the call is then silent.
  virtual void PlaySound(std::string_view waveBytes) = 0;
  virtual void Beep() = 0;

  // ------------------------------------------------------------------------- the builder
  // An open dialog that lets the user choose several files: their full paths in the order
  // the dialog gives them; empty when it was cancelled.
  virtual std::vector<std::string> OpenFilesDialog(const TFileDialogRequest& request) = 0;
};

}  // namespace orv
