/*
 * Turns the identity values held by a DALI provider into rows on its page and asks the device for
 * fresh ones. The constructor finds the two aspects by casting the provider, then subscribes to
 * their units and shows what is already stored. Each update slot reads its own unit's stored
 * value, and runs both from that unit's change signal and by direct call from the constructor.
 * get() repeats the binding test before it asks, so neither path relies on the other.
 */
#include "ui/inspector/dali/DaliRawAssistante.h"

#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTypeInfo.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliInfo.h"
#include "ui/inspector/base/EntityCtrl.h"

#include <QVector>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

using TextUnit = Rozodu::OVLFUnit<QString, 0>;
using TextSlot = void (DaliRawAssistante::*)(bool);

} // namespace

DaliRawAssistante::DaliRawAssistante(DaliPvdCtrl* page) : DaliAssistante(page)
{
    // Without a provider both aspect pointers stay null, and get() later stops on that.
    if (!provider())
        return;
    m_typeInfo = dynamic_cast<Rozodu::JIOVLDaliTypeInfo*>(provider());
    m_deviceInfo = dynamic_cast<Rozodu::JIOVLKestraDaliInfo*>(provider());
    if (!m_deviceInfo)
        return;
    setActive();
    if (!boundToDevice())
        return;
    // The type aspect is optional, so its connection stands apart from the six text units. A
    // direct connection runs the slot inside the emit, in the emitting thread.
    if (m_typeInfo)
        connect(m_typeInfo->types(), &QMutable::changed, this, &DaliRawAssistante::updateTypes, Qt::DirectConnection);
    // One table drives both the connections and the first fill below, so a unit added here gets
    // both.
    const QVector<QPair<TextUnit*, TextSlot>> texts{{m_deviceInfo->gtin(), &DaliRawAssistante::updateGtin},
                                                    {m_deviceInfo->gtinOem(), &DaliRawAssistante::updateGtinOem},
                                                    {m_deviceInfo->serial(), &DaliRawAssistante::updateSerial},
                                                    {m_deviceInfo->serialOem(), &DaliRawAssistante::updateSerialOem},
                                                    {m_deviceInfo->firmwareVersion(), &DaliRawAssistante::updateFirmwareVersion},
                                                    {m_deviceInfo->hardwareVersion(), &DaliRawAssistante::updateHardwareVersion}};
    for (const auto& [unit, slot] : texts)
        connect(unit, &QMutable::changed, this, slot, Qt::DirectConnection);
    // A value stored before the page existed sends no further signal, so it is shown here; true
    // gets it past the slot's synced test. Empty values are skipped, which avoids a blank row
    // before the device has answered.
    if (m_typeInfo && !m_typeInfo->types()->stored().value().isEmpty())
        updateTypes(true);
    for (const auto& [unit, slot] : texts)
        if (!unit->stored().value().isEmpty())
            (this->*slot)(true);
}

bool DaliRawAssistante::boundToDevice() const
{
    // The cast gives null for a null provider as well as for one without the device aspect, and
    // either counts as not bound.
    const auto* device = dynamic_cast<const Rozodu::JIOVLDaliDevice*>(provider());
    return device && device->binder().binding() == Zir::BusBinding::Device;
}

void DaliRawAssistante::get(bool)
{
    if (!m_deviceInfo || !boundToDevice())
        return;
    // The list holds seven classes with the type aspect and six without it.
    QVector<Rozodu::ClassId::Enum> classes;
    if (m_typeInfo)
        classes << Rozodu::ClassId::Enum(m_typeInfo->types()->clsId());
    for (const TextUnit* unit : {m_deviceInfo->gtin(), m_deviceInfo->gtinOem(), m_deviceInfo->serial(),
                                 m_deviceInfo->serialOem(), m_deviceInfo->firmwareVersion(), m_deviceInfo->hardwareVersion()})
        classes << Rozodu::ClassId::Enum(unit->clsId());
    provider()->getBundle(classes.constData(), classes.size());
}

void DaliRawAssistante::updateTypes(bool synced)
{
    // m_typeInfo needs no test here, because the constructor connects and calls this slot only
    // when the aspect was found.
    if (synced)
        showRow("barInspectorDaliTypes", EntityCtrl::toInfoValue(m_typeInfo->types()->stored().value()));
}

void DaliRawAssistante::updateGtin(bool synced)
{
    // Only settled values reach the row, here and in the slots below. Unlike the first fill, a
    // settled empty value is shown too.
    if (synced)
        showRow("barInspectorDaliGtin", m_deviceInfo->gtin()->stored().value());
}

void DaliRawAssistante::updateGtinOem(bool synced)
{
    if (synced)
        showRow("barInspectorDaliGtinOem", m_deviceInfo->gtinOem()->stored().value());
}

void DaliRawAssistante::updateSerial(bool synced)
{
    if (synced)
        showRow("barInspectorDaliSerial", m_deviceInfo->serial()->stored().value());
}

void DaliRawAssistante::updateSerialOem(bool synced)
{
    if (synced)
        showRow("barInspectorDaliSerialOem", m_deviceInfo->serialOem()->stored().value());
}

void DaliRawAssistante::updateFirmwareVersion(bool synced)
{
    if (synced)
        showRow("barInspectorDaliFirmwareVersion", m_deviceInfo->firmwareVersion()->stored().value());
}

void DaliRawAssistante::updateHardwareVersion(bool synced)
{
    if (synced)
        showRow("barInspectorDaliHardwareVersion", m_deviceInfo->hardwareVersion()->stored().value());
}

} // namespace Vesk::Orvel::Logic::HardwareControls
