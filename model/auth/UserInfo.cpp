/*
 * Builds the signed-in user's profile from a JSON object, reading the scalar members first and the
 * project list last.
 */
#include "model/auth/UserInfo.h"

#include "app/json/JsonReaders.h"

namespace Vesk::Orvel::Auth {

UserInfo::~UserInfo() = default;

void UserInfo::fill(const QJsonObject& object)
{
    id = getField<int>(object, "id", true);
    username = getField<QString>(object, "username", true);
    firstName = getField<QString>(object, "firstName", true);
    lastName = getField<QString>(object, "lastName", true);
    isService = getField<bool>(object, "isService", true);
    isStaff = getField<bool>(object, "isStaff", true);
    displayName = getField<QString>(object, "displayName", true);
    // With "projects" missing or null, fillJsonObjects is not called and the list keeps what it
    // held before.
    const auto it = object.constFind(QLatin1String("projects"));
    if (it != object.constEnd() && !it->isNull())
        fillJsonObjects(&projects, object, "projects");
}

} // namespace Vesk::Orvel::Auth
