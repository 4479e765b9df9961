/*
 * Builds two sample projects as JSON for a registry to load later. Each device is added by number,
 * type and, where it needs them, attributes, and gets its name in the chained call; subsystems
 * then gather the devices by these same numbers. The two projects share no number. Tests look up
 * what was built by number, so a number changed here must change in the subsystem lists and in
 * those tests too.
 */
#include "SecurityProject.h"

#include <QJsonArray>
#include <QJsonObject>

namespace SecurityTest {

RegistryTest::ProjectJson securityProject()
{
    RegistryTest::ProjectJson json;
    json.enginery(71, "FireSensor").named(71, QStringLiteral("Smoke detector"));
    json.enginery(72, "IntruderSensor").named(72, QStringLiteral("Door contact"));
    json.enginery(73, "IntruderSensor").named(73, QStringLiteral("Window contact"));
    json.enginery(74, "LeakageSensor").named(74, QStringLiteral("Leak detector"));
    json.subsystem(107, "Alarm", 3, QJsonArray{71, 72, 73, 74});
    return json;
}

RegistryTest::ProjectJson mediaProject(const QString& panelPassword)
{
    RegistryTest::ProjectJson json;
    json.enginery(76, "ColdWaterMeter").named(76, QStringLiteral("Cold water"));
    json.enginery(77, "HotWaterMeter").named(77, QStringLiteral("Hot water"));
    json.enginery(78, "WasteWaterMeter").named(78, QStringLiteral("Waste water"));
    json.enginery(81, "Camera", {},
                  QJsonObject{{"url", "rtsp://127.0.0.1:8554/cam2"}, {"codec", "Mjpeg"}, {"player", "FFmpeg"}})
        .named(81, QStringLiteral("Cam 2"));
    // "Cam 10" is added after "Cam 2" although it sorts before it as text, which lets a test tell
    // sorting by name from the order of entry.
    json.enginery(82, "Camera", {}, QJsonObject{{"url", "rtsp://127.0.0.1:8554/cam10"}, {"codec", "Auto"}, {"player", "Auto"}})
        .named(82, QStringLiteral("Cam 10"));
    // The video's id 81 is the number of the first camera above; it must name a camera of this
    // project for the phone to get one.
    json.enginery(83, "DoorPhone", {},
                  QJsonObject{{"sip", QJsonObject{{"address", "sip:entrance@127.0.0.1"},
                                                  {"dtmfCommands", QJsonArray{QJsonObject{{"tag", "unlock"}, {"value", "#1"}}}}}},
                              {"video", QJsonObject{{"source", "Camera"}, {"id", 81}}}})
        .named(83, QStringLiteral("Entrance"));
    json.enginery(84, "Panel", {},
                  QJsonObject{{"type", "Indoor"},
                              {"serial", "PANEL-0102"},
                              {"sip", QJsonObject{{"address", "sip:panel@127.0.0.1"}, {"password", panelPassword}}}})
        .named(84, QStringLiteral("Wall panel"));
    json.enginery(85, "Scenario", {}, QJsonObject{{"title", "Evening"}, {"icon", 7}}).named(85, QStringLiteral("Evening"));
    json.subsystem(kWater, "Water", kMediaLocation, QJsonArray{76, 77, 78});
    json.subsystem(kHandling, "Handling", kMediaLocation, QJsonArray{81, 82, 83, 84, 85});
    json.subsystem(kAccess, "Access", kMediaLocation, QJsonArray());
    json.subsystem(kMultiroom, "Multiroom", kMediaLocation, QJsonArray());
    return json;
}

} // namespace SecurityTest
