#pragma once

#include "entities/generic/live/NamedParams.h"

#include <QMetaType>

namespace Vesk::Orvel::Zir {
class ModeParams;
}

namespace Vesk::Orvel::Logic::Entities {

// One mode of a generic selector as the user interface reads it; its name is what the mode
// channel holds while the selector is in it.
class ModeParams : public NamedParams
{
    Q_GADGET

public:
    ModeParams() = default;
    explicit ModeParams(const Zir::ModeParams& record);
};

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_METATYPE(Vesk::Orvel::Logic::Entities::ModeParams)
