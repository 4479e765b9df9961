#pragma once

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QTimer>

#include <memory>

class QJsonObject;
class QUuid;

namespace Vesk::Orvel::Logic::Entities {

// The keys of a resource's channel table.
enum LoopbackEntry : int {
    // Where chart (or journal) requests arrive and are answered.
    ChartEntry = 0,
    // Where the current value is reported.
    CurrentEntry = 1,
};

// Per key: (input id, output id); an input id of -1 means nothing arrives on that channel. Ids
// are class ids when the twin talks in items, legacy variable indices otherwise.
using LoopbackEntries = QMap<int, QPair<int, int>>;

// Lets a job on a pool thread post its reply to the owning twin only while the twin is alive:
// the resource clears the owner, under the gate's lock, when it is destroyed by its twin, so a
// job either has its reply queued with the twin as context before that, or drops it.
class ReplyGate
{
public:
    explicit ReplyGate(QObject* owner) : m_owner(owner) {}

    // Calls post(owner) under the lock while the owner lives; false when it is gone.
    template<typename Post>
    bool withOwner(Post&& post)
    {
        QMutexLocker lock(&m_mutex);
        if (!m_owner)
            return false;
        post(m_owner);
        return true;
    }
    // Runs reply on the owner's thread 1 ms after it gets there, while the owner lives; false
    // when it is gone. The caller is a pool thread, and a timer started there and handed to the
    // owner's thread leaves a queued re-registration of it behind, whose list leaks when the
    // owner or the application goes first: the timer is armed on the owner's thread instead.
    template<typename Reply>
    bool postReply(const Reply& reply)
    {
        return withOwner([&](QObject* owner) {
            QMetaObject::invokeMethod(
                owner, [owner, reply] { QTimer::singleShot(1, Qt::PreciseTimer, owner, reply); },
                Qt::QueuedConnection);
        });
    }
    void close()
    {
        QMutexLocker lock(&m_mutex);
        m_owner = nullptr;
    }

private:
    QMutex m_mutex;
    QObject* m_owner;
};

// The base of every demo data resource a simulated twin owns: the twin is its QObject parent
// and must delete it in its own destructor, before the twin's QObject part goes.
class LoopbackResource : public QObject
{
    Q_OBJECT
public:
    LoopbackResource(QObject* owner, const LoopbackEntries& entries);
    ~LoopbackResource() override;

    virtual void startAutofilling(int ms) = 0;
    virtual void sendWrite(const QUuid& key, const QJsonObject& request) = 0;

    const LoopbackEntries& entries() const { return m_entries; }
    bool hasEntry(LoopbackEntry entry) const { return m_entries.contains(entry); }
    // (-1, -1) without that entry.
    QPair<int, int> entry(LoopbackEntry entry) const { return m_entries.value(entry, qMakePair(-1, -1)); }
    // The current entry exists and nothing commands it: the value is the resource's own.
    bool ownsCurrent() const { return hasEntry(CurrentEntry) && entry(CurrentEntry).first < 0; }

    const std::shared_ptr<ReplyGate>& replyGate() const { return m_gate; }

protected:
    // Guards the series or the journal against the pool threads that copy them.
    mutable QMutex m_mutex;

private:
    LoopbackEntries m_entries;
    std::shared_ptr<ReplyGate> m_gate;
};

} // namespace Vesk::Orvel::Logic::Entities
