/*
 * Attributes that consist of the inherited IP description alone, with no fields of their own.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/IPDesc.h"

namespace Vesk::Orvel::Zir {

class DefaultMgrAttributes : public XAttributes<DefaultMgrAttributes>, public IPDesc
{
public:
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
