#include "entities/core/shells/HardwareShell.h"

#include "app/settings/CoreOptions.h"
#include "sync/topics/MQTTManagerObject.h"

#include <QMutexLocker>

namespace Vesk::Orvel::Logic::Entities {

HardwareShell::~HardwareShell() = default;

QStringList HardwareShell::buildTopics(int projectId, const QStringList& tails) const
{
    const System::CoreOptions* options = GetCoreOptions();
    const bool ferro = options && options->useFerroProto();
    const Rozodu::ClassId::Enum family = self();
    // Nearest ancestor first.
    const QVector<int> path = makePath();
    QString base;
    {
        QMutexLocker lock(&m_topicLock);
        const TopicBase& last = m_topicBase;
        if (!last.text.isNull() && last.ferro == ferro && last.projectId == projectId && last.family == family
            && last.path == path)
            base = last.text;
    }
    if (base.isNull()) {
        QVector<int> fromTop(path.crbegin(), path.crend());
        const QString tail = Synchronizer::MQTTManagerObject::topicTail(fromTop, family, ferro);
        base = ferro ? QStringLiteral("Ferro/State/") : QStringLiteral("Rozodu/State/");
        base += QString::number(projectId);
        base += tail;
        base += QLatin1Char('/');
        base += QString::number(devId());
        QMutexLocker lock(&m_topicLock);
        m_topicBase = TopicBase{ferro, projectId, family, path, base};
    }
    if (tails.isEmpty())
        return {base + QStringLiteral("/#")};
    QStringList topics;
    topics.reserve(tails.size());
    for (const QString& t : tails)
        topics.append(base + QLatin1Char('/') + t);
    return topics;
}

} // namespace Vesk::Orvel::Logic::Entities
