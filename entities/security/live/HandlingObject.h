#pragma once

#include "entities/security/live/StateTopicSubsystem.h"

#include <QSharedPointer>
#include <QVector>

#include <vector>

namespace Vesk::Orvel::Logic::Entities {

class CameraObject;
class EngineryObject;

// The handling subsystem of a location: its cameras, door phones, wall panels and scenarios. It
// offers its cameras, in the order of their names, to the camera wall, the camera ribbon and the
// camera viewer. It is never valid.
class HandlingObject : public StateTopicSubsystem
{
    Q_OBJECT
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::CameraObject*> cameras READ cameras CONSTANT)

public:
    HandlingObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager);
    ~HandlingObject() override;

    // A new vector at every call, in the camera list's order.
    std::vector<CameraObject*> cameras() const;

private:
    // The members of type Camera, sorted once by name; shared with the registry.
    QVector<QSharedPointer<EngineryObject>> m_cameras;
};

} // namespace Vesk::Orvel::Logic::Entities
