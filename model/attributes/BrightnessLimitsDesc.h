/*
 * Plain base class that dimmable and tunable white lights inherit, so both read these keys through
 * one reader; the three numbers are 0 until fillDesc runs.
 */
#pragma once

#include <QSharedDataPointer>


class QJsonObject;

namespace Vesk::Orvel::Zir {

class BrightnessLimitsDesc
{
public:
    void fillDesc(const QJsonObject& object);

    quint32 get_lowerLimit() const { return m_lowerLimit; }
    quint32 get_upperLimit() const { return m_upperLimit; }
    quint32 get_positionCount() const { return m_positionCount; }

protected:
    quint32 m_lowerLimit = 0;
    quint32 m_upperLimit = 0;
    quint32 m_positionCount = 0;
};

} // namespace Vesk::Orvel::Zir
