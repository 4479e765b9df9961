#pragma once

namespace Vesk::Orvel {

// What getValue<E>() yields for an enumeration E (the Enum type itself) when the JSON value is
// no text (a text that names no key gives -1). 0 unless a layer that owns the enumeration
// specialises it:
//   template<> struct JsonEnumFallback<Zir::EngineryType::Enum>
//   { static constexpr int value = Zir::EngineryType::Unknown; };
template<typename E>
struct JsonEnumFallback
{
    static constexpr int value = 0;
};

// The type name that getValue<E>() puts in "invalid type of <name>". nullptr means the default:
// the short name of the holding class or namespace followed by "::Enum".
template<typename E>
struct JsonEnumTypeName
{
    static constexpr const char* value = nullptr;
};

} // namespace Vesk::Orvel
