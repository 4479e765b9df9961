#pragma once

#include "app/channels/IStoredValue.h"
#include "app/channels/QMutable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QUuid>

namespace Vesk::Orvel {

// The channel over one stored device value: the commands acknowledged but not yet confirmed,
// the change window a preliminary value opens (reverted when no final value arrives within the
// time-out), and the description of who caused the last change.
class IStoredChannel : public QMutable
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeout = 100;
    static constexpr int MinTimeout = 100;
    static constexpr int MaxTimeout = 10000;

    // The stored value is owned by the caller and must outlive the channel's use of it.
    explicit IStoredChannel(IStoredValueWeak* value, QObject* parent = nullptr);
    ~IStoredChannel() override;

    IStoredValueWeak* storedValue() const { return m_value; }

    int timeout() const { return m_timeout; }
    void setTimeout(int ms);
    // -1 while no change window is open.
    int timerId() const { return m_timerId; }
    const QSet<QUuid>& pendingKeys() const { return m_pendingKeys; }

    QJsonObject senderObject() const { return m_sender; }
    void setSender(const QJsonObject& sender);
    void insertSender(const QString& key, const QJsonValue& value);
    void removeSender(const QString& key);

    // Hooks of the views: the plain channel shows nothing.
    virtual void init();
    virtual void internalUpdate();

    void startChanges(const QDateTime& t);
    void stopChanges(const QDateTime& t, int index);
    void unsetActionPending(const QUuid& key, const QDateTime& t);
    void setActionPending(const QUuid& key, const QDateTime& t, const QByteArray& error);
    void resetToDefault(const QDateTime& t);
    // Forgets every pending key and closes an open change window, without a signal: for a
    // reader starting over, whose old commands will never be answered.
    void dropPending();

    // Stores a value from the device: a preliminary one opens (or extends) the change window,
    // a final one closes it and clears its command key.
    template <typename T>
    void setData(const QUuid& key, const QDateTime& t, const T& value, bool inconsistent, bool preliminary,
                 bool invalid)
    {
        IStoredValue<T>* stored = typedValue<T>();
        if (!stored)
            return;
        if (preliminary) {
            stored->push();
            stored->setFlags(t, !invalid, inconsistent);
            stored->setValue(value);
            startChanges(t);
        } else {
            stored->setFlags(t, !invalid, inconsistent);
            stored->setValue(value);
            unsetActionPending(key, t);
        }
    }

    // Replaces the value and keeps its state and time stamp.
    template <typename T>
    void resetValue(const T& value)
    {
        IStoredValue<T>* stored = typedValue<T>();
        if (!stored)
            return;
        stored->setValue(value);
        internalUpdate();
    }

Q_SIGNALS:
    void permanent(bool final, const QDateTime& t);
    void senderChanged();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    template <typename T>
    IStoredValue<T>* typedValue() const
    {
        auto* stored = dynamic_cast<IStoredValue<T>*>(m_value);
        Q_ASSERT_X(stored, "IStoredChannel", "value written with a type other than the stored one");
        return stored;
    }
    void killWindow();

    IStoredValueWeak* m_value;
    QSet<QUuid> m_pendingKeys;
    int m_timerId = -1;
    int m_timeout = DefaultTimeout;
    QJsonObject m_sender;
};

} // namespace Vesk::Orvel
