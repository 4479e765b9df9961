#pragma once

#include "app/values/QDateTimeRange.h"

#include <QDateTime>
#include <QObject>

namespace Vesk::Orvel::Engine {

// A test of single values, as the view proxies ask it.
template<typename T>
class TFilter : public QObject
{
public:
    explicit TFilter(QObject* parent = nullptr) : QObject(parent) {}
    virtual bool accepted(const T& value) = 0;
};

// Accepts the values between two inclusive bounds; a bound for which the open test says yes
// takes everything on its side.
template<typename T>
class TRangeFilter : public TFilter<T>
{
public:
    using OpenTest = typename QRange<T>::OpenTest;

    explicit TRangeFilter(QObject* parent = nullptr);
    bool accepted(const T& value) override;

protected:
    T m_from = T();
    T m_to = T();
    OpenTest m_isOpen;
};

extern template class TRangeFilter<QDateTime>;

// The date filter of a view proxy; whether it is on is its user's business.
class DateTimeRangeFilter : public TRangeFilter<QDateTime>
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::QDateTimeRange selectedDateRange READ selectedDateRange WRITE setSelectedDateRange
                   NOTIFY stateChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY stateChanged)

public:
    explicit DateTimeRangeFilter(QObject* parent = nullptr);

    QDateTimeRange selectedDateRange() const;
    void setSelectedDateRange(const QDateTimeRange& range);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    Q_INVOKABLE bool accepted(const QDateTime& value) override;

Q_SIGNALS:
    void stateChanged();

private:
    bool m_enabled = false;
};

} // namespace Vesk::Orvel::Engine
