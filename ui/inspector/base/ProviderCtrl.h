#pragma once

#include "ui/inspector/base/EntityCtrl.h"

#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {
class ProviderObject;
}

namespace Vesk::Orvel::Logic::HardwareControls {

// The base of every provider page: at completion it looks the provider of `entityId` up in the
// UI session's live registry and holds it, with one subscription reference taken under the
// session manager's lock, until the page goes (or releaseEntity()). providerReady() tells the
// page the lookup is done, found or not; a missing provider leaves the page empty.
class ProviderCtrl : public EntityCtrl
{
    Q_OBJECT
public:
    explicit ProviderCtrl(QQuickItem* parent = nullptr);
    ~ProviderCtrl() override;

    Entities::ProviderObject* provider() const { return m_provider.data(); }
    const QSharedPointer<Entities::ProviderObject>& heldProvider() const { return m_provider; }
    void releaseEntity() override;

signals:
    void providerReady();

protected slots:
    // Type, name and id, then the base's.
    void updateEntityInfo() override;

protected:
    void componentComplete() override;
    // The provider of `entityId` in the UI session's live registry; null without one.
    virtual QSharedPointer<Entities::ProviderObject> lookupProvider() const;

private:
    QSharedPointer<Entities::ProviderObject> m_provider;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
