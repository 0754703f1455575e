/*
 * Plays numbered sound cues from WAV files in one folder, reading each file the first time it
 * plays and keeping its bytes until Clear.
 */
#include "shell/CuePlayer.h"

#include "foundation/error.h"
#include "foundation/files.h"
#include "platform/Ui.h"

namespace orv {

TCuePlayer::TCuePlayer(Ui& ui, std::string soundFolder)
    : ui_(ui), soundFolder_(std::move(soundFolder)) {}

const char* TCuePlayer::FileNameOf(int index) {
  static const char* const kFiles[] = {"ki.wav", "n.wav", "pi.wav", "pou.wav", "pu.wav", "to.wav"};
  // Indexes outside 0 to 5 have no file.
  return index >= 0 && index < 6 ? kFiles[index] : nullptr;
}

void TCuePlayer::Play(int index) {
  if (index < 0 || index >= kCueCount) return;
  std::optional<std::string>& slot = slots_[static_cast<std::size_t>(index)];
  if (!slot) {
    const char* file = FileNameOf(index);
    // A missing file is skipped silently; the slot stays empty, so a later call tries again.
    if (!file || !FileExists(soundFolder_ + file)) return;
    try {
      slot = ReadFileBytes(soundFolder_ + file);
    } catch (const Error&) {
      return;
    }
  }
  ui_.PlaySound(*slot);
}

void TCuePlayer::Clear() {
  // Dropping the cache makes the next Play read the file again.
  for (auto& slot : slots_) slot.reset();
}

}  // namespace orv
