// The lighting devices on a real session to a byte-scripted application server: their commands
// as the server reads them, and the server's states as the devices show them. Every device kind
// in both dialects, legacy variables and items, with the bytes written out by hand, so that a
// layout number wrong on both the live and the demo side still fails here.
#include "LightFixture.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "app/values/QRGBBase.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "packets/interfaces/live/lighting/JIOVLLigtingSensor.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/interfaces/live/lighting/JIOVLPresenceSensor.h"
#include "sync/session/LNavoPacketType.h"
#include "sync/session/LNavoSession.h"
#include "sync/session/ProjectType.h"

#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QDataStream>
#include <QHostAddress>
#include <QJsonDocument>
#include <QSignalSpy>

#include <functional>

using namespace Vesk::Orvel;
using namespace BelvoTest::NavoScript;
namespace E = Vesk::Orvel::Logic::Entities;
using Synchronizer::LNavoPacketType;

namespace {

// A command: the channel written and what is written to it.
using Command = QPair<QString, QVariant>;
// What a device shows once the server's states arrived: the channel and its value, or only its
// validity for a null value.
using Shown = QVector<QPair<QString, QVariant>>;

// The rows below spell this id out by hand: 17 * 256 is 0x1100, so index 3 reads 03 11 00 00 in a
// legacy variable, and the item texts carry "id":17. A change here alone breaks both tables.
constexpr int kDevice = 17;

// Packs the connection parameters as a stream of address, port and flag, in that order. The types
// count too: the port must stay a quint16, since QDataStream writes two bytes for it and four for
// an int. It does not wait for the handshake; the callers poll for Ready or for the states.
void startSession(Synchronizer::LNavoSession& session, quint16 port)
{
    QByteArray params;
    {
        // The inner block ends the stream before the array is handed to the session.
        QDataStream out(&params, QIODevice::WriteOnly);
        out << QHostAddress(QHostAddress::LocalHost) << port << false;
    }
    session.startCvpSession(Synchronizer::ProjectType::server, params, QString());
}

// A lighting device of the type, with the editor right; the subsystem is attached, as it only
// listens while it is.
struct Device
{
    // Members are destroyed in reverse order, so the object, declared last, goes before the record
    // or the subsystem it was built from. Keep it last.
    std::unique_ptr<LightTest::Record> rec;
    Zir::Duvovodaz subsystem;
    E::DuvovodazShell::Members members;
    std::unique_ptr<QObject> object;
};

// Builds the device by one of two ways: the subsystem directly from its own JSON, any other type
// through a fixture record. The object is null when the fixture builds nothing for the type, so
// callers check it before use.
Device makeDevice(const QString& type, Synchronizer::INavoManager* manager)
{
    Device device;
    if (type == QLatin1String("Lighting")) {
        device.subsystem.fill(QJsonObject{{"id", kDevice}, {"type", "Lighting"}, {"locationID", kDevice}});
        auto lighting = std::make_unique<E::LightingObject>(&device.subsystem, device.members, manager);
        lighting->invalidateAccessRights(false);
        lighting->attach();
        device.object = std::move(lighting);
        return device;
    }
    // The colour lights are simple, so that they have a level of their own.
    const bool colour = type == QLatin1String("RgbLight") || type == QLatin1String("RgbwLight");
    // The other kinds get an Undefined value, which QJsonValue tells apart from null: no settings
    // given, rather than empty ones.
    device.rec = LightTest::record(type, kDevice, QJsonObject(),
                                   colour ? QJsonValue(QJsonObject{{"type", "Simple"}})
                                          : QJsonValue(QJsonValue::Undefined));
    std::unique_ptr<E::EngineryObject> light = LightTest::build(*device.rec, manager);
    // A null light is passed on as it is, so that the test fails at its own check of the object
    // and not here.
    if (light)
        light->invalidateAccessRights(false);
    device.object = std::move(light);
    return device;
}

// A channel by its QML name; the sensors show theirs through their interfaces only.
IStoredChannelProp* unit(QObject* device, const QString& name)
{
    // An unknown property gives an invalid QVariant, whose QObject pointer is null, and the cast
    // of null is null again. So a name the device does not publish falls through to the interfaces
    // below instead of failing.
    const QVariant property = device->property(name.toLatin1().constData());
    if (auto* named = qobject_cast<IStoredChannelProp*>(property.value<QObject*>()))
        return named;
    if (name == QLatin1String("on"))
        if (auto* on = dynamic_cast<Rozodu::JIOVLOn*>(device))
            return on->on();
    if (auto* light = dynamic_cast<Rozodu::JIOVLLigtingSensor*>(device))
        if (name == QLatin1String("currentLuminosity"))
            return light->currentLuminosity();
    // One interface serves two channels, so the cast is made once and the name chosen inside.
    if (auto* presence = dynamic_cast<Rozodu::JIOVLPresenceSensor*>(device)) {
        if (name == QLatin1String("currentPresence"))
            return presence->currentPresence();
        if (name == QLatin1String("holdTime"))
            return presence->holdTime();
    }
    // Null means that neither the properties nor the interfaces know the name; shownFault and
    // commandFault turn it into a "no channel" message.
    return nullptr;
}

// Empty when every channel shows what the row says, else the first that does not.
QString shownFault(QObject* device, const Shown& shown)
{
    for (const auto& [name, expected] : shown) {
        IStoredChannelProp* channel = unit(device, name);
        if (!channel)
            return QStringLiteral("no channel %1").arg(name);
        // Validity comes first: a channel that has not yet received its state is reported as such,
        // and not as showing a wrong value.
        if (!channel->storedValue()->isValid())
            return QStringLiteral("%1 is not valid").arg(name);
        // Both sides are compared as integers, so a true is 1 and a false is 0. QVariant(false) is
        // not null and is therefore compared; only QVariant() skips the value, as the rows do for
        // a colour, which has no single number.
        if (!expected.isNull() && channel->value().toLongLong() != expected.toLongLong())
            return QStringLiteral("%1 shows %2, not %3").arg(name, channel->value().toString(), expected.toString());
    }
    return QString();
}

// The value a light's channel takes: the value itself, then whether the light acts alone. With
// true, level 50 goes to the dimmable light's own variable 3; with false, level 60 goes to its
// group variable 7.
QVariant pair(const QVariant& value, bool singleAction)
{
    return QVariantList{value, singleAction};
}

// A state item of the server, as it writes one, for the device.
QString stateItem(int cls, const QString& data, int n)
{
    // The number is padded to eight decimal digits, so n = 1 gives the key {00000001-0000-...} and
    // each item of a packet gets its own. The data is filled in last, so that its text is never
    // searched for placeholders.
    return QStringLiteral("{\"address\":{\"id\":17,\"class\":%1,\"tag\":\"t\"},"
                          "\"key\":\"{%2-0000-0000-0000-000000000000}\",\"action\":\"state\",\"data\":%3}")
        .arg(cls)
        .arg(n, 8, 10, QLatin1Char('0'))
        .arg(data);
}

// A command item as the session writes it, without its key and time, which no script knows.
QString commandText(Rozodu::SynItem* item)
{
    // QJsonObject keeps its keys sorted and the compact form has no spaces, which makes the text
    // comparable as a plain string. The expected texts must therefore have their keys in
    // alphabetical order.
    QJsonObject object = item->save();
    object.remove(QStringLiteral("key"));
    object.remove(QStringLiteral("timestamp"));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The commands every light takes: on and off alone, then with its group.
QVector<Command> switches()
{
    // The order is fixed: the rows list what each command sends by position, here on, off, group
    // on, group off.
    return {{"on", pair(true, true)}, {"on", pair(false, true)}, {"on", pair(true, false)}, {"on", pair(false, false)}};
}

// A dimmable light's switches, then its level alone and with its group.
QVector<Command> dimming()
{
    // The two levels differ so that a mix-up shows: 50 is 32 in hex and must come from the light
    // alone, 60 is 3C and must come from the group.
    return switches() << Command{"level", pair(50, true)} << Command{"level", pair(60, false)};
}

// The subsystem's commands: all on, all off, the level, each scene recalled and stored, the
// sensors of each kind on and off.
QVector<Command> subsystemCommands()
{
    // These channels take a plain value, not a pair with a flag. The position again ties each
    // command to its expected text: the third, level 70, is variable 0x15 with 46 hex in the
    // legacy row and class 1010013 with 70 in the item row.
    return {{"on", true},       {"off", true},     {"level", 70},   {"scene1On", true}, {"scene1On", false},
            {"scene2On", true}, {"scene2On", false}, {"lssOn", true}, {"lssOff", true},   {"pssOn", true},
            {"pssOff", true}};
}

// Shared by both dialects, so the two subsystem rows must send the same states. Paired channels
// hold opposite values, such as lssOn true and lssOff false, so that a swap of the two indexes or
// classes is caught.
Shown subsystemShown()
{
    return {{"on", true},    {"off", false},   {"level", 70},     {"scene1On", true}, {"scene2On", false},
            {"power", 40},   {"lssOn", true},  {"lssOff", false}, {"pssOn", true},    {"pssOff", false}};
}

// Each command written to its channel; the channel missing is the fault.
QString commandFault(QObject* device, const QVector<Command>& commands, const std::function<void()>& after = {})
{
    // Stops at the first missing channel, so the commands before it have already been sent. What a
    // write caused is not judged here: the server's script or the hook does that. The hook runs
    // after each single write, which lets the caller tie an output to its command.
    for (const auto& [name, input] : commands) {
        IStoredChannelProp* channel = unit(device, name);
        if (!channel)
            return QStringLiteral("no channel %1").arg(name);
        channel->setValue(input);
        if (after)
            after();
    }
    return QString();
}

} // namespace

// QTest can hold only declared metatypes in its columns. The macro has to stand at global scope,
// and the alias is needed because the comma in the QPair's template arguments would split the
// macro's argument in two.
Q_DECLARE_METATYPE(Command)
// Shown is the same list type.
Q_DECLARE_METATYPE(QVector<Command>)

class TestLightWire : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Per kind: its commands and the variables the server reads for them (after the count of
    // one: the variable id 17 * 256 + index, valid, the type and the value), then the server's
    // state indication and what the device shows of it.
    void legacyLayouts_data()
    {
        // Each row streams its values in the order of these columns and with their exact types;
        // QTest stores a plain string literal as a QString, but the lists have to be built as the
        // column's type.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVector<Command>>("commands");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<QString>("states");
        QTest::addColumn<Shown>("shown");

        // Type 02 and the byte 01, a true. Off sends a true as well, since for the switches the
        // variable's index says which command it is: index 0 switches on, index 1 off.
        const QString on = QStringLiteral("02 01");
        // Type 01 and four bytes, lowest first, written as they travel: 50 is 32000000 and 300 is
        // 2C010000.
        const auto num = [](const char* le32) { return QStringLiteral("01 ") + QLatin1String(le32); };
        // Puts the valid byte between id and value: index 3 with 50 becomes "03110000 01 01
        // 32000000".
        const auto var = [](const char* id, const QString& value) { return QStringLiteral("%1 01 %2").arg(id, value); };

        // The group commands have indexes of their own: 5 and 6 for on and off, 7 for the level.
        // The states begin with their count of three, then index 2 true, index 4 with 50 and index
        // 8 with 28 hex, the power of 40.
        QTest::newRow("dimmable light")
            << "DimmingLight"
            << dimming()
            << QStringList{var("00110000", on), var("01110000", on), var("05110000", on), var("06110000", on),
                           var("03110000", num("32000000")), var("07110000", num("3C000000"))}
            << "03000000 02110000 01 02 01 04110000 01 01 32000000 08110000 01 01 28000000"
            << Shown{{"on", true}, {"level", 50}, {"power", 40}};
        // Without a level the indexes close up: the group switches sit at 3 and 4 and the power at
        // 5, not at 5, 6 and 8 as for the dimmable light.
        QTest::newRow("switched light")
            << "SwitchingLight" << switches()
            << QStringList{var("00110000", on), var("01110000", on), var("03110000", on), var("04110000", on)}
            << "02000000 02110000 01 02 01 05110000 01 01 28000000" << Shown{{"on", true}, {"power", 40}};
        // The index takes the places the level has in the dimmable light, 3 to command and 4 as
        // state, but has no group variant.
        QTest::newRow("dynamic light")
            << "DynamicLight" << (switches() << Command{"index", 2})
            << QStringList{var("00110000", on), var("01110000", on), var("05110000", on), var("06110000", on),
                           var("03110000", num("02000000"))}
            << "02000000 02110000 01 02 01 04110000 01 01 02000000" << Shown{{"on", true}, {"index", 2}};
        // Colours travel as structures of whole percents (06, the count, the typed members).
        QTest::newRow("RGB light")
            << "RgbLight" << (dimming() << Command{"color", QVariant::fromValue(QRGBBase(10000, 0, 0))})
            << QStringList{var("00110000", on), var("01110000", on), var("05110000", on), var("06110000", on),
                           var("07110000", num("32000000")), var("09110000", num("3C000000")),
                           var("03110000", "06 03000000 01 64000000 01 00000000 01 00000000")}
            << "04000000 02110000 01 02 01 08110000 01 01 32000000"
               " 04110000 01 06 03000000 01 64000000 01 00000000 01 00000000 0A110000 01 01 28000000"
            << Shown{{"on", true}, {"level", 50}, {"color", QVariant()}, {"power", 40}};
        // The indexes do not follow the RGB light: the level is at 3 and the colour at 5, where
        // RGB has them at 7 and 3. The members differ in scale too: a red of 10000 travels as 64
        // hex, 100, but a white of 10000 as FF, 255.
        QTest::newRow("RGBW light")
            << "RgbwLight" << (dimming() << Command{"color", QVariant::fromValue(QRGBWhite(10000, 0, 0, 10000))})
            << QStringList{var("00110000", on), var("01110000", on), var("07110000", on), var("08110000", on),
                           var("03110000", num("32000000")), var("09110000", num("3C000000")),
                           var("05110000", "06 04000000 01 64000000 01 00000000 01 00000000 01 FF000000")}
            << "04000000 02110000 01 02 01 04110000 01 01 32000000"
               " 06110000 01 06 04000000 01 64000000 01 00000000 01 00000000 01 FF000000 0A110000 01 01 28000000"
            << Shown{{"on", true}, {"level", 50}, {"color", QVariant()}, {"power", 40}};
        // The layout matches the RGBW light, with a plain number in place of the colour: 3000 is
        // 0BB8 hex, so B80B0000 on the wire.
        QTest::newRow("tunable-white light")
            << "TunableWhiteLight" << (dimming() << Command{"temperature", 3000})
            << QStringList{var("00110000", on), var("01110000", on), var("07110000", on), var("08110000", on),
                           var("03110000", num("32000000")), var("09110000", num("3C000000")),
                           var("05110000", num("B80B0000"))}
            << "04000000 02110000 01 02 01 04110000 01 01 32000000 06110000 01 01 B80B0000 0A110000 01 01 28000000"
            << Shown{{"on", true}, {"level", 50}, {"temperature", 3000}, {"power", 40}};
        // A test command carries its flag itself.
        QTest::newRow("emergency unit")
            << "EmergencyUnit"
            << (switches() << Command{"lastFunctionTestInfo", true} << Command{"lastDurationTestInfo", false})
            << QStringList{var("00110000", on), var("01110000", on), var("03110000", on), var("04110000", on),
                           var("07110000", on), var("0A110000", "02 00")}
            << "05000000 02110000 01 02 01 05110000 01 01 88130000 06110000 01 01 00000000"
               " 08110000 01 02 01 0B110000 01 02 01"
            << Shown{{"on", true}, {"chargeLevel", 5000}, {"mode", QVariant()}, {"functionAutoTestOn", true},
                     {"durationAutoTestOn", true}};
        // A sensor switches by the index alone, both carrying true.
        QTest::newRow("light sensor")
            << "LightSensor" << QVector<Command>{{"on", true}, {"on", false}}
            << QStringList{var("00110000", on), var("01110000", on)}
            << "02000000 02110000 01 02 01 03110000 01 01 2C010000"
            << Shown{{"on", true}, {"currentLuminosity", 300}};
        // Presence is a boolean at index 3, while the hold time at index 4 is a number: 5A hex is
        // 90.
        QTest::newRow("presence sensor")
            << "PresenceSensor" << QVector<Command>{{"on", true}, {"on", false}}
            << QStringList{var("00110000", on), var("01110000", on)}
            << "03000000 02110000 01 02 01 03110000 01 02 01 04110000 01 01 5A000000"
            << Shown{{"on", true}, {"currentPresence", true}, {"holdTime", 90}};
        // A scene's true recalls it and its false stores it.
        QTest::newRow("lighting subsystem")
            << "Lighting" << subsystemCommands()
            << QStringList{var("00110000", on), var("01110000", on), var("15110000", num("46000000")),
                           var("05110000", on), var("04110000", on), var("08110000", on), var("07110000", on),
                           var("0D110000", on), var("0E110000", on), var("11110000", on), var("12110000", on)}
            << "0A000000 02110000 01 02 01 03110000 01 02 00 16110000 01 01 46000000 06110000 01 02 01"
               " 09110000 01 02 00 0A110000 01 01 28000000 0F110000 01 02 01 10110000 01 02 00"
               " 13110000 01 02 01 14110000 01 02 00"
            << subsystemShown();
    }

    // Plays one row against the server: the handshake, each command in turn, and only then the
    // states. The states thus also prove that the commands arrived as expected.
    void legacyLayouts()
    {
        QFETCH(QString, type);
        QFETCH(QVector<Command>, commands);
        QFETCH(QStringList, read);
        QFETCH(QString, states);
        QFETCH(Shown, shown);
        // Each command needs exactly one expected variable; with unequal lists the script would
        // wait for a command that never comes or meet one it has no line for.
        QCOMPARE(read.size(), commands.size());

        System::CoreOptions options;
        LightTest::useMode(options, LightTest::Mode::Server);
        QString script = QStringLiteral("expect %1 01000000\nsend %2 00000000\n")
                             .arg(anySeq(LNavoPacketType::INIT_REQ), hdr(LNavoPacketType::INIT_RSP));
        // One request per command, each with a count of 01000000, so two commands joined in one
        // packet would not match. The order is the one in which commandFault writes them.
        for (const QString& variable : read)
            script += QStringLiteral("expect %1 01000000 %2\n").arg(anySeq(LNavoPacketType::COMMAND_REQ), variable);
        script += QStringLiteral("send %1 %2\nexpect-close").arg(hdr(LNavoPacketType::STATE_IND), states);
        BelvoTest::NavoStandIn server;
        server.addScript(script);
        QVERIFY(server.listen());

        // Declared before the device, which is given its address, and so destroyed after it.
        Synchronizer::LNavoSession session;
        startSession(session, server.port());
        // The commands are written only once the handshake is through, as the script expects the
        // init request first.
        QTRY_COMPARE(session.state(), Synchronizer::PendingSession::Ready);
        Device device = makeDevice(type, &session);
        QVERIFY(device.object);
        QCOMPARE(commandFault(device.object.get(), commands), QString());
        // A variable the server did not expect stops its script before the states.
        QTRY_VERIFY2(shownFault(device.object.get(), shown).isEmpty(),
                     qPrintable(shownFault(device.object.get(), shown) + '\n' + server.failures().join('\n')));
        // The script ends by expecting the close, so the session has to stop before the server can
        // finish.
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
    }

    // Per kind: its commands as the items they send (without key and time), then the server's
    // state items and what the device shows of them.
    void itemLayouts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVector<Command>>("commands");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<Shown>("shown");

        // The text commandText should give, with the keys sorted and without spaces. The value
        // goes in as raw JSON, so the same helper takes "true", "50" or a whole colour object.
        const auto set = [](int cls, const char* value) {
            return QStringLiteral("{\"action\":\"set\",\"address\":{\"class\":%1,\"id\":17,\"path\":[]},"
                                  "\"data\":{\"value\":%2}}")
                .arg(cls)
                .arg(QLatin1String(value));
        };
        // Only pairs the class with its data; items adds the address and a key.
        const auto state = [](int cls, const char* value) {
            return qMakePair(cls, QStringLiteral("{\"value\":%1}").arg(QLatin1String(value)));
        };
        // Here the colour keeps its full scale of 10000, where the legacy structure carries 100.
        // The keys are sorted since the text is also compared with a sent command.
        const QString red = QStringLiteral("{\"blue\":0,\"green\":0,\"red\":10000}");
        // Numbers the states from 1 by the length of the list so far, which keeps the keys within
        // one packet distinct.
        const auto items = [](const QVector<QPair<int, QString>>& list) {
            QStringList out;
            for (const auto& [cls, data] : list)
                out << stateItem(cls, data, out.size() + 1);
            return out;
        };

        // On and off share one class and differ by the value, unlike the legacy indexes. With the
        // group, both become a level: class 1010212 gets 100 for on and 0 for off, and the same
        // class takes the group level of 60.
        QTest::newRow("dimmable light")
            << "DimmingLight" << dimming()
            << QStringList{set(1010201, "true"), set(1010201, "false"), set(1010212, "100"), set(1010212, "0"),
                           set(1010202, "50"),   set(1010212, "60")}
            << items({state(1010201, "true"), state(1010202, "50"), state(1010203, "40")})
            << Shown{{"on", true}, {"level", 50}, {"power", 40}};
        // The group switches go out as 100 and 0 here too, although this light has no level
        // channel in the row.
        QTest::newRow("switched light")
            << "SwitchingLight" << switches()
            << QStringList{set(1010101, "true"), set(1010101, "false"), set(1010114, "100"), set(1010114, "0")}
            << items({state(1010101, "true"), state(1010102, "40")}) << Shown{{"on", true}, {"power", 40}};
        // Its group switches stay booleans, true and false to class 1010411, instead of the 100
        // and 0 of the dimmable light.
        QTest::newRow("dynamic light")
            << "DynamicLight" << (switches() << Command{"index", 2})
            << QStringList{set(1010401, "true"), set(1010401, "false"), set(1010411, "true"), set(1010411, "false"),
                           set(1010402, "2")}
            << items({state(1010401, "true"), state(1010402, "2")}) << Shown{{"on", true}, {"index", 2}};
        // The temporary byte array behind constData lives to the end of the whole statement, and
        // the helpers have copied it into a QString by then.
        QTest::newRow("RGB light")
            << "RgbLight" << (dimming() << Command{"color", QVariant::fromValue(QRGBBase(10000, 0, 0))})
            << QStringList{set(1010301, "true"), set(1010301, "false"), set(1010312, "100"), set(1010312, "0"),
                           set(1010302, "50"),   set(1010312, "60"),    set(1010305, red.toLatin1().constData())}
            << items({state(1010301, "true"), state(1010302, "50"), state(1010305, red.toLatin1().constData()),
                      state(1010303, "40")})
            << Shown{{"on", true}, {"level", 50}, {"color", QVariant()}, {"power", 40}};
        // White has the same scale as the colours in this dialect, 10000, whereas the legacy row
        // sends it as 255.
        const QString redWhite = QStringLiteral("{\"blue\":0,\"green\":0,\"red\":10000,\"white\":10000}");
        QTest::newRow("RGBW light")
            << "RgbwLight" << (dimming() << Command{"color", QVariant::fromValue(QRGBWhite(10000, 0, 0, 10000))})
            << QStringList{set(1010901, "true"), set(1010901, "false"), set(1010912, "100"), set(1010912, "0"),
                           set(1010902, "50"),   set(1010912, "60"),    set(1010905, redWhite.toLatin1().constData())}
            << items({state(1010901, "true"), state(1010902, "50"),
                      state(1010905, redWhite.toLatin1().constData()), state(1010903, "40")})
            << Shown{{"on", true}, {"level", 50}, {"color", QVariant()}, {"power", 40}};
        QTest::newRow("tunable-white light")
            << "TunableWhiteLight" << (dimming() << Command{"temperature", 3000})
            << QStringList{set(1010801, "true"), set(1010801, "false"), set(1010812, "100"), set(1010812, "0"),
                           set(1010802, "50"),   set(1010812, "60"),    set(1010805, "3000")}
            << items({state(1010801, "true"), state(1010802, "50"), state(1010805, "3000"), state(1010803, "40")})
            << Shown{{"on", true}, {"level", 50}, {"temperature", 3000}, {"power", 40}};
        // The flag of a test command is the item's value. No mode is sent in this row, so the
        // shown channels leave it out, while the legacy row sends it and checks its validity.
        QTest::newRow("emergency unit")
            << "EmergencyUnit"
            << (switches() << Command{"lastFunctionTestInfo", true} << Command{"lastDurationTestInfo", false})
            << QStringList{set(1011001, "true"), set(1011001, "false"), set(1011012, "100"), set(1011012, "0"),
                           set(1011030, "true"), set(1011034, "false")}
            << items({state(1011001, "true"), state(1011020, "5000"), state(1011032, "true"),
                      state(1011035, "true")})
            << Shown{{"on", true}, {"chargeLevel", 5000}, {"functionAutoTestOn", true}, {"durationAutoTestOn", true}};
        // The off command is a false to the same class; in the legacy dialect it is a true to the
        // next index.
        QTest::newRow("light sensor")
            << "LightSensor" << QVector<Command>{{"on", true}, {"on", false}}
            << QStringList{set(1010501, "true"), set(1010501, "false")}
            << items({state(1010501, "true"), state(1010502, "300")})
            << Shown{{"on", true}, {"currentLuminosity", 300}};
        QTest::newRow("presence sensor")
            << "PresenceSensor" << QVector<Command>{{"on", true}, {"on", false}}
            << QStringList{set(1010601, "true"), set(1010601, "false")}
            << items({state(1010601, "true"), state(1010602, "true"), state(1010603, "90")})
            << Shown{{"on", true}, {"currentPresence", true}, {"holdTime", 90}};
        // A scene goes by its number: recalled with true, stored with false.
        QTest::newRow("lighting subsystem")
            << "Lighting" << subsystemCommands()
            << QStringList{set(1010001, "true"), set(1010002, "true"), set(1010013, "70"), set(1010012, "1"),
                           set(1010011, "1"),    set(1010012, "2"),    set(1010011, "2"),  set(1010006, "true"),
                           set(1010007, "true"), set(1010008, "true"), set(1010009, "true")}
            << items({state(1010001, "true"), state(1010002, "false"), state(1010013, "70"), state(1010003, "true"),
                      state(1010004, "false"), state(1010005, "40"), state(1010006, "true"), state(1010007, "false"),
                      state(1010008, "true"), state(1010009, "false")})
            << subsystemShown();
    }

    // Works in two halves with a fresh device each: the commands are taken from a recording
    // manager without a connection, then the states come over a real session from the scripted
    // server.
    void itemLayouts()
    {
        QFETCH(QString, type);
        QFETCH(QVector<Command>, commands);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, states);
        QFETCH(Shown, shown);
        QCOMPARE(sent.size(), commands.size());

        // Stays in force for both halves, so the live session below also runs with the item mode
        // set.
        System::CoreOptions options;
        LightTest::useMode(options, LightTest::Mode::DemoItems);
        {
            // The block destroys the first device and its manager before a second device with the
            // same id is built.
            BelvoTest::RecordingNavoManager manager;
            Device device = makeDevice(type, &manager);
            QVERIFY(device.object);
            // One item per command, none of them a legacy variable.
            QStringList written;
            QCOMPARE(commandFault(device.object.get(), commands,
                                  [&] {
                                      // The recorded items grow by one per command, so before the
                                      // third command is noted there must be three items against
                                      // two texts. If a command sent none or two, "not one item"
                                      // takes its place in the list, and the comparison below
                                      // shows where it went wrong. The last item is read only when
                                      // the count fits, so never from an empty list.
                                      const auto items = manager.synItems();
                                      written << (items.size() == written.size() + 1 ? commandText(items.last())
                                                                                     : QStringLiteral("not one item"));
                                  }),
                     QString());
            QCOMPARE(written, sent);
            QVERIFY(manager.variableSends.isEmpty());
        }

        // The states as one packet of the server.
        const QString packet = QStringLiteral("{\"items\":[%1]}").arg(states.join(QLatin1Char(',')));
        BelvoTest::NavoStandIn server;
        server.addScript(QStringLiteral("expect %1 01000000\nsend %2 00000000\nsend %3 %4\nexpect-close")
                             .arg(anySeq(LNavoPacketType::INIT_REQ), hdr(LNavoPacketType::INIT_RSP),
                                  hdr(LNavoPacketType::ROZODU_SYN), blob(packet.toUtf8())));
        QVERIFY(server.listen());
        Synchronizer::LNavoSession session;
        // The server sends the states right after its handshake answer, with no command in
        // between, so the device is built before the session starts.
        Device device = makeDevice(type, &session);
        QVERIFY(device.object);
        startSession(session, server.port());
        // Polls until the fault is empty. Ready is not awaited separately, as the states can only
        // follow the handshake.
        QTRY_COMPARE(shownFault(device.object.get(), shown), QString());
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
    }

    // Uses the light's own methods instead of the channel names: one level command out, two states
    // in, and the light's change to valid.
    void levelAndStateOnTheWire()
    {
        System::CoreOptions options;
        LightTest::useMode(options, LightTest::Mode::Server);

        BelvoTest::NavoStandIn server;
        // Handshake; the light's level command (one variable: 17 * 256 + 3, valid, int 50);
        // then a state indication of two variables: 17 * 256 + 2 true and 17 * 256 + 4 50.
        server.addScript(QStringLiteral("expect %1 01000000\n"
                                        "send %2 00000000\n"
                                        "expect %3 01000000 03110000 01 01 32000000\n"
                                        "send %4 02000000 02110000 01 02 01 04110000 01 01 32000000\n"
                                        "expect-close")
                             .arg(anySeq(LNavoPacketType::INIT_REQ), hdr(LNavoPacketType::INIT_RSP),
                                  anySeq(LNavoPacketType::COMMAND_REQ), hdr(LNavoPacketType::STATE_IND)));
        QVERIFY(server.listen());

        Synchronizer::LNavoSession session;
        startSession(session, server.port());
        QTRY_COMPARE(session.state(), Synchronizer::PendingSession::Ready);

        // The light refers to the record's parts, so the record is declared first and outlives it.
        auto rec = LightTest::record("DimmingLight", 17);
        E::DimmingLightObject light(&rec->enginery, rec->providers, &session);
        light.invalidateAccessRights(false);
        // Set up before the command, so that no change to valid can slip by uncounted.
        QSignalSpy validChanged(&light, &E::IEquipment::validChanged);
        // The true means the light alone, hence index 3 in the script; with its group it would be
        // index 7.
        light.setLevel(50, true);

        // The script sends the states only after the level command has matched. On and level are
        // enough for the light to become valid: no power is sent.
        QTRY_VERIFY(light.valid());
        QCOMPARE(light.level()->value().toUInt(), 50u);
        QCOMPARE(light.on()->value().toBool(), true);
        // Two variables arrive in one indication, yet the validity may be announced only once.
        QCOMPARE(validChanged.count(), 1);
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
    }
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
BELVO_TEST_MAIN(TestLightWire)
#include "tst_lightwire.moc"
