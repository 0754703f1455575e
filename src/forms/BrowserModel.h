#pragma once

// An embedded web browser as the forms see it (the browser tab, the manual search window): the
// form asks it to navigate, go back or forward and reload; the view that renders the pages
// carries the requests out and reports back which page it shows. Addresses are Shift-JIS:
// a local path, or a web address.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class TBrowserModel {
 public:
  enum class TAction { Navigate, Back, Forward, Reload, Focus };
  struct TRequest {
    TAction action;
    std::string address;  // for Navigate
  };

  // ------------------------------------------------------------------- the form's side
  void Navigate(std::string_view address);
  void Back() { Request({TAction::Back, {}}); }
  void Forward() { Request({TAction::Forward, {}}); }
  void Reload() { Request({TAction::Reload, {}}); }
  void TakeFocus() { Request({TAction::Focus, {}}); }

  // The page shown: a local file's path, or the address of a web page; empty before the first.
  const std::string& ShownAddress() const { return shownAddress_; }
  bool ShownIsLocalFile() const { return shownIsLocalFile_; }

  // The addresses the user went to, newest first, each once (an item may be a label, "|"
  // and the address).
  const std::vector<std::string>& History() const { return history_; }
  void SetHistory(std::vector<std::string> items) { history_ = std::move(items); }
  // Puts the item at the top unless the history holds it already.
  void AddToHistory(std::string_view item);

  // -------------------------------------------------------------------- the view's side
  // Set by the view; requests made while none is set are kept in Pending (a test reads them).
  std::function<void(const TRequest&)> OnRequest;
  std::vector<TRequest> Pending;
  void PageShown(std::string address, bool localFile);
  std::function<void()> OnPageShown;  // for the form

 private:
  void Request(TRequest request);

  std::string shownAddress_;
  bool shownIsLocalFile_ = false;
  std::vector<std::string> history_;
};

}  // namespace orv
