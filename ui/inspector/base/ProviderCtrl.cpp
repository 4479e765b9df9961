/*
 * Holds one provider for the life of a page and keeps its subscription count balanced.
 * componentComplete() takes the reference, and releaseEntity() gives it back, whether called early
 * by the owner or by the destructor.
 */
#include "ui/inspector/base/ProviderCtrl.h"

#include "app/json/JsonEnum.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/ProviderObject.h"
#include "ui/inspector/base/InspectorSession.h"

namespace Vesk::Orvel::Logic::HardwareControls {

ProviderCtrl::ProviderCtrl(QQuickItem* parent) : EntityCtrl(parent) {}

ProviderCtrl::~ProviderCtrl()
{
    // During destruction this virtual call reaches this class's version, not a derived override,
    // so a subclass must free what it holds itself.
    releaseEntity();
}

void ProviderCtrl::releaseEntity()
{
    // The member is emptied first, so a second call, such as the destructor's after an early
    // release, gives nothing back twice. The local pointer keeps the provider alive until its
    // reference is returned.
    if (const QSharedPointer<Entities::ProviderObject> held = std::exchange(m_provider, {}))
        releaseUnderLock(*held);
}

void ProviderCtrl::componentComplete()
{
    EntityCtrl::componentComplete();
    // Gives back a provider held from before; overwriting the pointer alone would leave its
    // reference counted.
    releaseEntity();
    m_provider = lookupProvider();
    if (m_provider)
        addRefUnderLock(*m_provider);
    emit providerReady();
}

QSharedPointer<Entities::ProviderObject> ProviderCtrl::lookupProvider() const
{
    const QSharedPointer<Entities::OVLEntities> registry = inspectorRegistry();
    return registry ? registry->getProvider(entityId()) : QSharedPointer<Entities::ProviderObject>();
}

void ProviderCtrl::updateEntityInfo()
{
    if (m_provider) {
        addInfo("barInspectorType", enumToStr<Zir::ProviderType>(m_provider->record()->get_type()));
        addInfo("barInspectorName", m_provider->name());
        addInfo("barInspectorId", m_provider->devId());
    }
    EntityCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls
