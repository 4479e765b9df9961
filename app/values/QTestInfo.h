/*
 * Describes one test as a record that is filled by its constructor and then only read or assigned
 * as a whole. The template specialisations beside the result type supply the constants that belong
 * to it in JSON.
 */
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>

#include "app/json/JsonEnumFallback.h"

namespace Vesk::Orvel {

// Result of an emergency-light test; travels in JSON by key.
class QTestResult
{
    Q_GADGET
public:
    // Up to 9, an odd number is the even one before it with the time-out added: 9 is Passed (8)
    // plus 1. Since keys travel in JSON, renaming one changes the format.
    enum Enum : int {
        Failed = 0,
        FailedAndTimeOut = 1,
        Interrupted = 2,
        InterruptedAndTimeOut = 3,
        Pending = 4,
        PendingAndTimeOut = 5,
        InProgress = 6,
        InProgressAndTimeOut = 7,
        Passed = 8,
        PassedAndTimeOut = 9,
        Unknown = 10
    };
    Q_ENUM(Enum)
};

// Must be declared before anything uses the template for this enum, so it stays next to the type.
template<>
struct JsonEnumFallback<QTestResult::Enum>
{
    static constexpr int value = QTestResult::Unknown;
};
template<>
struct JsonEnumTypeName<QTestResult::Enum>
{
    static constexpr const char* value = "QTestResult:Enum";
};

// One emergency-light test. Durations are in seconds, -1 when not reported.
class QTestInfo
{
    Q_GADGET
    Q_PROPERTY(QDateTime timestamp READ timestamp)
    Q_PROPERTY(int duration READ duration)
    Q_PROPERTY(int ratedDuration READ ratedDuration)
    Q_PROPERTY(Vesk::Orvel::QTestResult::Enum result READ result)

public:
    QTestInfo();
    QTestInfo(const QDateTime& timestamp, int duration, int ratedDuration, QTestResult::Enum result);

    const QDateTime& timestamp() const { return m_timestamp; }
    int duration() const { return m_duration; }
    int ratedDuration() const { return m_ratedDuration; }
    QTestResult::Enum result() const { return m_result; }

    bool operator==(const QTestInfo& other) const;
    bool operator!=(const QTestInfo& other) const { return !(*this == other); }

private:
    QDateTime m_timestamp;
    int m_duration = -1;
    int m_ratedDuration = -1;
    QTestResult::Enum m_result = QTestResult::Unknown;
};

} // namespace Vesk::Orvel

// Has to stand outside the namespace, because it specialises a global Qt template.
Q_DECLARE_METATYPE(Vesk::Orvel::QTestInfo)
