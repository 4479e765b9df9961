/*
 * Picks the cameras out of a subsystem's members once, at construction, and sorts them by name.
 * cameras() hands out that fixed order, so a later renaming does not move an entry.
 */
#include "entities/security/live/HandlingObject.h"

#include "entities/security/live/CameraObject.h"

#include <algorithm>

namespace Vesk::Orvel::Logic::Entities {

HandlingObject::HandlingObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
    : StateTopicSubsystem(record, members, manager, Rozodu::ClassId::Handling)
{
    for (const QSharedPointer<EngineryShell>& member : qAsConst(members)) {
        if (!member || member->type() != Zir::EngineryType::Camera)
            continue;
        // The shared cast adds an owner, so a listed camera lives at least as long as this object.
        if (const auto camera = qSharedPointerObjectCast<EngineryObject>(member))
            m_cameras.append(camera);
    }
    // By UTF-16 code units, case-sensitive; an unnamed camera goes by "Id:<id>".
    std::sort(m_cameras.begin(), m_cameras.end(),
              [](const QSharedPointer<EngineryObject>& a, const QSharedPointer<EngineryObject>& b) {
                  // std::sort is not stable: cameras of equal name may come in either order.
                  return a->name() < b->name();
              });
    addValidity(-1, false);
}

HandlingObject::~HandlingObject() = default;

std::vector<CameraObject*> HandlingObject::cameras() const
{
    // The pointers are borrowed, and an entry that is not a CameraObject comes out as null.
    std::vector<CameraObject*> list;
    list.reserve(size_t(m_cameras.size()));
    for (const QSharedPointer<EngineryObject>& camera : m_cameras)
        list.push_back(qobject_cast<CameraObject*>(camera.data()));
    return list;
}

} // namespace Vesk::Orvel::Logic::Entities
