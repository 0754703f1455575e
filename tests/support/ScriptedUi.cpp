/*
 * Implements the scripted Ui. Each prompt first records a RecordedPrompt that carries the current
 * title, then pops the front of its own reply queue through Take. Tests therefore queue replies
 * per kind before the call and inspect prompts afterwards. Dialogs that take a request also keep
 * it in fileDialogs or fontDialogs. Calls that need no reply, such as shell opens, sounds, beeps
 * and message pumping, are only counted or stored. ExpectAllRepliesUsed belongs after the code
 * under test, to catch replies that were queued but never asked for.
 */
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace orv::test {

namespace {

template <typename T>
T Take(std::deque<T>& replies, T cancelled, const char* kind, std::string_view text) {
  if (replies.empty()) {
    ADD_FAILURE() << "unexpected " << kind << ": " << text;
    return cancelled;
  }
  T reply = std::move(replies.front());
  replies.pop_front();
  return reply;
}

}  // namespace

std::vector<std::string> ScriptedUi::Texts(const std::string& kind) const {
  std::vector<std::string> texts;
  for (const RecordedPrompt& prompt : prompts) {
    // An empty kind matches every prompt, so Texts() gives all recorded texts in the order they
    // were shown.
    if (kind.empty() || prompt.kind == kind) texts.push_back(prompt.text);
  }
  return texts;
}

void ScriptedUi::ExpectAllRepliesUsed() const {
  EXPECT_TRUE(yesNo.empty()) << yesNo.size() << " AskYesNo replies left";
  EXPECT_TRUE(yesNoCancel.empty()) << yesNoCancel.size() << " AskYesNoCancel replies left";
  EXPECT_TRUE(choices.empty()) << choices.size() << " AskChoice replies left";
  EXPECT_TRUE(openFiles.empty()) << openFiles.size() << " open dialog replies left";
  EXPECT_TRUE(openFileLists.empty()) << openFileLists.size() << " multi-file dialog replies left";
  EXPECT_TRUE(saveFiles.empty()) << saveFiles.size() << " save dialog replies left";
  EXPECT_TRUE(folders.empty()) << folders.size() << " folder picker replies left";
  EXPECT_TRUE(fonts.empty()) << fonts.size() << " font dialog replies left";
  EXPECT_TRUE(inputs.empty()) << inputs.size() << " input box replies left";
}

void ScriptedUi::Record(const char* kind, std::string_view text) {
  // The title is copied when the prompt is recorded, so a later SetApplicationTitle leaves earlier
  // prompts unchanged.
  prompts.push_back(RecordedPrompt{kind, std::string(text), title});
}

void ScriptedUi::SetApplicationTitle(std::string_view newTitle) { title = newTitle; }

bool ScriptedUi::AskYesNo(std::string_view text) {
  Record("AskYesNo", text);
  // With no reply queued the answer is false.
  return Take(yesNo, false, "AskYesNo", text);
}

TModalResult ScriptedUi::AskYesNoCancel(std::string_view text) {
  Record("AskYesNoCancel", text);
  // With no reply queued the answer is TModalResult::Cancel.
  return Take(yesNoCancel, TModalResult::Cancel, "AskYesNoCancel", text);
}

void ScriptedUi::ShowMessage(std::string_view text) { Record("ShowMessage", text); }

int ScriptedUi::AskChoice(std::string_view text, const std::vector<std::string>& /*buttons*/,
                          int /*defaultButton*/, int escapeButton) {
  Record("AskChoice", text);
  // The buttons and the default index are ignored; with no reply queued the answer is
  // escapeButton.
  return Take(choices, escapeButton, "AskChoice", text);
}

std::optional<std::string> ScriptedUi::OpenFileDialog(const TFileDialogRequest& request) {
  // Dialogs record their initial folder as the prompt text.
  Record("OpenFileDialog", request.initialDir);
  fileDialogs.push_back(request);
  return Take(openFiles, std::optional<std::string>{}, "OpenFileDialog", request.initialDir);
}

std::optional<std::string> ScriptedUi::SaveFileDialog(const TFileDialogRequest& request) {
  Record("SaveFileDialog", request.initialDir);
  fileDialogs.push_back(request);
  return Take(saveFiles, std::optional<std::string>{}, "SaveFileDialog", request.initialDir);
}

std::optional<std::string> ScriptedUi::PickFolder(std::string_view initialDir) {
  Record("PickFolder", initialDir);
  return Take(folders, std::optional<std::string>{}, "PickFolder", initialDir);
}

std::optional<TFontSpec> ScriptedUi::PickFont(const TFontSpec& initial) {
  Record("PickFont", initial.name);
  fontDialogs.push_back(initial);
  return Take(fonts, std::optional<TFontSpec>{}, "PickFont", initial.name);
}

std::string ScriptedUi::InputBox(std::string_view caption, std::string_view prompt,
                                 std::string_view defaultValue) {
  // Caption and prompt are joined into one recorded text, e.g. caption "Find" and prompt "Text"
  // record "Find|Text".
  Record("InputBox", std::string(caption) + "|" + std::string(prompt));
  // With no reply queued the default value comes back unchanged.
  return Take(inputs, std::string(defaultValue), "InputBox", prompt);
}

void ScriptedUi::ProcessMessages() { ++processMessagesCalls; }

void ScriptedUi::ShellOpen(std::string_view pathOrUrl) { shellOpened.emplace_back(pathOrUrl); }

std::optional<std::string> ScriptedUi::ClipboardText() {
  // While clipboardNotShiftJis is set the stored text is withheld, even when clipboard holds one.
  return clipboardNotShiftJis ? std::nullopt : clipboard;
}

bool ScriptedUi::ClipboardHasText() {
  // Text marked as not convertible still counts as present; otherwise an empty or absent string
  // counts as none.
  return clipboardNotShiftJis || (clipboard && !clipboard->empty());
}

void ScriptedUi::SetClipboardText(std::string_view text) {
  clipboard = text;
  // Setting text clears the flag, so ClipboardText then returns exactly what was set.
  clipboardNotShiftJis = false;
}

void ScriptedUi::PlaySound(std::string_view waveBytes) { soundsPlayed.emplace_back(waveBytes); }

void ScriptedUi::Beep() { ++beeps; }

std::vector<std::string> ScriptedUi::OpenFilesDialog(const TFileDialogRequest& request) {
  Record("OpenFilesDialog", request.initialDir);
  fileDialogs.push_back(request);
  // With no reply queued the answer is an empty list.
  return Take(openFileLists, std::vector<std::string>{}, "OpenFilesDialog", request.initialDir);
}

}  // namespace orv::test
