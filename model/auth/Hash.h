#pragma once

#include <QJsonObject>
#include <QString>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "model/auth/AccessStatus.h"

namespace Vesk::Orvel::Auth {

// The version of a permission tree and the state of its computation.
class HashDesc : public JsonItem
{
public:
    ~HashDesc() override;
    void fill(const QJsonObject& object) override;

    // Empty when the answer carries none.
    QString hash;
    AccessStatus::Enum status = AccessStatus::Empty;
};

// The answer of the current-hash query.
class Hash : public HashDesc, public JsonObject<Hash>
{
public:
    ~Hash() override;
};

} // namespace Vesk::Orvel::Auth
