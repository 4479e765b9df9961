#pragma once

#include "entities/core/shells/EquShellTemplate.h"
#include "model/Duvovodaz.h"
#include "model/auth/AccessRights.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class EngineryShell;

// A subsystem of one location with its member devices. A live subsystem is subscribed only
// while its location is attached.
class DuvovodazShell : public EquShellTemplate<Zir::Duvovodaz>
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Zir::DuvovodazType::Enum type READ type CONSTANT)
    Q_PROPERTY(Vesk::Orvel::Auth::AccessRights::Enum accessRights READ accessRights NOTIFY accessRightsChanged)

public:
    using Members = QVector<QSharedPointer<EngineryShell>>;

    DuvovodazShell(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager);
    ~DuvovodazShell() override;

    // The state topics: "<Ferro|Rozodu>/State/<project><tail>" and "/#" without tails, or one
    // topic per tail.
    QStringList buildTopics(int projectId, const QStringList& tails) const override;
    // The location id with the option useTokenLocationID, else the subsystem's own id.
    int devClassId() const override;
    int group() const override;

    virtual void onAttach();
    virtual void onDetach();
    // The subsystem's own class id (for example Lighting).
    virtual Rozodu::ClassId::Enum self() const = 0;

    Zir::DuvovodazType::Enum type() const { return record()->get_type(); }
    int getLocationId() const { return record()->get_locationID(); }
    const Members& members() const { return m_members; }
    bool isAttached() const { return m_attached; }

    Auth::AccessRights::Enum accessRights() const { return m_rights; }
    // The right for (location id or -1, own id); stored and announced on change.
    void invalidateAccessRights(bool withLocation);

    // Both do nothing when already in that state.
    void attach();
    void detach();

Q_SIGNALS:
    void accessRightsChanged();

protected Q_SLOTS:
    virtual void onItemStateChanged(const QObject* sender, const QByteArray& detail);

private Q_SLOTS:
    void onIsReadyChanged(bool ready);

private:
    bool m_attached = false;
    Members m_members;
    Auth::AccessRights::Enum m_rights = Auth::AccessRights::None;
};

} // namespace Vesk::Orvel::Logic::Entities
