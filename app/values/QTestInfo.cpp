/*
 * Builds and compares records of one test. Timestamps compare as moments, so one instant given in
 * two time zones is equal, while durations must match exactly, -1 included.
 */
#include "app/values/QTestInfo.h"

#include "app/values/ValueTypesInit.h"

BELVO_REGISTER_VALUE_TYPES_AT_START

namespace Vesk::Orvel {

QTestInfo::QTestInfo() = default;

QTestInfo::QTestInfo(const QDateTime& timestamp, int duration, int ratedDuration, QTestResult::Enum result)
    : m_timestamp(timestamp), m_duration(duration), m_ratedDuration(ratedDuration), m_result(result)
{
}

bool QTestInfo::operator==(const QTestInfo& other) const
{
    return m_timestamp == other.m_timestamp && m_duration == other.m_duration
        && m_ratedDuration == other.m_ratedDuration && m_result == other.m_result;
}

} // namespace Vesk::Orvel
