// Cameras, the handling subsystem, door phones and wall panels, built as the live registry builds
// them on the recording session manager: the cameras' stream descriptions and their order in the
// subsystem, the door phone's call states with its messages on a recording alert bar and its ring
// on a recording ring, its setters and linked video, and the panel pool with the client setting
// that picks the current panel.
#include "MediaFixture.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/Alert.h"
#include "entities/security/live/CameraObject.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "entities/security/live/HandlingObject.h"
#include "entities/security/live/PanelObject.h"
#include "entities/security/simulated/HandlingCouple.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/variables/Variable.h"

#include <QMetaProperty>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace Vesk::Orvel;
using namespace LightTest;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

// Id of the door phone under test. incomingAndLegacy repeats it as the literal 83u * 256u = 21248
// in its variables, and handlingCameras as 83, so a change here does not reach them.
constexpr int kPhone = 83;

// Builds the attributes block of a camera record. An undefined codec or player leaves its key out
// altogether, which is a different case from a key with an empty or unknown name.
QJsonObject camera(const QString& url, const QJsonValue& codec, const QJsonValue& player)
{
    QJsonObject attributes{{"url", url}};
    if (!codec.isUndefined())
        attributes.insert("codec", codec);
    if (!player.isUndefined())
        attributes.insert("player", player);
    return attributes;
}

// Moves ownership from the Device's unique pointer to a shared one, so d.object is null
// afterwards. The record stays in the Device, which therefore has to be kept alongside the object.
QSharedPointer<E::EngineryShell> shared(Device& d)
{
    return QSharedPointer<E::EngineryShell>(d.object.release());
}

// A door phone of the registry's form, with the recording bar on its alert node.
struct Phone
{
    // The record is filled first because the object is built from it, and release() hands the
    // built object over to the typed pointer. The alert controller is attached only after
    // building, so the list of calls starts from a finished phone.
    explicit Phone(Synchronizer::INavoManager* manager, const QSharedPointer<E::EngineryObject>& camera = {})
    {
        rec = record("DoorPhone", kPhone, QJsonObject{{"sip", QJsonObject{{"address", "sip:door@127.0.0.1"}}}});
        object.reset(qobject_cast<E::DoorPhoneObject*>(MediaTest::build(*rec, manager, camera).release()));
        object->alert()->setController(&alerts);
    }

    // Declared before the object so that it is destroyed after it: members go in reverse order,
    // and the door phone was built from this record.
    std::unique_ptr<Record> rec;
    std::unique_ptr<E::DoorPhoneObject> object;
    MediaTest::RecordingAlerts alerts;
};

} // namespace

// The options live for the whole run, while the manager is replaced around each test function and
// each data row. The panel index and the panel pool are static, so they outlast a single test, and
// panelPool puts the index back at its end.
class TestHandlingDevices : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // Every check that nothing was registered or sent reads this recorder, so it must hold the
    // traffic of one test or row only.
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

private Q_SLOTS:
    // Qt Test runs this once, before the first test function. Nothing resets the options
    // afterwards, so they stay until the test object itself is destroyed.
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        MediaTest::registerTypes();
    }

    // Runs before each data row too, not just before each function. The devices are locals of the
    // test functions, so they are gone by the time cleanup() drops the manager they were built on.
    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true); }
    void cleanup() { m_manager.reset(); }

    // The stream as the project describes it; a missing codec or player reads as Auto, a name
    // that is no key reads as none, a camera without attributes as no address.
    void cameraGetters_data()
    {
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("player");
        // An undefined value, not a null one: camera() tests isUndefined(), and a null would be
        // inserted as a key.
        const QJsonValue missing(QJsonValue::Undefined);
        QTest::newRow("Mjpeg without player") << camera("rtsp://127.0.0.1:8554/cam2", "Mjpeg", missing)
                                              << "rtsp://127.0.0.1:8554/cam2" << "Mjpeg" << "Auto";
        QTest::newRow("Mxpeg, QmlVideo") << camera("rtsp://127.0.0.1/a", "Mxpeg", "QmlVideo") << "rtsp://127.0.0.1/a"
                                         << "Mxpeg" << "QmlVideo";
        QTest::newRow("Auto, FFmpeg") << camera("rtsp://127.0.0.1/b", "Auto", "FFmpeg") << "rtsp://127.0.0.1/b"
                                      << "Auto" << "FFmpeg";
        // An unknown name must not fall back to the default: H265 gives an empty codec, while a
        // codec that is left out gives Auto.
        QTest::newRow("unknown codec") << camera("rtsp://127.0.0.1/c", "H265", "Auto") << "rtsp://127.0.0.1/c" << ""
                                       << "Auto";
        QTest::newRow("no attributes") << QJsonObject() << "" << "Auto" << "Auto";
    }

    void cameraGetters()
    {
        QFETCH(QJsonObject, attributes);
        QFETCH(QString, path);
        QFETCH(QString, codec);
        QFETCH(QString, player);
        BelvoTest::MessageCapture cap(false);
        Device d = MediaTest::device("Camera", 81, m_manager.get(), attributes);
        // The fixture returns the base type; the cast proves that the "Camera" type name leads to
        // this class.
        auto* cam = qobject_cast<E::CameraObject*>(d.object.get());
        QVERIFY(cam);
        // Read by property name through the meta-object, the way QML reads them, so a renamed
        // property fails here as well as a wrong value.
        QCOMPARE(cam->property("path").toString(), path);
        QCOMPARE(cam->property("codec").toString(), codec);
        QCOMPARE(cam->property("player").toString(), player);
        // Nothing to know about a camera, so it is never valid; it takes no reference.
        QVERIFY(!cam->valid());
        QCOMPARE(cam->refCount(), 0);
        QCOMPARE(registrations(*m_manager, 81, 1060100), Registrations());
    }

    // The subsystem lists its cameras only, by name in UTF-16 order, an unnamed one as "Id:<id>";
    // each read is a new list. It is never valid; its twin only counts.
    void handlingCameras()
    {
        std::vector<Device> devices;
        // Makes one device from a JSON record as a project would hold it. The record is filled
        // before the build, which reads it. Only cameras get attributes.
        const auto add = [&](const QString& type, int id, const QString& name) {
            Device d;
            // The record sits on the heap, so its address stays the same when the Device is moved
            // into the vector or the vector grows.
            d.rec = std::make_unique<Record>();
            QJsonObject object{{"id", id}, {"name", name}, {"type", type}};
            if (type == "Camera")
                object.insert("attributes", camera("rtsp://127.0.0.1/x", "Auto", "Auto"));
            d.rec->enginery.fill(object);
            d.object = MediaTest::build(*d.rec, m_manager.get());
            devices.push_back(std::move(d));
        };
        add("Camera", 81, "Cam 2");
        add("Panel", 84, "Wall panel");
        add("Camera", 82, "Cam 10");
        add("Scenario", 85, "Evening");
        add("Camera", 86, "cam 1");
        add("Camera", 87, "");
        add("DoorPhone", 83, "Entrance");
        // shared() empties each Device of its object, but the vector keeps the records. It is
        // declared before the members and the subsystem and so is destroyed after them.
        E::DuvovodazShell::Members members;
        for (Device& d : devices)
            members.append(shared(d));
        std::unique_ptr<MediaTest::Subsystem> s = MediaTest::subsystem("Handling", 109, members, m_manager.get());
        auto* handling = qobject_cast<E::HandlingObject*>(s->object.get());
        QVERIFY(handling);
        QStringList names;
        for (E::CameraObject* c : handling->cameras())
            names << c->name();
        // Code unit order: in "Cam 10" and "Cam 2" the digit 1 comes before 2, "I" follows "C",
        // and lower case "c" follows all capitals. Numeric or case-blind sorting would put "cam 1"
        // first. The cameras were added as 81, 82, 86, 87, so the result is not the order of
        // adding either.
        QCOMPARE(names, (QStringList{"Cam 10", "Cam 2", "Id:87", "cam 1"}));
        // The property has to carry the same vector type as the getter, or value() would return an
        // empty one.
        const std::vector<E::CameraObject*> viaProperty =
            handling->property("cameras").value<std::vector<E::CameraObject*>>();
        QCOMPARE(viaProperty, handling->cameras());
        QVERIFY(!handling->valid());

        std::unique_ptr<MediaTest::Subsystem> none = MediaTest::subsystem("Handling", 110, {}, m_manager.get());
        QVERIFY(qobject_cast<E::HandlingObject*>(none->object.get())->cameras().empty());

        // A manager of its own, so that the closing check sees the twin's traffic only. It is
        // declared before the twin and outlives it.
        BelvoTest::RecordingNavoManager gateway;
        // The same type name with the last argument set gives a HandlingCouple instead of a
        // HandlingObject.
        std::unique_ptr<MediaTest::Subsystem> twin = MediaTest::subsystem("Handling", 109, {}, &gateway, true);
        auto* couple = qobject_cast<E::HandlingCouple*>(twin->object.get());
        QVERIFY(couple);
        QCOMPARE(couple->self(), Rozodu::ClassId::Handling);
        QCOMPARE(couple->refCount(), 0);
        // addRef() and release() both return the count after the change: 0, then 1, then 0 again.
        QCOMPARE(couple->addRef(), 1);
        QCOMPARE(couple->release(), 0);
        QSignalSpy changed(couple, &E::IEquipment::stateChanged);
        // A value is offered twice, once through the manager and once straight to the handler.
        // Neither may raise stateChanged.
        deliverVariable(gateway, 109, 0, boolValue(true));
        couple->processVariableLow(1, true, boolValue(true), QDateTime::currentDateTime(), false);
        QCOMPARE(changed.count(), 0);
        QVERIFY(couple->initialRozodu().isEmpty());
        QVERIFY(couple->initialVariables().isEmpty());
        // Checked last, so it also covers the addRef() and release() above: counting users of the
        // twin must not cause any traffic.
        QVERIFY(gateway.synItems().isEmpty() && gateway.ackItems().isEmpty() && gateway.variableSends.isEmpty());
    }

    // The call state's transitions, from a state reached on the way, with what each step tells
    // the alert bar and the ring.
    void setState_data()
    {
        // The states set beforehand, in order. An empty list leaves the phone in its initial
        // state, -1.
        QTest::addColumn<QVector<int>>("before");
        QTest::addColumn<int>("next");
        QTest::addColumn<QStringList>("alerts");
        QTest::addColumn<QStringList>("ring");
        QTest::addColumn<int>("announced");
        // Compared as whole strings with the recorder's text, so the two spaces after "add" count,
        // as does the trailing space in "delete ".
        const QString incoming = "add  barEventsEngineryDoorPhoneEventIncomingCall";
        const QString missed = "add  barEventsEngineryDoorPhoneEventMissedCall";
        QTest::newRow("-1 again") << QVector<int>{} << -1 << QStringList() << QStringList() << 0;
        QTest::newRow("1 again") << QVector<int>{1} << 1 << QStringList() << QStringList() << 0;
        // Answering removes the incoming message, while a call that ends unanswered, in the next
        // row, adds a missed one without a delete. From 3 to 0 the call had been answered, so the
        // bar is told nothing.
        QTest::newRow("1 to 3, answered") << QVector<int>{1} << 3 << QStringList{"delete "} << QStringList{"stop"} << 1;
        QTest::newRow("1 to 0, missed") << QVector<int>{1} << 0 << QStringList{missed} << QStringList{"stop"} << 1;
        QTest::newRow("3 to 0") << QVector<int>{1, 3} << 0 << QStringList() << QStringList{"stop"} << 1;
        // The ring is told to stop even though nothing was playing: entering 0 stops it whatever
        // the state before.
        QTest::newRow("-1 to 0") << QVector<int>{} << 0 << QStringList() << QStringList{"stop"} << 1;
        QTest::newRow("-1 to 1") << QVector<int>{} << 1 << QStringList{incoming} << QStringList{"play"} << 1;
        QTest::newRow("0 to 1") << QVector<int>{0} << 1 << QStringList{incoming} << QStringList{"play"} << 1;
        QTest::newRow("3 to 1") << QVector<int>{1, 3} << 1 << QStringList{incoming} << QStringList{"play"} << 1;
        // State 2 silences the ring but leaves the incoming message on the bar.
        QTest::newRow("1 to 2") << QVector<int>{1} << 2 << QStringList() << QStringList{"stop"} << 1;
    }

    void setState()
    {
        QFETCH(QVector<int>, before);
        QFETCH(int, next);
        QFETCH(QStringList, alerts);
        QFETCH(QStringList, ring);
        QFETCH(int, announced);
        // Creating the recorder installs it as the current ring, so it has to exist before the
        // phone changes state.
        MediaTest::RecordingRing rings;
        Phone phone(m_manager.get());
        for (int state : before)
            phone.object->setState(state);
        // Drops what the preparing states caused, so that the row's expectations cover the last
        // step alone.
        phone.alerts.calls.clear();
        rings.calls.clear();
        // The signal has two overloads; qOverload<>() picks the one without arguments, which the
        // state property uses.
        QSignalSpy changed(phone.object.get(), qOverload<>(&E::DoorPhoneObject::stateChanged));
        const QDateTime from = QDateTime::currentDateTime();
        // Set through the property this time, so the write path open to QML is covered as well as
        // the direct setter used above.
        phone.object->setProperty("state", next);
        QCOMPARE(phone.object->getState(), next);
        QCOMPARE(phone.alerts.calls, alerts);
        QCOMPARE(rings.calls, ring);
        QCOMPARE(changed.count(), announced);
        // Clearing the calls does not touch lastOwner, so it is compared only in rows where this
        // step reached the ring.
        if (!ring.isEmpty())
            QCOMPARE(rings.lastOwner, static_cast<const void*>(phone.object.get()));
        // Only an added message is checked for its date, which must lie between the moment before
        // the step and now.
        if (!alerts.isEmpty() && alerts.first().startsWith("add"))
            QVERIFY(phone.alerts.lastEventDate >= from && phone.alerts.lastEventDate <= QDateTime::currentDateTime());
        // A door phone never reaches the wire.
        QVERIFY(m_manager->synItems().isEmpty() && m_manager->variableSends.isEmpty());
    }

    // The property's change signal is the overload without arguments; the device signal stays.
    void stateSignal()
    {
        // Both overloads share a name, so the full signature is compared; the name alone would not
        // tell which one notifies.
        const QMetaObject& meta = E::DoorPhoneObject::staticMetaObject;
        QCOMPARE(meta.property(meta.indexOfProperty("state")).notifySignal().methodSignature(),
                 QByteArray("stateChanged()"));
        QCOMPARE(meta.property(meta.indexOfProperty("microphoneMuted")).notifySignal().methodSignature(),
                 QByteArray("muted(bool)"));
        Phone phone(m_manager.get());
        QSignalSpy device(phone.object.get(), qOverload<const QObject*, const QByteArray&>(&E::IEquipment::stateChanged));
        // From -1 to 0 is a real change, announced once in the table above, so the zero below
        // shows that the other overload stays quiet and not that nothing happened.
        phone.object->setState(0);
        QCOMPARE(device.count(), 0);
    }

    // An incoming call with a text starts ringing, once; any other value is logged and ignored.
    // Index 1007 brings the speaker's mute flag, only as a flag.
    void incomingAndLegacy()
    {
        MediaTest::RecordingRing rings;
        Phone phone(m_manager.get());
        BelvoTest::MessageCapture cap(false);
        // An integer where a text is expected: the state must stay at -1 and the phone must not
        // ring.
        phone.object->incomingCall(Synchronizer::Variable(83u * 256u, intValue(5)));
        QCOMPARE(phone.object->getState(), -1);
        // filter() finds a part of a message, whereas contains() below needs the whole message to
        // be equal.
        QVERIFY(!cap.texts(QtDebugMsg).filter("DoorPhoneObj::incomingCall: wrong val type 1").isEmpty());
        phone.object->incomingCall(Synchronizer::Variable(83u * 256u, textValue("Flat 12")));
        QCOMPARE(phone.object->getState(), 1);
        QVERIFY(cap.texts(QtDebugMsg).contains("incoming call from: Flat 12"));
        // The phone is already in state 1, so a repeated call adds neither a second "play" nor a
        // second message.
        phone.object->incomingCall(Synchronizer::Variable(83u * 256u, textValue("Flat 12")));
        QCOMPARE(rings.calls, QStringList{"play"});
        QCOMPARE(phone.alerts.calls.size(), 1);

        QSignalSpy speaker(phone.object.get(), &E::DoorPhoneObject::speakerMutedChanged);
        QSignalSpy microphone(phone.object.get(), &E::DoorPhoneObject::muted);
        const QDateTime now = QDateTime::currentDateTime();
        // The integer 1 is not taken as true. It is logged under a text that names the microphone,
        // although the flag this index sets is the speaker's.
        phone.object->processVariableLow(1007, true, intValue(1), now, false);
        QVERIFY(!cap.texts(QtDebugMsg).filter("IsMuteMicrophone wrong type 1").isEmpty());
        phone.object->processVariableLow(1007, true, boolValue(true), now, false);
        QVERIFY(phone.object->speakerMuted());
        QVERIFY(!phone.object->microphoneMuted());
        QCOMPARE(speaker.count(), 1);
        QCOMPARE(microphone.count(), 0);
        // An index the phone does not know, sent with false: had it been handled like 1007, the
        // speaker would now be unmuted.
        phone.object->processVariableLow(7, true, boolValue(false), now, false);
        QVERIFY(!cap.texts(QtDebugMsg).filter("Undefined id DoorPhoneObject::ProcessVariable 7").isEmpty());
        QVERIFY(phone.object->speakerMuted());
    }

    // The bar's commands: accepting a message tells the bar and marks it navigated; kavitate
    // accepts and silences; a pass in any state but connected does nothing (connected, it sends
    // the unlock command to a telephony that is not there).
    void barCommands()
    {
        MediaTest::RecordingRing rings;
        Phone phone(m_manager.get());
        phone.object->setState(1);
        QSignalSpy accepted(phone.object.get(), &E::DoorPhoneObject::mgsAccepted);
        QVERIFY(!phone.object->getMessageAccepted());
        // Invoked by name, which returns false if the method is not exposed to the meta-object, so
        // these checks also guard what QML can call.
        QVERIFY(QMetaObject::invokeMethod(phone.object.get(), "messageAccepted"));
        QCOMPARE(accepted.count(), 1);
        QVERIFY(phone.object->getMessageAccepted());
        QVERIFY(QMetaObject::invokeMethod(phone.object.get(), "resetMsgAccepted"));
        QVERIFY(!phone.object->getMessageAccepted());
        // Forgets the "play" and the added message from entering state 1, so that only the calls
        // made by kavitate are compared.
        rings.calls.clear();
        phone.alerts.calls.clear();
        QVERIFY(QMetaObject::invokeMethod(phone.object.get(), "kavitate"));
        QCOMPARE(phone.alerts.calls, QStringList{"accept "});
        QCOMPARE(rings.calls, QStringList{"stop"});
        rings.calls.clear();
        phone.alerts.calls.clear();
        // setState() itself may ring or post messages, so both lists are copied after it and
        // compared after the commands. With no telephony behind them, the commands must leave
        // state, ring and bar as they were.
        for (int state : {-1, 0, 1, 2, 3}) {
            phone.object->setState(state);
            const QStringList ringBefore = rings.calls;
            const QStringList alertsBefore = phone.alerts.calls;
            QVERIFY(QMetaObject::invokeMethod(phone.object.get(), "pass"));
            QVERIFY(QMetaObject::invokeMethod(phone.object.get(), "acceptCall"));
            QVERIFY(QMetaObject::invokeMethod(phone.object.get(), "closeCall"));
            QVERIFY(QMetaObject::invokeMethod(phone.object.get(), "mute"));
            QCOMPARE(phone.object->getState(), state);
            QCOMPARE(rings.calls, ringBefore);
            QCOMPARE(phone.alerts.calls, alertsBefore);
        }
        QVERIFY(m_manager->synItems().isEmpty() && m_manager->variableSends.isEmpty());
        // Without an installed ring the sound calls do nothing.
        {
            // Takes the place of the outer recorder and, when destroyed, leaves no ring installed;
            // the outer one is still alive but is not put back.
            MediaTest::RecordingRing gone;
        }
        QVERIFY(!GetDoorphoneRing());
        // The loop ended in state 3, so this is a real transition, one that would play the ring.
        // It and stopSound() have to cope with the null ring.
        phone.object->setState(1);
        phone.object->stopSound();
    }

    // A fresh door phone, its setters, and the video of its camera or none.
    void freshAndSetters()
    {
        Phone phone(m_manager.get());
        E::DoorPhoneObject& p = *phone.object;
        QCOMPARE(p.getState(), -1);
        QCOMPARE(p.volume(), 0.0);
        QVERIFY(!p.speakerMuted() && !p.microphoneMuted() && !p.valid());
        // The record does carry an address in its sip block, yet a phone built this way reports
        // none. The constructor called at the end of this test takes the address as an argument.
        QCOMPARE(p.sipAddres(), QString());
        QCOMPARE(p.unlockCmd(), QString());
        QCOMPARE(p.property("camera").value<E::CameraObject*>(), static_cast<E::CameraObject*>(nullptr));
        QCOMPARE(p.videoUrl(), QString());
        QCOMPARE(p.videoCodec(), QString());
        QCOMPARE(p.refCount(), 0);

        QSignalSpy volume(&p, &E::DoorPhoneObject::volumeChanged);
        QSignalSpy speaker(&p, &E::DoorPhoneObject::speakerMutedChanged);
        QSignalSpy microphone(&p, &E::DoorPhoneObject::muted);
        p.setVolume(0.5);
        p.setVolume(0.5);
        QCOMPARE(volume.count(), 1);
        // NaN is not equal to itself, so the setter sees a change each time: one signal for the
        // two 0.5 calls and two for NaN make 3. For the same reason the value is read back with
        // isnan().
        p.setVolume(qQNaN());
        p.setVolume(qQNaN());
        QCOMPARE(volume.count(), 3);
        QVERIFY(std::isnan(p.volume()));
        p.setProperty("speakerMuted", true);
        p.setProperty("speakerMuted", true);
        QCOMPARE(speaker.count(), 1);
        p.setProperty("microphoneMuted", true);
        p.setProperty("microphoneMuted", true);
        QCOMPARE(microphone.count(), 1);
        // The signal's argument is the new value, not the old one.
        QCOMPARE(microphone.first().first().toBool(), true);

        Device cam = MediaTest::device("Camera", 81, m_manager.get(),
                                       camera("rtsp://127.0.0.1:8554/cam2", "Mjpeg", "FFmpeg"));
        // The Device keeps the camera's record and is declared before both the shared pointer and
        // the phone, so the record outlives the camera.
        QSharedPointer<E::EngineryObject> linked(cam.object.release());
        Phone withCamera(m_manager.get(), linked);
        QCOMPARE(withCamera.object->camera(), qobject_cast<E::CameraObject*>(linked.data()));
        // The door phone holds the camera as long as it lives.
        const QWeakPointer<E::EngineryObject> watch = linked;
        // Gives up the test's own reference. The weak pointer would turn null here if the phone
        // kept just a raw pointer.
        linked.reset();
        QVERIFY(!watch.isNull());
        QCOMPARE(withCamera.object->property("videoUrl").toString(), QStringLiteral("rtsp://127.0.0.1:8554/cam2"));
        QCOMPARE(withCamera.object->property("videoCodec").toString(), QStringLiteral("Mjpeg"));

        QVector<QSharedPointer<E::ProviderShell>> none;
        // Built directly on the first phone's record, with no providers and no camera, to reach
        // the unlock command and address that the plain build leaves empty.
        E::DoorPhoneObject full(&phone.rec->enginery, none, "#1", "sip:door@127.0.0.1", {}, m_manager.get());
        QCOMPARE(full.unlockCmd(), QStringLiteral("#1"));
        QCOMPARE(full.sipAddres(), QStringLiteral("sip:door@127.0.0.1"));
    }

    // Panels enter the pool in the order they are built and leave it when destroyed; the client
    // setting picks one, a negative index or one past the end none. QML sees a door phone.
    void panelPool()
    {
        // Both the index and the pool are static. handlingCameras builds a panel too, so an empty
        // pool here also relies on that one having left when it was destroyed.
        QCOMPARE(E::PanelObject::currentPanelIndex(), -2);
        QVERIFY(E::PanelObject::PanelPoll().empty());
        QCOMPARE(E::PanelObject::CurrentPanel(), static_cast<E::PanelObject*>(nullptr));
        const QJsonObject attributes{{"type", "Indoor"}, {"serial", "PANEL-0102"},
                                     {"sip", QJsonObject{{"address", "sip:panel@127.0.0.1"}, {"password", "s3cret-pw"}}}};
        Device first = MediaTest::device("Panel", 84, m_manager.get(), attributes);
        // Built without attributes, and it still joins the pool.
        Device second = MediaTest::device("Panel", 88, m_manager.get());
        // dynamic_cast, because the class has no meta-object of its own: the check below finds the
        // door phone's class name, and qobject_cast needs a class that declares Q_OBJECT.
        auto* a = dynamic_cast<E::PanelObject*>(first.object.get());
        auto* b = dynamic_cast<E::PanelObject*>(second.object.get());
        QVERIFY(a && b);
        QCOMPARE(QByteArray(a->metaObject()->className()), QByteArray("Vesk::Orvel::Logic::Entities::DoorPhoneObject"));
        QVERIFY(a->panelAttributes() && a->panelAttributes()->get_sip());
        QVERIFY(!a->camera());
        QCOMPARE(E::PanelObject::PanelPoll(), (std::vector<E::PanelObject*>{a, b}));
        // The panel's password stays in its record: no property shows it.
        const QMetaObject* meta = a->metaObject();
        // Starts at 0 and not at the class's own offset, so inherited properties are searched too.
        // A failure names the property that leaked.
        for (int i = 0; i < meta->propertyCount(); ++i)
            QVERIFY2(!meta->property(i).read(a).toString().contains("s3cret"), meta->property(i).name());

        E::PanelObject::setCurrentPanelIndex(1);
        QCOMPARE(E::PanelObject::currentPanelIndex(), 1);
        // Read back from the file through a separate QSettings. The value 1 matters, since a
        // missing key would read as 0.
        QCOMPARE(QSettings(System::CoreOptions::settingsPath(), QSettings::IniFormat).value("PanelIndex").toInt(), 1);
        QCOMPARE(E::PanelObject::CurrentPanel(), b);
        // Two panels have indexes 0 and 1, so 2 is the first one past the end.
        E::PanelObject::setCurrentPanelIndex(2);
        QCOMPARE(E::PanelObject::CurrentPanel(), static_cast<E::PanelObject*>(nullptr));
        E::PanelObject::setCurrentPanelIndex(0);
        QCOMPARE(E::PanelObject::CurrentPanel(), a);
        // With the first panel gone, the second moves from position 1 to 0. The index is still 0,
        // so the current panel changes without any call to the setter.
        first.object.reset();
        QCOMPARE(E::PanelObject::PanelPoll(), (std::vector<E::PanelObject*>{b}));
        QCOMPARE(E::PanelObject::CurrentPanel(), b);
        second.object.reset();
        QVERIFY(E::PanelObject::PanelPoll().empty());
        QCOMPARE(E::PanelObject::CurrentPanel(), static_cast<E::PanelObject*>(nullptr));
        // The index is kept in the settings and not in a panel, so the starting value is put back
        // for whatever reads it next.
        E::PanelObject::setCurrentPanelIndex(-2);
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is declared in a .cpp file;
// without it the meta-object code would be missing at link time.
BELVO_TEST_MAIN(TestHandlingDevices)
#include "tst_handlingdevices.moc"
