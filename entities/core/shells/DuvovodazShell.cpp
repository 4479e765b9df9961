/*
 * Builds a subsystem's state topics, keeps its access right and follows its location being
 * attached and detached. Attaching connects the session's ready signal, refreshes the members'
 * rights within the location, runs the subclass hook and takes a reference last. Detaching clears
 * the flag, runs its hook first, resets the members to location -1, disconnects and then releases
 * the reference. In between, a session turning ready can start the subscription.
 */
#include "entities/core/shells/DuvovodazShell.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/shells/EngineryShell.h"
#include "sync/session/INavoManager.h"
#include "sync/topics/MQTTManagerObject.h"
#include "sync/session/PendingSession.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

bool useFerro()
{
    const System::CoreOptions* options = GetCoreOptions();
    return options && options->useFerroProto();
}

// Null for a missing manager and for one of another class, so callers need to test only the
// result.
Synchronizer::PendingSession* sessionOf(Synchronizer::INavoManager* manager)
{
    return dynamic_cast<Synchronizer::PendingSession*>(manager);
}

} // namespace

DuvovodazShell::DuvovodazShell(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
    : EquShellTemplate<Zir::Duvovodaz>(record, manager)
    , m_members(members)
{
    // Null entries are allowed in the list, so each loop over the members tests before use.
    for (const QSharedPointer<EngineryShell>& member : qAsConst(m_members))
        if (member)
            connect(member.data(), &IEquipment::stateChanged, this, &DuvovodazShell::onItemStateChanged);
}

DuvovodazShell::~DuvovodazShell() = default;

QStringList DuvovodazShell::buildTopics(int projectId, const QStringList& tails) const
{
    // Only a broker session has topics.
    QSharedPointer<Synchronizer::MQTTManagerObject> topics;
    if (navoManager())
        topics = navoManager()->getMQTTManagerPtr();
    if (!topics)
        return {};
    const bool ferro = useFerro();
    QVector<int> ids{devClassId()};
    const QString tail = topics->topicTail(ids, self(), ferro);
    // Nothing separates the project id from the tail, so the tail must bring its own slash.
    // Project 7 without tails gives Rozodu/State/7, then the tail, then /#.
    const QString topic = QStringLiteral("%1/State/%2%3")
                              .arg(ferro ? QStringLiteral("Ferro") : QStringLiteral("Rozodu"),
                                   QString::number(projectId), tail);
    if (tails.isEmpty())
        return {topic + QStringLiteral("/#")};
    QStringList result;
    result.reserve(tails.size());
    for (const QString& t : tails)
        result.append(topic + QLatin1Char('/') + t);
    return result;
}

int DuvovodazShell::devClassId() const
{
    const System::CoreOptions* options = GetCoreOptions();
    return options && options->useTokenLocationID() ? getLocationId() : devId();
}

int DuvovodazShell::group() const
{
    return int(record()->get_type());
}

void DuvovodazShell::onAttach()
{
}

void DuvovodazShell::onDetach()
{
}

void DuvovodazShell::invalidateAccessRights(bool withLocation)
{
    if (!navoManager())
        return;
    const Auth::AccessRights::Enum rights =
        navoManager()->getAccessRights(qMakePair(withLocation ? getLocationId() : -1, devId()));
    if (rights == m_rights)
        return;
    // Stored before the signal, so a slot that reads accessRights() gets the new right.
    m_rights = rights;
    emit accessRightsChanged();
}

void DuvovodazShell::attach()
{
    if (m_attached)
        return;
    // Set before the hook runs, so a nested attach() returns at once and takes no second
    // reference.
    m_attached = true;
    if (Synchronizer::PendingSession* session = sessionOf(navoManager()))
        connect(session, &Synchronizer::PendingSession::isReadyChanged, this, &DuvovodazShell::onIsReadyChanged,
                Qt::UniqueConnection);
    // The int argument selects the overload for the right within a location; a bool would select
    // the one for the device itself.
    for (const QSharedPointer<EngineryShell>& member : qAsConst(m_members))
        if (member)
            member->invalidateAccessRights(getLocationId());
    onAttach();
    addRefUnderLock();
}

void DuvovodazShell::detach()
{
    if (!m_attached)
        return;
    m_attached = false;
    onDetach();
    for (const QSharedPointer<EngineryShell>& member : qAsConst(m_members))
        if (member)
            member->invalidateAccessRights(-1);
    if (Synchronizer::PendingSession* session = sessionOf(navoManager()))
        disconnect(session, &Synchronizer::PendingSession::isReadyChanged, this, &DuvovodazShell::onIsReadyChanged);
    releaseUnderLock();
}

void DuvovodazShell::onItemStateChanged(const QObject*, const QByteArray&)
{
}

void DuvovodazShell::onIsReadyChanged(bool ready)
{
    // Connected only between attach() and detach(). Both conditions are needed: an MQTT source
    // without the Ferro protocol does not subscribe here.
    const System::CoreOptions* options = GetCoreOptions();
    if (ready && options && options->projectSrc() == ProjectSrc::MQTT && options->useFerroProto())
        mqttSubsribe({});
}

} // namespace Vesk::Orvel::Logic::Entities
