#pragma once

#include "entities/core/tiers/DuvovodazObject.h"
#include "model/attributes/Attributes.h"

#include <vector>

namespace Vesk::Orvel::Logic::Entities {

class MeetingRoomObject;
class WorkplaceObject;

// The group of a project's meeting rooms and workplaces: the two lists the meeting-room pages
// start from, in the order the registry hands the members over. Over a broker with the Ferro
// protocol it holds its state subtree while it is referenced; otherwise references only count.
class CoworkingObject : public DuvovodazObjTemplate<Zir::Attributes>
{
    Q_OBJECT
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::MeetingRoomObject*> meetingRooms READ meetingRooms CONSTANT FINAL)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::WorkplaceObject*> workplaces READ workplaces CONSTANT FINAL)
public:
    CoworkingObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager);
    // QML's own: an empty group over an empty record of its own.
    explicit CoworkingObject(QObject* parent = nullptr);
    ~CoworkingObject() override;

    int addRef() override;
    int release() override;
    Rozodu::ClassId::Enum self() const override;

    std::vector<MeetingRoomObject*> meetingRooms() const;
    std::vector<WorkplaceObject*> workplaces() const;

private:
    QVector<QSharedPointer<MeetingRoomObject>> m_meetingRooms;
    QVector<QSharedPointer<WorkplaceObject>> m_workplaces;
};

} // namespace Vesk::Orvel::Logic::Entities
