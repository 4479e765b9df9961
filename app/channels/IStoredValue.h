#pragma once

#include "app/channels/IStoredValueWeak.h"

namespace Vesk::Orvel {

// The typed step of a stored value: what a channel writes through setData<T> and resetValue<T>.
template <typename T>
class IStoredValue : public IStoredValueWeak
{
public:
    virtual const T& value() const = 0;
    virtual void setValue(const T& value) = 0;
};

} // namespace Vesk::Orvel
