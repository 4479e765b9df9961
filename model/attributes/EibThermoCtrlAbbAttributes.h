/*
 * Holds six texts for one thermoregulator, covering power, mode, preset and temperature targets;
 * all are empty until fill runs.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class EibThermoCtrlAbbAttributes : public XAttributes<EibThermoCtrlAbbAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_power() const { return m_power; }
    const QString& get_mode() const { return m_mode; }
    const QString& get_preset() const { return m_preset; }
    // The general target stands beside the heating and cooling ones, and no getter falls back from
    // one to another, so the caller has to choose which to use.
    const QString& get_temperatureTarget() const { return m_temperatureTarget; }
    const QString& get_temperatureTargetHeating() const { return m_temperatureTargetHeating; }
    const QString& get_temperatureTargetCooling() const { return m_temperatureTargetCooling; }

private:
    QString m_power;
    QString m_mode;
    QString m_preset;
    QString m_temperatureTarget;
    QString m_temperatureTargetHeating;
    QString m_temperatureTargetCooling;
};

} // namespace Vesk::Orvel::Zir
