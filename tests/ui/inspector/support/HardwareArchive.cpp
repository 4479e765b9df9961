/*
 * Builds a small hardware project as JSON records, packs them into an archive, writes that to the
 * test home and returns the source description that points at the file. The records form a tree
 * through ids: managers name their server in serverID, and providers name their manager in
 * managerID. The ids are the constants of the header, so a test can address a record without
 * reading the archive.
 */
#include "HardwareArchive.h"

#include "entities/session/SessionDoubles.h"
#include "support/LoopbackPort.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

namespace BelvoInspectorTest {

using namespace HardwareArchive;

namespace {

using UiSessionTest::hardwareRecord;

// Puts each manager under the single server kServer. For example, kDali becomes record 2 with
// serverID 1.
QJsonObject manager(int id, const char* type, const char* name, const QJsonObject& attributes)
{
    return hardwareRecord(id, 2, type, name, {{"serverID", kServer}, {"attributes", attributes}});
}

// The managerId has to be the id of a record in the managers array, as the link is a plain number
// that nothing here checks. The relay, for example, is record 101 with managerID 10.
QJsonObject provider(int id, int managerId, const char* type, const char* name, const QJsonObject& attributes)
{
    return hardwareRecord(id, 4, type, name, {{"managerID", managerId}, {"attributes", attributes}});
}

} // namespace

QJsonObject writeHardwareArchive(const QString& fileName)
{
    const QJsonArray servers{hardwareRecord(kServer, 1, "Sopra", "Server",
                                    {{"attributes", QJsonObject{{"ip", "127.0.0.1"}, {"port", 8090}, {"serial", "S-1"},
                                                                {"tickRate", 100}, {"failureOffset", 5}}}})};
    // The port is picked at run time, so the mail manager's url can differ from one run to the
    // next.
    const QString nobody = QStringLiteral("https://127.0.0.1:%1/EWS/Exchange.asmx").arg(BelvoTest::freeLoopbackPort());
    // The attributes depend on the type: Dali and Vintra are reached by ip and port, Ews and
    // Animeo by url, and Knx, Modbus and KestraRelay by a bus string.
    const QJsonArray managers{
        manager(kDali, "Dali", "DALI line", {{"ip", "127.0.0.1"}, {"port", 503}, {"pollRate", 1000}}),
        manager(kVintra, "Vintra", "Gateway line", {{"ip", "127.0.0.1"}, {"port", 502}, {"slave", 1}, {"pollRate", 1000}}),
        manager(kUbro, "Ubro", "Street lights",
                {{"ssl", false}, {"upLink", "up"}, {"downLink", "down"}, {"latitude", 57.6}, {"longitude", 39.9},
                 {"altitude", 120}, {"broadcast", "all"}, {"login", "demo"}, {"password", "demo"}}),
        manager(kKestraDali, "KestraDali", "Controller line",
                {{"class", 1}, {"module", 1}, {"channel", 1}, {"interface", 1}, {"pollRate", 1000}}),
        manager(kEws, "Ews", "Mail",
                {{"url", nobody}, {"login", "EXAMPLE\\rooms"}, {"password", "rooms-pw"}, {"pollRate", 60000},
                 {"domain", "example.test"}, {"timeZoneIndex", 0}}),
        manager(kKnx, "Knx", "KNX line", {{"bus", "knx/1"}, {"pollRate", 1000}}),
        manager(kAnimeo, "Animeo", "Shading", {{"url", "http://127.0.0.1:1/"}, {"login", "a"}, {"password", "b"}, {"pollRate", 1000}}),
        manager(kModbus, "Modbus", "Modbus line",
                {{"bus", "modbus/1"}, {"pollRate", 1000}, {"delayTime", 20}, {"errorCheck", "CRC"}, {"singleRegisterPoll", false}}),
        manager(kKestraRelay, "KestraRelay", "Relay module", {{"bus", "relay/1"}, {"pollRate", 1000}})};
    // Leaves out the key of a direction that is not wanted instead of writing an empty object, so
    // "Fan" below has a writer and no reader key. The two conversions are inverse: x/10 turns 215
    // into 21.5, and x*10 turns it back.
    const auto unit = [](const char* name, bool reader, bool writer) {
        QJsonObject out{{"name", name}};
        if (reader)
            out.insert("reader", QJsonObject{{"conversion", "x/10"}});
        if (writer)
            out.insert("writer", QJsonObject{{"conversion", "x*10"}});
        return out;
    };
    // Knx and KestraRelay get two providers each, while Dali, Vintra and KestraDali stay without
    // any.
    const QJsonArray providers{
        provider(kStreetLight, kUbro, "UbroDimmer", "Street light", {{"devEui", "0011223344556677"}}),
        provider(kRoom, kEws, "EwsRoom", "Orion", {{"alias", "orion@example.test"}}),
        provider(kKnxMotor, kKnx, "KnxMotor", "Blind motor", {{"state", "1/4/1"}, {"control", "1/4/2"}, {"stop", "1/4/3"}}),
        provider(kKnxSensor, kKnx, "KnxTemperatureSensor", "Room sensor", {{"state", "1/1/1"}}),
        provider(kAnimeoRemote, kAnimeo, "AnimeoRemote", "Remote", {{"oid", "7.3"}}),
        provider(kModbusPoint, kModbus, "ModbusGeneric", "Meter",
                 {{"device", 247}, {"engineryUnit", "kWh"},
                  {"reader", QJsonObject{{"register", 30001}, {"type", "InputRegister"}, {"valueType", "UInt32BE"}}}}),
        provider(kRelay, kKestraRelay, "KestraRelaySingle", "Relay",
                 {{"channel", 3}, {"engineryUnits", QJsonArray{unit("Heater", true, true), unit("Fan", false, true)}}}),
        provider(kRelayGroup, kKestraRelay, "KestraRelayGroup", "Relay group", {{"channel", 4}})};
    // The one site has an empty model list, so the project's content is its hardware.
    const QByteArray archive = UiSessionTest::projectArchive(
        QJsonObject{{"id", kProject}, {"name", "hardware"}, {"title", "Hardware"}},
        {QJsonObject{{"id", 1}, {"name", "Site"}, {"models", QJsonArray()}}}, {},
        {{"servers", servers}, {"managers", managers}, {"providers", providers}});
    const QString path = QDir(BelvoTest::testHome().path()).filePath(fileName);
    // WriteOnly truncates, so a second call with the same name replaces the earlier archive.
    QFile file(path);
    // A short write counts as a failure too. qFatal ends the process here, before a test could
    // load a damaged archive.
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        qFatal("cannot write the archive %s", qUtf8Printable(path));
    return QJsonObject{{"type", "file"}, {"path", path}};
}

} // namespace BelvoInspectorTest
