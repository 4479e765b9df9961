#pragma once

#include "entities/core/shells/DuvovodazShell.h"
#include "entities/core/base/TypedAttributes.h"
#include "sync/variables/Variable.h"

#include <QSharedPointer>
#include <QUuid>
#include <QVector>

namespace Vesk::Orvel::Rozodu {
class SynItem;
}

namespace Vesk::Orvel::Logic::Entities {

class EngineryCouple;

// Base of every simulated subsystem: the state it derives from its simulated members and the
// initial values it announces.
class DuvovodazCouple : public DuvovodazShell
{
    Q_OBJECT
public:
    using Couples = QVector<QSharedPointer<EngineryCouple>>;

    using DuvovodazShell::DuvovodazShell;
    ~DuvovodazCouple() override;

    // The gateway takes both over.
    virtual QVector<Rozodu::SynItem*> initialRozodu() = 0;
    virtual QVector<Synchronizer::Variable> initialVariables() = 0;
    // Starts the subsystem's demo series when it reports one of its own; nothing by default.
    virtual void startAutofilling();

    // Switches every member; with notify each member announces its change with the key.
    void setActive(const Couples& members, bool on, bool flag, const QUuid& key, bool notify);
    // state: every member active (all) or none active (!all). On a change, with notify: a
    // legacy bool at index classOrIndex for a null key, else a state item of that class.
    void invalidateActive(const Couples& members, int classOrIndex, bool& state, bool all, const QUuid& key,
                          bool notify);
    // The same with the state already derived by the caller (now), for a subsystem that keeps
    // counts of its members instead of passing over them.
    void invalidateActive(bool now, int classOrIndex, bool& state, const QUuid& key, bool notify);
    // allOn / noneOn of the members; on a change, with notify and a key: a state item that is
    // inconsistent while the members are mixed.
    void invalidateActive2(const Couples& members, Rozodu::ClassId::Enum classId, bool& allOn, bool& noneOn,
                           const QUuid& key, bool notify);
    // The same with both states already derived by the caller (nowAll, nowNone).
    void invalidateActive2(bool nowAll, bool nowNone, Rozodu::ClassId::Enum classId, bool& allOn, bool& noneOn,
                           const QUuid& key, bool notify);
};

// A simulated subsystem with attributes of class A.
template<class A>
class DuvovodazCplTemplate : public DuvovodazCouple, public TypedAttributes<A>
{
public:
    DuvovodazCplTemplate(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
        : DuvovodazCouple(record, members, manager), TypedAttributes<A>(this->record())
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
