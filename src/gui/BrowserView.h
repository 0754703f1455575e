#pragma once

// An embedded web browser over a TBrowserModel: Qt WebEngine carries out the form's requests
// and reports each page it shows back to the model. Pages that name no character set are read
// as Shift_JIS, as the manual's and the result pages the program writes are.

#include <QWidget>

#include "forms/BrowserModel.h"

class QUrl;
class QWebEngineView;

namespace orv {

class BrowserView : public QWidget {
  Q_OBJECT

 public:
  explicit BrowserView(TBrowserModel& model, QWidget* parent = nullptr);
  ~BrowserView() override;

  QWebEngineView* WebView() const { return web_; }

  // The address of a model (a local path or a web address, Shift-JIS) as Qt loads it.
  static QUrl UrlOf(std::string_view address);

 private:
  void Carry(const TBrowserModel::TRequest& request);
  void Shown(const QUrl& url);

  TBrowserModel& model_;
  QWebEngineView* web_;
};

// What a program that embeds the browser must do before its QApplication exists: WebEngine
// shares its OpenGL contexts, and as root (a container, CI) Chromium's sandbox cannot start.
void PrepareWebEngine();

}  // namespace orv
