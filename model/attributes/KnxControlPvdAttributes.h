/*
 * Joins the state and control strings in one attribute class; fill() runs the fillDesc() of both
 * bases on the same object.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/KnxControlDesc.h"
#include "model/attributes/KnxStateDesc.h"

namespace Vesk::Orvel::Zir {

class KnxControlPvdAttributes : public XAttributes<KnxControlPvdAttributes>, public KnxStateDesc, public KnxControlDesc
{
public:
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
