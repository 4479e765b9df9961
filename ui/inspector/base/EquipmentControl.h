#pragma once

#include "ui/inspector/base/EntityCtrl.h"

#include <QJsonArray>
#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
}

namespace Vesk::Orvel::Logic::HardwareControls {

// The base of every equipment page: at completion it takes the enginery of `entityId` from the UI
// session's live registry and lists the providers it is built from, in its own order, as
// {"provId", "provType"}. Its sends pass the gate with the enginery's own absolute right.
class EquipmentControl : public EntityCtrl
{
    Q_OBJECT
    Q_PROPERTY(QJsonArray providers READ providers NOTIFY providersChanged)

public:
    explicit EquipmentControl(QQuickItem* parent = nullptr);
    ~EquipmentControl() override;

    QJsonArray providers() const { return m_providers; }
    Entities::EngineryObject* entity() const { return m_entity.data(); }
    void releaseEntity() override;

signals:
    void providersChanged();

protected slots:
    // Type, name and id, then the base's.
    void updateEntityInfo() override;

protected:
    void componentComplete() override;
    // The enginery of the id, from the UI session's live registry.
    virtual QSharedPointer<Entities::EngineryObject> findEnginery(int id) const;

private:
    QSharedPointer<Entities::EngineryObject> m_entity;
    QJsonArray m_providers;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
