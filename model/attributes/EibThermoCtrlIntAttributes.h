/*
 * Holds six texts for one thermoregulator, where the target alone is split in two and power, mode,
 * fan and vane have one text each.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class EibThermoCtrlIntAttributes : public XAttributes<EibThermoCtrlIntAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_power() const { return m_power; }
    const QString& get_mode() const { return m_mode; }
    const QString& get_fan() const { return m_fan; }
    const QString& get_vane() const { return m_vane; }
    // Both target methods are plain getters: the last word belongs to the name of the text, and
    // neither changes the record.
    const QString& get_targetGet() const { return m_targetGet; }
    const QString& get_targetSet() const { return m_targetSet; }

private:
    QString m_power;
    QString m_mode;
    QString m_fan;
    QString m_vane;
    QString m_targetGet;
    QString m_targetSet;
};

} // namespace Vesk::Orvel::Zir
