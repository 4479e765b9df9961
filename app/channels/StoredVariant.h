#pragma once

#include <QFlags>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>
#include <QVector>

#include <type_traits>

namespace Vesk::Orvel {

// How a stored value of type T reaches QML and the channel views as a QVariant. Specialise
// StoredVariant<T> for a type that needs its own form; the rules every type gets are:
//  - an enumeration: its number as int;
//  - a flag set: its bit mask as unsigned int;
//  - a vector of index/value pairs (see IdxValPairTraits): a JSON array of {"idx", "val"};
//  - anything else: the value itself (short and unsigned short keep their types).
template <typename T, typename Enable = void>
struct StoredVariant
{
    static QVariant toVariant(const T& value)
    {
        if constexpr (std::is_enum_v<T>)
            return QVariant(static_cast<int>(value));
        else
            return QVariant::fromValue(value);
    }
};

template <typename E>
struct StoredVariant<QFlags<E>>
{
    static QVariant toVariant(const QFlags<E>& value)
    {
        return QVariant(static_cast<unsigned int>(value));
    }
};

// Marks P as one entry of an indexed vector. The layer that defines such a pair specialises it:
//   static constexpr bool isPair = true;
//   static int idx(const P&);
//   static QJsonValue val(const P&);
template <typename P>
struct IdxValPairTraits
{
    static constexpr bool isPair = false;
};

template <typename P>
struct StoredVariant<QVector<P>, std::enable_if_t<IdxValPairTraits<P>::isPair>>
{
    static QVariant toVariant(const QVector<P>& pairs)
    {
        QJsonArray list;
        for (const P& p : pairs)
            list.append(QJsonObject{{QStringLiteral("idx"), IdxValPairTraits<P>::idx(p)},
                                    {QStringLiteral("val"), IdxValPairTraits<P>::val(p)}});
        return QVariant(list);
    }
};

} // namespace Vesk::Orvel
