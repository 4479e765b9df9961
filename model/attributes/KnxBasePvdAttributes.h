/*
 * Adds no fields to KnxStateDesc; fill() just hands the object to the fillDesc() inherited from
 * it.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/KnxStateDesc.h"

namespace Vesk::Orvel::Zir {

class KnxBasePvdAttributes : public XAttributes<KnxBasePvdAttributes>, public KnxStateDesc
{
public:
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
