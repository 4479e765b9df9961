/*
 * Holds an unsigned power value, zero until filled, for classes that inherit it.
 */
#pragma once

#include <QSharedDataPointer>


class QJsonObject;

namespace Vesk::Orvel::Zir {

class PowerDesc
{
public:
    void fillDesc(const QJsonObject& object);

    quint32 get_power() const { return m_power; }

protected:
    quint32 m_power = 0;
};

} // namespace Vesk::Orvel::Zir
