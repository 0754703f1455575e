#include "gui/bindings/BrowserView.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "gui/bindings/QtUi.h"

namespace orv {

namespace {

// "http://...", "file:///...", "about:blank": a scheme of two or more letters before the
// colon (one letter would be a drive).
bool HasScheme(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = address[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) {
      return false;
    }
  }
  return true;
}

}  // namespace

void PrepareWebEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
}

BrowserView::BrowserView(TBrowserModel& model, QWidget* parent)
    : QWidget(parent), model_(model), web_(new QWebEngineView(this)) {
  web_->setObjectName(QStringLiteral("webBrowser"));
  web_->settings()->setDefaultTextEncoding(QStringLiteral("Shift_JIS"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(web_);
  connect(web_, &QWebEngineView::urlChanged, this, &BrowserView::Shown);
  model_.OnRequest = [this](const TBrowserModel::TRequest& request) { Carry(request); };
  std::vector<TBrowserModel::TRequest> pending = std::move(model_.Pending);
  model_.Pending.clear();
  for (const TBrowserModel::TRequest& request : pending) Carry(request);
}

BrowserView::~BrowserView() { model_.OnRequest = nullptr; }

QUrl BrowserView::UrlOf(std::string_view address) {
  if (HasScheme(address)) return QUrl(ToQString(address));
  return QUrl::fromLocalFile(PathToQString(address));
}

void BrowserView::Carry(const TBrowserModel::TRequest& request) {
  switch (request.action) {
    case TBrowserModel::TAction::Navigate:
      web_->load(UrlOf(request.address));
      break;
    case TBrowserModel::TAction::Back:
      web_->back();
      break;
    case TBrowserModel::TAction::Forward:
      web_->forward();
      break;
    case TBrowserModel::TAction::Reload:
      web_->reload();
      break;
    case TBrowserModel::TAction::Focus:
      web_->setFocus(Qt::OtherFocusReason);
      break;
  }
}

void BrowserView::Shown(const QUrl& url) {
  if (url.isLocalFile()) {
    // A path Shift-JIS cannot hold is passed on as its web address.
    if (std::optional<std::string> path = PathFromQString(url.toLocalFile())) {
      model_.PageShown(std::move(*path), true);
      return;
    }
  }
  model_.PageShown(url.toString(QUrl::FullyEncoded).toStdString(), false);
}

}  // namespace orv
