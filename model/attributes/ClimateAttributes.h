/*
 * Keeps one record for each part of a climate unit. fill treats the parts independently, so a
 * missing one leaves its own pointer null while the others are still set.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/Presence.h"

namespace Vesk::Orvel::Zir {

class ClimateAttributes : public XAttributes<ClimateAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    // Null when the key was absent or JSON null, so test constData before dereferencing.
    const QSharedDataPointer<Presence>& get_fan() const { return m_fan; }
    const QSharedDataPointer<Presence>& get_heatedFloor() const { return m_heatedFloor; }
    const QSharedDataPointer<Presence>& get_temperatureSensor() const { return m_temperatureSensor; }
    const QSharedDataPointer<ThermoregulatorPresence>& get_thermoregulator() const { return m_thermoregulator; }

private:
    QSharedDataPointer<Presence> m_fan;
    QSharedDataPointer<Presence> m_heatedFloor;
    QSharedDataPointer<Presence> m_temperatureSensor;
    QSharedDataPointer<ThermoregulatorPresence> m_thermoregulator;
};

} // namespace Vesk::Orvel::Zir
