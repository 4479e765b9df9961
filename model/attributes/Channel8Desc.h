/*
 * Holds an 8-bit channel number, 0 to 255, which is 0 until fillDesc runs.
 */
#pragma once

#include <QSharedDataPointer>


class QJsonObject;

namespace Vesk::Orvel::Zir {

class Channel8Desc
{
public:
    void fillDesc(const QJsonObject& object);

    quint8 get_channel() const { return m_channel; }

protected:
    quint8 m_channel = 0;
};

} // namespace Vesk::Orvel::Zir
