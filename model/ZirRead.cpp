/*
 * Takes id lists, points and object members out of JSON records. Each reader looks the member up
 * first and leaves its target alone when the member is absent, so defaults set beforehand survive.
 */
#include "model/ZirRead.h"

#include <cmath>
#include <limits>

#include "model/ModelLog.h"

namespace Vesk::Orvel::Zir::Read {

void ids(const QJsonObject& object, const char* key, QVector<QSharedDataPointer<QValueShell<int>>>& target)
{
    const QJsonValue value = memberValue(object, QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return;
    const QJsonArray array = getValue<QJsonArray>(value);
    target.reserve(target.size() + array.size());
    for (const QJsonValue element : array) {
        // A non-number becomes NaN, which fails every comparison below. So 7.0 is accepted as 7,
        // while 7.5 and 3000000000 are refused; the range test also keeps the cast to int defined.
        const double number = element.toDouble(std::nan(""));
        const bool whole = element.isDouble() && std::floor(number) == number
            && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        if (!whole) {
            getValue<int>(element); // logs why the element is not an id
            // The empty entry keeps positions in step with the array: [3, "x", 5] gives 3, null,
            // 5. Test an entry before calling boxValue on it.
            target.append(QSharedDataPointer<QValueShell<int>>());
            continue;
        }
        target.append(QSharedDataPointer<QValueShell<int>>(new QValueShell<int>(int(number))));
    }
}

void vector3D(const QJsonObject& object, const char* key, QVector3D& target)
{
    const QJsonValue value = memberValue(object, QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return;
    const QJsonObject point = getValue<QJsonObject>(value);
    double x = 0, y = 0, z = 0;
    field(point, "x", x, false);
    field(point, "y", y, false);
    field(point, "z", z, false);
    // QVector3D stores floats, so the doubles are narrowed here.
    target = QVector3D(float(x), float(y), float(z));
}

bool objectMember(const QJsonObject& object, const char* key, QJsonObject* out)
{
    const auto it = findMember(object, QLatin1String(key));
    if (it == object.constEnd())
        return false;
    // On either false return *out is untouched, so callers must check the result before using it.
    if (!it->isObject()) {
        qCWarning(lcModel, "%s is not object", key);
        return false;
    }
    *out = it->toObject();
    return true;
}

} // namespace Vesk::Orvel::Zir::Read
