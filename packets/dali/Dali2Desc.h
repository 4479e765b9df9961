#pragma once

#include "app/json/JsonItem.h"
#include "packets/dali/DaliRecordMacros.h"

namespace Vesk::Orvel::Rozodu {

// The configuration of a DALI-2 input device: operation mode, groups, instance count.
class Dali2Desc : public JsonItem
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    BELVO_DALI_OPT(unsigned char, operationMode)
    BELVO_DALI_FIELD(DaliFields::Pairs<bool>, groups)

public:
    unsigned short get_instancesNumber() const { return m_instancesNumber; }
    void set_instancesNumber(unsigned short count) { m_instancesNumber = count; }

private:
    unsigned short m_instancesNumber = 0;
};

} // namespace Vesk::Orvel::Rozodu
