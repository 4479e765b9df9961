#pragma once

#include <QMetaEnum>
#include <QString>

#include <type_traits>

namespace Vesk::Orvel {

namespace JsonDetail {

// Maps either a holder class (a Q_GADGET with a Q_ENUM named Enum) or the enumeration type
// itself (also usable for Q_ENUM_NS enumerations, whose namespace cannot be a template
// argument) to the enumeration type.
template<typename X, typename = void>
struct EnumOf
{
    using type = X;
};
template<typename X>
struct EnumOf<X, std::enable_if_t<std::is_class_v<X>, std::void_t<typename X::Enum>>>
{
    using type = typename X::Enum;
};
template<typename X>
using EnumOf_t = typename EnumOf<X>::type;

template<typename E>
inline constexpr bool isMetaEnum = std::is_enum_v<E> && QtPrivate::IsQEnumHelper<E>::Value;

// Key lookups go through a table built once per enumeration: QMetaEnum::keyToValue is a
// linear scan, far too slow for the long class-id vocabulary.
class EnumKeyTable
{
public:
    explicit EnumKeyTable(const QMetaEnum& meta);
    ~EnumKeyTable();
    EnumKeyTable(const EnumKeyTable&) = delete;
    EnumKeyTable& operator=(const EnumKeyTable&) = delete;

    const QMetaEnum& meta() const { return m_meta; }
    int value(const QString& key, bool* ok) const;
    // Logs "unknown key %1 of %2" for a text that is no key and returns -1.
    int valueLogged(const QString& key) const;
    QString key(int value) const;
    // "<short scope>::<enum name>", e.g. "FanSpeed::Enum".
    QString typeName() const;

private:
    struct Data;
    QMetaEnum m_meta;
    Data* d;
};

template<typename E>
const EnumKeyTable& enumTable()
{
    static_assert(isMetaEnum<E>, "needs a Qt meta-enumeration (Q_ENUM or Q_ENUM_NS)");
    static const EnumKeyTable table(QMetaEnum::fromType<E>());
    return table;
}

} // namespace JsonDetail

// The value of the key text in X's meta-enumeration (X: holder class or the Enum type), exact
// and case-sensitive. A text that is no key logs "unknown key %1 of %2" (%2 the full scope)
// and gives -1. An int, because -1 is outside the range of most enumerations.
template<typename X>
int strToEnum(const QString& text)
{
    return JsonDetail::enumTable<JsonDetail::EnumOf_t<X>>().valueLogged(text);
}

// As strToEnum without a message: *ok (when given) tells whether the text is a key; a text
// that is no key gives the enumerator 0.
template<typename X>
JsonDetail::EnumOf_t<X> strToEnumB(const QString& text, bool* ok)
{
    using E = JsonDetail::EnumOf_t<X>;
    bool found = false;
    const int v = JsonDetail::enumTable<E>().value(text, &found);
    if (ok)
        *ok = found;
    return found ? static_cast<E>(v) : E{};
}

// The first declared key with that value; a null text (no message) when no key has it.
template<typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
QString enumToStr(const E& value)
{
    return JsonDetail::enumTable<E>().key(static_cast<int>(value));
}
template<typename X, std::enable_if_t<std::is_class_v<X>, int> = 0>
QString enumToStr(const typename X::Enum& value)
{
    return JsonDetail::enumTable<typename X::Enum>().key(static_cast<int>(value));
}

} // namespace Vesk::Orvel
