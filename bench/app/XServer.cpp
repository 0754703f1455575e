/*
 * Starts a private Xvfb server on a display number with neither a lock file nor a socket, and
 * sends made-up key and button events to the largest viewable window of a given process on it.
 * XvfbServer spawns Xvfb, polls until it accepts a connection, and terminates and reaps it on
 * destruction. PressKeyInWindowOf and ClickInWindowOf each open a WindowConnection. It finds the
 * window through WindowOf and focuses it once. Events then go to it with xcb_send_event. The
 * connection's destructor makes a round trip before disconnecting so those events are not dropped.
 */
#include "XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

// Passed to posix_spawnp so Xvfb inherits this process's environment.
extern char** environ;

namespace orv::bench {

namespace {

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// xcb_connect returns a connection marked with an error rather than null on failure, so the check
// and the disconnect both apply whether or not the server answered.
bool TakesConnections(const std::string& display) {
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  const bool ok = !xcb_connection_has_error(c);
  xcb_disconnect(c);
  return ok;
}

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
  // A display number whose lock and socket are both absent (Xvfb's own choice, -displayfd,
  // trusts the lock files alone, and a left-over socket then makes the server unusable).
  int number = 200 + static_cast<int>(::getpid() % 300);
  while (Exists("/tmp/.X" + std::to_string(number) + "-lock") ||
         Exists("/tmp/.X11-unix/X" + std::to_string(number))) {
    ++number;
  }
  const std::string display = ":" + std::to_string(number);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // "-nolisten tcp" leaves only the local socket, and "-ac" turns off access control so any local
  // client may connect.
  std::vector<std::string> args = {"Xvfb",      display, "-screen",   "0",  screen,
                                   "-nolisten", "tcp",   "-nocursor", "-ac"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stderr goes to /dev/null, hiding Xvfb's start-up messages.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    // With pid_ at -1 the destructor does nothing, and display_ stays empty so callers see the
    // failure.
    pid_ = -1;
    return;
  }
  // Polls every 50 ms for up to 10 s (200 tries). It stops early when waitpid reports that Xvfb
  // has already exited.
  for (int waited = 0; waited < 10000; waited += 50) {
    if (TakesConnections(display)) {
      display_ = display;
      return;
    }
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::fprintf(stderr, "Xvfb on %s took no connection\n", display.c_str());
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

namespace {

// xcb replies are malloc'd and must be released with free; Reply owns one and frees it on scope
// exit.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  // only_if_exists is 1, so an atom no client has interned yields XCB_ATOM_NONE instead of being
  // created.
  Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : XCB_ATOM_NONE;
}

// The largest viewable child of the root whose _NET_WM_PID is `pid` (Qt sets it; without a
// window manager a top-level window is a child of the root).
xcb_window_t WindowOf(xcb_connection_t* c, xcb_window_t root, pid_t pid) {
  const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
  Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
  if (!tree) return XCB_WINDOW_NONE;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  xcb_window_t best = XCB_WINDOW_NONE;
  int bestArea = 0;
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        c, xcb_get_property(c, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // A _NET_WM_PID value is one 32-bit CARDINAL, so anything other than 4 bytes is skipped.
    if (!property || xcb_get_property_value_length(property.get()) != 4) continue;
    if (*static_cast<uint32_t*>(xcb_get_property_value(property.get())) != uint32_t(pid)) continue;
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr));
    if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    // The largest viewable window wins, e.g. an 800x600 main window (480000) beats a 100x50
    // tooltip; ties keep the earlier child.
    const int area = geometry->width * geometry->height;
    if (area > bestArea) {
      best = children[i];
      bestArea = area;
    }
  }
  return best;
}

xcb_keycode_t KeycodeOf(xcb_connection_t* c, unsigned keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  // The mapping covers every keycode from min to max inclusive, e.g. 8..255 gives 248 rows.
  const int count = setup->max_keycode - setup->min_keycode + 1;
  Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr));
  if (!map) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  for (int code = 0; code < count; ++code) {
    for (int level = 0; level < map->keysyms_per_keycode; ++level) {
      // The reply lists keysyms row by row, keysyms_per_keycode per keycode, so a match at row
      // `code` maps back to min_keycode + code.
      if (syms[code * map->keysyms_per_keycode + level] == keysym) {
        return static_cast<xcb_keycode_t>(setup->min_keycode + code);
      }
    }
  }
  // Callers take 0 as "key not on the keyboard".
  return 0;
}

void SendKey(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_keycode_t key,
             uint8_t type) {
  xcb_key_press_event_t event{};
  event.response_type = type;
  event.detail = key;
  event.time = XCB_CURRENT_TIME;
  event.root = root;
  event.event = window;
  event.child = XCB_WINDOW_NONE;
  event.same_screen = 1;
  // No event mask: the event goes to the client that made the window, whatever it selected.
  xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
}

// A connection to `display` with the root and the window of `pid` (none when not shown).
class WindowConnection {
 public:
  WindowConnection(const std::string& display, pid_t pid)
      : c_(xcb_connect(display.c_str(), nullptr)) {
    if (xcb_connection_has_error(c_)) return;
    // Only the first screen's root is used; Xvfb here has one screen.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    window_ = WindowOf(c_, root_, pid);
    if (window_ == XCB_WINDOW_NONE) return;
    // As a click of a window manager would, and once only: Qt takes it as the activation.
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
    xcb_flush(c_);
    // Gives the client time to handle the focus change before any event arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ~WindowConnection() {
    // A round trip first: requests still unread when the connection closes can be lost.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    xcb_disconnect(c_);
  }
  WindowConnection(const WindowConnection&) = delete;
  WindowConnection& operator=(const WindowConnection&) = delete;

  xcb_connection_t* c() const { return c_; }
  xcb_window_t Root() const { return root_; }
  xcb_window_t Window() const { return window_; }

 private:
  xcb_connection_t* c_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_window_t window_ = XCB_WINDOW_NONE;
};

}  // namespace

bool PressKeyInWindowOf(const std::string& display, pid_t pid, unsigned keysym) {
  WindowConnection x(display, pid);
  // Without a window no keyboard lookup is made, and 0 makes the call fail.
  const xcb_keycode_t key = x.Window() != XCB_WINDOW_NONE ? KeycodeOf(x.c(), keysym) : 0;
  if (key == 0) return false;
  SendKey(x.c(), x.Root(), x.Window(), key, XCB_KEY_PRESS);
  SendKey(x.c(), x.Root(), x.Window(), key, XCB_KEY_RELEASE);
  return true;
}

bool ClickInWindowOf(const std::string& display, pid_t pid, int x, int y) {
  WindowConnection w(display, pid);
  if (w.Window() == XCB_WINDOW_NONE) return false;
  Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(w.c(), xcb_get_geometry(w.c(), w.Window()), nullptr));
  if (!geometry) return false;
  // A negative y counts up from the bottom, e.g. height 600 and y = -10 gives 590.
  if (y < 0) y += geometry->height;
  for (const uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)}) {
    xcb_button_press_event_t event{};
    event.response_type = type;
    event.detail = 1;
    event.time = XCB_CURRENT_TIME;
    event.root = w.Root();
    event.event = w.Window();
    // The window's geometry is relative to its parent, the root, so adding it gives root
    // coordinates.
    event.root_x = static_cast<int16_t>(geometry->x + x);
    event.root_y = static_cast<int16_t>(geometry->y + y);
    event.event_x = static_cast<int16_t>(x);
    event.event_y = static_cast<int16_t>(y);
    // On release button 1 is reported as still held, as the server reports a real release.
    event.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
    event.same_screen = 1;
    xcb_send_event(w.c(), 0, w.Window(), XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
  }
  return true;
}

}  // namespace orv::bench
