/*
 * Holds three texts for one motor, all empty until fill runs.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class EibMotorAttributes : public XAttributes<EibMotorAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    // Position has one text for its state and another for its control, so the two can differ; stop
    // has a control text only.
    const QString& get_positionState() const { return m_positionState; }
    const QString& get_positionControl() const { return m_positionControl; }
    const QString& get_stopControl() const { return m_stopControl; }

private:
    QString m_positionState;
    QString m_positionControl;
    QString m_stopControl;
};

} // namespace Vesk::Orvel::Zir
