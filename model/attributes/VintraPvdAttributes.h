/*
 * Joins XAttributes with Channel8Desc and declares a fill() override, but no data of its own.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/Channel8Desc.h"

namespace Vesk::Orvel::Zir {

class VintraPvdAttributes : public XAttributes<VintraPvdAttributes>, public Channel8Desc
{
public:
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
