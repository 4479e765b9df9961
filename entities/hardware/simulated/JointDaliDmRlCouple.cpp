/*
 * Builds the control-gear twin and drives its registration. The constructor fills the units, loads
 * the binding from the attributes, lets the layout's gear row assign the class ids and choose the
 * extension part, and ends with the first reference. From then on the reference count decides when
 * listenAll() adds or removes everything. A client's change of binding group or device flows
 * through the changed signals into the attributes, from which binder() reads it.
 */
#include "entities/hardware/simulated/JointDaliDmRlCouple.h"

#include "entities/core/base/CommandBuilders.h"
#include "entities/hardware/simulated/JointDaliExtCouples.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace Fn = HardwareLayout::DaliGearFunction;

JointDaliDmRlCouple::JointDaliDmRlCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : DaliPvdCouple<Zir::DefaultDaliPvdAttributes>(record, manager)
{
    m_gtin.value = m_gtinOem.value = QStringLiteral("0123456789ab");
    m_serial.value = m_serialOem.value = QStringLiteral("0123456789abcdef");
    m_firmwareVersion.value = m_hardwareVersion.value = QStringLiteral("1.0");
    // Replaces the values the lighting units were built with; wire() later touches only id, link
    // and parent, so these stay.
    putTwinLevels();

    // Direct, on the twin's thread: the next scan reads the attributes the client just set.
    connect(&m_bindingGroup, &QMutable::changed, &m_bindingGroup, [this] {
        // The attributes are fetched anew at each change, and a null result skips the write-back.
        if (Zir::DefaultDaliPvdAttributes* a = attributes())
            a->set_group(m_bindingGroup.value);
    }, Qt::DirectConnection);
    // The unit is also the connection's context object, so the connection ends with it.
    connect(&m_bindingDevice, &QMutable::changed, &m_bindingDevice, [this] {
        if (Zir::DefaultDaliPvdAttributes* a = attributes())
            a->set_device(m_bindingDevice.value);
    }, Qt::DirectConnection);
    if (const Zir::DefaultDaliPvdAttributes* a = attributes()) {
        m_binding.value = a->get_binding();
        // With group 3 in the attributes the unit starts at 3; when a client sets 5, the handler
        // above stores 5 and binder() builds from that.
        m_bindingGroup.value = a->get_group();
        m_bindingDevice.value = a->get_device();
    } else {
        // Only the kind is set here; group and device keep the values their units were built with.
        m_binding.value = Zir::BusBinding::Broadcast;
    }

    // Null for a type that is no control gear: the units then get no ids and no extension part is
    // made.
    if (const HardwareLayout::DaliGear* gear = HardwareLayout::daliGear(record->get_type())) {
        const auto type = Zir::ProviderType::Enum(record->get_type());
        wire(m_gtin, gear->of(Fn::Gtin));
        wire(m_gtinOem, gear->of(Fn::GtinOem));
        wire(m_serial, gear->of(Fn::Serial));
        wire(m_serialOem, gear->of(Fn::SerialOem));
        wire(m_hardwareVersion, gear->of(Fn::HardwareVersion));
        wire(m_firmwareVersion, gear->of(Fn::FirmwareVersion));
        for (int function : HardwareLayout::daliLightingListen)
            withLightingUnit(function, [this, gear, function](Rozodu::LbkFUnitBase& unit) {
                wire(unit, gear->of(function));
            });
        // One case runs at most, so the other part pointers stay null, which is what listenAll()
        // tests before using them.
        switch (gear->extension) {
        case HardwareLayout::DaliExtension::Emergency:
            m_el = std::make_unique<JointDaliELCouple>(type, manager, this);
            break;
        case HardwareLayout::DaliExtension::TunableWhite:
            m_tw = std::make_unique<JointDaliTWCouple>(type, manager, this);
            break;
        case HardwareLayout::DaliExtension::Rgbwaf:
            m_rgbwaf = std::make_unique<JointDaliRGBWAFCouple>(type, manager, this);
            break;
        case HardwareLayout::DaliExtension::None:
            break;
        }
        // The order of the wire() calls does not matter for registration; listenAll() sets that
        // order.
        wire(m_binding, gear->of(Fn::Binding));
        wire(m_bindingGroup, gear->of(Fn::BindingGroup));
        wire(m_bindingDevice, gear->of(Fn::BindingDevice));
    }
    // Must come last, since the first reference registers the units and needs their ids and the
    // part in place.
    referenceFromBirth();
}

// Defined here because deleting the parts needs their full types, which the header only declares.
JointDaliDmRlCouple::~JointDaliDmRlCouple()
{
    // The parts go while the twin's units are still alive. A destroyed QObject child leaves its
    // parent's list, so the base does not delete it again.
    m_rgbwaf.reset();
    m_tw.reset();
    m_el.reset();
}

void JointDaliDmRlCouple::listenAll(bool on)
{
    // The same test guards both directions, so a twin that registered nothing also removes
    // nothing.
    if (self() == Rozodu::ClassId::Unknown)
        return;
    const auto each = [this, on](std::initializer_list<Rozodu::LbkFUnitBase*> units) {
        for (Rozodu::LbkFUnitBase* unit : units) {
            if (on)
                listen(unit);
            else
                shutdown(unit);
        }
    };
    each({&m_gtin, &m_gtinOem, &m_serial, &m_serialOem, &m_hardwareVersion, &m_firmwareVersion});
    listenLighting(on);
    if (m_el)
        on ? m_el->attach() : m_el->detach();
    if (m_tw)
        on ? m_tw->attach() : m_tw->detach();
    if (m_rgbwaf)
        on ? m_rgbwaf->attach() : m_rgbwaf->detach();
    // The binding stays last on removal too: both directions walk the same order, not a reversed
    // one.
    each({&m_binding, &m_bindingGroup, &m_bindingDevice});
}

int JointDaliDmRlCouple::addRef()
{
    // Only the step from 0 to 1 registers; further references leave the units as they are.
    const int count = DaliPvdCouple::addRef();
    if (count == 1)
        listenAll(true);
    return count;
}

int JointDaliDmRlCouple::release()
{
    const int count = DaliPvdCouple::release();
    if (count == 0)
        listenAll(false);
    return count;
}

Rozodu::ClassId::Enum JointDaliDmRlCouple::self() const
{
    // Looked up from the record's type on each call, so no family is stored in the twin.
    const HardwareLayout::DaliGear* gear = HardwareLayout::daliGear(record()->get_type());
    return gear ? gear->device : Rozodu::ClassId::Unknown;
}

QVector<Rozodu::SynItem*> JointDaliDmRlCouple::initialRozodu()
{
    QVector<Rozodu::SynItem*> items;
    if (self() == Rozodu::ClassId::Unknown)
        return items;
    // The ids are read back from the units, where the constructor put them, so the check above has
    // to come first: a foreign type never had them set.
    fillInitialBinding(items, this, this, Rozodu::ClassId::Enum(m_bindingGroup.clsId()),
                       Rozodu::ClassId::Enum(m_bindingDevice.clsId()), Rozodu::ClassId::Enum(m_binding.clsId()));
    return items;
}

Rozodu::BusBinder JointDaliDmRlCouple::binder() const
{
    // Reads the attributes and not the units, so a client's change shows here only through the
    // write-back. Without attributes the result is a default-built binder.
    return attributes() ? Rozodu::BusBinder::fromZirDaliBindDesc(attributes()) : Rozodu::BusBinder();
}

const Rozodu::JILbkDaliEL* JointDaliDmRlCouple::elInterface() const
{
    // Null unless the gear's type brought this part; the twin keeps ownership, so the pointer must
    // not outlive it. The next two getters work alike.
    return m_el.get();
}

const Rozodu::JILbkDaliTW* JointDaliDmRlCouple::twInterface() const
{
    return m_tw.get();
}

const Rozodu::JILbkDaliRGBWAF* JointDaliDmRlCouple::rgbwafInterface() const
{
    return m_rgbwaf.get();
}

} // namespace Vesk::Orvel::Logic::Entities
