#pragma once

namespace Vesk::Orvel::Synchronizer {

class Variable;

// Receives the legacy variables of the ids it is registered for.
class IVariableProcessor
{
public:
    virtual ~IVariableProcessor() = default;
    // isFirst: the first value since the registration or since the last reset().
    virtual void ProcessVariable(const Variable& variable, bool isFirst) = 0;
};

} // namespace Vesk::Orvel::Synchronizer
