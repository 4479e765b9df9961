#pragma once

#include "ui/inspector/base/EntityCtrl.h"

#include <QSharedPointer>

namespace Vesk::Orvel::Zir {
class Attributes;
}

namespace Vesk::Orvel::Logic::Entities {
class ManagerObject;
}

namespace Vesk::Orvel::Logic::HardwareControls {

// The base of every manager page: at completion it looks the manager of `entityId` up in the UI
// session's live registry and holds it, with one subscription reference taken under the session
// manager's lock, until the page goes (or releaseEntity()). managerReady() tells the page the
// lookup is done, found or not; the rows are the derived page's to fill, since some of them read
// what the page gathers after the lookup.
class ManagerCtrl : public EntityCtrl
{
    Q_OBJECT
public:
    explicit ManagerCtrl(QQuickItem* parent = nullptr);
    ~ManagerCtrl() override;

    Entities::ManagerObject* manager() const { return m_manager.data(); }
    const QSharedPointer<Entities::ManagerObject>& heldManager() const { return m_manager; }
    void releaseEntity() override;

signals:
    void managerReady();

protected slots:
    // Type, name and id, then the base's.
    void updateEntityInfo() override;

protected:
    void componentComplete() override;
    // The manager of `entityId` in the UI session's live registry; null without one.
    virtual QSharedPointer<Entities::ManagerObject> lookupManager() const;
    // The held manager's own attributes as A; null without a manager or with another class.
    template<class A>
    const A* attributesAs() const
    {
        return m_manager ? dynamic_cast<const A*>(managerAttributes()) : nullptr;
    }

private:
    const Zir::Attributes* managerAttributes() const;

    QSharedPointer<Entities::ManagerObject> m_manager;
};

// The manager pages that only show what the manager holds: completed, they gather what they
// list and fill their rows once; they do not follow later changes of the manager.
class ManagerInfoCtrl : public ManagerCtrl
{
    Q_OBJECT
public:
    using ManagerCtrl::ManagerCtrl;

protected:
    void componentComplete() override;
    // What a page lists beside its rows, read between the lookup and the rows.
    virtual void gather() {}
};

} // namespace Vesk::Orvel::Logic::HardwareControls
