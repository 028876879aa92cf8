#include "ui/focus_order.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace mdc::ui {
namespace {

// Tops closer than this are one line (pixels).
constexpr int kSameLine = 8;

}  // namespace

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
