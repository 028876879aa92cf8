/*
 * Runs one nested event loop per pause, ended by a single-shot timer. The owner is checked through
 * a QPointer after each pause and before `done` is asked.
 */
#include "remote/paced_wait.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace mdc::remote {

bool wait_paced(QObject* owner, int pause_ms, const std::function<bool()>& done) {
  const QPointer<QObject> alive(owner);
  for (;;) {
    QEventLoop pause;
    QTimer::singleShot(pause_ms, &pause, &QEventLoop::quit);
    pause.exec();
    if (!alive) return false;
    if (done()) return true;
  }
}

}  // namespace mdc::remote
