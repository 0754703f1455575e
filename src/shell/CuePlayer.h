#pragma once

// The short sound cues of user actions. A cue's WAVE file is read from the tools folder of
// the application on first use and kept for the life of the player; a missing file is silence.

#include <array>
#include <optional>
#include <string>

namespace orv {

class Ui;

class TCuePlayer {
 public:
  static constexpr int kCueCount = 10;

  // `soundFolder`: AppPath + "tools" + delimiter.
  TCuePlayer(Ui& ui, std::string soundFolder);

  // Plays cue 0-9 without waiting; the sound still playing is cut off.
  void Play(int index);
  void Clear();  // empties the cache

  static const char* FileNameOf(int index);  // nullptr for a cue without sound

 private:
  Ui& ui_;
  std::string soundFolder_;
  std::array<std::optional<std::string>, kCueCount> slots_;
};

}  // namespace orv
