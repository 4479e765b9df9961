#pragma once

#include "app/channels/QMutable.h"
#include "packets/items/Action.h"
#include "packets/items/JIItemReader.h"

#include <QSet>
#include <QString>
#include <QUuid>
#include <QVector>

namespace Vesk::Orvel::Rozodu {

class JIPacketWriter;
class SynDataBase;

// The device side of one function in demo mode: answers each command with an acknowledgement
// and a state item stamped in the future, so that the gateway releases them after a
// simulated latency. The owning twin decides how much the unit answers by itself.
class LbkFUnitBase : public QMutable, public JIItemReader
{
    Q_OBJECT
public:
    enum Feedback {
        AckAndState = 0,    // acknowledgement, then a state item with the current value
        AckAndFeedback = 1, // acknowledgement, then feedback(); the owner answers
        FeedbackOnly = 2,   // feedback() only; the owner acknowledges and answers
    };

    // Where a state answer goes.
    struct JAddress
    {
        int id = 0;
        int cls = 0;
        QString tag;

        bool operator==(const JAddress& other) const
        {
            return id == other.id && cls == other.cls && tag == other.tag;
        }
    };

    explicit LbkFUnitBase(QObject* parent = nullptr);
    ~LbkFUnitBase() override;

    // A new holder with the current value, or null when the function answers without one.
    virtual SynDataBase* buildGetData() const = 0;
    // Takes the value of a set command; false (and the value unchanged) when the item carries
    // no holder of the unit's type.
    virtual bool setData(const SynItem* item) = 0;
    virtual void resetData() = 0;
    void ProcessSynItem(const SynItem* item) override;
    void ProcessAckItem(const AckItem* item) override;

    // Not owned. Without a writer every item is dropped.
    void link(JIPacketWriter* writer) { m_writer = writer; }
    JIPacketWriter* writer() const { return m_writer; }

    Feedback feedbackMode() const { return m_feedback; }
    void setFeedback(Feedback feedback) { m_feedback = feedback; }
    qint64 ackDelay() const { return m_ackDelay; }
    void setAckDelay(qint64 ms) { m_ackDelay = ms; }
    qint64 synDelay() const { return m_synDelay; }
    void setSynDelay(qint64 ms) { m_synDelay = ms; }

    const QSet<Action::Enum>& refusedActions() const { return m_refused; }
    void disableActions(const QSet<Action::Enum>& actions) { m_refused.unite(actions); }
    void enableActions(const QSet<Action::Enum>& actions) { m_refused.subtract(actions); }

    const QVector<JAddress>& multicast() const { return m_multicast; }
    void insertMulticast(const JAddress& address);
    void removeMulticast(const JAddress& address);

Q_SIGNALS:
    void feedback(Vesk::Orvel::Rozodu::Action::Enum action, const QUuid& key);

private:
    void answer(const SynItem* item);
    void send(const SynItem* item, Action::Enum action, SynDataBase* data);

    JIPacketWriter* m_writer = nullptr;
    Feedback m_feedback = AckAndState;
    QSet<Action::Enum> m_refused;
    QVector<JAddress> m_multicast;
    qint64 m_ackDelay = 300;
    qint64 m_synDelay = 1200;
};

} // namespace Vesk::Orvel::Rozodu
