#pragma once

#include "app/channels/StoredVariant.h"

#include <QJsonValue>

namespace Vesk::Orvel::Rozodu {

// An (index, value) pair: a scene level (T = unsigned char) or a group membership (T = bool).
template<typename T>
struct IdxVal
{
    unsigned char index = 0;
    T value = T();

    bool operator==(const IdxVal& other) const { return index == other.index && value == other.value; }
};

// Pair lists are addressed with 8-bit counts.
constexpr int kMaxPairs = 255;

} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel {

// A stored pair list reaches QML as [{"idx": index, "val": value}, ...].
template<typename T>
struct IdxValPairTraits<Rozodu::IdxVal<T>>
{
    static constexpr bool isPair = true;
    static int idx(const Rozodu::IdxVal<T>& pair) { return pair.index; }
    static QJsonValue val(const Rozodu::IdxVal<T>& pair)
    {
        if constexpr (std::is_same_v<T, bool>)
            return QJsonValue(pair.value);
        else
            return QJsonValue(int(pair.value));
    }
};

} // namespace Vesk::Orvel
