/*
 * Combines the IP and login descriptions in one attributes class that declares no data of its own,
 * only a fill() override.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/IPDesc.h"
#include "model/attributes/LoginDesc.h"

namespace Vesk::Orvel::Zir {

class ZwayMgrAttributes : public XAttributes<ZwayMgrAttributes>, public IPDesc, public LoginDesc
{
public:
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
