#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QUuid>

class QTimeZone;

namespace Vesk::Orvel::Logic::Entities {

// The calendar poller of one mail manager (its QObject parent): while started, each poll resolves
// the subscribed resources' mailboxes, reads the next twelve hours of the account's own calendar
// and of each resource's, and dispatches the results through the manager; then it re-arms its
// single-shot timer with the manager's poll rate, clamped to ten seconds to a minute.
//
// Every request may wait in a local event loop, where a stop, a start, a timer or the manager's
// unload can arrive. So the poller keeps its own started flag (a poll re-arms only while it holds,
// one that begins after a stop does nothing), never nests a poll in a poll (one asked for
// meanwhile runs once after), and touches nothing once it was destroyed during a wait.
class EwsEventsDumper : public QObject
{
    Q_OBJECT
public:
    explicit EwsEventsDumper(QObject* parent);
    ~EwsEventsDumper() override;

    Q_INVOKABLE void startFilling();
    Q_INVOKABLE void stopFilling();
    QPair<QString, QString> resourcePair(QUuid key) const;

    bool isStarted() const { return m_started; }
    const QTimer& timer() const { return m_pollTimer; }

    // The polled window: from the start of now's minute in the zone, twelve hours long.
    static QPair<QDateTime, QDateTime> window(const QDateTime& now, const QTimeZone& zone);
    // The pause before the next poll for a poll rate, in milliseconds.
    static int reArmInterval(quint32 pollRate);
    // The mailbox's directory object, or a null id when the text is not "<GUID=...>".
    static QUuid directoryGuid(const QString& directoryId);

private slots:
    void fillData();

private:
    // One poll; false when the poller went during one of its waits.
    bool pollOnce();

    QTimer m_pollTimer;
    QMap<QUuid, QPair<QString, QString>> m_resourcePairs;
    bool m_started = false;
    bool m_polling = false;
    bool m_again = false;
};

} // namespace Vesk::Orvel::Logic::Entities
