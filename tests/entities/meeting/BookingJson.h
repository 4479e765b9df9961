#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace MeetingTest {

// A calendar time on the test's day, in UTC, as the answers write it.
QDateTime at(int hour, int minute = 0);
QString iso(const QDateTime& time);

// One meeting item as a calendar answer holds it, organised by "org@corp.example" and answered
// "Organizer"; extra keys replace the defaults.
QJsonObject meeting(const QString& uid, const QDateTime& start, const QDateTime& end,
                    const QJsonObject& extra = {});
QJsonObject answer(const QJsonArray& items);

} // namespace MeetingTest
