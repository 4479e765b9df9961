/*
 * Holds an 8-bit controller and a 16-bit channel, so the getters range over 0 to 255 and 0 to
 * 65535, starting at 0.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class TeletaskDevAttributes : public XAttributes<TeletaskDevAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    quint8 get_controller() const { return m_controller; }
    quint16 get_channel() const { return m_channel; }

private:
    quint8 m_controller = 0;
    quint16 m_channel = 0;
};

} // namespace Vesk::Orvel::Zir
