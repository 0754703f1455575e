// The whole receiving path of a window endpoint: arbitrary bytes arrive over a real connection
// in up to three writes, the sender then closes its side; the endpoint must answer 0 or 1 (or
// nothing for an empty connection), never crash, and go on serving.

#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/EndpointFolder.h"
#include "platform/IpcSocket.h"
#include "platform/WindowEndpoint.h"

namespace {

struct Setup {
  std::unique_ptr<orv::EndpointFolder> folder;
  std::unique_ptr<orv::WindowEndpoint> endpoint;
  Setup() {
    char pattern[] = "/tmp/orv-fuzz-XXXXXX";
    std::string root = ::mkdtemp(pattern);
    folder = std::make_unique<orv::EndpointFolder>(
        *orv::EndpointFolder::Open(root + "/orvedit", nullptr));
    endpoint = orv::WindowEndpoint::Create(
        *folder, "TfrmOrvedit", 1, [](const orv::CopyData&) {}, nullptr);
    if (!endpoint) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  int error = 0;
  orv::UniqueFd fd = orv::ConnectToEndpoint(*setup.folder, "1.TfrmOrvedit", &error);
  if (!fd.Valid()) std::abort();
  std::size_t first = size / 3, second = 2 * size / 3;
  std::size_t cuts[] = {0, first, second, size};
  for (int part = 0; part < 3; ++part) {
    std::size_t from = cuts[part], to = cuts[part + 1];
    if (to > from) (void)!::send(fd.Get(), data + from, to - from, MSG_NOSIGNAL);
    setup.endpoint->ProcessPending();
  }
  ::shutdown(fd.Get(), SHUT_WR);
  char answer = 2;
  for (int round = 0; round < 100; ++round) {
    setup.endpoint->ProcessPending();
    pollfd wait{fd.Get(), POLLIN, 0};
    if (::poll(&wait, 1, 1) == 1) {
      ssize_t got = ::recv(fd.Get(), &answer, 1, 0);
      if (got == 1 && answer != 0 && answer != 1) std::abort();
      if (got == 0 && size != 0) std::abort();  // every non-empty connection gets an answer
      return 0;
    }
  }
  std::abort();  // no answer within 100 rounds
}
