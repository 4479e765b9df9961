#pragma once

#include "app/json/JsonEnum.h"
#include "packets/holders/EnumData.h"
#include "packets/holders/FlagsData.h"
#include "packets/holders/IdxVal.h"
#include "packets/items/Address.h"
#include "packets/items/ItemBuilders.h"
#include "packets/items/SynItem.h"

#include <QJsonObject>
#include <QList>
#include <QMetaEnum>
#include <QObject>
#include <QVariant>
#include <QVector>

#include <cmath>
#include <limits>
#include <type_traits>

namespace Vesk::Orvel::Logic {

// The builders of an inspector page's save: each reads one edited value from its holder (a page's
// view, whose edited value is its property "value"), compares it with the entity's current value
// and, only when they differ, appends one set item carrying the edited value.
//
// Each call takes the address over: the item it appends owns it, and when nothing is appended the
// address is freed. So every call needs an address of its own (IEntity::makeAddress once per
// builder call); two items never share one.
//
// An edited value that does not convert to the unit's type appends nothing and logs a warning; a
// number outside an integer unit's range is clamped to it (300 -> 255 for 8 bits), never cut to
// its low bits.

namespace BuilderDetail {

// The property's value as a whole number clamped to [low, high]; false (and a warning) when it is
// no number or not a whole one.
bool readWhole(const QObject* holder, const char* property, qint64 low, qint64 high, qint64& out);
bool readBool(const QObject* holder, const char* property, bool& out);
bool readDouble(const QObject* holder, const char* property, double& out);
bool readObject(const QObject* holder, const char* property, QJsonObject& out);
// The enumerator of `meta` the property names, by number or by key; false (and a warning) for
// a value that is none of its enumerators.
bool readEnum(const QObject* holder, const char* property, const QMetaEnum& meta, int& out);
// The property's value as a set of `meta`'s flags: false (and a warning) when it is no whole
// number of zero or more; set bits that no key names are left out, with a warning.
bool readFlags(const QObject* holder, const char* property, const QMetaEnum& meta, int& out);
void drop(Rozodu::Address* address);

} // namespace BuilderDetail

template<typename T>
void _prepare_Atom(const T& current, QObject* holder, const char* property, QVector<Rozodu::SynItem*>& items,
                   Rozodu::Address* address)
{
    T edited{};
    bool read = false;
    if constexpr (std::is_same_v<T, bool>) {
        read = BuilderDetail::readBool(holder, property, edited);
    } else if constexpr (std::is_same_v<T, double>) {
        read = BuilderDetail::readDouble(holder, property, edited);
    } else if constexpr (std::is_same_v<T, QJsonObject>) {
        read = BuilderDetail::readObject(holder, property, edited);
    } else {
        static_assert(std::is_integral_v<T>, "an atom builder for a number, a flag, a double or an object");
        qint64 whole = 0;
        read = BuilderDetail::readWhole(holder, property, qint64(std::numeric_limits<T>::min()),
                                        qint64(std::numeric_limits<T>::max()), whole);
        edited = T(whole);
    }
    bool differs = read;
    if constexpr (std::is_same_v<T, double>)
        differs = read && (std::isnan(edited) || std::isnan(current) || edited != current);
    else
        differs = read && !(edited == current);
    if (!differs) {
        BuilderDetail::drop(address);
        return;
    }
    items.append(Rozodu::prepareAtom<T>(edited, address));
}

template<typename E>
void _prepare_Enum(E current, QObject* holder, const char* property, QVector<Rozodu::SynItem*>& items,
                   Rozodu::Address* address, const QString& prefix)
{
    int edited = 0;
    if (!BuilderDetail::readEnum(holder, property, QMetaEnum::fromType<E>(), edited) || E(edited) == current) {
        BuilderDetail::drop(address);
        return;
    }
    items.append(Rozodu::Detail::newItem(Rozodu::Action::set, address, Rozodu::createEnum(E(edited), prefix)));
}

// The flag set travels as the key names of its set bits.
template<typename E>
void _prepare_Flags(QFlags<E> current, QObject* holder, const char* property, QVector<Rozodu::SynItem*>& items,
                    Rozodu::Address* address)
{
    int edited = 0;
    if (!BuilderDetail::readFlags(holder, property, QMetaEnum::fromType<E>(), edited) || edited == int(current)) {
        BuilderDetail::drop(address);
        return;
    }
    items.append(Rozodu::Detail::newItem(Rozodu::Action::set, address, new Rozodu::FlagsData<E>(QFlags<E>(edited))));
}

// No comparison here: the caller passes only the entries whose edited value differs, each with
// its index. At most 255 entries go out, the count being 8 bits wide.
template<typename P>
void _prepare_VarVector(const QList<P>& changed, QVector<Rozodu::SynItem*>& items, Rozodu::Address* address)
{
    if (changed.isEmpty()) {
        BuilderDetail::drop(address);
        return;
    }
    QVector<P> entries;
    entries.reserve(qMin(changed.size(), Rozodu::kMaxPairs));
    for (const P& entry : changed) {
        if (entries.size() == Rozodu::kMaxPairs)
            break;
        entries.append(entry);
    }
    items.append(Rozodu::prepareIdxValVector(entries, address));
}

} // namespace Vesk::Orvel::Logic
