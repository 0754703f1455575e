#pragma once

// A private X server for the start-up benchmark (Xvfb on a display number nobody uses)
// and the keys a user presses in a program's window on it.

#include <sys/types.h>

#include <string>

namespace orv::bench {

class XvfbServer {
 public:
  // An X server with one screen of `width` x `height` at 24 bits; Display() is empty when
  // Xvfb could not be started.
  XvfbServer(int width, int height);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Gives the largest shown window of process `pid` the keyboard focus, as a click would, and
// presses and releases the key `keysym` (an X keysym such as 0xffbe for F1) in it. False when
// the process has no shown window or the key is not on the keyboard.
bool PressKeyInWindowOf(const std::string& display, pid_t pid, unsigned keysym);

// Clicks the left button at (x, y) of that window; a negative y counts from its bottom edge.
bool ClickInWindowOf(const std::string& display, pid_t pid, int x, int y);

}  // namespace orv::bench
