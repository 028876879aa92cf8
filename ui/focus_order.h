// The keyboard's way through a window: Tab follows the controls as they
// stand on screen, top to bottom and, on one line, left to right.
#pragma once

class QWidget;

namespace mdc::ui {

// Orders the Tab chain of the controls of `window` that take the focus by
// Tab by their place on screen: by their top edge, then, for controls whose
// tops lie within half a line of each other, by their left edge.
void order_tab_by_position(QWidget& window);

}  // namespace mdc::ui
