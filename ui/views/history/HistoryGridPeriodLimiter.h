#pragma once

#include "app/values/QDateTimeRange.h"

#include <QDateTime>
#include <QObject>

#include <memory>

namespace Vesk::Orvel::Engine {

// The period a history grid asks the journal for, and whether it is in force. The period dialog
// and the chips change the fields freely; only apply() after a change that was not undone makes
// the journal be queried again. A field changed since the last apply keeps the value it had then.
class HistoryGridPeriodLimiter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(QDateTime to READ to WRITE setTo NOTIFY toChanged)
    Q_PROPERTY(Vesk::Orvel::QDateTimeRange range READ range WRITE setRange NOTIFY rangeChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)

public:
    explicit HistoryGridPeriodLimiter(QObject* parent);
    ~HistoryGridPeriodLimiter() override;

    // The hour before the next whole second of local time.
    static QDateTimeRange defaultRange();
    // The same rule from a given instant.
    static QDateTimeRange defaultRangeAt(const QDateTime& now);

    QDateTime from() const { return m_from; }
    QDateTime to() const { return m_to; }
    QDateTimeRange range() const { return QDateTimeRange(m_from, m_to); }
    bool isActive() const { return m_isActive; }

    void setFrom(const QDateTime& from);
    void setTo(const QDateTime& to);
    void setRange(const QDateTimeRange& range);
    void setIsActive(bool isActive);

    // True while some field differs from its value at the last apply.
    bool isPending() const { return m_savedFrom || m_savedTo || m_savedIsActive; }

Q_SIGNALS:
    void fromChanged();
    void toChanged();
    void rangeChanged();
    void isActiveChanged();
    void intervalChanged();

public:
    Q_INVOKABLE void resetRange();
    Q_INVOKABLE void apply();

private:
    std::unique_ptr<QDateTime> m_savedFrom;
    std::unique_ptr<QDateTime> m_savedTo;
    std::unique_ptr<bool> m_savedIsActive;
    QDateTime m_from;
    QDateTime m_to;
    bool m_isActive = false;
};

} // namespace Vesk::Orvel::Engine

Q_DECLARE_METATYPE(Vesk::Orvel::Engine::HistoryGridPeriodLimiter*)
