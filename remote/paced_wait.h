// The wait of a remote screen for another program: the screens stay alive
// (their events are handled) while a condition is checked at a steady pace.
#pragma once

#include <QObject>
#include <functional>

namespace mdc::remote {

// Pauses `pause_ms`, handling the events meanwhile, then asks `done`, until
// it says yes. Returns true then; false, without asking `done` again, when
// `owner` was deleted during a pause (its window closed under the wait).
bool wait_paced(QObject* owner, int pause_ms, const std::function<bool()>& done);

}  // namespace mdc::remote
