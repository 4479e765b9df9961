/*
 * Reads one project entry: first the plain fields, then the connection parameters, whose concrete
 * class depends on the project type just read. An entry without usable parameters keeps whatever
 * m_connectionParams held, null for a new object.
 */
#include "model/auth/ProjectInfo.h"

#include <QtDebug>

#include "app/json/JsonReaders.h"
#include "model/ModelLog.h"

namespace Vesk::Orvel::Auth {

ProjectInfo::~ProjectInfo() = default;

void ProjectInfo::fill(const QJsonObject& object)
{
    id = getField<int>(object, "id", true);
    projectId = getField<int>(object, "projectId", true);
    name = getField<QString>(object, "name", true);
    title = getField<QString>(object, "title", true);
    // Has to be read before the switch below, which selects the parameter class from it.
    type = getField<ProjectType>(object, "type", true);
    rootLocationId = getField<int>(object, "rootLocationId", true);
    homeLocationId = getField<int>(object, "homeLocationId", true);
    displayName = getField<QString>(object, "displayName", true);

    const auto it = object.constFind(QLatin1String("connectionParams"));
    if (it == object.constEnd())
        return;
    if (!it->isObject()) {
        qCWarning(lcModel, "connectionParams is not object");
        return;
    }
    ConnectionParams* params = nullptr;
    switch (type) {
    case ProjectType::cloud:
        params = new CloudConnectionParams();
        break;
    case ProjectType::ferro:
        params = new FerroConnectionParams();
        break;
    default:
        return;   // custom, or a kind this client does not know
    }
    // The shared pointer takes ownership first; params still points to the stored object, so
    // fill() writes straight into it.
    set_connectionParams(params);
    params->fill(it->toObject());
}

} // namespace Vesk::Orvel::Auth
