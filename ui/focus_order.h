// The keyboard's way through a window: Tab follows the controls as they
// stand on screen, top to bottom and, on one line, left to right.
#pragma once

class QWidget;

namespace mdc::ui {

// Orders the Tab chain of the controls of `window` that take the focus by
// Tab by their place on screen: by their top edge, then, for controls whose
// tops lie within half a line of each other, by their left edge.
void order_tab_by_position(QWidget& window);

// The same for a screen whose Tab chain followed the order the controls
// were made in: the control the screen focused at open keeps the focus at
// open (a picture button never takes it, and a screen that focused none
// still focuses none), so that it opens as it did; Tab then goes round in
// the order on screen from there.
void order_tab_by_position_keeping_first(QWidget& window);

}  // namespace mdc::ui
