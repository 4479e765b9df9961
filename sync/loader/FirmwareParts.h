#pragma once

#include <QFlags>
#include <QObject>

#include "model/ZirEnums.h"

namespace Vesk::Orvel::Synchronizer {

// The parts of a project archive a caller asks the loader for.
class FirmwareParts
{
    Q_GADGET
public:
    enum Enum {
        Equipment = 1,
        Hardware = 2,
        Other = 4,
    };
    Q_ENUM(Enum)
    Q_DECLARE_FLAGS(Flags, Enum)

    // The record kinds the parts select: Hardware servers, managers and providers; Equipment
    // engineries and subgineries; Other models, locations, users, custom types and values and
    // the two shared buffers.
    static Zir::EntityType::Flags entityMask(Flags parts);
};

} // namespace Vesk::Orvel::Synchronizer

Q_DECLARE_OPERATORS_FOR_FLAGS(Vesk::Orvel::Synchronizer::FirmwareParts::Flags)
