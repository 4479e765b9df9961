#pragma once

#include "entities/core/tiers/ServerCouple.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Logic::Entities {

// The demo twin of a Ferro server: a tier node that holds its one reference for its life.
class FerroCouple : public ServerCplTemplate<Zir::Attributes, void>
{
    Q_OBJECT
public:
    FerroCouple(const Zir::Server* record, Managers& managers, Synchronizer::INavoManager* manager);
    ~FerroCouple() override;

    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::AppServer; }
};

} // namespace Vesk::Orvel::Logic::Entities
