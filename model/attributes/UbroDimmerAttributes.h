/*
 * Joins XAttributes with Eui64Desc and declares only a fill() override, with no data here.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/Eui64Desc.h"

namespace Vesk::Orvel::Zir {

class UbroDimmerAttributes : public XAttributes<UbroDimmerAttributes>, public Eui64Desc
{
public:
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
