/*
 * Answers for a meter whose volume is set to 0 at construction and stays there, since set and
 * reset are disabled. The record's type decides the unit's class, and the references open and
 * close its listening. No protocol check is made: the volume is announced as an item, and the
 * legacy list is empty.
 */
#include "entities/security/simulated/WaterMeterCouple.h"

#include "entities/core/tiers/TwinWire.h"
#include "packets/items/ItemBuilders.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

WaterMeterCouple::WaterMeterCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                   Synchronizer::INavoManager* manager)
    : EngineryCplTemplate(record, providers, manager)
{
    m_volume.value = 0;
    m_volume.disableActions({Rozodu::Action::set, Rozodu::Action::reset});
    // The unit follows its twin to the gateway's thread whatever the record's type.
    m_volume.setParent(this);
    // An Unknown kind leaves the unit without class or writer, with only its parent and its value
    // of 0.
    if (subtype() != WaterMeterType::Unknown) {
        m_volume.setClsId(WaterMeterLayout::volumeClass(subtype()));
        m_volume.link(manager);
    }
    referenceFromBirth();
}

WaterMeterCouple::~WaterMeterCouple()
{
    Twin::dropReaders(*this, {&m_volume});
}

int WaterMeterCouple::addRef()
{
    // Counts of 1, 2 and back to 1, 0 give one listen and one shutdown.
    const int count = EngineryCplTemplate::addRef();
    if (count == 1)
        listen(&m_volume);
    return count;
}

int WaterMeterCouple::release()
{
    const int count = EngineryCplTemplate::release();
    if (count == 0)
        shutdown(&m_volume);
    return count;
}

void WaterMeterCouple::setActive(bool, bool, const QUuid&)
{
}

QVector<Rozodu::SynItem*> WaterMeterCouple::initialRozodu()
{
    return {Rozodu::prepareAtomSt(m_volume.value, makeAddress(WaterMeterLayout::volumeClass(subtype()), false))};
}

QVector<Synchronizer::Variable> WaterMeterCouple::initialVariables()
{
    return {};
}

WaterMeterType::Enum WaterMeterCouple::subtype() const
{
    // Worked out from type() on each call, so the unit's class and the announced address come from
    // the same mapping.
    return WaterMeterLayout::kindOf(type());
}

} // namespace Vesk::Orvel::Logic::Entities
