#pragma once

// A window endpoint stands for a top-level window of a class with a handle: the editor's main
// window ("TfrmOrvedit") or a runtime's ("TfrmOrvan", "TfrmLumi"). It receives copy-data
// messages (WM_COPYDATA) and hands them to its handler on the owner's event loop. The socket is
// removed when the endpoint is destroyed, as a window's handle dies with the window.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/EndpointNames.h"
#include "platform/ListeningEndpoint.h"

namespace orv {

class WindowEndpoint final : public ListeningEndpoint {
 public:
  using Handler = std::function<void(const CopyData& message)>;

  // Nothing when the endpoint cannot be made; `reason` then receives a Shift-JIS text.
  static std::unique_ptr<WindowEndpoint> Create(const EndpointFolder& folder,
                                                std::string_view className, std::uint32_t handle,
                                                Handler handler, std::string* reason);

  std::uint32_t Handle() const { return window_.handle; }
  const std::string& ClassName() const { return window_.className; }

 private:
  WindowEndpoint(WindowInfo window, Handler handler);
  FrameStatus Examine(std::string_view bytes) const override;
  bool Deliver(std::string_view frame) override;

  WindowInfo window_;
  Handler handler_;
};

// The window endpoints of the folder whose class equals `className` exactly, by handle. An
// empty class name lists every class. Stale sockets are listed too: sending finds and removes
// them.
std::vector<WindowInfo> EnumerateWindows(const EndpointFolder& folder, std::string_view className);

}  // namespace orv
