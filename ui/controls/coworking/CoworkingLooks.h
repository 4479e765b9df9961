#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>

namespace Vesk::Orvel::Logic {
class CoworkingDuvovodazColors;
}

namespace Vesk::Orvel::Logic::Entities {
class CoworkingEvent;
}

namespace Vesk::Orvel::Engine::Controls {

// A booking's free/busy word as the calendars write it; the text form is the key.
namespace FreeBusyStatus {
Q_NAMESPACE
enum Enum : int {
    Free = 0,
    Tentative = 1,
    Busy = 2,
    OOF = 3,
    WorkingElsewhere = 4,
    NoData = 5,
};
Q_ENUM_NS(Enum)
} // namespace FreeBusyStatus

// The rooms' and workplaces' colour rules, functions of what the control reads at repaint time,
// so a test asks for any moment without waiting for it.
namespace CoworkingLooks {

// The booking in progress at `now`: the first, in list order, that is not cancelled and whose
// start and end both enclose now (both bounds count); null when none is.
Logic::Entities::CoworkingEvent* currentBooking(const QList<Logic::Entities::CoworkingEvent*>& events,
                                                const QDateTime& now);

// The fill of a status value, as strToEnum gives it: -1 and any value that is no status take the
// unknown colour.
QColor statusFill(int status, const Logic::CoworkingDuvovodazColors& colours);

} // namespace CoworkingLooks

} // namespace Vesk::Orvel::Engine::Controls
