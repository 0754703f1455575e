#include "gui/bindings/BrowserView.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QLibraryInfo>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/bindings/BrowserEngine.h"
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

// Where Qt WebEngine looks for its helper program; without it the engine ends the process.
bool WebEngineHelperFound() {
  const QString named = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
  if (!named.isEmpty()) return QFileInfo(named).isExecutable();
  const QString name = QStringLiteral("/QtWebEngineProcess");
  return QFileInfo(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + name)
             .isExecutable() ||
         QFileInfo(QCoreApplication::applicationDirPath() + name).isExecutable();
}

MakeBrowserEngineFunction LoadBrowserPlugin() {
  for (const QString& file : {QCoreApplication::applicationDirPath() + "/orvedit-browser.so",
                              QStringLiteral(ORV_BROWSER_PLUGIN)}) {
    QLibrary plugin(file);  // stays loaded
    if (auto make =
            reinterpret_cast<MakeBrowserEngineFunction>(plugin.resolve(kMakeBrowserEngine))) {
      return make;
    }
  }
  return nullptr;
}

// Qt WebEngine, loaded after the application exists, shares its OpenGL context as it does
// when asked before (it makes the shared context at once), and says twice that it was not
// asked before: nothing a user could act on.
QtMessageHandler previousHandler = nullptr;

void WithoutLateSharingWarnings(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
  const bool late =
      type == QtWarningMsg &&
      (message.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin")) ||
       message.startsWith(QLatin1String("Attribute Qt::AA_ShareOpenGLContexts must be set")));
  if (!late && previousHandler) previousHandler(type, context, message);
}

}  // namespace

void PrepareWebEngine() {
  // Qt::AA_ShareOpenGLContexts is not set: it would make Qt load the OpenGL driver at start.
  previousHandler = qInstallMessageHandler(WithoutLateSharingWarnings);
  if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
}

const char* const kBrowserEngineMissing =
    "ブラウザの部品 (Qt WebEngine) を読み込めないため、ページを表示できません。"
    "Qt WebEngine とこのエディタを入れ直してください。";

BrowserView::BrowserView(TBrowserModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  model_.OnRequest = [this](const TBrowserModel::TRequest& request) {
    if (engine_) {
      Carry(request);
      return;
    }
    waiting_.push_back(request);
    if (isVisible()) StartEngine();
  };
  waiting_ = std::move(model_.Pending);
  model_.Pending.clear();
}

BrowserView::~BrowserView() { model_.OnRequest = nullptr; }

QWidget* BrowserView::WebView() const { return engine_ ? engine_->Widget() : nullptr; }

void BrowserView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  StartEngine();
}

void BrowserView::StartEngine() {
  if (engine_ || engineMissing_) return;
  const MakeBrowserEngineFunction make = WebEngineHelperFound() ? LoadBrowserPlugin() : nullptr;
  if (!make) {
    engineMissing_ = true;
    auto* message = new QLabel(QString::fromUtf8(kBrowserEngineMissing), this);
    message->setObjectName(QStringLiteral("browserMissing"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    layout()->addWidget(message);
    return;
  }
  engine_.reset(make(this, [this](const QUrl& url) { Shown(url); }));
  layout()->addWidget(engine_->Widget());
  std::vector<TBrowserModel::TRequest> waiting = std::move(waiting_);
  waiting_.clear();
  for (const TBrowserModel::TRequest& request : waiting) Carry(request);
}

QUrl BrowserView::UrlOf(std::string_view address) {
  if (HasScheme(address)) return QUrl(ToQString(address));
  return QUrl::fromLocalFile(PathToQString(address));
}

void BrowserView::Carry(const TBrowserModel::TRequest& request) {
  switch (request.action) {
    case TBrowserModel::TAction::Navigate:
      engine_->Load(UrlOf(request.address));
      break;
    case TBrowserModel::TAction::Back:
      engine_->Back();
      break;
    case TBrowserModel::TAction::Forward:
      engine_->Forward();
      break;
    case TBrowserModel::TAction::Reload:
      engine_->Reload();
      break;
    case TBrowserModel::TAction::Focus:
      engine_->Widget()->setFocus(Qt::OtherFocusReason);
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
