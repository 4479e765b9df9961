/*
 * Extends the state and control pair with a stop string, which fill() reads itself after both
 * bases have taken their parts.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"
#include "model/attributes/KnxControlDesc.h"
#include "model/attributes/KnxStateDesc.h"

namespace Vesk::Orvel::Zir {

class KnxMotorAttributes : public XAttributes<KnxMotorAttributes>, public KnxStateDesc, public KnxControlDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_stop() const { return m_stop; }

private:
    QString m_stop;
};

} // namespace Vesk::Orvel::Zir
