#include "ui/focus_order.h"

#include <QWidget>

#include <algorithm>
#include <vector>

#include "ui/buttons.h"

namespace mdc::ui {
namespace {

// Tops closer than this are one line (pixels).
constexpr int kSameLine = 8;

// The control that the window's activation focuses: the first of the chain
// that Tab reaches, at open. Picture buttons are passed over when asked:
// the keyboard reaches them, but a screen never opened with one focused.
QWidget* first_reached(QWidget& window, bool pictures) {
  for (QWidget* w = window.nextInFocusChain(); w != nullptr && w != &window;
       w = w->nextInFocusChain()) {
    if (!pictures && qobject_cast<ClickLabel*>(w) != nullptr) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabledTo(&window) &&
        w->isVisibleTo(&window) && w->focusProxy() == nullptr) {
      return w;
    }
  }
  return nullptr;
}

}  // namespace

void order_tab_by_position_keeping_first(QWidget& window) {
  if (window.focusWidget() != nullptr) {
    order_tab_by_position(window);
    return;
  }
  QWidget* first = first_reached(window, false);
  order_tab_by_position(window);
  // A window that focused none of its controls at open still focuses none.
  if (first_reached(window, true) != first) (first ? first : &window)->setFocus();
}

void order_tab_by_position(QWidget& window) {
  struct Placed {
    QWidget* widget;
    QPoint at;
  };
  std::vector<Placed> controls;
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (!(child->focusPolicy() & Qt::TabFocus) || child->window() != &window) {
      continue;
    }
    // A control inside another control (the parts of a spin box) goes with it.
    if (child->focusProxy() != nullptr) continue;
    controls.push_back({child, child->mapTo(&window, QPoint(0, 0))});
  }
  std::stable_sort(controls.begin(), controls.end(),
                   [](const Placed& a, const Placed& b) { return a.at.y() < b.at.y(); });
  // Lines: controls whose tops lie near the first top of the line, each
  // line left to right.
  for (auto line = controls.begin(); line != controls.end();) {
    const int top = line->at.y();
    auto end = std::find_if(line, controls.end(), [top](const Placed& p) {
      return p.at.y() - top > kSameLine;
    });
    std::stable_sort(line, end, [](const Placed& a, const Placed& b) {
      return a.at.x() < b.at.x();
    });
    line = end;
  }
  for (std::size_t i = 1; i < controls.size(); ++i) {
    QWidget::setTabOrder(controls[i - 1].widget, controls[i].widget);
  }
}

}  // namespace mdc::ui
