#include "RegistryCases.h"

#include <QJsonArray>
#include <QJsonObject>

namespace RegistryTest {

namespace {

QString joined(const QString& word, const QVector<int>& ids, bool sorted)
{
    return QLatin1Char(' ') + word + QLatin1Char(' ') + idList(ids, sorted);
}

QString usageText(const QMap<int, QSet<int>>& usage)
{
    if (usage.isEmpty())
        return QStringLiteral("none");
    QStringList parts;
    for (auto it = usage.cbegin(); it != usage.cend(); ++it)
        parts.append(QStringLiteral("%1: %2").arg(it.key()).arg(idList(it.value().values().toVector(), true)));
    return parts.join(QStringLiteral(", "));
}

QJsonObject doorPhoneWithCamera(int camera)
{
    return QJsonObject{{"sip", QJsonObject{{"address", "sip:door@127.0.0.1"}}},
                       {"video", QJsonObject{{"source", "Camera"}, {"id", camera}}}};
}

} // namespace

QString idList(QVector<int> ids, bool sorted)
{
    if (ids.isEmpty())
        return QStringLiteral("none");
    if (sorted)
        std::sort(ids.begin(), ids.end());
    QStringList parts;
    for (int id : qAsConst(ids))
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(' '));
}

QString describeEntity(const char* tier, const E::IEntity* entity, bool hidden)
{
    const Built& b = built(entity);
    QString line = QStringLiteral("%1 %2").arg(QLatin1String(tier)).arg(entity->devId());
    if (!b.list.isEmpty())
        line += joined(QStringLiteral("with"), b.list, false);
    if (const QSharedPointer<E::IEntity> parent = entity->zirParent())
        line += QStringLiteral(" under %1").arg(parent->devId());
    if (entity->devOwnerId() != -1)
        line += QStringLiteral(" owned by %1").arg(entity->devOwnerId());
    switch (b.kind) {
    case E::ArgKind::DeviceHistory:
        line += QStringLiteral(" history");
        break;
    case E::ArgKind::LightingArea:
        line += joined(QStringLiteral("areas"), b.areaIds.values().toVector(), true);
        line += QStringLiteral(" usage ") + usageText(b.usage);
        break;
    case E::ArgKind::DoorPhone:
        line += b.camera ? QStringLiteral(" camera %1").arg(b.camera->devId()) : QStringLiteral(" camera none");
        break;
    case E::ArgKind::VentilationUnit:
        line += joined(QStringLiteral("members"), b.members, false);
        break;
    case E::ArgKind::SubsystemUnits:
        line += joined(QStringLiteral("units"), b.units.values().toVector(), true);
        break;
    default:
        break;
    }
    if (hidden)
        line += QStringLiteral(" hidden");
    return line;
}

QStringList loggedWithLevel(const BelvoTest::MessageCapture& cap)
{
    QStringList lines;
    for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg}) {
        for (const QString& text : logged(cap, type))
            lines.append(QLatin1String(BelvoTest::msgTypeName(type)) + QStringLiteral(": ") + text);
    }
    return lines;
}

void addBuildCases()
{
    QTest::addColumn<ProjectJson>("project");
    QTest::addColumn<QStringList>("live");
    QTest::addColumn<QStringList>("simulated");

    QTest::newRow("empty project") << ProjectJson() << QStringList() << QStringList();

    // A manager is built with the providers built before it and becomes their parent, a server
    // likewise with its managers; a missing parent leaves the child without one.
    {
        const QStringList same{"server 1 with 2",  "manager 2 with 4 under 1", "manager 3 with 5",
                               "provider 4 under 2", "provider 5 under 3",       "provider 6"};
        QTest::newRow("hardware tiers") << ProjectJson()
                                               .server(1, "Ferro")
                                               .manager(2, "Vintra", 1)
                                               .manager(3, "Dali", 7)
                                               .provider(4, "VintraDimmer", 2)
                                               .provider(5, "DaliRelay", 3)
                                               .provider(6, "DaliDimmer", 9)
                                        << same << same;
    }

    // Both are listed; the first keeps the id.
    {
        const QStringList same{"device 5", "device 5 hidden"};
        QTest::newRow("duplicate ids") << ProjectJson().enginery(5, "Fan").enginery(5, "Thermoregulator") << same
                                       << same;
    }

    // A unit's recipe makes it a user of its providers although it is built without them;
    // absent and unbuilt member ids are passed over without a word (the one line about the
    // null member is the project reader's).
    QTest::newRow("unit with absent and unbuilt members")
        << ProjectJson()
               .provider(1, "ModbusGeneric", 0)
               .provider(2, "ModbusGeneric", 0)
               .enginery(30, "VentilationUnit", {1, 2}, {{"engineries", QJsonArray{31, QJsonValue(), 999, 32}}})
               .enginery(31, "InflowDuctFan", {2})
               .enginery(32, "InflowAirFilter")
        << QStringList{"provider 1",
                       "provider 2",
                       "device 31 with 2 owned by 30",
                       "device 32 owned by 30",
                       "device 30 members 31 32",
                       "usage 1: 30",
                       "usage 2: 30 31",
                       "critical: invalid type of qint32"}
        << QStringList{"device 31 owned by 30",
                       "device 32 owned by 30",
                       "device 30 members 31 32",
                       "debug: Provider not found: 1",
                       "debug: Provider not found: 2",
                       "debug: Provider not found: 2",
                       "critical: invalid type of qint32"};

    // The simulated side has no air pipe twin; the pipe is no member there.
    QTest::newRow("unit with a member without twin")
        << ProjectJson()
               .enginery(30, "VentilationUnit", {}, {{"engineries", QJsonArray{31, 62, 32}}})
               .enginery(31, "WaterAirHeater")
               .enginery(62, "InflowAirPipe")
               .enginery(32, "Pool")
        << QStringList{"device 31 owned by 30", "device 62 owned by 30", "device 30 members 31 62",
                       "debug: Unknown enginery type: Pool 32"}
        << QStringList{"device 31 owned by 30", "device 30 members 31", "debug: Unknown enginery type: Pool 32"};

    // Areas come after every device; each sees the ids of all areas and the users of its
    // providers among the devices, the areas before it and itself.
    QTest::newRow("lighting areas after the devices")
        << ProjectJson()
               .provider(3, "VintraDimmer", 2)
               .enginery(4, "DimmingLight", {3})
               .enginery(5, "LightingArea", {3})
               .enginery(6, "LightingArea", {3})
               .enginery(7, "Fan", {3})
        << QStringList{"provider 3",
                       "device 4 with 3",
                       "device 7 with 3",
                       "device 5 with 3 areas 5 6 usage 3: 4 5 7",
                       "device 6 with 3 areas 5 6 usage 3: 4 5 6 7",
                       "usage 3: 4 5 6 7"}
        << QStringList{"provider 3",
                       "device 4 with 3 history",
                       "device 7 with 3",
                       "device 5 with 3 areas 5 6 usage 3: 4 5 7",
                       "device 6 with 3 areas 5 6 usage 3: 4 5 6 7",
                       "usage 3: 4 5 6 7"};

    // The passes in order: door phones (live only), lighting areas, ventilation units, whose
    // members may come from any pass before.
    QTest::newRow("link passes in order")
        << ProjectJson()
               .enginery(1, "Camera")
               .enginery(30, "VentilationUnit", {}, {{"engineries", QJsonArray{10, 20, 1}}})
               .enginery(20, "LightingArea")
               .enginery(10, "DoorPhone", {}, doorPhoneWithCamera(1))
               .enginery(2, "Fan")
        << QStringList{"device 1 owned by 30", "device 2", "device 10 owned by 30 camera 1",
                       "device 20 owned by 30 areas 20 usage none", "device 30 members 10 20 1"}
        << QStringList{"device 2", "device 20 owned by 30 areas 20 usage none", "device 30 members 20"};

    // A device of an air subsystem, or the unit that owns it, puts the unit into the live air
    // subsystem once; the lookup of each device's owner logs the devices without one.
    QTest::newRow("air subsystem")
        << ProjectJson()
               .enginery(30, "VentilationUnit", {}, {{"engineries", QJsonArray{31}}})
               .enginery(31, "InflowDuctFan")
               .enginery(32, "OutflowDuctFan")
               .subsystem(40, "Air", 5, QJsonArray{30, 31, 32, 99})
        << QStringList{"device 31 owned by 30",
                       "device 32",
                       "device 30 members 31",
                       "subsystem 40 with 30 31 32 units 30",
                       "debug: Enginery not found: 99",
                       "debug: Enginery not found: -1"}
        << QStringList{"device 31 owned by 30", "device 32", "device 30 members 31", "subsystem 40 with 30 31 32",
                       "debug: Enginery not found: 99"};

    // Subsystems the simulated side has no twin for still look their members up.
    QTest::newRow("subsystems without twin")
        << ProjectJson()
               .enginery(1, "Fan")
               .subsystem(2, "Coworking", 1, QJsonArray{1, 50})
               .subsystem(3, "Access", 1, QJsonArray{51})
        << QStringList{"device 1", "subsystem 2 with 1", "subsystem 3", "debug: Enginery not found: 50",
                       "debug: Enginery not found: 51"}
        << QStringList{"device 1", "debug: Enginery not found: 50", "debug: Enginery not found: 51"};
}

} // namespace RegistryTest
