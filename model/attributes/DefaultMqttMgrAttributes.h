/*
 * Joins the inherited MQTT bus and poll rate descriptions into one attributes record and adds no
 * fields of its own.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/MqttBusDesc.h"
#include "model/attributes/PollRateDesc.h"

namespace Vesk::Orvel::Zir {

class DefaultMqttMgrAttributes : public XAttributes<DefaultMqttMgrAttributes>, public MqttBusDesc, public PollRateDesc
{
public:
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
