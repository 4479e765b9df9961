#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QVector>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "model/auth/ProjectInfo.h"

namespace Vesk::Orvel::Auth {

// The signed-in user's profile with the projects the user may open.
class UserInfo : public JsonItem, public JsonObject<UserInfo>
{
public:
    ~UserInfo() override;
    void fill(const QJsonObject& object) override;

    int id = 0;
    QString username;
    QString firstName;
    QString lastName;
    bool isService = false;
    bool isStaff = false;
    QString displayName;
    // A JSON null element leaves an empty slot at its index.
    QVector<QSharedDataPointer<ProjectInfo>> projects;
};

} // namespace Vesk::Orvel::Auth
