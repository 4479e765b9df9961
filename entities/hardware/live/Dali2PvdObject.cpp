/*
 * Keeps one ordered list of channel readers and drives both registration and topic subscription
 * from it. place() fills the list from the common channels and those a derived kind hands in;
 * addRefAll() and releaseAll() walk it when the reference count reaches one or falls to zero.
 * place() therefore has to run once, before the first reference: with an empty list the other two
 * only count.
 */
#include "entities/hardware/live/Dali2PvdObject.h"

#include "entities/hardware/HardwareLayouts.h"
#include "entities/hardware/live/DaliBindingMirror.h"

namespace Vesk::Orvel::Logic::Entities {

namespace D2 = HardwareLayout::Dali2Function;

Dali2PvdObject::Dali2PvdObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : ProviderObjTemplate<Zir::DefaultDali2PvdAttributes, void>(record, manager)
{
    mirrorDaliBinding(m_bindingGroup, m_bindingDevice, attributes());
}

Dali2PvdObject::~Dali2PvdObject() = default;

Rozodu::BusBinder Dali2PvdObject::binder() const
{
    // Built anew on each call, so a group or device number the mirror has written since shows in
    // the next result.
    return attributes() ? Rozodu::BusBinder::fromZirDaliBindDesc(attributes()) : Rozodu::BusBinder();
}

void Dali2PvdObject::place(Rozodu::ClassId::Enum family, const QVector<OwnUnit>& ownUnits)
{
    // Leaves m_readers empty, the state addRefAll() and releaseAll() test for.
    if (family == Rozodu::ClassId::Unknown)
        return;
    const QVector<OwnUnit> header{
        own(D2::Gtin, m_gtin), own(D2::GtinOem, m_gtinOem), own(D2::Serial, m_serial),
        own(D2::SerialOem, m_serialOem), own(D2::HardwareVersion, m_hardwareVersion),
        own(D2::FirmwareVersion, m_firmwareVersion), own(D2::OperationMode, m_operationMode),
        own(D2::Groups, m_groups), own(D2::InstancesNumber, m_instancesNumber), own(D2::Discovery, m_discovery),
        own(D2::Group0, m_group0), own(D2::Group1, m_group1), own(D2::Group2, m_group2),
        own(D2::Resolution, m_resolution), own(D2::On, m_enabled), own(D2::RawEvent, m_rawEvent),
        own(D2::EventScheme, m_eventScheme), own(D2::EventPriority, m_eventPriority),
        own(D2::InstanceIndex, m_instanceIndex), own(D2::InstanceType, m_instanceType),
        own(D2::FeatureTypes, m_featureTypes)};
    const QVector<OwnUnit> bindingUnits{own(D2::Binding, m_binding), own(D2::BindingGroup, m_bindingGroup),
                                        own(D2::BindingDevice, m_bindingDevice)};
    m_readers.reserve(header.size() + ownUnits.size() + bindingUnits.size());
    for (const QVector<OwnUnit>* part : {&header, &ownUnits, &bindingUnits})
        for (const OwnUnit& unit : *part) {
            // Function numbers are offsets from the family: a family of 1000 and a function of 3
            // would give 1003.
            unit.reader->setClsId(Rozodu::ClassId::Enum(int(family) + unit.function));
            // The common channels are members, destroyed before the QObject base, so each leaves
            // the child list before the base would delete its children.
            unit.channel->setParent(this);
            m_readers.append(unit.reader);
        }
}

int Dali2PvdObject::addRefAll()
{
    // The qualified name bypasses virtual dispatch, so a derived addRef() that calls this method
    // is not entered again.
    const int count = ProviderObjTemplate<Zir::DefaultDali2PvdAttributes, void>::addRef();
    // A record of another kind has no family: it neither reads nor subscribes anything.
    if (count == 1 && !m_readers.isEmpty()) {
        for (Rozodu::JIItemReader* reader : qAsConst(m_readers))
            listen(reader);
        mqttSubsribe({});
    }
    return count;
}

int Dali2PvdObject::releaseAll()
{
    const int count = ProviderObjTemplate<Zir::DefaultDali2PvdAttributes, void>::release();
    if (count == 0 && !m_readers.isEmpty()) {
        mqttUnsubsribe({});
        for (Rozodu::JIItemReader* reader : qAsConst(m_readers))
            shutdown(reader);
    }
    return count;
}

} // namespace Vesk::Orvel::Logic::Entities
