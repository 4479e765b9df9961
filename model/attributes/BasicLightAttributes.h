/*
 * Light attributes that consist of the inherited power description alone; fill passes the whole
 * object to it.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/PowerDesc.h"

namespace Vesk::Orvel::Zir {

class BasicLightAttributes : public XAttributes<BasicLightAttributes>, public PowerDesc
{
public:
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
