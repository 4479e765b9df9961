/*
 * Builds one control gear from the layout of its record's type and keeps its channels registered
 * while it is referenced. The constructor gives each channel its class id, collects the channels
 * in one reader list and creates at most one extension object, which adds its own readers. The
 * first addRef then registers that list and the last release withdraws it, both through
 * registerAll.
 */
#include "entities/hardware/live/JointDaliDmRlObject.h"

#include "entities/hardware/live/DaliBindingMirror.h"
#include "entities/hardware/live/JointDaliExtensions.h"

namespace Vesk::Orvel::Logic::Entities {

namespace Fn = HardwareLayout::DaliGearFunction;

JointDaliDmRlObject::JointDaliDmRlObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : DaliPvdObject<Zir::DefaultDaliPvdAttributes>(record, manager)
    , m_readers(manager)
{
    const HardwareLayout::DaliGear* gear = HardwareLayout::daliGear(this->record()->get_type());
    // A type without a layout stops here: the list stays empty, no extension is made, the binding
    // is not mirrored, and self answers Unknown.
    if (!gear)
        return;
    // Children, so that they go to the GUI thread with the registry that built them elsewhere.
    const auto place = [this, gear](int function) {
        withUnit(function, [this, gear, function](auto& unit) {
            // The class id has to be set before add, which copies it; the other way round, the
            // channel would be registered under its earlier id.
            unit.setClsId(gear->of(function));
            unit.setParent(this);
            m_readers.add(&unit);
        });
    };
    for (int function : HardwareLayout::daliGearIdentityListen)
        place(function);
    for (int function : HardwareLayout::daliLightingListen)
        place(function);
    const auto kind = Zir::ProviderType::Enum(this->record()->get_type());
    switch (gear->extension) {
    case HardwareLayout::DaliExtension::TunableWhite:
        m_tw = std::make_unique<JointDaliTWObject>(kind, manager, this);
        break;
    case HardwareLayout::DaliExtension::Rgbwaf:
        m_rgbwaf = std::make_unique<JointDaliRGBWAFObject>(kind, manager, this);
        break;
    case HardwareLayout::DaliExtension::Emergency:
        m_el = std::make_unique<JointDaliELObject>(kind, manager, this);
        break;
    case HardwareLayout::DaliExtension::None:
        break;
    }
    // The extension's readers go in after the lighting channels and before the binding ones, and
    // listenAll keeps that order when it registers.
    if (m_tw)
        m_tw->attach(m_readers);
    if (m_rgbwaf)
        m_rgbwaf->attach(m_readers);
    if (m_el)
        m_el->attach(m_readers);
    for (int function : HardwareLayout::daliGearBindingListen)
        place(function);

    mirrorDaliBinding(m_bindingGroup, m_bindingDevice, attributes());
}

JointDaliDmRlObject::~JointDaliDmRlObject() = default;

template<class F>
bool JointDaliDmRlObject::withUnit(int function, F&& f)
{
    // The base's lighting numbers are tried first. f is passed on without being forwarded, because
    // it may still be needed for the numbers below.
    if (withLightingUnit(function, f))
        return true;
    switch (function) {
    case Fn::Gtin: f(m_gtin); return true;
    case Fn::GtinOem: f(m_gtinOem); return true;
    case Fn::Serial: f(m_serial); return true;
    case Fn::SerialOem: f(m_serialOem); return true;
    case Fn::FirmwareVersion: f(m_firmwareVersion); return true;
    case Fn::HardwareVersion: f(m_hardwareVersion); return true;
    case Fn::Binding: f(m_binding); return true;
    case Fn::BindingGroup: f(m_bindingGroup); return true;
    case Fn::BindingDevice: f(m_bindingDevice); return true;
    default: return false;
    }
}

void JointDaliDmRlObject::registerAll(bool on)
{
    // The id is read at registration and kept by the list, so the withdrawal uses the same one.
    if (on)
        m_readers.listenAll(devClassId());
    else
        m_readers.shutdownAll();
}

int JointDaliDmRlObject::addRef()
{
    return addRefWith([this](bool on) { registerAll(on); });
}

int JointDaliDmRlObject::release()
{
    return releaseWith([this](bool on) { registerAll(on); });
}

Rozodu::ClassId::Enum JointDaliDmRlObject::self() const
{
    const HardwareLayout::DaliGear* gear = HardwareLayout::daliGear(this->record()->get_type());
    return gear ? gear->device : Rozodu::ClassId::Unknown;
}

Rozodu::BusBinder JointDaliDmRlObject::binder() const
{
    // A record without attributes gives a default-built binder.
    return attributes() ? Rozodu::BusBinder::fromZirDaliBindDesc(attributes()) : Rozodu::BusBinder();
}

Rozodu::JIOVLDaliEL* JointDaliDmRlObject::elInterface()
{
    // Null unless the gear's layout names this extension; the gear keeps ownership, so callers
    // must not delete it. The next two getters work alike.
    return m_el.get();
}

Rozodu::JIOVLDaliTW* JointDaliDmRlObject::twInterface()
{
    return m_tw.get();
}

Rozodu::JIOVLDaliRGBWAF* JointDaliDmRlObject::rgbwafInterface()
{
    return m_rgbwaf.get();
}

} // namespace Vesk::Orvel::Logic::Entities
