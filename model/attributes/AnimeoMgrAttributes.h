/*
 * Combines URL, login and poll rate fields with a cloneable attributes record through multiple
 * inheritance.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/LoginDesc.h"
#include "model/attributes/PollRateDesc.h"
#include "model/attributes/UrlDesc.h"

namespace Vesk::Orvel::Zir {

class AnimeoMgrAttributes : public XAttributes<AnimeoMgrAttributes>, public UrlDesc, public LoginDesc, public PollRateDesc
{
public:
    // The bases share the name fillDesc, so calls to it must be qualified.
    void fill(const QJsonObject& object) override;

};

} // namespace Vesk::Orvel::Zir
