/*
 * Feeds a label's QML item with the bookable resource behind it. A change of item re-ties the
 * room's booking and validity signals to updateContent(), which pushes a visibility flag and the
 * entity into the item's properties.
 */
#include "ui/controls/coworking/labels/CoworkingLabelControl.h"

#include "entities/meeting/rooms/CoworkingResObject.h"
#include "ui/controls/labels/LabelSupport.h"

namespace Vesk::Orvel::Engine {

using Logic::Entities::CoworkingResObject;

CoworkingLabelControl::CoworkingLabelControl(DadodLabelsArea* area, DadodControl* control)
    : DadodLabelControl(area, control, Zir::DuvovodazType::Coworking, LabelType::CoworkingResLabel)
{
}

CoworkingLabelControl::~CoworkingLabelControl()
{
    disconnectAll();
}

CoworkingResObject* CoworkingLabelControl::cwObject() const
{
    return qobject_cast<CoworkingResObject*>(entity());
}

void CoworkingLabelControl::disconnectAll()
{
    disconnect(m_events);
    disconnect(m_valid);
}

void CoworkingLabelControl::qmlItemChanged()
{
    // Dropped before the label check, so a control whose item has gone stops listening and a new
    // item does not double the connections.
    disconnectAll();
    if (!label())
        return;
    if (CoworkingResObject* room = cwObject()) {
        m_events = connect(room, &CoworkingResObject::eventsChanged, this, &CoworkingLabelControl::updateContent);
        m_valid = connect(room, &Logic::Entities::IEquipment::validChanged, this,
                          &CoworkingLabelControl::updateContent);
    }
    // Run once by hand, since the signals tell only of later changes.
    updateContent();
}

bool CoworkingLabelControl::calcVisible()
{
    return Controls::Labels::fullPage(duvovodaz());
}

void CoworkingLabelControl::updateContent()
{
    DadodLabel* item = label();
    if (!item)
        return;
    CoworkingResObject* room = cwObject();
    const bool shown = room && room->valid();
    // The component's property holds an object; the room goes as its own pointer type, which
    // QML reads as an object once the type is known.
    static const int known = qRegisterMetaType<CoworkingResObject*>();
    Q_UNUSED(known)
    item->setProperty("contentVisible", shown);
    // An invalid room is replaced by a null object pointer, so the item keeps no hold on it.
    item->setProperty("cwObject", shown ? QVariant::fromValue(room) : QVariant::fromValue<QObject*>(nullptr));
}

} // namespace Vesk::Orvel::Engine
