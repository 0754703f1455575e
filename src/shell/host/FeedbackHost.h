#pragma once

// The feedback role of the main window: the person and the desktop (the Ui services), the
// status bar's text, the sound cues and the clipboard history that Cut and Copy fill.

#include <string>
#include <string_view>

namespace orv {

class TClipHistory;
class Ui;

// The six sound cues, named after their sounds (the WAVE files "ki.wav" ... "to.wav" of the
// tools folder); numbers 6-9 have no sound.
enum class TCue { Ki = 0, N = 1, Pi = 2, Pou = 3, Pu = 4, To = 5 };

class TFeedbackHost {
 public:
  virtual ~TFeedbackHost() = default;

  virtual Ui& Services() = 0;
  virtual const std::string& StatusText() const = 0;
  virtual void SetStatusText(std::string_view text) = 0;
  // Plays the cue when the sound cues are on.
  virtual void PlayCue(TCue cue) = 0;
  // The window's clipboard history (the clipboard tab shows it; Cut and Copy fill it).
  virtual TClipHistory& ClipboardHistory() = 0;
};

}  // namespace orv
