#pragma once

// An embedded web browser over a TBrowserModel: Qt WebEngine carries out the form's requests
// and reports each page it shows back to the model. Pages that name no character set are read
// as Shift_JIS, as the manual's and the result pages the program writes are.
//
// The engine (its plugin, its profile and its helper processes, tens of megabytes) is made the
// first time the view is shown; the requests made before wait for it. Where the engine cannot
// start (its plugin or its helper program missing), the view says so instead.

#include <QWidget>
#include <memory>
#include <vector>

#include "forms/BrowserModel.h"

class QUrl;

namespace orv {

class BrowserEngine;

class BrowserView : public QWidget {
  Q_OBJECT

 public:
  explicit BrowserView(TBrowserModel& model, QWidget* parent = nullptr);
  ~BrowserView() override;

  // The engine's view (a QWebEngineView); null until the view has first been shown.
  QWidget* WebView() const;

  // The address of a model (a local path or a web address, Shift-JIS) as Qt loads it.
  static QUrl UrlOf(std::string_view address);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void StartEngine();
  void Carry(const TBrowserModel::TRequest& request);
  void Shown(const QUrl& url);

  TBrowserModel& model_;
  std::unique_ptr<BrowserEngine> engine_;
  bool engineMissing_ = false;
  std::vector<TBrowserModel::TRequest> waiting_;
};

// The message the view shows where the browser engine cannot start.
extern const char* const kBrowserEngineMissing;

// What a program that embeds the browser must do before its QApplication exists: as root (a
// container, CI) Chromium's sandbox cannot start.
void PrepareWebEngine();

}  // namespace orv
