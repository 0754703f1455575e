/*
 * Connects a TBrowserModel to a QWebEngineView that is only created when the widget is first
 * shown. Requests that arrive before then wait in waiting_, which starts with the model's Pending
 * list, and are carried out in their order once the view exists; later requests go straight to the
 * view. If the WebEngine helper program is missing, a message label takes the view's place and the
 * waiting requests are never carried out. Each address change is reported back to the model, and
 * the destructor removes the model's callback so it cannot reach a destroyed widget.
 */
#include "gui/BrowserView.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "gui/QtUi.h"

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

// Where Qt WebEngine looks for its helper program; without it the engine ends the process.
bool WebEngineHelperFound() {
  // A helper path named in the environment decides on its own; otherwise Qt's library-executables
  // directory is tried, then the application's own directory.
  const QString named = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
  if (!named.isEmpty()) return QFileInfo(named).isExecutable();
  const QString name = QStringLiteral("/QtWebEngineProcess");
  return QFileInfo(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + name)
             .isExecutable() ||
         QFileInfo(QCoreApplication::applicationDirPath() + name).isExecutable();
}

}  // namespace

void PrepareWebEngine() {
  // Qt reads this attribute only before the application object is constructed, which is why it
  // sits in a function of its own.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // A value the user already set is left alone; the sandbox is switched off only for an effective
  // user id of 0.
  if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
}

const char* const kBrowserEngineMissing =
    "ブラウザの部品 (QtWebEngineProcess) が見つからないため、ページを表示できません。"
    "Qt WebEngine を入れ直してください。";

BrowserView::BrowserView(TBrowserModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Once the view exists, requests are carried out at once; before that they are queued, and a
  // widget that is already visible starts the engine right away instead of waiting for showEvent.
  model_.OnRequest = [this](const TBrowserModel::TRequest& request) {
    if (web_) {
      Carry(request);
      return;
    }
    waiting_.push_back(request);
    if (isVisible()) StartEngine();
  };
  // Requests the model gathered before this view was attached go first, so the original order is
  // kept.
  waiting_ = std::move(model_.Pending);
  model_.Pending.clear();
}

BrowserView::~BrowserView() { model_.OnRequest = nullptr; }

void BrowserView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  StartEngine();
}

void BrowserView::StartEngine() {
  // showEvent calls this on every show, so a view that already exists, or a helper that was
  // already found missing, ends it at once; the message label is added only once.
  if (web_ || engineMissing_) return;
  if (!WebEngineHelperFound()) {
    engineMissing_ = true;
    auto* message = new QLabel(QString::fromUtf8(kBrowserEngineMissing), this);
    message->setObjectName(QStringLiteral("browserMissing"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    layout()->addWidget(message);
    return;
  }
  web_ = new QWebEngineView(this);
  web_->setObjectName(QStringLiteral("webBrowser"));
  web_->settings()->setDefaultTextEncoding(QStringLiteral("Shift_JIS"));
  layout()->addWidget(web_);
  connect(web_, &QWebEngineView::urlChanged, this, &BrowserView::Shown);
  // From here on web_ is set and OnRequest calls Carry directly, so the queue is only replayed
  // once.
  std::vector<TBrowserModel::TRequest> waiting = std::move(waiting_);
  waiting_.clear();
  for (const TBrowserModel::TRequest& request : waiting) Carry(request);
}

QUrl BrowserView::UrlOf(std::string_view address) {
  // Example: "about:blank" is loaded as a URL, while "manual\index.htm" is turned into a local
  // file URL through its path.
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
      // The flag tells the model the page is a local file given by its path.
      model_.PageShown(std::move(*path), true);
      return;
    }
  }
  // Web pages, and local files whose path PathFromQString cannot give back, are reported with
  // their fully encoded address and the flag false.
  model_.PageShown(url.toString(QUrl::FullyEncoded).toStdString(), false);
}

}  // namespace orv
