/*
 * Attributes that consist of the inherited DALI binding alone, with no fields of their own.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/DaliBindDesc.h"

namespace Vesk::Orvel::Zir {

class DefaultDaliPvdAttributes : public XAttributes<DefaultDaliPvdAttributes>, public DaliBindDesc
{
public:
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
