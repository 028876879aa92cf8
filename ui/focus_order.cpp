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

// Orders the chain from `start` (when it is one of the controls) round to
// the control before it: each control is put after the one before it, so
// `start` keeps its place at the head of the chain.
void order_from(QWidget& window, const QWidget* start) {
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
  const auto head = std::find_if(controls.begin(), controls.end(),
                                 [start](const Placed& p) { return p.widget == start; });
  if (head != controls.end()) std::rotate(controls.begin(), head, controls.end());
  for (std::size_t i = 1; i < controls.size(); ++i) {
    QWidget::setTabOrder(controls[i - 1].widget, controls[i].widget);
  }
}

}  // namespace

void order_tab_by_position(QWidget& window) { order_from(window, nullptr); }

void order_tab_by_position_keeping_first(QWidget& window) {
  if (window.focusWidget() != nullptr) {
    order_from(window, nullptr);
    return;
  }
  // The control the window focused at open stays at the head of the chain,
  // so that its activation focuses it as before (a focus set here would
  // reach the control as a Tab on show, which selects a box's text).
  QWidget* first = first_reached(window, false);
  order_from(window, first);
  if (first != nullptr && first_reached(window, true) != first) {
    // A picture button made before it stood ahead: put `first` right after
    // the window (the window takes the Tab focus for that moment only).
    const Qt::FocusPolicy policy = window.focusPolicy();
    window.setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(&window, first);
    window.setFocusPolicy(policy);
    order_from(window, first);
  }
  // A window that focused none of its controls at open still focuses none
  // (its picture buttons may be shown later, by their descriptors).
  if (first == nullptr) window.setFocus();
}



}  // namespace mdc::ui
