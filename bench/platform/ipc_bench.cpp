// Copy-data round trips between two window endpoints through the real receiving code: one
// 100-byte frame (99 text bytes and the zero byte) each, answered before the next is sent.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "platform/CopyData.h"
#include "platform/EndpointFolder.h"
#include "platform/WindowEndpoint.h"

namespace orv {
namespace {

class Receiver {
 public:
  explicit Receiver(const EndpointFolder& folder) {
    std::promise<void> ready;
    auto made = ready.get_future();
    thread_ = std::thread([&] {
      auto endpoint = WindowEndpoint::Create(
          folder, "TfrmOrvedit", 1, [this](const CopyData&) { ++received; }, nullptr);
      ready.set_value();
      while (!stop_) ProcessOwnEndpoints(std::chrono::milliseconds(20));
    });
    made.wait();
  }
  ~Receiver() {
    stop_ = true;
    thread_.join();
  }
  std::atomic<long> received{0};

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

void BM_CopyDataRoundTrip(benchmark::State& state) {
  char pattern[] = "/tmp/orv-bench-XXXXXX";
  std::string root = ::mkdtemp(pattern);
  {
    auto folder = EndpointFolder::Open(root + "/orvedit", nullptr);
    Receiver editor(*folder);
    // The sending side is a window too, served while it waits, as a runtime's is.
    auto runtime = WindowEndpoint::Create(*folder, "TfrmOrvan", 2, nullptr, nullptr);
    std::string text(99, 'r');
    long failures = 0;
    for (auto _ : state) {
      failures +=
          SendCopyData(*folder, 1, text, 0, 2, std::chrono::seconds(5)) != SendResult::Delivered;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failures"] = static_cast<double>(failures);
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_CopyDataRoundTrip)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace orv
