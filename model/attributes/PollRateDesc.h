/*
 * Gives the manager classes that inherit it a poll rate, zero until filled.
 */
#pragma once

#include <QSharedDataPointer>


class QJsonObject;

namespace Vesk::Orvel::Zir {

class PollRateDesc
{
public:
    void fillDesc(const QJsonObject& object);

    quint32 get_pollRate() const { return m_pollRate; }

protected:
    quint32 m_pollRate = 0;
};

} // namespace Vesk::Orvel::Zir
