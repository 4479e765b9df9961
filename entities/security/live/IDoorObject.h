#pragma once

#include <QObject>

namespace Vesk::Orvel::Logic::Entities {

// What the scene controls of doors and turnstiles command.
class IDoorObject
{
public:
    virtual ~IDoorObject();

    virtual void Pass() = 0;
    virtual void Block() = 0;
    virtual void Unblock() = 0;
};

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_INTERFACE(Vesk::Orvel::Logic::Entities::IDoorObject, "IDoorObject")
