// The first-generation blinds, curtains and shutters on the recording session manager with the
// real variable manager: their legacy index table (commands sent, states subscribed and stored),
// the validity each kind keeps, the derived tests the scene controls paint from, the editor
// right, type faults, and what QML can and cannot do with them.
#include "entities/shading/ShadingFixture.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/CurtainObject.h"
#include "entities/shading/live/ShutterObject.h"
#include "model/ZirEnums.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QMutexLocker>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QThread>

using namespace Vesk::Orvel;
using namespace LightTest;
using namespace ShadingTest;
namespace E = Vesk::Orvel::Logic::Entities;

Q_DECLARE_METATYPE(Vesk::Orvel::Synchronizer::Value)

namespace {

constexpr int kDevice = 30;

// The three kinds the registry builds: a blind turns its slats, curtains and shutters only move.
const char* const kTypes[] = {"Blind", "Curtain", "Shutter"};

bool isBlind(const QString& type)
{
    return type == QLatin1String("Blind");
}

// The state channels by index, as QML names them.
struct Channel
{
    int index;
    const char* property;
};
const Channel kMotion[] = {{1, "isOpening"}, {2, "isOpened"},  {4, "isClosing"},
                           {5, "isClosed"},  {7, "isStopped"}, {9, "closenessLevel"}};
const Channel kRotation[] = {{11, "isRotatingMinus"}, {12, "isRotatedMinus"},    {14, "isRotatingPlus"},
                             {15, "isRotatedPlus"},   {17, "isRotationStopped"}, {19, "rotationAngle"}};

QVector<Channel> channelsOf(const QString& type)
{
    QVector<Channel> out(std::begin(kMotion), std::end(kMotion));
    if (isBlind(type))
        out.append(QVector<Channel>(std::begin(kRotation), std::end(kRotation)));
    return out;
}

std::unique_ptr<E::EngineryObject> buildShade(Record& rec, Synchronizer::INavoManager* manager)
{
    switch (rec.enginery.get_type()) {
    case Zir::EngineryType::Blind:
        return std::make_unique<E::BlindObject>(&rec.enginery, rec.providers, manager);
    case Zir::EngineryType::Curtain:
        return std::make_unique<E::CurtainObject>(&rec.enginery, rec.providers, manager);
    case Zir::EngineryType::Shutter:
        return std::make_unique<E::ShutterObject>(&rec.enginery, rec.providers, manager);
    default:
        return nullptr;
    }
}

Device device(const QString& type, Synchronizer::INavoManager* manager, bool editor = true)
{
    Device d;
    d.rec = record(type, kDevice);
    d.object = buildShade(*d.rec, manager);
    if (editor)
        d.object->invalidateAccessRights(false);
    return d;
}

// Empty when no channel of the device shows or holds anything; else the first that does.
QString filledChannel(const Device& d)
{
    const bool blind = dynamic_cast<const E::BlindObject*>(d.object.get()) != nullptr;
    for (const Channel& c : channelsOf(blind ? QStringLiteral("Blind") : QStringLiteral("Veil"))) {
        const IStoredChannelProp* ch = channel(d.object.get(), c.property);
        if (!ch)
            return QStringLiteral("no channel %1").arg(c.property);
        if (ch->state() != StoreType::IsEmpty || !ch->storedValue()->isEmpty())
            return QString::fromLatin1(c.property);
    }
    return QString();
}

// A state as the session hands it to the device, with its validity flag and value.
void take(BelvoTest::RecordingNavoManager& manager, E::EngineryObject& d, int index, const Synchronizer::Value& value,
          bool valid, const QDateTime& t = QDateTime::currentDateTime())
{
    QMutexLocker lock(&manager.mutex());
    d.processVariableLow(unsigned(index), valid, value, t, false);
}

// Each variable sent, in order: (index, value), checking the device's id on the way.
QVector<QPair<int, QVariant>> sentVariables(const BelvoTest::RecordingNavoManager& manager, int device)
{
    QVector<QPair<int, QVariant>> out;
    for (const auto& send : manager.variableSends)
        for (const Synchronizer::Variable& v : send.variables) {
            const int id = int(v.getId());
            out.append({id / 256 == device ? id % 256 : -1, plain(v.getVal())});
        }
    return out;
}

bool (*const kBlindTests[])(const E::BlindObject&) = {
    [](const E::BlindObject& b) { return b._isOpening(); },       [](const E::BlindObject& b) { return b._isOpened(); },
    [](const E::BlindObject& b) { return b._isClosing(); },       [](const E::BlindObject& b) { return b._isClosed(); },
    [](const E::BlindObject& b) { return b._isStopped(); },       [](const E::BlindObject& b) { return b._isRotatingMinus(); },
    [](const E::BlindObject& b) { return b._isRotatedMinus(); },  [](const E::BlindObject& b) { return b._isRotatingPlus(); },
    [](const E::BlindObject& b) { return b._isRotatedPlus(); },   [](const E::BlindObject& b) { return b._isRotationStopped(); },
};
const int kBlindTestIndex[] = {1, 2, 4, 5, 7, 11, 12, 14, 15, 17};

bool (*const kVeilTests[])(const E::VeilObject&) = {
    [](const E::VeilObject& v) { return v._isOpening(); }, [](const E::VeilObject& v) { return v._isOpened(); },
    [](const E::VeilObject& v) { return v._isClosing(); }, [](const E::VeilObject& v) { return v._isClosed(); },
    [](const E::VeilObject& v) { return v._isStopped(); },
};
const int kVeilTestIndex[] = {1, 2, 4, 5, 7};

// The derived test of a flag index (false for an index without one) and running().
bool derived(const QObject* object, int index)
{
    if (auto* b = dynamic_cast<const E::BlindObject*>(object)) {
        for (int i = 0; i < 10; ++i)
            if (kBlindTestIndex[i] == index)
                return kBlindTests[i](*b);
        return false;
    }
    auto* v = dynamic_cast<const E::VeilObject*>(object);
    for (int i = 0; i < 5; ++i)
        if (kVeilTestIndex[i] == index)
            return kVeilTests[i](*v);
    return false;
}

bool running(const QObject* object)
{
    if (auto* b = dynamic_cast<const E::BlindObject*>(object))
        return b->running();
    return dynamic_cast<const E::VeilObject*>(object)->running();
}

bool valid(const QObject* object)
{
    return dynamic_cast<const E::IEquipment*>(object)->valid();
}

} // namespace

class TestShadingLegacy : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        useMode(*m_options, Mode::Server);
        registerValueTypes();
        registerShadingTypes();
    }

    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(); }
    void cleanup() { m_manager.reset(); }

    // Each command is one variable true per index, sent on its own: a blind stops its motion and
    // then its slats. No command touches a channel: the display waits for the device.
    void commands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVector<int>>("indices");
        for (const char* type : kTypes) {
            QTest::addRow("%s open", type) << QString(type) << "open" << QVector<int>{0};
            QTest::addRow("%s close", type) << QString(type) << "close" << QVector<int>{3};
            QTest::addRow("%s stop", type) << QString(type) << "stop"
                                            << (isBlind(type) ? QVector<int>{6, 16} : QVector<int>{6});
        }
        QTest::addRow("Blind rotateMinus") << "Blind" << "rotateMinus" << QVector<int>{10};
        QTest::addRow("Blind rotatePlus") << "Blind" << "rotatePlus" << QVector<int>{13};
        QTest::addRow("Curtain rotateMinus") << "Curtain" << "rotateMinus" << QVector<int>{};
        QTest::addRow("Shutter rotatePlus") << "Shutter" << "rotatePlus" << QVector<int>{};
    }

    void commands()
    {
        QFETCH(QString, type);
        QFETCH(QString, method);
        QFETCH(QVector<int>, indices);
        Device d = device(type, m_manager.get());
        BelvoTest::MessageCapture cap(false);
        // As QML calls them: through the meta-object; a veil has no rotation to invoke.
        const bool invoked = QMetaObject::invokeMethod(d.object.get(), method.toLatin1().constData());
        QCOMPARE(invoked, !indices.isEmpty());
        QVector<QPair<int, QVariant>> expected;
        for (int index : indices)
            expected.append({index, QVariant(true)});
        QCOMPARE(sentVariables(manager(), kDevice), expected);
        QCOMPARE(manager().variableSends.size(), indices.size());
        for (const auto& send : manager().variableSends)
            QVERIFY(!send.isRequest && !send.isRawData);
        QCOMPARE(manager().synItems().size(), 0);
        QCOMPARE(filledChannel(d), QString());
        // A method a veil lacks is the meta-object's complaint, not the device's.
        if (!indices.isEmpty())
            QCOMPARE(cap.texts(QtWarningMsg), QStringList());
    }

    // Only an editor commands a device: a reviewer's command is refused with one warning naming
    // it, and nothing leaves.
    void reviewerRefused()
    {
        for (const char* type : kTypes) {
            manager().clear();
            Device d = device(type, m_manager.get(), false);
            manager().initAR(Synchronizer::INavoManager::AbsRights{{kDevice, Auth::AccessRights::Reviewer}});
            d->invalidateAccessRights(true);
            QCOMPARE(d->absAccessRights(), Auth::AccessRights::Reviewer);
            BelvoTest::MessageCapture cap(false);
            QVERIFY(QMetaObject::invokeMethod(d.object.get(), "stop"));
            const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), d->name(), 1);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(type, fault)));
            QVERIFY(cap.texts(QtWarningMsg).first().contains("editor"));
            manager().releaseAR();
        }
    }

    // From birth every state index is registered, ascending, and no reader; a second reference
    // changes nothing and the last release takes all back.
    void subscription_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVector<int>>("indices");
        QTest::addRow("Blind") << "Blind" << QVector<int>{1, 2, 4, 5, 7, 9, 11, 12, 14, 15, 17, 19};
        QTest::addRow("Curtain") << "Curtain" << QVector<int>{1, 2, 4, 5, 7, 9};
        QTest::addRow("Shutter") << "Shutter" << QVector<int>{1, 2, 4, 5, 7, 9};
    }

    void subscription()
    {
        QFETCH(QString, type);
        QFETCH(QVector<int>, indices);
        Device d = device(type, m_manager.get());
        const QString fault = subscriptionFault(*d.object, manager(), 0, Registrations{indices, {}});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // A release too many is refused and the count stays at 0.
        {
            BelvoTest::MessageCapture cap(false);
            QCOMPARE(d->release(), -1);
        }
        QCOMPARE(d->refCount(), 0);
        // Released to 0 it is born again on the next reference.
        QCOMPARE(d->addRef(), 1);
        QCOMPARE(registrations(manager(), kDevice, 0).first, indices);
        QCOMPARE(d->release(), 0);
    }

    // The first reference is taken under the variable manager's lock: while another thread holds
    // it, the constructor cannot finish.
    void firstReferenceUnderLock()
    {
        auto rec = record("Blind", kDevice);
        std::unique_ptr<E::EngineryObject> blind;
        const bool builtWhileHeld =
            finishesWhileLocked(manager().mutex(), [&] { blind = buildShade(*rec, m_manager.get()); });
        QVERIFY(!builtWhileHeld);
        QVERIFY(blind);
        QCOMPARE(blind->refCount(), 1);
    }

    // A state index stores its value with the variable's validity and time stamp and is announced
    // twice (the settle and the end of the delivery); the level and the angle keep whatever
    // integer arrives. Indices of commands, the unused ones, those past the table and, for veils,
    // the slats' are ignored without a signal. A value of another type leaves the channel as it
    // was, logs its type code and is still announced once.
    void states_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<Synchronizer::Value>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("property"); // empty: ignored
        QTest::addColumn<QVariant>("shown");   // invalid: the channel stays empty
        QTest::addColumn<int>("announced");
        QTest::addColumn<QString>("warning");
        for (const char* type : kTypes) {
            const QString t(type);
            for (const Channel& c : channelsOf(t)) {
                const bool level = c.index == 9 || c.index == 19;
                QTest::addRow("%s %d", type, c.index)
                    << t << c.index << (level ? intValue(57) : boolValue(true)) << true << QString(c.property)
                    << (level ? QVariant(57) : QVariant(true)) << 2 << QString();
                QTest::addRow("%s %d invalid", type, c.index)
                    << t << c.index << (level ? intValue(-3) : boolValue(true)) << false << QString(c.property)
                    << (level ? QVariant(-3) : QVariant(true)) << 2 << QString();
            }
            QVector<int> ignored{0, 3, 6, 8, 10, 13, 16, 18, 20, 255};
            if (!isBlind(t))
                ignored << 11 << 12 << 14 << 15 << 17 << 19;
            for (int index : ignored)
                QTest::addRow("%s %d ignored", type, index)
                    << t << index << boolValue(true) << true << QString() << QVariant() << 0 << QString();
            QTest::addRow("%s int to a flag", type) << t << 1 << intValue(1) << true << "isOpening" << QVariant() << 1
                                                    << "Wrong value type: 1";
            QTest::addRow("%s flag to the level", type) << t << 9 << boolValue(true) << true << "closenessLevel"
                                                        << QVariant() << 1 << "Wrong value type: 2";
            QTest::addRow("%s text to a flag", type) << t << 7 << textValue("on") << true << "isStopped" << QVariant()
                                                     << 1 << "Wrong value type: 4";
        }
        QTest::addRow("Blind level past 100") << "Blind" << 9 << intValue(5000) << true << "closenessLevel"
                                              << QVariant(5000) << 2 << QString();
        QTest::addRow("Blind angle past 90") << "Blind" << 19 << intValue(-12000) << true << "rotationAngle"
                                             << QVariant(-12000) << 2 << QString();
        QTest::addRow("Blind int to the angle's end") << "Blind" << 15 << intValue(0) << true << "isRotatedPlus"
                                                      << QVariant() << 1 << "Wrong value type: 1";
    }

    void states()
    {
        QFETCH(QString, type);
        QFETCH(int, index);
        QFETCH(Synchronizer::Value, value);
        QFETCH(bool, valid);
        QFETCH(QString, property);
        QFETCH(QVariant, shown);
        QFETCH(int, announced);
        QFETCH(QString, warning);
        Device d = device(type, m_manager.get());
        int changed = 0;
        bool plain = true;
        QObject::connect(d.object.get(), &E::IEquipment::stateChanged, d.object.get(),
                         [&](const QObject* sender, const QByteArray& detail) {
                             ++changed;
                             plain = plain && sender == d.object.get() && detail.isEmpty();
                         });
        BelvoTest::MessageCapture cap(false);
        const QDateTime t = QDateTime::currentDateTime().addSecs(-30);
        take(manager(), *d.object, index, value, valid, t);
        QCOMPARE(changed, announced);
        QVERIFY(plain);
        QCOMPARE(cap.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
        if (!shown.isValid()) {
            QCOMPARE(filledChannel(d), QString());
            return;
        }
        const IStoredChannelProp* ch = channel(d.object.get(), property.toLatin1().constData());
        QCOMPARE(ch->state(), valid ? StoreType::IsValid : StoreType::IsInvalid);
        QCOMPARE(ch->value(), shown);
        QCOMPARE(ch->storedValue()->timestamp(), t);
        QVERIFY(!ch->storedValue()->isInconsistent());
        QVERIFY(!ch->storedValue()->isActionPending());
        QCOMPARE(ch->timerId(), -1);
        // Only the variable's own channel changed.
        for (const Channel& c : channelsOf(type))
            if (property != QLatin1String(c.property))
                QVERIFY2(channel(d.object.get(), c.property)->state() == StoreType::IsEmpty, c.property);
    }

    // The way the session delivers them, by variable id: a state reaches its channel, a wrong
    // type keeps the channel's last value and state, and a repeated value is stamped again and
    // announced twice again.
    void deliveredStates()
    {
        Device d = device("Blind", m_manager.get());
        QSignalSpy changed(d.object.get(), &E::IEquipment::stateChanged);
        deliverVariable(manager(), kDevice, 5, boolValue(true));
        const IStoredChannelProp* closed = channel(d.object.get(), "isClosed");
        QCOMPARE(closed->value(), QVariant(true));
        QCOMPARE(changed.count(), 2);
        const QDateTime first = closed->storedValue()->timestamp();

        BelvoTest::MessageCapture cap(false);
        deliverVariable(manager(), kDevice, 5, intValue(0));
        QCOMPARE(cap.texts(QtWarningMsg), QStringList{"Wrong value type: 1"});
        QCOMPARE(closed->value(), QVariant(true));
        QCOMPARE(closed->state(), StoreType::IsValid);
        QCOMPARE(closed->storedValue()->timestamp(), first);
        QCOMPARE(changed.count(), 3);

        const QDateTime later = first.addSecs(5);
        take(manager(), *d.object, 5, boolValue(true), true, later);
        QCOMPARE(closed->storedValue()->timestamp(), later);
        QCOMPARE(changed.count(), 5);
        // Another device's variable is not this one's.
        deliverVariable(manager(), kDevice + 1, 5, boolValue(false));
        QCOMPARE(closed->value(), QVariant(true));
        QCOMPARE(changed.count(), 5);
    }

    // valid() is the AND of the device's set, false until every entry has a valid state: all
    // ten flags for a blind, opening, closing and stopped for a veil. The other channels neither
    // make nor break it. The overall flip is signalled once.
    void validity_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVector<int>>("validStates");
        QTest::addColumn<QVector<int>>("invalidStates"); // delivered after the valid ones
        QTest::addColumn<bool>("isValid");
        const QVector<int> blindFlags{1, 2, 4, 5, 7, 11, 12, 14, 15, 17};
        QVector<int> withoutPlusEnd = blindFlags;
        withoutPlusEnd.removeAll(15);
        QTest::addRow("blind, nothing") << "Blind" << QVector<int>{} << QVector<int>{} << false;
        QTest::addRow("blind, every flag") << "Blind" << blindFlags << QVector<int>{} << true;
        QTest::addRow("blind, the plus end missing") << "Blind" << withoutPlusEnd << QVector<int>{} << false;
        QTest::addRow("blind, level and angle only") << "Blind" << QVector<int>{9, 19} << QVector<int>{} << false;
        QTest::addRow("blind, level and angle invalid") << "Blind" << blindFlags << QVector<int>{9, 19} << true;
        QTest::addRow("blind, the plus end invalid") << "Blind" << blindFlags << QVector<int>{15} << false;
        for (const char* type : {"Curtain", "Shutter"}) {
            QTest::addRow("%s, opening closing stopped", type) << type << QVector<int>{1, 4, 7} << QVector<int>{} << true;
            QTest::addRow("%s, the ends and level invalid", type)
                << type << QVector<int>{1, 4, 7} << QVector<int>{2, 5, 9} << true;
            QTest::addRow("%s, stopped missing", type) << type << QVector<int>{1, 2, 4, 5, 9} << QVector<int>{} << false;
            QTest::addRow("%s, closing invalid", type) << type << QVector<int>{1, 4, 7} << QVector<int>{4} << false;
        }
    }

    void validity()
    {
        QFETCH(QString, type);
        QFETCH(QVector<int>, validStates);
        QFETCH(QVector<int>, invalidStates);
        QFETCH(bool, isValid);
        Device d = device(type, m_manager.get());
        QVERIFY(!valid(d.object.get()));
        QSignalSpy flips(d.object.get(), &E::IEquipment::validChanged);
        const auto valueFor = [](int index) { return index == 9 || index == 19 ? intValue(40) : boolValue(false); };
        for (int index : validStates)
            take(manager(), *d.object, index, valueFor(index), true);
        const bool wasValid = valid(d.object.get());
        for (int index : invalidStates)
            take(manager(), *d.object, index, valueFor(index), false);
        QCOMPARE(valid(d.object.get()), isValid);
        // Once up (every flag valid) and once more down when an entry of the set then failed.
        QCOMPARE(flips.count(), int(wasValid) + int(wasValid && !isValid));
    }

    // A derived test is true exactly when its channel shows a valid true: never for an empty or
    // invalid channel, whatever it held last. running() is any of the moves (and turns).
    void derivedTests_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("index");
        for (const char* type : kTypes)
            for (const Channel& c : channelsOf(type))
                if (c.index != 9 && c.index != 19)
                    QTest::newRow(QByteArray(type).append(' ').append(c.property).constData()) << QString(type) << c.index;
    }

    void derivedTests()
    {
        QFETCH(QString, type);
        QFETCH(int, index);
        Device d = device(type, m_manager.get());
        const QObject* o = d.object.get();
        const bool moves = index == 1 || index == 4 || index == 11 || index == 14;
        QVERIFY(!derived(o, index));
        QVERIFY(!running(o));
        take(manager(), *d.object, index, boolValue(true), true);
        QVERIFY(derived(o, index));
        QCOMPARE(running(o), moves);
        // No other test follows this channel.
        for (const Channel& c : channelsOf(type))
            if (c.index != index)
                QVERIFY2(!derived(o, c.index), c.property);
        take(manager(), *d.object, index, boolValue(true), false);
        QVERIFY(!derived(o, index));
        QVERIFY(!running(o));
        take(manager(), *d.object, index, boolValue(false), true);
        QVERIFY(!derived(o, index));
        QVERIFY(!running(o));
    }

    // Casts by interface id, the C++ kinds behind one meta-object, and the group a first
    // generation device belongs to.
    void kindsAndCasts()
    {
        for (const char* type : kTypes) {
            Device d = device(type, m_manager.get());
            QObject* o = d.object.get();
            QVERIFY(o->qt_metacast("Rozodu::JIOVLMotionEngineOld"));
            QVERIFY(qobject_cast<Rozodu::JIOVLMotionEngineOld*>(o));
            QCOMPARE(bool(o->qt_metacast("Rozodu::JIOVLRotationEngineOld")), isBlind(type));
            QCOMPARE(bool(qobject_cast<Rozodu::JIOVLRotationEngineOld*>(o)), isBlind(type));
            // The second generation's interfaces are not theirs.
            QVERIFY(!o->qt_metacast("Rozodu::JIOVLMotionEngine"));
            QVERIFY(!o->qt_metacast("Rozodu::JIOVLRotationEngine"));
            QCOMPARE(d->group(), int(Zir::DuvovodazType::Mechanics));
            auto* motion = qobject_cast<Rozodu::JIOVLMotionEngineOld*>(o);
            QCOMPARE(static_cast<IStoredChannelProp*>(motion->isClosed()), channel(o, "isClosed"));
            QCOMPARE(static_cast<IStoredChannelProp*>(motion->closenessLevel()), channel(o, "closenessLevel"));
        }
        Device curtain = device("Curtain", m_manager.get());
        Device shutter = device("Shutter", m_manager.get());
        Device blind = device("Blind", m_manager.get());
        QCOMPARE(curtain->metaObject(), &E::VeilObject::staticMetaObject);
        QCOMPARE(shutter->metaObject(), &E::VeilObject::staticMetaObject);
        QCOMPARE(blind->metaObject(), &E::BlindObject::staticMetaObject);
        QVERIFY(dynamic_cast<E::CurtainObject*>(curtain.object.get()));
        QVERIFY(!dynamic_cast<E::ShutterObject*>(curtain.object.get()));
        QVERIFY(dynamic_cast<E::ShutterObject*>(shutter.object.get()));
        QVERIFY(!qobject_cast<E::VeilObject*>(blind.object.get()));
    }

    // From QML: the channels read, a write to any of them goes nowhere (no setter: not a command,
    // not a warning, not a shown value, whatever its type or range), the invokables send. The
    // first generation is no QML type of its own.
    void inQml_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QVector<int>>("sent");
        for (const char* type : kTypes) {
            const QString t(type);
            QTest::addRow("%s stop", type) << t << "dev.stop()" << (isBlind(t) ? QVector<int>{6, 16} : QVector<int>{6});
            QTest::addRow("%s close", type) << t << "dev.close()" << QVector<int>{3};
            for (const Channel& c : channelsOf(t))
                for (const char* value : {"true", "70000", "\"ten\"", "5000.0", "-12000"})
                    QTest::addRow("%s %s = %s", type, c.property, value)
                        << t << QStringLiteral("dev.%1.value = %2").arg(c.property, value) << QVector<int>{};
        }
    }

    void inQml()
    {
        QFETCH(QString, type);
        QFETCH(QString, statement);
        QFETCH(QVector<int>, sent);
        Device d = device(type, m_manager.get());
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("dev", d.object.get());
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nQtObject {\nproperty bool closed: dev.isClosed.value\n"
                          "function run() { " + statement.toUtf8() + " }\n}\n",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        BelvoTest::MessageCapture cap(false);
        QVERIFY(QMetaObject::invokeMethod(root.get(), "run"));
        QVector<QPair<int, QVariant>> expected;
        for (int index : sent)
            expected.append({index, QVariant(true)});
        QCOMPARE(sentVariables(manager(), kDevice), expected);
        QCOMPARE(filledChannel(d), QString());
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
        QCOMPARE(root->property("closed").toBool(), false);
        // The binding follows the device's report.
        deliverVariable(manager(), kDevice, 5, boolValue(true));
        QCOMPARE(root->property("closed").toBool(), true);
    }

    void notQmlTypes()
    {
        QQmlEngine engine;
        for (const char* type : {"BlindObject", "VeilObject", "CurtainObject", "ShutterObject"}) {
            QQmlComponent component(&engine);
            component.setData(QByteArray("import Orvel 1.0\n") + type + " {}\n", QUrl());
            QVERIFY2(component.isError(), type);
            QVERIFY2(component.errorString().contains("is not a type"), qPrintable(component.errorString()));
        }
    }

    // Built on a loader thread and moved as the registry moves it: every channel travels with
    // the device, so that its states and bindings live on the GUI thread.
    void builtOnLoaderThread()
    {
        for (const char* type : kTypes) {
            auto rec = record(type, kDevice);
            QThread* target = QThread::currentThread();
            auto object = onLoaderThread([&] { return buildShade(*rec, m_manager.get()); });
            QVERIFY(object);
            QCOMPARE(object->thread(), target);
            QCOMPARE(object->refCount(), 1);
            for (const Channel& c : channelsOf(type)) {
                IStoredChannelProp* ch = channel(object.get(), c.property);
                QCOMPARE(ch->parent(), object.get());
                QCOMPARE(ch->thread(), target);
                QCOMPARE(ch->timeout(), int(IStoredChannel::DefaultTimeout));
            }
            QSignalSpy changed(object.get(), &E::IEquipment::stateChanged);
            deliverVariable(manager(), kDevice, 7, boolValue(true));
            QCOMPARE(changed.count(), 2);
            QCOMPARE(channel(object.get(), "isStopped")->value(), QVariant(true));
        }
    }

    // A device destroyed while still subscribed leaves no processor behind: its variables
    // arriving afterwards reach nothing.
    void destroyedWhileSubscribed()
    {
        for (const char* type : kTypes) {
            {
                Device d = device(type, m_manager.get());
                QVERIFY(d->addRef() == 2);
            }
            QCOMPARE(registrations(manager(), kDevice, 0), Registrations());
            for (int index = 0; index < 21; ++index)
                deliverVariable(manager(), kDevice, index, index == 9 || index == 19 ? intValue(5) : boolValue(true));
        }
    }
};

BELVO_TEST_MAIN(TestShadingLegacy)
#include "tst_shadinglegacy.moc"
