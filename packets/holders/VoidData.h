#pragma once

#include "packets/holders/SynDataBase.h"

namespace Vesk::Orvel::Rozodu {

// No value: written as {"value": null}; reading has no effect.
class VoidData : public XSynDataBase<VoidData>
{
public:
    ~VoidData() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;
};

} // namespace Vesk::Orvel::Rozodu
