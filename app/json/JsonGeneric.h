#pragma once

#include <QJsonValue>

namespace Vesk::Orvel {

// Base of records whose JSON form is a single value rather than an object.
class JsonGeneric
{
public:
    virtual ~JsonGeneric();
    virtual void fill(const QJsonValue& value);
    virtual QJsonValue save() const;
};

} // namespace Vesk::Orvel
