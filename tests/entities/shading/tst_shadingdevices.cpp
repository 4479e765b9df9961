// The live blind, curtain and shutter of the item protocol on the recording session manager
// with the real variable manager: the first reference under the manager's lock, subscription,
// every command's packet, the clamps and refusals of written values, the access right, values
// in with their validity, the queries at their boundaries, a general reset, the casts callers
// use, destruction while subscribed, and a build on a loader thread.
#include "entities/shading/ShadingFixture.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/shading/live/BlindObject_.h"
#include "entities/shading/live/CurtainObject_.h"
#include "entities/shading/live/ShutterObject_.h"
#include "packets/holders/AtomData.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/RotationShadingCommand.h"
#include "packets/holders/EnumData.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QThread>

#include <functional>
#include <map>

using namespace Vesk::Orvel;
using namespace LightTest;
using namespace ShadingTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;
using Rozodu::MotionShadingState;
using Rozodu::RotationShadingState;

namespace {

// The one id shared by records, delivered states, access rights and expected addresses, so a
// packet or report built with it always concerns the device under test.
constexpr int kDevice = 31;

// Each kind with its function classes in unit order; a veil has no slats (class 0).
struct Kind
{
    // Does three jobs: it selects the class in build(), is handed to record(), and names the data
    // rows.
    const char* type;
    C::Enum motion;
    C::Enum level;
    C::Enum rotation;
    C::Enum angle;
    // The class passed along with the device id when registrations are looked up; the four above
    // address single functions of the device.
    int family;
};
// Row order matters: data rows carry an index into this table, kBlind names the first entry, and
// the table loops run over 0 to 2. Another kind means raising the bound in addKinds,
// commands_data, writes_data and queries_data.
const Kind kKinds[] = {
    {"Blind", C::Blind_Motion, C::Blind_PositionLevel, C::Blind_Rotation, C::Blind_PositionAngle, C::Blind},
    {"Curtain", C::Curtain_Motion, C::Curtain_PositionLevel, C::Enum(0), C::Enum(0), C::Curtain},
    {"Shutter", C::Shutter_Motion, C::Shutter_PositionLevel, C::Enum(0), C::Enum(0), C::Shutter},
};
constexpr int kBlind = 0;

// Class 0 in the rotation column marks a curtain or shutter. Every helper that adds slat channels,
// classes or queries asks here, so a kind with slats needs both its rotation and its angle class
// filled in.
bool hasSlats(const Kind& kind)
{
    return kind.rotation != C::Enum(0);
}

QVector<int> classesOf(const Kind& kind)
{
    QVector<int> out{int(kind.motion), int(kind.level)};
    if (hasSlats(kind))
        out << int(kind.rotation) << int(kind.angle);
    return out;
}

// The constructor receives the address of the record's enginery, so the record has to exist before
// this call and callers keep it next to the object. A type that is neither Blind nor Curtain
// becomes a shutter.
std::unique_ptr<E::EngineryObject> build(const Kind& kind, Record& rec, Synchronizer::INavoManager* manager)
{
    const QByteArray type(kind.type);
    if (type == "Blind")
        return std::make_unique<E::BlindObject_>(&rec.enginery, rec.providers, manager);
    if (type == "Curtain")
        return std::make_unique<E::CurtainObject_>(&rec.enginery, rec.providers, manager);
    return std::make_unique<E::ShutterObject_>(&rec.enginery, rec.providers, manager);
}

// Makes the record first and the object on top of it, then hands both back together. With editor
// false the rights call is left out, so that reviewerRefused can load its own rights into the
// manager and apply them afterwards.
Device device(const Kind& kind, Synchronizer::INavoManager* manager, bool editor = true)
{
    Device d;
    d.rec = record(kind.type, kDevice);
    d.object = build(kind, *d.rec, manager);
    if (editor)
        d.object->invalidateAccessRights(false);
    return d;
}

// Asks for slat channels only on a blind. A channel that cannot be found stays in the list as null
// rather than being dropped, which is why freshDevice checks each entry before using it.
QVector<IStoredChannelProp*> channelsOf(QObject* object, const Kind& kind)
{
    QVector<IStoredChannelProp*> out{channel(object, "motion"), channel(object, "positionLevel")};
    if (hasSlats(kind))
        out << channel(object, "rotation") << channel(object, "positionAngle");
    return out;
}

// The queries by name; a veil answers only its own.
using Query = std::function<bool(QObject*)>;
const std::map<QString, Query>& queries()
{
    // Built once, on first use. The stored functions capture the member pointers by value, so they
    // stay usable after the builder's local map and helper lambdas are gone.
    static const std::map<QString, Query> table = [] {
        std::map<QString, Query> t;
        // Takes two member pointers because a blind is not a VeilObject_, as casts() checks: the
        // same query name is a separate method in each class, and the cast at call time picks the
        // one that fits.
        const auto both = [&t](const char* name, bool (E::VeilObject_::*veil)() const,
                               bool (E::BlindObject_::*blind)() const) {
            t[QString::fromLatin1(name)] = [veil, blind](QObject* o) {
                if (auto* b = qobject_cast<E::BlindObject_*>(o))
                    return (b->*blind)();
                return (qobject_cast<E::VeilObject_*>(o)->*veil)();
            };
        };
        both("isOpening", &E::VeilObject_::isOpening, &E::BlindObject_::isOpening);
        both("isClosing", &E::VeilObject_::isClosing, &E::BlindObject_::isClosing);
        both("isStopped", &E::VeilObject_::isStopped, &E::BlindObject_::isStopped);
        both("isOpened", &E::VeilObject_::isOpened, &E::BlindObject_::isOpened);
        both("isClosed", &E::VeilObject_::isClosed, &E::BlindObject_::isClosed);
        both("running", &E::VeilObject_::running, &E::BlindObject_::running);
        const auto slats = [&t](const char* name, bool (E::BlindObject_::*blind)() const) {
            // For blinds only: on a curtain or shutter the cast gives null and the call would go
            // through it. queryNames() keeps these names away from such devices.
            t[QString::fromLatin1(name)] = [blind](QObject* o) { return (qobject_cast<E::BlindObject_*>(o)->*blind)(); };
        };
        slats("isRotatingCW", &E::BlindObject_::isRotatingCW);
        slats("isRotatingCCW", &E::BlindObject_::isRotatingCCW);
        slats("isRotationStopped", &E::BlindObject_::isRotationStopped);
        slats("isRotatedCW", &E::BlindObject_::isRotatedCW);
        slats("isRotatedCCW", &E::BlindObject_::isRotatedCCW);
        return t;
    }();
    return table;
}

// Every name here must also be a key of queries(), because holding() looks it up with at(), which
// throws for an unknown key.
QStringList queryNames(const Kind& kind)
{
    QStringList out{"isOpening", "isClosing", "isStopped", "isOpened", "isClosed", "running"};
    if (hasSlats(kind))
        out << "isRotatingCW" << "isRotatingCCW" << "isRotationStopped" << "isRotatedCW" << "isRotatedCCW";
    return out;
}

// The queries that hold, in name order.
QStringList holding(QObject* object, const Kind& kind)
{
    QStringList out;
    for (const QString& name : queryNames(kind))
        if (queries().at(name)(object))
            out << name;
    // The expected lists in queries_data are sorted the same way, so a comparison depends on which
    // queries hold and not on the order they were asked in.
    out.sort();
    return out;
}

// The state holder a function expects, for a plain value.
Rozodu::SynDataBase* stateData(const Kind& kind, C::Enum cls, int value)
{
    // The holder's type follows the function: an enumeration for motion and rotation, an unsigned
    // 16-bit atom for the level, a signed one for the angle. A level of 35550 therefore arrives
    // whole, though it would not fit the signed type.
    if (cls == kind.motion)
        return new Rozodu::EnumData<MotionShadingState::Enum>(MotionShadingState::Enum(value), QString());
    if (cls == kind.rotation)
        return new Rozodu::EnumData<RotationShadingState::Enum>(RotationShadingState::Enum(value), QString());
    if (cls == kind.level)
        return Rozodu::createAtom(static_cast<unsigned short>(value));
    // Whatever matched none of the classes above is taken for the angle, so pass only classes that
    // belong to this kind.
    return Rozodu::createAtom(static_cast<short>(value));
}

C::Enum classOfRole(const Kind& kind, const QString& role)
{
    if (role == "motion")
        return kind.motion;
    if (role == "positionLevel")
        return kind.level;
    if (role == "rotation")
        return kind.rotation;
    // Any other role means the angle. On a kind without slats this and the rotation role give
    // class 0, so data rows with those roles are added for the blind alone.
    return kind.angle;
}

// Every item sent, one per packet, as JSON; empty when a packet carried another number.
QVector<QJsonObject> packets(const BelvoTest::RecordingNavoManager& manager)
{
    QVector<QJsonObject> out;
    for (const auto& bundle : manager.synBundles) {
        // One bundle with no item or several discards the whole result. The callers expect at
        // least one item, so a command that packed two items together fails the comparison instead
        // of passing unnoticed.
        if (bundle.items.size() != 1)
            return {};
        out << bundle.items.first()->save();
    }
    return out;
}

// The item expected for a set on the test device. The enumerations appear as their key text, such
// as "Open", while levels and angles appear as numbers.
QJsonObject commandItem(int cls, const QJsonValue& value)
{
    return {{"action", "set"},
            {"address", QJsonObject{{"id", kDevice}, {"class", cls}, {"path", QJsonArray()}}},
            {"data", QJsonObject{{"value", value}}}};
}

// The part of an item a test compares: no key, no time.
QJsonObject comparable(const QJsonObject& item)
{
    return {{"action", item.value("action")}, {"address", item.value("address")}, {"data", item.value("data")}};
}

} // namespace

// Each data row runs between init() and cleanup(), so it gets a recording manager of its own.
// Devices are locals of the test functions and are destroyed before cleanup() drops the manager
// whose pointer they were built with. The usual course is to build a device, act on it or deliver
// a state, then compare packets, channels and signals.
class TestShadingDevices : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

    // Valid only from init() to cleanup(); outside a running test the pointer is null.
    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

    static void addKinds()
    {
        QTest::addColumn<int>("kind");
        for (int k = 0; k < 3; ++k)
            QTest::newRow(kKinds[k].type) << k;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        // The mode is set on the options before any device is built, and the options stay alive as
        // a member for the whole run.
        useMode(*m_options, Mode::DemoItems);
        registerShadingTypes();
    }

    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(); }
    void cleanup() { m_manager.reset(); }

    // The first reference is taken under the variable manager's lock: while another thread
    // holds it, the constructor cannot finish.
    void firstReferenceUnderLock_data() { addKinds(); }
    void firstReferenceUnderLock()
    {
        QFETCH(int, kind);
        auto rec = record(kKinds[kind].type, kDevice);
        std::unique_ptr<E::EngineryObject> object;
        // The lambda assigns to a variable outside it, so the checks below can tell two things
        // apart: the build did not end while the mutex was held, and it did end once the mutex was
        // free. The record is declared before the object and therefore outlives it.
        const bool builtWhileHeld =
            finishesWhileLocked(manager().mutex(), [&] { object = build(kKinds[kind], *rec, m_manager.get()); });
        QVERIFY(!builtWhileHeld);
        QVERIFY(object);
        QCOMPARE(object->refCount(), 1);
    }

    // Every function's reader from birth, once; gone at the last release, back at the next
    // first reference.
    void subscription_data() { addKinds(); }
    void subscription()
    {
        QFETCH(int, kind);
        const Kind& k = kKinds[kind];
        Device d = device(k, m_manager.get());
        const Registrations expected{{}, classesOf(k)};
        const QString fault = subscriptionFault(*d.object, manager(), k.family, expected);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // A newly built device already holds one reference, so addRef() would give 2, as in
        // destroyedWhileSubscribed. The 1 here shows that the check above left none, making this a
        // new first reference that has to register the readers again.
        QCOMPARE(d->addRef(), 1);
        QCOMPARE(registrations(manager(), kDevice, k.family), expected);
        // A child follows its parent to another thread, which builtOnLoaderThread relies on.
        for (IStoredChannelProp* unit : channelsOf(d.object.get(), k))
            QCOMPARE(unit->parent(), d.object.get());
    }

    // Each command is one set item in a packet of its own, with the device's path; a blind's
    // stop stops the drive, then the slats. No command changes a channel.
    void commands_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QVector<QJsonObject>>("expected");
        for (int k = 0; k < 3; ++k) {
            const Kind& kind = kKinds[k];
            QTest::addRow("%s open", kind.type) << k << QByteArray("open")
                                                << QVector<QJsonObject>{commandItem(kind.motion, "Open")};
            QTest::addRow("%s close", kind.type) << k << QByteArray("close")
                                                 << QVector<QJsonObject>{commandItem(kind.motion, "Close")};
            // The expected items are compared as an ordered list, so for a blind the motion stop
            // has to come before the rotation stop, each in its own packet.
            QVector<QJsonObject> stop{commandItem(kind.motion, "Stop")};
            if (hasSlats(kind))
                stop << commandItem(kind.rotation, "Stop");
            QTest::addRow("%s stop", kind.type) << k << QByteArray("stop") << stop;
        }
        // Minus goes with CW and plus with CCW, matching the sign of the angle: queries_data reads
        // -9000 as rotated CW and 9000 lies on the CCW side.
        QTest::newRow("Blind rotateMinus") << kBlind << QByteArray("rotateMinus")
                                           << QVector<QJsonObject>{commandItem(C::Blind_Rotation, "CW")};
        QTest::newRow("Blind rotatePlus") << kBlind << QByteArray("rotatePlus")
                                          << QVector<QJsonObject>{commandItem(C::Blind_Rotation, "CCW")};
    }

    void commands()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, command);
        QFETCH(QVector<QJsonObject>, expected);
        const Kind& k = kKinds[kind];
        Device d = device(k, m_manager.get());
        // Capturing starts after the device is built, so only messages caused by the command
        // itself are counted.
        BelvoTest::MessageCapture cap(false);
        // Called by name, as QML does, so a command that is no longer invokable fails here even if
        // the C++ method still exists.
        QVERIFY(QMetaObject::invokeMethod(d.object.get(), command.constData()));
        QVector<QJsonObject> got;
        for (const QJsonObject& item : packets(manager()))
            got << comparable(item);
        QCOMPARE(got, expected);
        for (IStoredChannelProp* unit : channelsOf(d.object.get(), k)) {
            // Sending is not the same as having moved: a channel takes a value only from a
            // delivered state, so it is still empty after the command. The number alone could not
            // show this, because an empty channel also reads 0.
            QVERIFY(unit->storedValue()->isEmpty());
            QCOMPARE(unit->value().toInt(), 0);
        }
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
    }

    // A write to a channel: enumerators by their number, their key or their own type; numbers
    // rounded and held to the level's 0..10000 or the angle's -9000..9000, never cut to 16 bits.
    // A value of the right shape that does not convert is refused with a warning naming the
    // device, never sent as Stop or fully open; another shape is dropped without a word.
    void writes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QJsonValue>("sent"); // undefined: nothing
        QTest::addColumn<int>("warnings");
        // Stands for "nothing is sent" in the rows below; writes() takes the refusal path when it
        // meets it.
        const QJsonValue none(QJsonValue::Undefined);
        for (int k = 0; k < 3; ++k) {
            const auto add = [k](const char* name, const char* role, const QVariant& input, const QJsonValue& out,
                                 int warnings) {
                QTest::addRow("%s %s %s", kKinds[k].type, role, name) << k << QString(role) << input << out << warnings;
            };
            add("5000.0", "positionLevel", 5000.0, 5000, 0);
            // Halves round away from zero: 2500.5 becomes 2501 here, and -100.5 becomes -101 in
            // the angle rows.
            add("rounded", "positionLevel", 2500.5, 2501, 0);
            add("text number", "positionLevel", QStringLiteral("3000"), 3000, 0);
            add("10001", "positionLevel", 10001, 10000, 0);
            // Shows that the limit is applied before the value is narrowed. Cut to 16 bits first,
            // 70000 would be 70000 - 65536 = 4464, a level within range that would go out
            // unnoticed.
            add("70000", "positionLevel", 70000, 10000, 0);
            // Must end at the lower limit. Converted to the unsigned 16-bit type before clamping,
            // -1 would be 65535 and end at 10000, the opposite end.
            add("-1", "positionLevel", -1, 0, 0);
            add("ten", "positionLevel", QStringLiteral("ten"), none, 1);
            // Not a number has no place in the range, so clamping cannot rescue it; it counts as a
            // failed conversion and warns like the text "ten".
            add("nan", "positionLevel", qQNaN(), none, 1);
            add("map", "positionLevel", QVariantMap{{"level", 1}}, none, 0);
            add("nothing", "positionLevel", QVariant(), none, 0);
            add("number", "motion", 2, "Close", 0);
            add("key", "motion", QStringLiteral("Open"), "Open", 0);
            add("own type", "motion", QVariant::fromValue(Rozodu::MotionShadingCommand::Stop), "Stop", 0);
            add("no enumerator", "motion", 5, none, 1);
            add("ten", "motion", QStringLiteral("ten"), none, 1);
            // Enumerators are not rounded as levels are: 1.5 lies between two numbers and is
            // refused rather than turned into a command nobody asked for.
            add("fraction", "motion", 1.5, none, 1);
            add("list", "motion", QVariantList{1}, none, 0);
        }
        const auto blind = [](const char* name, const char* role, const QVariant& input, const QJsonValue& out,
                              int warnings) {
            QTest::addRow("Blind %s %s", role, name) << kBlind << QString(role) << input << out << warnings;
        };
        blind("-4500", "positionAngle", -4500, -4500, 0);
        // -12000 fits a signed 16-bit number, so this row tests the angle's own limit, while 70000
        // in the next one also tests the narrowing.
        blind("-12000", "positionAngle", -12000, -9000, 0);
        blind("70000", "positionAngle", 70000, 9000, 0);
        blind("rounded", "positionAngle", -100.5, -101, 0);
        blind("ten", "positionAngle", QStringLiteral("ten"), none, 1);
        blind("map", "positionAngle", QVariantMap(), none, 0);
        blind("number", "rotation", 1, "CW", 0);
        blind("key", "rotation", QStringLiteral("CCW"), "CCW", 0);
        blind("own type", "rotation", QVariant::fromValue(Rozodu::RotationShadingCommand::Stop), "Stop", 0);
        blind("no enumerator", "rotation", 3, none, 1);
        // Another enumeration is another shape.
        blind("motion's type", "rotation", QVariant::fromValue(Rozodu::MotionShadingCommand::Close), none, 0);
    }

    // Runs each row through one of two paths. An undefined expectation means that nothing may be
    // sent and that the given number of warnings appears; otherwise exactly one item must go out,
    // with the right class and value, and without a warning.
    void writes()
    {
        QFETCH(int, kind);
        QFETCH(QString, role);
        QFETCH(QVariant, input);
        QFETCH(QJsonValue, sent);
        QFETCH(int, warnings);
        const Kind& k = kKinds[kind];
        Device d = device(k, m_manager.get());
        IStoredChannelProp* unit = channel(d.object.get(), role.toLatin1().constData());
        QVERIFY(unit);
        BelvoTest::MessageCapture cap(false);
        unit->setValue(input);
        if (sent.isUndefined()) {
            const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), d->name(), warnings);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            return;
        }
        const QVector<QJsonObject> items = packets(manager());
        QCOMPARE(items.size(), 1);
        QCOMPARE(comparable(items.first()), commandItem(classOfRole(k, role), sent));
        // The holder the packet model reads for a set of the function.
        const Rozodu::SynDataBase* data = manager().synItems().first()->get_data();
        // The JSON form cannot tell integer widths apart: 5000 looks the same from any of them.
        // The cast checks that the level travels as unsigned short and the angle as short.
        if (role == "positionLevel")
            QVERIFY(dynamic_cast<const Rozodu::AtomData<unsigned short>*>(data));
        if (role == "positionAngle")
            QVERIFY(dynamic_cast<const Rozodu::AtomData<short>*>(data));
        // A write only sends a request; the channel itself stays empty until a state is delivered.
        QVERIFY(unit->storedValue()->isEmpty());
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
    }

    // Only an editor commands a device: a reviewer's command sends nothing and warns once.
    void reviewerRefused_data() { addKinds(); }
    void reviewerRefused()
    {
        QFETCH(int, kind);
        // Built without the editor step, so the rights come from the manager. They have to be
        // loaded there first and then applied with invalidateAccessRights(true); the comparison
        // below confirms that the role arrived before the command is tried.
        Device d = device(kKinds[kind], m_manager.get(), false);
        manager().initAR(Synchronizer::INavoManager::AbsRights{{kDevice, Auth::AccessRights::Reviewer}});
        d->invalidateAccessRights(true);
        QCOMPARE(d->absAccessRights(), Auth::AccessRights::Reviewer);
        BelvoTest::MessageCapture cap(false);
        QVERIFY(QMetaObject::invokeMethod(d.object.get(), "close"));
        const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), d->name(), 1);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The text has to say which role is needed, so that a refusal for some other reason does
        // not pass.
        QVERIFY(cap.texts(QtWarningMsg).first().contains("editor"));
        manager().releaseAR();
    }

    // A fresh device shows nothing: every channel empty at 0, not valid, no query holds.
    void freshDevice_data() { addKinds(); }
    void freshDevice()
    {
        QFETCH(int, kind);
        const Kind& k = kKinds[kind];
        Device d = device(k, m_manager.get());
        for (IStoredChannelProp* unit : channelsOf(d.object.get(), k)) {
            QVERIFY(unit);
            QCOMPARE(unit->state(), StoreType::IsEmpty);
            QCOMPARE(unit->value().toInt(), 0);
        }
        QVERIFY(!d->valid());
        // An empty level reads 0, and a reported 0 means opened. The queries must therefore look
        // at the channel's state as well as its number, or a device that has never reported would
        // appear open.
        QCOMPARE(holding(d.object.get(), k), QStringList());
        // Grouped under shading in the item protocol.
        QCOMPARE(d->group(), int(Zir::DuvovodazType::Shading));
    }

    // One reported value and what the queries then say: the boundaries of whole percent and
    // whole degrees (halves upwards), levels beyond the 8-bit range of a percentage, and an
    // invalid report, after which nothing holds.
    void queries_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("holding");
        for (int k = 0; k < 3; ++k) {
            const auto add = [k](const char* name, const char* role, int value, bool valid, const QStringList& hold) {
                // The rows list queries in reading order; sorting here matches the order holding()
                // returns.
                QStringList sorted = hold;
                sorted.sort();
                QTest::addRow("%s %s %s", kKinds[k].type, role, name) << k << QString(role) << value << valid << sorted;
            };
            add("0", "positionLevel", 0, true, {"isOpened"});
            add("49", "positionLevel", 49, true, {"isOpened"});
            // Levels are hundredths of a percent, rounded to whole percent before the test for
            // open or closed. 49 gives 0 and is open, 50 gives 1 and is not; 9950 gives 100 and is
            // closed, 10050 gives 101 and is not.
            add("50", "positionLevel", 50, true, {});
            add("9949", "positionLevel", 9949, true, {});
            add("9950", "positionLevel", 9950, true, {"isClosed"});
            add("10049", "positionLevel", 10049, true, {"isClosed"});
            add("10050", "positionLevel", 10050, true, {});
            // 25600 is 256 percent, which in 8 bits would wrap to 0 and read as open. In the next
            // row 35550 rounds to 356, and 356 - 256 = 100 would read as closed.
            add("25600 not wrapped to open", "positionLevel", 25600, true, {});
            add("35550 not wrapped to closed", "positionLevel", 35550, true, {});
            add("invalid 0", "positionLevel", 0, false, {});
            add("stopped", "motion", MotionShadingState::Stopped, true, {"isStopped"});
            add("opening", "motion", MotionShadingState::Opening, true, {"isOpening", "running"});
            add("closing", "motion", MotionShadingState::Closing, true, {"isClosing", "running"});
            add("invalid closing", "motion", MotionShadingState::Closing, false, {});
        }
        const auto blind = [](const char* name, const char* role, int value, bool valid, const QStringList& hold) {
            QStringList sorted = hold;
            sorted.sort();
            QTest::addRow("Blind %s %s", role, name) << kBlind << QString(role) << value << valid << sorted;
        };
        // Halves go towards the larger number, also below zero: -9050 is -90.5 degrees and gives
        // -90, while -9051 gives -91. At the other edge -8951 gives -90 and -8950 gives -89.
        blind("-9050", "positionAngle", -9050, true, {"isRotatedCW"});
        blind("-9051", "positionAngle", -9051, true, {});
        blind("-9000", "positionAngle", -9000, true, {"isRotatedCW"});
        blind("-8951", "positionAngle", -8951, true, {"isRotatedCW"});
        blind("-8950", "positionAngle", -8950, true, {});
        // The same rule on the positive side: 8950 gives 90 and counts, 9050 gives 91 and does
        // not, so the two ends are not mirror images of each other.
        blind("8950", "positionAngle", 8950, true, {"isRotatedCCW"});
        blind("9049", "positionAngle", 9049, true, {"isRotatedCCW"});
        blind("9050", "positionAngle", 9050, true, {});
        blind("invalid -9000", "positionAngle", -9000, false, {});
        blind("stopped", "rotation", RotationShadingState::Stopped, true, {"isRotationStopped"});
        blind("cw", "rotation", RotationShadingState::CW, true, {"isRotatingCW", "running"});
        blind("ccw", "rotation", RotationShadingState::CCW, true, {"isRotatingCCW", "running"});
        blind("invalid cw", "rotation", RotationShadingState::CW, false, {});
    }

    // Delivers a single report to a fresh device, so the other channels are still empty and every
    // query that holds must come from this one value.
    void queries()
    {
        QFETCH(int, kind);
        QFETCH(QString, role);
        QFETCH(int, value);
        QFETCH(bool, valid);
        QFETCH(QStringList, holding);
        const Kind& k = kKinds[kind];
        Device d = device(k, m_manager.get());
        const C::Enum cls = classOfRole(k, role);
        // A flag of 0 delivers an ordinary valid report; otherwise the same data arrives marked
        // invalid, and only the mark differs between the two cases.
        deliverFlagged(manager(), kDevice, cls, stateData(k, cls, value), valid ? 0 : int(Rozodu::ActionMode::invalid));
        IStoredChannelProp* unit = channel(d.object.get(), role.toLatin1().constData());
        QCOMPARE(unit->state(), valid ? StoreType::IsValid : StoreType::IsInvalid);
        // Stored as it arrived, whatever the range the commands keep to.
        if (valid)
            QCOMPARE(unit->value().toInt(), value);
        // Scripts read the enumerations as plain numbers.
        if (role == "motion" || role == "rotation")
            QCOMPARE(unit->value().userType(), int(QMetaType::Int));
        // The leading colons reach the helper function, because the fetched column of the same
        // name hides it here.
        QCOMPARE(::holding(d.object.get(), k), holding);
    }

    // Valid exactly while every position channel holds a valid value; each report of any
    // channel is one state change, and a general reset empties every channel.
    void validity_data() { addKinds(); }
    // Feeds the channels one at a time and counts both signals after each step. A curtain or
    // shutter becomes valid at its level, the second report; a blind only at its angle, the
    // fourth.
    void validity()
    {
        QFETCH(int, kind);
        const Kind& k = kKinds[kind];
        Device d = device(k, m_manager.get());
        QSignalSpy validSpy(d.object.get(), &E::IEquipment::validChanged);
        QSignalSpy stateSpy(d.object.get(), &E::IEquipment::stateChanged);
        deliverState(manager(), kDevice, k.motion, stateData(k, k.motion, MotionShadingState::Opening));
        QCOMPARE(stateSpy.count(), 1);
        QCOMPARE(stateSpy.first().at(1).toByteArray(), QByteArray());
        QVERIFY(!d->valid());
        deliverState(manager(), kDevice, k.level, stateData(k, k.level, 4200));
        QCOMPARE(stateSpy.count(), 2);
        if (hasSlats(k)) {
            // A blind that never reports its slats' angle stays invalid.
            QVERIFY(!d->valid());
            QCOMPARE(validSpy.count(), 0);
            deliverState(manager(), kDevice, k.rotation, stateData(k, k.rotation, RotationShadingState::CW));
            QVERIFY(!d->valid());
            deliverState(manager(), kDevice, k.angle, stateData(k, k.angle, -300));
            QCOMPARE(stateSpy.count(), 4);
        }
        QVERIFY(d->valid());
        QCOMPARE(validSpy.count(), 1);
        // Motion and rotation never count for validity.
        deliverFlagged(manager(), kDevice, k.motion, stateData(k, k.motion, 0), int(Rozodu::ActionMode::invalid));
        QVERIFY(d->valid());
        QCOMPARE(validSpy.count(), 1);

        // Taken after the invalid motion report, so the difference below counts the reset alone.
        const int before = stateSpy.count();
        const QVector<IStoredChannelProp*> units = channelsOf(d.object.get(), k);
        // The reader is another interface of the same unit, not a base of the channel interface,
        // so a dynamic cast is needed to get from one to the other.
        for (IStoredChannelProp* unit : units)
            dynamic_cast<Rozodu::JIItemReader*>(unit)->generalReset();
        for (IStoredChannelProp* unit : units) {
            QCOMPARE(unit->state(), StoreType::IsEmpty);
            QCOMPARE(unit->value().toInt(), 0);
        }
        QVERIFY(!d->valid());
        // Validity is lost once, although a blind has two position channels emptied: the count
        // goes from 1 to 2, not to 3.
        QCOMPARE(validSpy.count(), 2);
        // Each channel reports its own reset, which makes two changes for a curtain or shutter and
        // four for a blind.
        QCOMPARE(stateSpy.count(), before + units.size());
        QCOMPARE(manager().synItems().size(), 0);
    }

    // Callers find the channels by the interfaces' names; a veil has no slats.
    void casts_data() { addKinds(); }
    void casts()
    {
        QFETCH(int, kind);
        const Kind& k = kKinds[kind];
        Device d = device(k, m_manager.get());
        QObject* object = d.object.get();
        // qt_metacast returns an untyped pointer already adjusted to the interface named in the
        // string. The static cast is correct only when its type is exactly that interface, so the
        // two have to be changed together.
        auto* veil = static_cast<Rozodu::JIOVLMotionEngine*>(object->qt_metacast("Rozodu::JIOVLMotionEngine"));
        QVERIFY(veil);
        // Both sides are brought to the channel interface before comparing, because different
        // interfaces of one object may lie at different addresses.
        QCOMPARE(static_cast<IStoredChannelProp*>(veil->motion()), channel(object, "motion"));
        QCOMPARE(static_cast<IStoredChannelProp*>(veil->positionLevel()), channel(object, "positionLevel"));
        QCOMPARE(veil->motion()->clsId(), int(k.motion));
        QCOMPARE(veil->positionLevel()->clsId(), int(k.level));
        auto* slats = static_cast<Rozodu::JIOVLRotationEngine*>(object->qt_metacast("Rozodu::JIOVLRotationEngine"));
        // Without slats the cast has to give null, since callers decide by it whether there is a
        // rotation to use.
        QCOMPARE(bool(slats), hasSlats(k));
        if (slats) {
            QCOMPARE(static_cast<IStoredChannelProp*>(slats->rotation()), channel(object, "rotation"));
            QCOMPARE(slats->positionAngle()->clsId(), int(k.angle));
        }
        QVERIFY(!object->qt_metacast("Rozodu::JIOVLMotionEngineOld"));
        QVERIFY(!object->qt_metacast("Rozodu::JIOVLRotationEngineOld"));
        QCOMPARE(qobject_cast<E::VeilObject_*>(object) != nullptr, !hasSlats(k));
    }

    // A blind destroyed while subscribed takes its readers along: items for it afterwards
    // reach nothing.
    void destroyedWhileSubscribed()
    {
        const Kind& k = kKinds[kBlind];
        Device d = device(k, m_manager.get());
        // The second reference is left open on purpose, so the count is still above zero when the
        // object is destroyed and its destructor has to remove the readers.
        QCOMPARE(d->addRef(), 2);
        d.object.reset();
        QCOMPARE(registrations(manager(), kDevice, k.family), Registrations());
        // Delivers to every function the blind had. A reader left behind in the manager would be
        // called here after its object is gone.
        for (int cls : classesOf(k))
            deliverState(manager(), kDevice, C::Enum(cls), stateData(k, C::Enum(cls), 1));
        QCOMPARE(manager().synItems().size(), 0);
    }

    // Built on a loader thread and moved as the live registry does: every unit moves along as a
    // child, so a preliminary level's change window runs here and reverts after 100 ms.
    void builtOnLoaderThread_data() { addKinds(); }
    void builtOnLoaderThread()
    {
        QFETCH(int, kind);
        const Kind& k = kKinds[kind];
        auto rec = record(k.type, kDevice);
        // The build runs on the other thread while the record and the manager belong to this one;
        // the object is already back on this thread when the call returns, which the next checks
        // confirm.
        auto object = onLoaderThread([&] { return build(k, *rec, m_manager.get()); });
        QVERIFY(object);
        QCOMPARE(object->thread(), QThread::currentThread());
        QCOMPARE(object->refCount(), 1);
        for (IStoredChannelProp* unit : channelsOf(object.get(), k)) {
            QCOMPARE(unit->parent(), object.get());
            QCOMPARE(unit->thread(), QThread::currentThread());
        }
        IStoredChannelProp* level = channel(object.get(), "positionLevel");
        // Gives the level a valid 3000 first, so there is a known value to fall back to when the
        // preliminary one expires.
        deliverState(manager(), kDevice, k.level, stateData(k, k.level, 3000));
        // Created after the first report, so it counts just two changes: the preliminary 5000 and
        // the return to 3000.
        QSignalSpy stateSpy(object.get(), &E::IEquipment::stateChanged);
        deliverState(manager(), kDevice, k.level, stateData(k, k.level, 5000), true);
        QCOMPARE(level->value().toInt(), 5000);
        QCOMPARE(stateSpy.count(), 1);
        // Waits with the event loop running, which the revert needs in order to happen on this
        // thread. The limit of 2000 ms leaves ample room over the 100 ms window on a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(level->value().toInt(), 3000, 2000);
        QCOMPARE(stateSpy.count(), 2);
    }
};

BELVO_TEST_MAIN(TestShadingDevices)
#include "tst_shadingdevices.moc"
