/*
 * Switches the members of a simulated subsystem and derives its combined state from them.
 * setActive passes a command on to the members; the invalidate methods compare the state with the
 * caller's stored flags, update these and announce a change. The overloads that take a list only
 * derive the state and hand it to those that take it ready made.
 */
#include "entities/core/tiers/DuvovodazCouple.h"

#include "entities/core/tiers/EngineryCouple.h"
#include "packets/holders/AtomData.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// Replies of a simulated subsystem are due this long after the command.
constexpr long long replyDelayMs = 40;

// Null entries are passed over, and a list without any member gives true for either value of
// active.
bool everyActive(const DuvovodazCouple::Couples& members, bool active)
{
    for (const QSharedPointer<EngineryCouple>& member : members)
        if (member && member->isActive() != active)
            return false;
    return true;
}

} // namespace

DuvovodazCouple::~DuvovodazCouple() = default;

void DuvovodazCouple::startAutofilling()
{
}

void DuvovodazCouple::setActive(const Couples& members, bool on, bool flag, const QUuid& key, bool notify)
{
    const QByteArray detail = key.toByteArray();
    for (const QSharedPointer<EngineryCouple>& member : members) {
        if (!member)
            continue;
        member->setActive(on, flag, key);
        if (notify)
            emit member->stateChanged(member.data(), detail);
    }
}

void DuvovodazCouple::invalidateActive(const Couples& members, int classOrIndex, bool& state, bool all,
                                       const QUuid& key, bool notify)
{
    // An empty list would count as all on and all off at once, so the stored state stays.
    if (members.isEmpty())
        return;
    invalidateActive(everyActive(members, all), classOrIndex, state, key, notify);
}

void DuvovodazCouple::invalidateActive(bool now, int classOrIndex, bool& state, const QUuid& key, bool notify)
{
    if (now == state)
        return;
    state = now;
    if (!notify)
        return;
    // A key marks a change caused by a command: the reply carries it and follows 40 ms later.
    if (key.isNull())
        sendBool(classOrIndex, state);
    else
        replySyn(Rozodu::ClassId::Enum(classOrIndex), key, replyDelayMs, new Rozodu::AtomData<bool>(state), false);
}

void DuvovodazCouple::invalidateActive2(const Couples& members, Rozodu::ClassId::Enum classId, bool& allOn,
                                        bool& noneOn, const QUuid& key, bool notify)
{
    if (members.isEmpty())
        return;
    invalidateActive2(everyActive(members, true), everyActive(members, false), classId, allOn, noneOn, key, notify);
}

void DuvovodazCouple::invalidateActive2(bool nowAll, bool nowNone, Rozodu::ClassId::Enum classId, bool& allOn,
                                        bool& noneOn, const QUuid& key, bool notify)
{
    if (nowAll == allOn && nowNone == noneOn)
        return;
    // Stored even when nothing is sent: with a null key the flags change silently.
    allOn = nowAll;
    noneOn = nowNone;
    // With two of three members on, both flags are false; being equal, they mark the item
    // inconsistent.
    if (notify && !key.isNull())
        replySyn(classId, key, replyDelayMs, new Rozodu::AtomData<bool>(allOn), allOn == noneOn);
}

} // namespace Vesk::Orvel::Logic::Entities
