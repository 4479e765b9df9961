#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVector>

namespace BelvoSceneTest {

// A project archive's JSON members as lists, for a test that adds to a built-in project.
QJsonArray memberList(const QMap<QString, QByteArray>& members, const char* key);
void setMemberList(QMap<QString, QByteArray>& members, const char* key, const QJsonArray& list);
// The record of that id in the list; empty when there is none.
QJsonObject withId(const QJsonArray& list, int id);

// The location `room` again as location `id` on model `copyModel`, a copy of the room's model
// `roomModel`: its views place the copy where they placed the room's model, and its entry for
// it shows `extraDevices` after the room's own.
QJsonObject locationOnCopy(QJsonObject room, int roomModel, int id, int copyModel, const QString& name,
                           const QJsonArray& extraDevices);
// Only locations below the user's are shown: transitions from the floor's first model entry to
// each of the locations. False when the floor places no model.
bool hangBelow(QJsonArray& locations, int floorId, const QVector<int>& locationIds);

} // namespace BelvoSceneTest
