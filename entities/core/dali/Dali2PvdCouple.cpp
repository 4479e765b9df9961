/*
 * Keeps the values of one simulated DALI-2 instance and borrows the device-level ones from the
 * header attached to it. Attaching numbers the instance from the header's count and detaching
 * lowers that count again; without a header the getters answer with fresh values. A change of the
 * group or device unit goes through rebind, which writes the attributes between two bindingChanged
 * signals. Since binder() reads those attributes, listeners still find the old binding at the
 * first signal and the new one at the second.
 */
#include "entities/core/dali/Dali2PvdCouple.h"

#include "entities/core/dali/JointDali2Header.h"

namespace Vesk::Orvel::Logic::Entities {

Dali2PvdCouple::Dali2PvdCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : ProviderCplTemplate<Zir::DefaultDali2PvdAttributes, void>(record, manager)
{
    m_featureTypes.value = {255};
    // Direct, on the instance's thread: the whole step ends before the next item is handled.
    connect(&m_bindingGroup, &QMutable::changed, &m_bindingGroup, [this] { rebind(true); }, Qt::DirectConnection);
    connect(&m_bindingDevice, &QMutable::changed, &m_bindingDevice, [this] { rebind(false); },
            Qt::DirectConnection);
    if (const Zir::DefaultDali2PvdAttributes* a = attributes()) {
        m_binding.value = a->get_binding();
        m_bindingGroup.value = a->get_group();
        m_bindingDevice.value = a->get_device();
    } else {
        m_binding.value = Zir::BusBinding::Broadcast;
    }
}

Dali2PvdCouple::~Dali2PvdCouple() = default;

void Dali2PvdCouple::rebind(bool group)
{
    Q_EMIT bindingChanged(false);
    // The unit already holds the new value at this point, but binder() does not show it until this
    // write. Writing before the first signal would hide the old address from whoever has to detach
    // the instance there. Without attributes both signals still go out and nothing is stored.
    if (Zir::DefaultDali2PvdAttributes* a = attributes()) {
        if (group)
            a->set_group(m_bindingGroup.value);
        else
            a->set_device(m_bindingDevice.value);
    }
    Q_EMIT bindingChanged(true);
}

Rozodu::BusBinder Dali2PvdCouple::binder() const
{
    return attributes() ? Rozodu::BusBinder::fromZirDaliBindDesc(attributes()) : Rozodu::BusBinder();
}

void Dali2PvdCouple::setHeader(JointDali2Header* header)
{
    if (!header)
        return;
    // The index must be taken before the count is raised: with a count of 2 this instance gets
    // index 2 and the header then counts 3. A count of 256 gives index 0. An earlier header's
    // count is not lowered here, so unsetHeader has to run before a change of header.
    m_instanceIndex.value = static_cast<unsigned char>(header->instancesNumber());
    m_header = header;
    header->resetInstancesNumber(static_cast<unsigned short>(header->instancesNumber() + 1));
}

void Dali2PvdCouple::unsetHeader()
{
    if (!m_header)
        return;
    m_header->resetInstancesNumber(static_cast<unsigned short>(m_header->instancesNumber() - 1));
    m_header = nullptr;
}

QString Dali2PvdCouple::gtin() const
{
    return m_header ? m_header->gtin() : JointDali2Header::freshGtin();
}

QString Dali2PvdCouple::gtinOem() const
{
    // Without a header the OEM values are the same fresh ones as the plain values.
    return m_header ? m_header->gtinOem() : JointDali2Header::freshGtin();
}

QString Dali2PvdCouple::serial() const
{
    return m_header ? m_header->serial() : JointDali2Header::freshSerial();
}

QString Dali2PvdCouple::serialOem() const
{
    return m_header ? m_header->serialOem() : JointDali2Header::freshSerial();
}

QString Dali2PvdCouple::firmwareVersion() const
{
    return m_header ? m_header->firmwareVersion() : JointDali2Header::freshVersion();
}

QString Dali2PvdCouple::hardwareVersion() const
{
    return m_header ? m_header->hardwareVersion() : JointDali2Header::freshVersion();
}

unsigned char Dali2PvdCouple::address() const
{
    return m_header ? m_header->address() : Rozodu::BusBinder::NoAddress;
}

unsigned char Dali2PvdCouple::operationMode() const
{
    return m_header ? m_header->operationMode() : 0;
}

QVector<Rozodu::IdxVal<bool>> Dali2PvdCouple::groups() const
{
    return m_header ? m_header->groups() : JointDali2Header::freshGroups();
}

unsigned short Dali2PvdCouple::instancesNumber() const
{
    return m_header ? m_header->instancesNumber() : 0;
}

std::array<Rozodu::LbkFUnitBase*, 12> Dali2PvdCouple::instanceUnits()
{
    // The pointers lead to this object's own members, so they are valid only as long as it lives.
    return {&m_discovery, &m_group0,        &m_group1,        &m_group2,       &m_resolution, &m_enabled,
            &m_rawEvent,  &m_eventScheme, &m_eventPriority, &m_instanceIndex, &m_instanceType, &m_featureTypes};
}

std::array<Rozodu::LbkFUnitBase*, 3> Dali2PvdCouple::bindingUnits()
{
    return {&m_binding, &m_bindingGroup, &m_bindingDevice};
}

void Dali2PvdCouple::putInstanceDefaults(unsigned char groups, unsigned char resolution, unsigned char priority,
                                         unsigned char type, unsigned char feature)
{
    // One value serves all three instance groups, and the feature list is replaced by a single
    // entry, dropping the 255 set in the constructor.
    m_group0.value = m_group1.value = m_group2.value = groups;
    m_resolution.value = resolution;
    m_eventPriority.value = priority;
    m_featureTypes.value = {feature};
    m_instanceType.value = type;
}

} // namespace Vesk::Orvel::Logic::Entities
