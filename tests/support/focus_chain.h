// The controls Tab goes through in a window, in their order, for the tests
// of each screen's keyboard.
#pragma once

#include <QAbstractButton>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace mdc::test {

// The names of the controls Tab reaches, once round, from where the window
// opens: the control it holds the focus for, or else the start of its chain.
// A control that is hidden or disabled is passed over, as Tab passes it. A
// control of a numbered set (the button bar's slots) is named "name(n)".
inline QString tab_chain(QWidget& window) {
  const auto reached = [&window](const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabledTo(&window) &&
           w->isVisibleTo(&window) && w->focusProxy() == nullptr &&
           w->window() == &window;
  };
  QWidget* start = window.focusWidget();
  if (start == nullptr || start == &window) start = window.nextInFocusChain();
  QStringList seen;
  QWidget* w = start;
  for (int guard = 0; guard < 1000; ++guard) {
    if (w != &window && reached(w)) {
      QString name = w->objectName();
      if (const QVariant index = w->property("index"); index.isValid()) {
        name += QStringLiteral("(%1)").arg(index.toInt());
      }
      seen << name;
    }
    w = w->nextInFocusChain();
    if (w == nullptr || w == start) break;
  }
  return seen.join(QStringLiteral(", "));
}

}  // namespace mdc::test
