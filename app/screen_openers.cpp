/*
 * Keeps one factory per screen name and shows screens modally. Names live in an ordered map whose
 * transparent comparator lets string_view lookups work without building a string. run_modal uses
 * QDialog::exec for dialogs. For other widgets, it spins a local event loop that ends when the
 * screen is hidden, closed or destroyed.
 */
#include "app/screen_openers.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace mdc::app {

namespace {

// Ends a local event loop when the watched screen is closed or hidden.
class CloseWatch : public QObject {
 public:
  // Holds the loop by reference, so it must not outlive it; run_modal keeps both as locals.
  explicit CloseWatch(QEventLoop& loop) : loop_(loop) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide || event->type() == QEvent::Close) {
      loop_.quit();
    }
    // Passes the event on unfiltered, so the screen still handles its own hide and close.
    return QObject::eventFilter(watched, event);
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

void ScreenOpeners::add(std::string_view name, ScreenFactory factory) {
  // A second add under the same name replaces the first factory.
  factories_[std::string(name)] = std::move(factory);
}

bool ScreenOpeners::has(std::string_view name) const {
  return factories_.find(name) != factories_.end();
}

std::unique_ptr<QWidget> ScreenOpeners::make(std::string_view name,
                                             data::Context& ctx,
                                             QWidget* parent) const {
  const auto it = factories_.find(name);
  // A registered but empty factory counts the same as an unknown name.
  if (it == factories_.end() || !it->second) return nullptr;
  return it->second(ctx, parent);
}

std::vector<std::string> ScreenOpeners::names() const {
  std::vector<std::string> names;
  for (const auto& entry : factories_) names.push_back(entry.first);
  return names;
}

void run_modal(QWidget& screen) {
  // A screen with a parent is not a window by default; without this flag it would be drawn inside
  // the menu.
  if (!screen.isWindow()) screen.setWindowFlag(Qt::Window);
  if (auto* dialog = qobject_cast<QDialog*>(&screen)) {
    dialog->exec();
    return;
  }
  QEventLoop loop;
  CloseWatch watch(loop);
  // The screen may be deleted while the loop runs. The destroyed connection ends the loop, and the
  // QPointer keeps removeEventFilter from touching a deleted widget.
  QPointer<QWidget> alive(&screen);
  QObject::connect(&screen, &QObject::destroyed, &loop, &QEventLoop::quit);
  screen.setWindowModality(Qt::ApplicationModal);
  screen.installEventFilter(&watch);
  screen.show();
  // If show() left the screen hidden, no Hide event would come later, so entering the loop would
  // never return.
  if (screen.isVisible()) loop.exec();
  if (alive) alive->removeEventFilter(&watch);
}

}  // namespace mdc::app
