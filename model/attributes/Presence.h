#pragma once

#include "model/ZirJson.h"
#include "model/attributes/ThermoControlDesc.h"

namespace Vesk::Orvel::Zir {

// A part of a room's climate: it exists when its key holds a value other than null.
class Presence : public JsonItem, public JsonObject<Presence>
{
public:
    void fill(const QJsonObject& object) override;
};

class ThermoregulatorPresence : public JsonItem, public JsonObject<ThermoregulatorPresence>, public ThermoControlDesc
{
public:
    void fill(const QJsonObject& object) override;
};

} // namespace Vesk::Orvel::Zir
