/*
 * Reads and writes group numbers and byte lists, and holds the presence test for lists.
 */
#include "packets/dali/DaliFields.h"

namespace Vesk::Orvel::Rozodu::DaliFields {

void readGroup(const QJsonObject& object, const char* key, Opt<unsigned char>& holder)
{
    const auto it = object.constFind(QLatin1String(key));
    if (it == object.constEnd())
        return;
    // Null sets a box holding 255, while a missing key has already returned and left the old box
    // in place.
    holder = new QValueShell<unsigned char>(it->isNull() ? kNoGroup : getValue<unsigned char>(*it));
}

bool listPresent(const QJsonObject& object, const char* key)
{
    const auto it = object.constFind(QLatin1String(key));
    return it != object.constEnd() && !it->isNull();
}

void readBytes(const QJsonObject& object, const char* key, Bytes& list)
{
    if (listPresent(object, key))
        fillJsonValues(&list, object, key);
}

void saveGroup(QJsonObject& target, const char* key, const Opt<unsigned char>& holder)
{
    if (!holder)
        return;
    // Turns 255 back into null, which keeps "no group" apart from an unset box, where no key is
    // written.
    target.insert(QLatin1String(key), holder->value() == kNoGroup ? QJsonValue(QJsonValue::Null)
                                                                  : QJsonValue(int(holder->value())));
}

void saveBytes(QJsonObject& target, const char* key, const Bytes& list)
{
    // An empty list leaves the key out, so it reads back as empty.
    if (!list.isEmpty())
        saveJsonValues(list, target, key, list.size());
}

} // namespace Vesk::Orvel::Rozodu::DaliFields
