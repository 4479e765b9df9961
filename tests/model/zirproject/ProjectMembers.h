#pragma once

// Header only, beside the project test, whose layer it needs; the record-loading benchmark
// shares it.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSharedDataPointer>
#include <QString>

#include "model/Root.h"

namespace BelvoTest {

struct ProjectMember
{
    const char* name;
    Vesk::Orvel::Zir::EntityType::Enum type;
};

// The record members of a project archive and the kind each holds, in loading order.
inline constexpr ProjectMember kProjectMembers[] = {
    {"servers.json", Vesk::Orvel::Zir::EntityType::Server},
    {"managers.json", Vesk::Orvel::Zir::EntityType::Manager},
    {"providers.json", Vesk::Orvel::Zir::EntityType::Provider},
    {"engineries.json", Vesk::Orvel::Zir::EntityType::Enginery},
    {"subgineries.json", Vesk::Orvel::Zir::EntityType::Duvovodaz},
    {"models.json", Vesk::Orvel::Zir::EntityType::Model},
    {"locations.json", Vesk::Orvel::Zir::EntityType::Location},
    {"users.json", Vesk::Orvel::Zir::EntityType::User},
    {"customTypes.json", Vesk::Orvel::Zir::EntityType::CustomType},
    {"customValues.json", Vesk::Orvel::Zir::EntityType::CustomValue},
};

// A root filled from member bytes (file name -> JSON): "header.json", then every record member
// in loading order; an absent member reads as empty bytes, which is logged like any bad member.
inline QSharedDataPointer<Vesk::Orvel::Zir::Root> loadProjectMembers(const QMap<QString, QByteArray>& members)
{
    QSharedDataPointer<Vesk::Orvel::Zir::Root> root(new Vesk::Orvel::Zir::Root);
    root->loadHeader(members.value(QStringLiteral("header.json")));
    for (const ProjectMember& member : kProjectMembers)
        root->loadEntity(members.value(QLatin1String(member.name)), member.type);
    return root;
}

// A root of project 1 whose record members hold the given lists (member name -> records, e.g.
// "locations.json"), every other member an empty list.
inline QSharedDataPointer<Vesk::Orvel::Zir::Root> loadProjectLists(const QMap<QString, QJsonArray>& lists)
{
    const auto bytes = [](const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); };
    QMap<QString, QByteArray> members;
    members.insert(QStringLiteral("header.json"),
                   bytes(QJsonObject{{"header", QJsonObject{{"project", QJsonObject{{"id", 1}}}}}}));
    for (const ProjectMember& member : kProjectMembers) {
        const QString name = QLatin1String(member.name);
        members.insert(name, bytes(QJsonObject{{name.chopped(5), lists.value(name)}}));
    }
    return loadProjectMembers(members);
}

} // namespace BelvoTest
