/*
 * Adds timing, error checking and a polling switch to the bus string and poll rate it inherits.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/AttributeEnums.h"
#include "model/attributes/Attributes.h"
#include "model/attributes/MqttBusDesc.h"
#include "model/attributes/PollRateDesc.h"

namespace Vesk::Orvel::Zir {

class ModbusMgrAttributes : public XAttributes<ModbusMgrAttributes>, public MqttBusDesc, public PollRateDesc
{
public:
    void fill(const QJsonObject& object) override;

    qint64 get_delayTime() const { return m_delayTime; }
    ErrorCheck::Enum get_errorCheck() const { return m_errorCheck; }
    bool get_singleRegisterPoll() const { return m_singleRegisterPoll; }

private:
    qint64 m_delayTime = 0;
    // The cast gives the enum a defined value before fill() runs, whether or not an enumerator
    // equals zero.
    ErrorCheck::Enum m_errorCheck = ErrorCheck::Enum(0);
    bool m_singleRegisterPoll = false;
};

} // namespace Vesk::Orvel::Zir
