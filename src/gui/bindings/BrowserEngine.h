#pragma once

// What a browser view asks of the engine that draws its pages. The engine, Qt WebEngine, lives
// in the plugin orvedit-browser (src/gui/browser/), which the first browser view shown loads:
// a program that links Qt WebEngine pays for it at every start (the relocations of its
// libraries, and the OpenGL driver its start-up function loads), a page shown or not.

#include <functional>

class QUrl;
class QWidget;

namespace orv {

class BrowserEngine {
 public:
  virtual ~BrowserEngine() = default;

  // The engine's view, a child of the widget it was made in.
  virtual QWidget* Widget() = 0;
  virtual void Load(const QUrl& url) = 0;
  virtual void Back() = 0;
  virtual void Forward() = 0;
  virtual void Reload() = 0;
};

// The plugin's one entry point: an engine whose view is a child of `parent`, reads pages that
// name no character set as Shift_JIS and tells `shown` the address of each page it shows.
using MakeBrowserEngineFunction = BrowserEngine* (*)(QWidget* parent,
                                                     std::function<void(const QUrl&)> shown);
inline constexpr const char* kMakeBrowserEngine = "orv_make_browser_engine";

}  // namespace orv
