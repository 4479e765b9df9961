/*
 * Answers enumeration lookups in both directions from two hashes that the constructor fills and
 * later calls only read. valueLogged() goes through value() and adds the log line for a miss.
 * typeName() reads the meta-enumeration instead.
 */
#include "app/json/JsonEnum.h"

#include <QHash>

#include "app/log/AppLog.h"

namespace Vesk::Orvel::JsonDetail {

struct EnumKeyTable::Data
{
    QHash<QString, int> values;
    QHash<int, QString> keys;   // the first declared key of each value
};

EnumKeyTable::EnumKeyTable(const QMetaEnum& meta) : m_meta(meta), d(new Data)
{
    const int n = meta.keyCount();
    d->values.reserve(n);
    d->keys.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString key = QString::fromLatin1(meta.key(i));
        const int value = meta.value(i);
        d->values.insert(key, value);
        // Keys may share a number: with A = 1 declared before B = 1, both texts give 1, but 1
        // gives back A.
        if (!d->keys.contains(value))
            d->keys.insert(value, key);
    }
}

EnumKeyTable::~EnumKeyTable()
{
    delete d;
}

int EnumKeyTable::value(const QString& key, bool* ok) const
{
    const auto it = d->values.constFind(key);
    const bool found = it != d->values.constEnd();
    if (ok)
        *ok = found;
    // An enumerator may itself be -1, so only ok tells a miss from a hit.
    return found ? it.value() : -1;
}

int EnumKeyTable::valueLogged(const QString& key) const
{
    bool ok = false;
    const int v = value(key, &ok);
    if (!ok)
        qCCritical(lcRecords, "%s", qUtf8Printable(QStringLiteral("unknown key %1 of %2")
                                                   .arg(key, QString::fromLatin1(m_meta.scope()))));
    return v;
}

QString EnumKeyTable::key(int value) const
{
    return d->keys.value(value);
}

QString EnumKeyTable::typeName() const
{
    const QString scope = QString::fromLatin1(m_meta.scope());
    // Cuts after the last separator: "Vesk::Orvel::FanSpeed" becomes "FanSpeed", and a scope
    // without one stays whole.
    const int cut = scope.lastIndexOf(QLatin1String("::"));
    const QString shortName = cut < 0 ? scope : scope.mid(cut + 2);
    return shortName + QLatin1String("::") + QString::fromLatin1(m_meta.enumName());
}

} // namespace Vesk::Orvel::JsonDetail
