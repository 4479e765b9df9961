#pragma once

#include <QJsonObject>

namespace Vesk::Orvel {

// Base of every record stored as a JSON object. The base operations refuse by throwing
// JsonError, so a record that is only ever read keeps the refusing save().
class JsonItem
{
public:
    virtual ~JsonItem();
    virtual void fill(const QJsonObject& object);
    virtual QJsonObject save() const;
};

} // namespace Vesk::Orvel
