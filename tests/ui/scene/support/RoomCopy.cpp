/*
 * Edits the JSON records of a project archive in memory, so that a test can add locations to an
 * existing project. A test reads a member as a list, changes or extends it with locationOnCopy and
 * hangBelow, and stores it back with setMemberList. Qt's JSON values are copies, so each nested
 * change is written back level by level, from the innermost object out to the list.
 */
#include "ui/scene/support/RoomCopy.h"

#include <QJsonDocument>

#include "ui/scene/support/SceneProject.h"

namespace BelvoSceneTest {

QJsonArray memberList(const QMap<QString, QByteArray>& members, const char* key)
{
    // A missing member, unparsable text or a missing key each end in an empty array, with no error
    // reported.
    return QJsonDocument::fromJson(members.value(QLatin1String(key) + QStringLiteral(".json")))
        .object()
        .value(QLatin1String(key))
        .toArray();
}

void setMemberList(QMap<QString, QByteArray>& members, const char* key, const QJsonArray& list)
{
    // The whole member is replaced, so keys beside the list in the old document are gone.
    members.insert(QLatin1String(key) + QStringLiteral(".json"),
                   QJsonDocument(QJsonObject{{QLatin1String(key), list}}).toJson(QJsonDocument::Compact));
}

QJsonObject withId(const QJsonArray& list, int id)
{
    for (const QJsonValue& value : list) {
        // The first match wins. toInt() gives 0 for an absent id, so looking for 0 also finds a
        // record without one.
        if (value.toObject().value(QStringLiteral("id")).toInt() == id)
            return value.toObject();
    }
    return {};
}

QJsonObject locationOnCopy(QJsonObject room, int roomModel, int id, int copyModel, const QString& name,
                           const QJsonArray& extraDevices)
{
    // The room came by value, so the caller's record keeps its own id and name.
    room.insert(QStringLiteral("id"), id);
    room.insert(QStringLiteral("name"), name);
    QJsonArray views = room.value(QStringLiteral("arrangements")).toArray();
    for (int v = 0; v < views.size(); ++v) {
        QJsonObject view = views[v].toObject();
        QJsonArray placed = view.value(QStringLiteral("models")).toArray();
        for (int p = 0; p < placed.size(); ++p) {
            QJsonObject entry = placed[p].toObject();
            // With roomModel 5 and copyModel 9, a view placing models 5 and 6 comes to place 9 and
            // 6.
            if (entry.value(QStringLiteral("id")).toInt() == roomModel)
                entry.insert(QStringLiteral("id"), copyModel);
            placed[p] = entry;
        }
        view.insert(QStringLiteral("models"), placed);
        views[v] = view;
    }
    room.insert(QStringLiteral("arrangements"), views);
    QJsonArray models = room.value(QStringLiteral("models")).toArray();
    for (int m = 0; m < models.size(); ++m) {
        QJsonObject entry = models[m].toObject();
        if (entry.value(QStringLiteral("id")).toInt() != roomModel)
            continue;
        // Only the room model's entry is renumbered and given the extra devices; entries for other
        // models stay as they were.
        entry.insert(QStringLiteral("id"), copyModel);
        QJsonArray controls = entry.value(QStringLiteral("controls")).toArray();
        for (const QJsonValue& device : extraDevices)
            controls.append(device);
        entry.insert(QStringLiteral("controls"), controls);
        models[m] = entry;
    }
    room.insert(QStringLiteral("models"), models);
    return room;
}

bool hangBelow(QJsonArray& locations, int floorId, const QVector<int>& locationIds)
{
    for (int l = 0; l < locations.size(); ++l) {
        QJsonObject floor = locations[l].toObject();
        if (floor.value(QStringLiteral("id")).toInt() != floorId)
            continue;
        QJsonArray entries = floor.value(QStringLiteral("models")).toArray();
        // The search stops at the first location with the floor's id, so an empty model list there
        // fails at once and leaves the locations unchanged.
        if (entries.isEmpty())
            return false;
        QJsonObject entry = entries[0].toObject();
        QJsonArray transitions = entry.value(QStringLiteral("transitions")).toArray();
        // New transitions go after the existing ones, and ids already present are not filtered
        // out.
        for (int id : locationIds)
            transitions.append(transition(id, false));
        entry.insert(QStringLiteral("transitions"), transitions);
        entries[0] = entry;
        floor.insert(QStringLiteral("models"), entries);
        locations[l] = floor;
        return true;
    }
    // No location has the floor's id.
    return false;
}

} // namespace BelvoSceneTest
