#include "XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

extern char** environ;

namespace orv::bench {

XvfbServer::XvfbServer(int width, int height) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return;
  const std::string fd = std::to_string(pipeFds[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd,    "-screen",   "0",
                                   screen, "-nolisten",  "tcp", "-nocursor", "-ac"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (failed != 0) {
    pid_ = -1;
    ::close(pipeFds[0]);
    return;
  }
  // Xvfb writes its display number once it accepts connections.
  char number[32] = {};
  const ssize_t n = ::read(pipeFds[0], number, sizeof number - 1);
  ::close(pipeFds[0]);
  if (n > 0) display_ = ":" + std::to_string(std::atoi(number));
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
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
    if (!property || xcb_get_property_value_length(property.get()) != 4) continue;
    if (*static_cast<uint32_t*>(xcb_get_property_value(property.get())) != uint32_t(pid)) continue;
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr));
    if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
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
  const int count = setup->max_keycode - setup->min_keycode + 1;
  Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr));
  if (!map) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  for (int code = 0; code < count; ++code) {
    for (int level = 0; level < map->keysyms_per_keycode; ++level) {
      if (syms[code * map->keysyms_per_keycode + level] == keysym) {
        return static_cast<xcb_keycode_t>(setup->min_keycode + code);
      }
    }
  }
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
  const uint32_t mask =
      type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
  xcb_send_event(c, 0, window, mask, reinterpret_cast<const char*>(&event));
}

}  // namespace

bool PressKeyInWindowOf(const std::string& display, pid_t pid, unsigned keysym) {
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return false;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_window_t window = WindowOf(c, root, pid);
  const xcb_keycode_t key = KeycodeOf(c, keysym);
  if (window != XCB_WINDOW_NONE && key != 0) {
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the focus reaches Qt
    SendKey(c, root, window, key, XCB_KEY_PRESS);
    SendKey(c, root, window, key, XCB_KEY_RELEASE);
    xcb_flush(c);
  }
  xcb_disconnect(c);
  return window != XCB_WINDOW_NONE && key != 0;
}

}  // namespace orv::bench
