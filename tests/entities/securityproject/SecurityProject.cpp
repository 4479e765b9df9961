#include "SecurityProject.h"

#include <QJsonArray>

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

} // namespace SecurityTest
