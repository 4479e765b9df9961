/*
 * Fills an equipment page once, at component completion: the enginery is looked up by id and held
 * by shared pointer, and its providers are copied into a JSON list for QML. The Info rows are
 * later read from the held enginery, until releaseEntity() lets it go.
 */
#include "ui/inspector/base/EquipmentControl.h"

#include "app/json/JsonEnum.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/core/tiers/EngineryObject.h"
#include "ui/inspector/base/InspectorSession.h"

#include <QJsonObject>

namespace Vesk::Orvel::Logic::HardwareControls {

EquipmentControl::EquipmentControl(QQuickItem* parent) : EntityCtrl(parent) {}

EquipmentControl::~EquipmentControl() = default;

void EquipmentControl::releaseEntity()
{
    // Dropping the pointer is enough, since this class takes no subscription reference on the
    // enginery, unlike ProviderCtrl on its provider.
    m_entity.reset();
}

void EquipmentControl::componentComplete()
{
    EntityCtrl::componentComplete();
    // Has to wait for completion, because QML assigns `entityId` while the page is being created.
    m_entity = findEnginery(entityId());
    m_providers = QJsonArray();
    if (m_entity) {
        for (const auto& provider : m_entity->providers()) {
            if (!provider)
                continue;
            // Only the id and the type's key name are copied, so the list keeps no provider alive.
            m_providers.append(QJsonObject{{QStringLiteral("provId"), provider->devId()},
                                           {QStringLiteral("provType"), enumToStr<Zir::ProviderType>(provider->record()->get_type())}});
        }
    }
    // Emitted even when no enginery was found, so QML also learns of an empty list.
    emit providersChanged();
}

QSharedPointer<Entities::EngineryObject> EquipmentControl::findEnginery(int id) const
{
    const QSharedPointer<Entities::OVLEntities> registry = inspectorRegistry();
    return registry ? registry->getEnginery(id) : QSharedPointer<Entities::EngineryObject>();
}

void EquipmentControl::updateEntityInfo()
{
    // Without an enginery no rows are added, but the base still announces the info.
    if (m_entity) {
        addInfo("barInspectorType", enumToStr<Zir::EngineryType>(m_entity->type()));
        addInfo("barInspectorName", m_entity->name());
        addInfo("barInspectorId", m_entity->devId());
    }
    EntityCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls
