/*
 * Builds a hardware item's state topics from its path, its class id and its own id. Unlike the
 * subsystem's version it needs no session manager, as the tail comes from a static function.
 */
#include "entities/core/shells/HardwareShell.h"

#include "app/settings/CoreOptions.h"
#include "sync/topics/MQTTManagerObject.h"

#include <algorithm>

namespace Vesk::Orvel::Logic::Entities {

HardwareShell::~HardwareShell() = default;

QStringList HardwareShell::buildTopics(int projectId, const QStringList& tails) const
{
    const System::CoreOptions* options = GetCoreOptions();
    const bool ferro = options && options->useFerroProto();
    QVector<int> path = makePath();
    // Turns round the local copy, because the tail is built from the ids in the opposite order to
    // makePath().
    std::reverse(path.begin(), path.end());
    const QString tail = Synchronizer::MQTTManagerObject::topicTail(path, self(), ferro);

    QString base = ferro ? QStringLiteral("Ferro/State/") : QStringLiteral("Rozodu/State/");
    base += QString::number(projectId);
    base += tail;
    base += QLatin1Char('/');
    // The own id follows the tail: project 7 and device 12 without tails give Rozodu/State/7, the
    // tail, then /12/#.
    base += QString::number(devId());
    if (tails.isEmpty())
        return {base + QStringLiteral("/#")};
    QStringList topics;
    topics.reserve(tails.size());
    for (const QString& t : tails)
        topics.append(base + QLatin1Char('/') + t);
    return topics;
}

} // namespace Vesk::Orvel::Logic::Entities
