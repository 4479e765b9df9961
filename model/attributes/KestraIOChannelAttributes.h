/*
 * Pairs a channel number with the list of enginery units read from the same JSON object.
 */
#pragma once

#include <QSharedDataPointer>
#include <QVector>

#include "model/attributes/Attributes.h"
#include "model/attributes/KestraIOEngineryUnit.h"

namespace Vesk::Orvel::Zir {

class KestraIOChannelAttributes : public XAttributes<KestraIOChannelAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    quint8 get_channel() const { return m_channel; }
    const QVector<QSharedDataPointer<KestraIOEngineryUnit>>& get_engineryUnits() const { return m_engineryUnits; }

private:
    quint8 m_channel = 0;
    // Copying this vector shares the units; a unit is cloned only on non-const access through a
    // shared pointer.
    QVector<QSharedDataPointer<KestraIOEngineryUnit>> m_engineryUnits;
};

} // namespace Vesk::Orvel::Zir
