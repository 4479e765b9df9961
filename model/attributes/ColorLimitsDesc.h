/*
 * Plain base class with the warmest and coolest colour bounds of a tunable white light; both are 0
 * until fillDesc runs.
 */
#pragma once

#include <QSharedDataPointer>


class QJsonObject;

namespace Vesk::Orvel::Zir {

class ColorLimitsDesc
{
public:
    void fillDesc(const QJsonObject& object);

    quint32 get_warmestColor() const { return m_warmestColor; }
    quint32 get_coolestColor() const { return m_coolestColor; }

protected:
    quint32 m_warmestColor = 0;
    quint32 m_coolestColor = 0;
};

} // namespace Vesk::Orvel::Zir
