/*
 * Shows a gateway's device types and version text as page rows and requests both together. The
 * constructor takes the provider only if it has both aspects, then connects their change signals
 * and shows the values already stored. After that the rows are refreshed by the update slots
 * whenever a settled change arrives.
 */
#include "ui/inspector/dali/VintraAssistante.h"

#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTypeInfo.h"
#include "packets/interfaces/live/lighting/JIOVLVintraInfo.h"
#include "ui/inspector/base/EntityCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

VintraAssistante::VintraAssistante(DaliPvdCtrl* page) : DaliAssistante(page)
{
    if (!provider())
        return;
    auto* types = dynamic_cast<Rozodu::JIOVLDaliTypeInfo*>(provider());
    auto* gateway = dynamic_cast<Rozodu::JIOVLVintraInfo*>(provider());
    if (!types || !gateway)
        return;
    // The members are set only once both casts succeeded, so they are either both valid or both
    // null.
    m_typeInfo = types;
    m_gatewayInfo = gateway;
    setActive();
    connect(m_typeInfo->types(), &QMutable::changed, this, &VintraAssistante::updateTypes, Qt::DirectConnection);
    connect(m_gatewayInfo->version(), &QMutable::changed, this, &VintraAssistante::updateVersion, Qt::DirectConnection);
    // Values stored earlier send no signal of their own, so the slots are called by hand; empty
    // ones wait for an answer.
    if (!m_typeInfo->types()->stored().value().isEmpty())
        updateTypes(true);
    if (!m_gatewayInfo->version()->stored().value().isEmpty())
        updateVersion(true);
}

void VintraAssistante::get(bool)
{
    if (!m_typeInfo || !m_gatewayInfo)
        return;
    const Rozodu::ClassId::Enum classes[] = {Rozodu::ClassId::Enum(m_typeInfo->types()->clsId()),
                                             Rozodu::ClassId::Enum(m_gatewayInfo->version()->clsId())};
    provider()->getBundle(classes, 2);
}

void VintraAssistante::updateTypes(bool synced)
{
    // Unsettled changes leave the row as it was.
    if (synced)
        showRow("barInspectorDaliTypes", EntityCtrl::toInfoValue(m_typeInfo->types()->stored().value()));
}

void VintraAssistante::updateVersion(bool synced)
{
    if (synced)
        showRow("barInspectorDaliVersion", m_gatewayInfo->version()->stored().value());
}

} // namespace Vesk::Orvel::Logic::HardwareControls
