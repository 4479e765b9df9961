#pragma once

#include <QObject>

namespace Vesk::Orvel::Logic::Entities {

// What the pages may do with a booking: look at it, or change and release it. Acceptor is in the
// enumeration for the pages' sake; no booking is ever in it.
class CoworkingEditMode
{
    Q_GADGET
public:
    enum Enum {
        Reviewer = 0,
        Acceptor = 1,
        Editor = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Logic::Entities
