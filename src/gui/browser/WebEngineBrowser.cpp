// The plugin orvedit-browser: Qt WebEngine behind the browser views (see
// gui/bindings/BrowserEngine.h).

#include <QWebEngineSettings>
#include <QWebEngineView>

#include "gui/bindings/BrowserEngine.h"

// Qt WebEngine's own set-up (the OpenGL context it shares, its attribute), outside its public
// headers. Qt runs it while making the application in a program that links Qt WebEngine;
// loaded later, the engine needs it run before its first view.
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}  // namespace QtWebEngineCore

namespace orv {
namespace {

class WebEngineBrowser : public BrowserEngine {
 public:
  WebEngineBrowser(QWidget* parent, std::function<void(const QUrl&)> shown)
      : view_(new QWebEngineView(parent)) {
    view_->setObjectName(QStringLiteral("webBrowser"));
    view_->settings()->setDefaultTextEncoding(QStringLiteral("Shift_JIS"));
    QObject::connect(view_, &QWebEngineView::urlChanged, view_, std::move(shown));
  }

  QWidget* Widget() override { return view_; }
  void Load(const QUrl& url) override { view_->load(url); }
  void Back() override { view_->back(); }
  void Forward() override { view_->forward(); }
  void Reload() override { view_->reload(); }

 private:
  QWebEngineView* view_;  // its parent's child
};

}  // namespace
}  // namespace orv

extern "C" Q_DECL_EXPORT orv::BrowserEngine* orv_make_browser_engine(
    QWidget* parent, std::function<void(const QUrl&)> shown) {
  static const bool initialized = (QtWebEngineCore::initialize(), true);
  (void)initialized;
  return new orv::WebEngineBrowser(parent, std::move(shown));
}
