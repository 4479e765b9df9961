/*
 * Makes the meeting-room classes, their enumeration and their list types known to QML and to Qt's
 * meta-type system. Everything sits in one initializer that runs on the first call; later calls
 * pass straight through. It has to run before QML or a queued call uses one of these types.
 */
#include "entities/meeting/MeetingQml.h"

#include "app/ListMetaType.h"
#include "app/QmlTypes.h"
#include "entities/meeting/booking/CoworkingEvent.h"
#include "entities/meeting/booking/CoworkingPersona.h"
#include "entities/meeting/rooms/CoworkingObject.h"
#include "entities/meeting/rooms/CoworkingResObject.h"
#include "entities/meeting/rooms/MeetingRoomObject.h"
#include "entities/meeting/rooms/WorkplaceObject.h"

#include <QSet>
#include <vector>

namespace Vesk::Orvel::Logic::Entities {

void registerMeetingQmlTypes()
{
    // Initialization of a local static runs once even when several threads arrive together, so no
    // lock is needed.
    static const bool once = [] {
        using namespace QmlTypes;
        creatable<CoworkingObject>("CoworkingObject");
        // Bookings and organizers have no default constructor: they need a UID or a record's
        // organizer, which QML could not supply.
        uncreatable<CoworkingEvent>("CoworkingEvent");
        uncreatableMeta(CoworkingMember::staticMetaObject, "CoworkingMember");
        uncreatable<CoworkingOrganizer>("CoworkingOrganizer");
        uncreatable<CoworkingPersona>("CoworkingPersona");
        uncreatable<CoworkingResObject>("CoworkingResObject");
        uncreatable<MeetingRoomObject>("MeetingRoomObject");
        uncreatable<WorkplaceObject>("WorkplaceObject");
        enumeration<CoworkingEditMode>("CoworkingEditMode");
        // The bookings and the group's lists reach QML as arrays, the attendees as arrays of members.
        registerListMetaType<CoworkingEvent*>("QList<Vesk::Orvel::Logic::Entities::CoworkingEvent*>");
        // The names are written out with their full namespaces because the meta-type system looks
        // types up by that text; a renamed class or namespace must be changed here too.
        qRegisterMetaType<std::vector<MeetingRoomObject*>>("std::vector<Vesk::Orvel::Logic::Entities::MeetingRoomObject*>");
        qRegisterMetaType<std::vector<WorkplaceObject*>>("std::vector<Vesk::Orvel::Logic::Entities::WorkplaceObject*>");
        qRegisterMetaType<CoworkingMember>("Vesk::Orvel::Logic::Entities::CoworkingMember");
        registerListMetaType<CoworkingMember>("QList<Vesk::Orvel::Logic::Entities::CoworkingMember>");
        // A queued re-read carries the UIDs it looks for.
        qRegisterMetaType<QSet<QString>>("QSet<QString>");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
