#pragma once

#include <QObject>

namespace Vesk::Orvel {

// The aggregate state of a group of switchable things.
class OnOffState
{
    Q_GADGET
public:
    enum Enum { On = 0, Off = 1, Unknown = 2 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel
