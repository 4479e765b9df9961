/*
 * Ties a device's alarm unit to its record and, when listening, to the session. The constructor
 * prepares the unit before the first reference is taken, and the reference count then decides when
 * its channel opens and closes.
 */
#include "IndicatorStandIn.h"

#include "entities/core/shells/ProviderShell.h"
#include "model/attributes/IndicatorAttributes.h"

namespace RegistryTest {

namespace Rozodu = Vesk::Orvel::Rozodu;
using Vesk::Orvel::Logic::Entities::EngineryObject;

IndicatorStandIn::IndicatorStandIn(const Vesk::Orvel::Logic::Entities::DeviceArgs& a, bool listening)
    : EngineryObject(a.record, a.providers, a.manager), m_listening(listening)
{
    m_alarms.setClsId(Rozodu::ClassId::Indicator_Alarms);
    if (const auto* attributes = a.record->attributesAs<Vesk::Orvel::Zir::IndicatorAttributes>())
        m_alarms.setTags(attributes->alarmTags());
    if (!a.providers.isEmpty())
        setZirParent(a.providers.first());
    invalidateAccessRights(true);
    // Comes last, so the unit has its class id and tags before a reference can register it.
    if (m_listening)
        referenceFromBirth();
}

int IndicatorStandIn::addRef()
{
    const int count = EngineryObject::addRef();
    // Only the step from 0 to 1 registers the unit; later references just count.
    if (m_listening && count == 1)
        listen(int(Rozodu::ClassId::Indicator_Alarms), &m_alarms);
    return count;
}

int IndicatorStandIn::release()
{
    const int count = EngineryObject::release();
    if (m_listening && count == 0)
        shutdown(int(Rozodu::ClassId::Indicator_Alarms));
    return count;
}

} // namespace RegistryTest
