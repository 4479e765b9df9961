// The live shading groups of both generations on the recording session manager with the real
// variable manager: members by kind (another kind in none, a member that is not a live device an
// empty entry that still counts), the validity they start and follow, subscription only while
// attached or referenced (the broker topic first out), one command per write at the group's own
// address with the ranges held and the refusals of bad input and rights, the legacy flags of the
// mechanics group, the members' changes (plain and real member devices) left alone, what QML sees
// and writes, destruction while attached, and a build on a loader thread.
#include "entities/shading/ShadingFixture.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "entities/shading/ShadingQml.h"
#include "entities/shading/ShadingLayouts.h"
#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/BlindObject_.h"
#include "entities/shading/live/MechanicsObject.h"
#include "entities/shading/live/ShadingObject.h"
#include "model/Duvovodaz.h"
#include "model/ZirQml.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/MotionShadingState.h"
#include "packets/enums/RotationShadingState.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/QmlCreation.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

using namespace Vesk::Orvel;
using namespace LightTest;
using namespace ShadingTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

namespace {

constexpr int kGroup = 106;
constexpr int kLocation = 3;

// A member: its record type, and whether it is a live device or only a device shell.
struct Member
{
    QString type;
    bool live = true;
};
using Members = QVector<Member>;

// A group of location 3 over members 21, 22, ... built as the live registry builds it; its own
// editor right installed unless told not to; not attached.
template<class G>
struct Group
{
    Zir::Duvovodaz record;
    E::DuvovodazShell::Members members;
    std::vector<std::unique_ptr<Record>> records;
    std::unique_ptr<G> object;
    G* operator->() const { return object.get(); }
};

QJsonObject groupRecord(const QString& type, int id)
{
    return {{"id", id},
            {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
            {"name", QStringLiteral("%1 %2").arg(type).arg(id)},
            {"type", type},
            {"locationID", kLocation}};
}

template<class G>
void fill(Group<G>& g, const QString& type, const Members& members, Synchronizer::INavoManager* manager)
{
    g.record.fill(groupRecord(type, kGroup));
    int id = 21;
    for (const Member& m : members) {
        g.records.push_back(record(m.type, id++));
        Record& rec = *g.records.back();
        if (m.live)
            g.members.append(QSharedPointer<E::EngineryShell>(new E::EngineryObject(&rec.enginery, rec.providers, manager)));
        else
            g.members.append(QSharedPointer<E::EngineryShell>(new E::EngineryShell(&rec.enginery, rec.providers, manager)));
    }
}

template<class G>
std::unique_ptr<Group<G>> group(const QString& type, const Members& members, Synchronizer::INavoManager* manager,
                                bool editor = true)
{
    auto g = std::make_unique<Group<G>>();
    fill(*g, type, members, manager);
    g->object = std::make_unique<G>(&g->record, g->members, manager);
    if (editor)
        g->object->invalidateAccessRights(false);
    return g;
}

// Built on a loader thread and moved to the calling thread, as the live registry does.
template<class G>
std::unique_ptr<Group<G>> groupOnLoaderThread(const QString& type, const Members& members,
                                              Synchronizer::INavoManager* manager)
{
    auto g = std::make_unique<Group<G>>();
    fill(*g, type, members, manager);
    g->object = onLoaderThread([&] { return std::make_unique<G>(&g->record, g->members, manager); });
    return g;
}

using Shading = Group<E::ShadingObject>;
using Mechanics = Group<E::MechanicsObject>;

const Members kAllKinds{{"Shutter"}, {"Curtain"}, {"Blind"}, {"Screen"}, {"Blind"}};

QVector<int> shadingClasses()
{
    return {int(C::Shading_Motion), int(C::Shading_PositionLevel), int(C::Shading_Rotation),
            int(C::Shading_PositionAngle)};
}

QString describe(const Registrations& r)
{
    QStringList parts;
    for (int i : r.first)
        parts << QString::number(i);
    parts << QStringLiteral("/");
    for (int cls : r.second)
        parts << QString::number(cls);
    return parts.join(QLatin1Char(' '));
}

// Every item sent, in order, in its JSON form, with the number of bundles they came in.
QVector<QJsonObject> itemsSent(const BelvoTest::RecordingNavoManager& manager)
{
    QVector<QJsonObject> out;
    for (Rozodu::SynItem* item : manager.synItems())
        out.append(item->save());
    return out;
}

QVector<QPair<int, QVariant>> variablesSent(const BelvoTest::RecordingNavoManager& manager)
{
    QVector<QPair<int, QVariant>> out;
    for (const auto& send : manager.variableSends)
        for (const Synchronizer::Variable& v : send.variables)
            out.append({int(v.getId()), plain(v.getVal())});
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Members)

class TestShadingGroups : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

    std::unique_ptr<Shading> shading(const Members& members = kAllKinds, bool editor = true)
    {
        return group<E::ShadingObject>(QStringLiteral("Shading"), members, m_manager.get(), editor);
    }
    std::unique_ptr<Mechanics> mechanics(const Members& members = kAllKinds, bool editor = true)
    {
        return group<E::MechanicsObject>(QStringLiteral("Mechanics"), members, m_manager.get(), editor);
    }

    void useReviewer(E::DuvovodazShell& g)
    {
        manager().initAR(Synchronizer::INavoManager::PairRights{{{-1, kGroup}, Auth::AccessRights::Reviewer}});
        g.invalidateAccessRights(false);
        QCOMPARE(g.accessRights(), Auth::AccessRights::Reviewer);
    }

    // Takes a group's subscription by attach() or by a first reference; the count it holds then.
    static int enter(E::DuvovodazShell& g, bool byAttach)
    {
        if (!byAttach)
            return g.addRef();
        g.attach();
        return g.refCount();
    }

    // Gives it back by detach() or by the last release, keeping in atUnsubscribe what now()
    // reads at the moment the broker topic goes (left alone when none goes); the count left.
    int leave(E::DuvovodazShell& g, bool byAttach, const std::function<QString()>& now, QString& atUnsubscribe)
    {
        manager().topics()->observer = [&](const QStringList&, bool subscribe) {
            if (!subscribe)
                atUnsubscribe = now();
        };
        const auto unhook = qScopeGuard([this] { manager().topics()->observer = nullptr; });
        if (!byAttach)
            return g.release();
        g.detach();
        return g.refCount();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        registerValueTypes();
        Zir::registerZirQmlTypes();
        registerShadingTypes();
        // A second registration is harmless.
        E::registerShadingQmlTypes();
    }

    void init()
    {
        m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
        m_manager->topics()->setProjectID(17);
        m_options->setUseTokenLocationID(true);
        useMode(*m_options, Mode::BrokerItems);
    }
    void cleanup() { m_manager.reset(); }

    // The four units with their class ids, each a child of the group; members by the type of
    // their record, another type in none, a member that is not a live device an empty entry
    // that still counts; the angle entry starts valid only without blinds.
    void shadingMembers_data()
    {
        QTest::addColumn<Members>("members");
        QTest::addColumn<QVector<int>>("counts");   // shutters, curtains, blinds
        QTest::addColumn<QVector<int>>("empties");  // the same, entries without a live device
        QTest::newRow("every kind and a screen") << kAllKinds << QVector<int>{1, 1, 2} << QVector<int>{0, 0, 0};
        QTest::newRow("screens only") << Members{{"Screen"}, {"Screen"}} << QVector<int>{0, 0, 0}
                                      << QVector<int>{0, 0, 0};
        QTest::newRow("a blind shell") << Members{{"Shutter"}, {"Blind", false}} << QVector<int>{1, 0, 1}
                                       << QVector<int>{0, 0, 1};
        QTest::newRow("shells only") << Members{{"Curtain", false}, {"Shutter", false}} << QVector<int>{1, 1, 0}
                                     << QVector<int>{1, 1, 0};
        QTest::newRow("none") << Members{} << QVector<int>{0, 0, 0} << QVector<int>{0, 0, 0};
    }

    void shadingMembers()
    {
        QFETCH(Members, members);
        QFETCH(QVector<int>, counts);
        QFETCH(QVector<int>, empties);
        auto g = shading(members);
        E::ShadingObject& s = *g->object;
        QCOMPARE(s.self(), C::Shading);
        QCOMPARE(s.members().size(), members.size());
        const E::ShadingObject::Kind* kinds[] = {&s.shutters(), &s.curtains(), &s.blinds()};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(kinds[k]->size(), counts.at(k));
            QCOMPARE(int(std::count(kinds[k]->begin(), kinds[k]->end(), nullptr)), empties.at(k));
        }
        QCOMPARE(s.hasShutters(), counts.at(0) > 0);
        QCOMPARE(s.hasCurtains(), counts.at(1) > 0);
        QCOMPARE(s.hasBlinds(), counts.at(2) > 0);
        bool invoked = !s.hasBlinds();
        QVERIFY(QMetaObject::invokeMethod(&s, "hasBlinds", Q_RETURN_ARG(bool, invoked)));
        QCOMPARE(invoked, s.hasBlinds());
        const QVector<IStoredChannel*> units{s.motion(), s.positionLevel(), s.rotation(), s.positionAngle()};
        QVector<int> classes;
        for (IStoredChannel* unit : units) {
            QCOMPARE(unit->parent(), &s);
            QCOMPARE(unit->storedValue()->state(), StoreType::IsEmpty);
        }
        classes << s.motion()->clsId() << s.positionLevel()->clsId() << s.rotation()->clsId()
                << s.positionAngle()->clsId();
        QCOMPARE(classes, shadingClasses());
        QCOMPARE(channel(s, "positionLevel"), static_cast<IStoredChannelProp*>(s.positionLevel()));
        QVERIFY(!s.valid());
    }

    // Only the level and the angle count; with blinds both must be valid, without them the
    // level alone, until an angle that arrives all the same is invalid. Motion and rotation
    // never change validity but are announced.
    void shadingValidity_data()
    {
        QTest::addColumn<bool>("blinds");
        // Each step: class, whether the item is invalid; then the validity after it.
        QTest::addColumn<QVector<int>>("classes");
        QTest::addColumn<QVector<bool>>("invalid");
        QTest::addColumn<QVector<bool>>("validAfter");
        const int motion = int(C::Shading_Motion), level = int(C::Shading_PositionLevel),
                  rotation = int(C::Shading_Rotation), angle = int(C::Shading_PositionAngle);
        QTest::newRow("with blinds") << true << QVector<int>{motion, level, rotation, angle, angle, level}
                                     << QVector<bool>{false, false, false, false, true, false}
                                     << QVector<bool>{false, false, false, true, false, false};
        QTest::newRow("without blinds") << false << QVector<int>{level, motion, angle, angle, level}
                                        << QVector<bool>{false, true, false, true, true}
                                        << QVector<bool>{true, true, true, false, false};
    }

    void shadingValidity()
    {
        QFETCH(bool, blinds);
        QFETCH(QVector<int>, classes);
        QFETCH(QVector<bool>, invalid);
        QFETCH(QVector<bool>, validAfter);
        auto g = shading(blinds ? kAllKinds : Members{{"Shutter"}, {"Curtain"}});
        E::ShadingObject& s = *g->object;
        QCOMPARE(s.hasBlinds(), blinds);
        QVERIFY(!s.valid());
        s.attach();
        QSignalSpy changed(&s, &E::ShadingObject::stateChanged);
        for (int i = 0; i < classes.size(); ++i) {
            const C::Enum cls = C::Enum(classes.at(i));
            Rozodu::SynDataBase* data = nullptr;
            if (cls == C::Shading_Motion)
                data = Rozodu::createEnum(Rozodu::MotionShadingState::Opening, QString());
            else if (cls == C::Shading_Rotation)
                data = Rozodu::createEnum(Rozodu::RotationShadingState::CW, QString());
            else if (cls == C::Shading_PositionLevel)
                data = Rozodu::createAtom(static_cast<unsigned short>(4200));
            else
                data = Rozodu::createAtom(static_cast<short>(-4500));
            deliverFlagged(manager(), s.devClassId(), cls, data, invalid.at(i) ? int(Rozodu::ActionMode::invalid) : 0);
            QVERIFY2(s.valid() == validAfter.at(i), qPrintable(QString::number(i)));
            QCOMPARE(changed.size(), i + 1);
        }
        QCOMPARE(int(s.positionLevel()->stored().value()), 4200);
        QCOMPARE(int(s.motion()->stored().value()), int(Rozodu::MotionShadingState::Opening));
        s.detach();
    }

    // Nothing before the first reference, by attach or by anyone's addRef; then the four readers
    // under (the id the group is addressed by, class) and, on a broker with the item protocol,
    // exactly one topic, the one without tails, given back before the readers; the last release
    // leaves nothing.
    void shadingSubscription_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("byAttach");
        QTest::addColumn<bool>("topic");
        QTest::newRow("broker items, attach") << int(Mode::BrokerItems) << true << true << true;
        QTest::newRow("broker items, addRef, own id") << int(Mode::BrokerItems) << false << false << true;
        QTest::newRow("broker legacy") << int(Mode::Broker) << true << true << false;
        QTest::newRow("demo items") << int(Mode::DemoItems) << true << true << false;
        QTest::newRow("server, addRef") << int(Mode::Server) << false << false << false;
    }

    void shadingSubscription()
    {
        QFETCH(int, mode);
        QFETCH(bool, token);
        QFETCH(bool, byAttach);
        QFETCH(bool, topic);
        useMode(*m_options, Mode(mode));
        m_options->setUseTokenLocationID(token);
        auto g = shading();
        E::ShadingObject& s = *g->object;
        QCOMPARE(s.devClassId(), token ? kLocation : kGroup);
        const auto now = [&] { return describe(registrations(manager(), s.devClassId(), int(C::Shading))); };
        const QString none = describe(Registrations());
        const QString four = describe(Registrations({}, shadingClasses()));
        QCOMPARE(s.refCount(), 0);
        QCOMPARE(now(), none);
        QVERIFY(manager().topics()->subscribed.isEmpty());
        QCOMPARE(enter(s, byAttach), 1);
        QCOMPARE(now(), four);
        // A second reference changes nothing.
        QCOMPARE(s.addRef(), 2);
        QCOMPARE(s.release(), 1);
        QCOMPARE(manager().topics()->subscribed.size(), topic ? 1 : 0);
        if (topic)
            QCOMPARE(manager().topics()->subscribed.first(), s.buildTopics(17, {}));
        QString atUnsubscribe;
        QCOMPARE(leave(s, byAttach, now, atUnsubscribe), 0);
        QCOMPARE(now(), none);
        QCOMPARE(manager().topics()->unsubscribed.size(), topic ? 1 : 0);
        if (topic) {
            QCOMPARE(manager().topics()->unsubscribed.first(), manager().topics()->subscribed.first());
            QCOMPARE(atUnsubscribe, four);
        }
    }

    // Each write or invokable: one item per command, each in a bundle of its own, action set,
    // at the group's address (its location's id with the token option), with its own key; the
    // level and the angle held to their ranges and rounded; no channel changes, and a group
    // without a reference sends all the same.
    void shadingCommands_data()
    {
        QTest::addColumn<QString>("channel");   // empty: the invokable named by input
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QVector<int>>("classes");
        QTest::addColumn<QJsonArray>("values");
        const int motion = int(C::Shading_Motion), level = int(C::Shading_PositionLevel),
                  rotation = int(C::Shading_Rotation), angle = int(C::Shading_PositionAngle);
        QTest::newRow("open()") << QString() << QVariant("open") << QVector<int>{motion} << QJsonArray{"Open"};
        QTest::newRow("close()") << QString() << QVariant("close") << QVector<int>{motion} << QJsonArray{"Close"};
        QTest::newRow("stop()") << QString() << QVariant("stop") << QVector<int>{motion, rotation}
                                << QJsonArray{"Stop", "Stop"};
        QTest::newRow("rotateMinus()") << QString() << QVariant("rotateMinus") << QVector<int>{rotation}
                                       << QJsonArray{"CW"};
        QTest::newRow("rotatePlus()") << QString() << QVariant("rotatePlus") << QVector<int>{rotation}
                                      << QJsonArray{"CCW"};
        QTest::newRow("motion by name") << "motion" << QVariant("Close") << QVector<int>{motion}
                                        << QJsonArray{"Close"};
        QTest::newRow("motion as the command type")
            << "motion" << QVariant::fromValue(Rozodu::MotionShadingCommand::Open) << QVector<int>{motion}
            << QJsonArray{"Open"};
        QTest::newRow("rotation 1") << "rotation" << QVariant(1) << QVector<int>{rotation} << QJsonArray{"CW"};
        QTest::newRow("level 10000") << "positionLevel" << QVariant(10000) << QVector<int>{level}
                                     << QJsonArray{10000};
        QTest::newRow("level 10001") << "positionLevel" << QVariant(10001) << QVector<int>{level}
                                     << QJsonArray{10000};
        QTest::newRow("level 70000") << "positionLevel" << QVariant(70000) << QVector<int>{level}
                                     << QJsonArray{10000};
        QTest::newRow("level -1") << "positionLevel" << QVariant(-1) << QVector<int>{level} << QJsonArray{0};
        QTest::newRow("level 2500.6") << "positionLevel" << QVariant(2500.6) << QVector<int>{level}
                                      << QJsonArray{2501};
        QTest::newRow("level as text") << "positionLevel" << QVariant("3000") << QVector<int>{level}
                                       << QJsonArray{3000};
        QTest::newRow("angle -9000") << "positionAngle" << QVariant(-9000) << QVector<int>{angle}
                                     << QJsonArray{-9000};
        QTest::newRow("angle -4500") << "positionAngle" << QVariant(-4500) << QVector<int>{angle}
                                     << QJsonArray{-4500};
        QTest::newRow("angle -12000") << "positionAngle" << QVariant(-12000) << QVector<int>{angle}
                                      << QJsonArray{-9000};
        QTest::newRow("angle 40000") << "positionAngle" << QVariant(40000) << QVector<int>{angle}
                                     << QJsonArray{9000};
        QTest::newRow("angle 1499.5") << "positionAngle" << QVariant(1499.5) << QVector<int>{angle}
                                      << QJsonArray{1500};
    }

    void shadingCommands()
    {
        QFETCH(QString, channel);
        QFETCH(QVariant, input);
        QFETCH(QVector<int>, classes);
        QFETCH(QJsonArray, values);
        for (bool token : {true, false}) {
            m_options->setUseTokenLocationID(token);
            manager().clear();
            // Without blinds stop() still sends both commands.
            auto g = shading(Members{{"Shutter"}});
            E::ShadingObject& s = *g->object;
            BelvoTest::MessageCapture cap(false);
            if (channel.isEmpty())
                QVERIFY(QMetaObject::invokeMethod(&s, qPrintable(input.toString())));
            else
                ::channel(s, qPrintable(channel))->setValue(input);
            QCOMPARE(cap.texts(QtWarningMsg), QStringList());
            const QVector<QJsonObject> items = itemsSent(manager());
            QCOMPARE(items.size(), classes.size());
            QCOMPARE(manager().synBundles.size(), classes.size());
            QVERIFY(manager().variableSends.isEmpty());
            for (int i = 0; i < items.size(); ++i) {
                const QJsonObject& item = items.at(i);
                QCOMPARE(item.value("action").toString(), QStringLiteral("set"));
                const QJsonObject address = item.value("address").toObject();
                QCOMPARE(address.value("id").toInt(), token ? kLocation : kGroup);
                QCOMPARE(address.value("class").toInt(), classes.at(i));
                QCOMPARE(item.value("data").toObject().value("value"), values.at(i));
            }
            if (items.size() == 2)
                QVERIFY(items.at(0).value("key") != items.at(1).value("key"));
            // The holders are the ones the packet model reads a set of these functions in.
            const QVector<Rozodu::SynItem*> raw = manager().synItems();
            for (Rozodu::SynItem* item : raw) {
                if (item->get_address()->cls() == int(C::Shading_PositionLevel))
                    QVERIFY(dynamic_cast<const Rozodu::AtomData<unsigned short>*>(item->get_data()));
                if (item->get_address()->cls() == int(C::Shading_PositionAngle))
                    QVERIFY(dynamic_cast<const Rozodu::AtomData<short>*>(item->get_data()));
            }
            for (IStoredChannel* unit :
                 std::initializer_list<IStoredChannel*>{s.motion(), s.positionLevel(), s.rotation(), s.positionAngle()})
                QCOMPARE(unit->storedValue()->state(), StoreType::IsEmpty);
        }
    }

    // A value of a convertible type that does not convert, or a number naming no command, is
    // refused with a warning naming the group and never sent as 0 (Stop, fully open); another
    // type silently; a reviewer of the group commands nothing, with one warning.
    void shadingRefusals_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<bool>("reviewer");
        QTest::newRow("level ten") << "positionLevel" << QVariant("ten") << 1 << false;
        QTest::newRow("level nan") << "positionLevel" << QVariant(qQNaN()) << 1 << false;
        QTest::newRow("angle ten") << "positionAngle" << QVariant("ten") << 1 << false;
        QTest::newRow("motion 5") << "motion" << QVariant(5) << 1 << false;
        QTest::newRow("motion bogus name") << "motion" << QVariant("Sideways") << 1 << false;
        QTest::newRow("rotation 1.5") << "rotation" << QVariant(1.5) << 1 << false;
        QTest::newRow("level map") << "positionLevel" << QVariant(QVariantMap{}) << 0 << false;
        QTest::newRow("motion list") << "motion" << QVariant(QVariantList{1}) << 0 << false;
        QTest::newRow("reviewer level") << "positionLevel" << QVariant(5000) << 1 << true;
        QTest::newRow("reviewer open()") << QString() << QVariant("open") << 1 << true;
    }

    void shadingRefusals()
    {
        QFETCH(QString, channel);
        QFETCH(QVariant, input);
        QFETCH(int, warnings);
        QFETCH(bool, reviewer);
        auto g = shading(kAllKinds, !reviewer);
        if (reviewer)
            useReviewer(*g->object);
        g->object->attach();
        manager().clear();
        BelvoTest::MessageCapture cap(false);
        if (channel.isEmpty())
            QVERIFY(QMetaObject::invokeMethod(g->object.get(), qPrintable(input.toString())));
        else
            ::channel(*g->object, qPrintable(channel))->setValue(input);
        const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), g->object->name(), warnings);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A member's change reaches the subsystem shell and changes nothing in either group.
    void memberChangesChangeNothing()
    {
        auto s = shading();
        auto m = mechanics();
        s->object->attach();
        m->object->attach();
        QSignalSpy shadingChanged(s->object.get(), &E::ShadingObject::stateChanged);
        QSignalSpy mechanicsChanged(m->object.get(), &E::MechanicsObject::stateChanged);
        for (const auto* members : {&s->members, &m->members})
            for (const QSharedPointer<E::EngineryShell>& member : *members)
                emit member->stateChanged(member.data(), QByteArray());
        QCOMPARE(shadingChanged.size(), 0);
        QCOMPARE(mechanicsChanged.size(), 0);
        QCOMPARE(s->object->positionLevel()->storedValue()->state(), StoreType::IsEmpty);
        QCOMPARE(m->object->isOpened()->storedValue()->state(), StoreType::IsEmpty);
        QVERIFY(!s->object->valid() && !m->object->valid());
        QVERIFY(manager().synItems().isEmpty() && manager().variableSends.isEmpty());
    }

    // Real blinds of either generation as members: their own states change them and announce
    // it, and neither group follows.
    void realMembersChangeNothing()
    {
        for (bool items : {true, false}) {
            useMode(*m_options, items ? Mode::DemoItems : Mode::Server);
            auto g = std::make_unique<Group<E::DuvovodazShell>>();
            g->record.fill(groupRecord(items ? QStringLiteral("Shading") : QStringLiteral("Mechanics"), kGroup));
            g->records.push_back(record(QStringLiteral("Blind"), 30));
            Record& rec = *g->records.back();
            if (items)
                g->members.append(QSharedPointer<E::EngineryShell>(
                    new E::BlindObject_(&rec.enginery, rec.providers, m_manager.get())));
            else
                g->members.append(QSharedPointer<E::EngineryShell>(
                    new E::BlindObject(&rec.enginery, rec.providers, m_manager.get())));
            std::unique_ptr<E::DuvovodazShell> object;
            if (items)
                object = std::make_unique<E::ShadingObject>(&g->record, g->members, m_manager.get());
            else
                object = std::make_unique<E::MechanicsObject>(&g->record, g->members, m_manager.get());
            object->attach();
            if (auto* s = qobject_cast<E::ShadingObject*>(object.get()))
                QVERIFY(s->hasBlinds() && s->blinds().first());
            QSignalSpy memberChanged(g->members.first().data(), &E::EngineryShell::stateChanged);
            QSignalSpy groupChanged(object.get(), &E::DuvovodazShell::stateChanged);
            if (items)
                deliverState(manager(), 30, C::Blind_PositionLevel, Rozodu::createAtom(static_cast<unsigned short>(7000)));
            else
                deliverVariable(manager(), 30, E::ShadingLegacy::Closeness, intValue(57));
            QVERIFY(memberChanged.size() >= 1);
            QCOMPARE(groupChanged.size(), 0);
            QVERIFY(!object->valid());
            for (const char* name : {"positionLevel", "isClosed"})
                if (IStoredChannelProp* unit = channel(*object, name))
                    QCOMPARE(unit->state(), StoreType::IsEmpty);
            object->detach();
        }
    }

    // The mechanics group's commands: the subsystem's own id * 256 + 0, 2, 4 with true, in
    // every mode and whatever the token option says; its flags do not move.
    void mechanicsCommands_data()
    {
        QTest::addColumn<QString>("invokable");
        QTest::addColumn<int>("index");
        QTest::newRow("open") << "open" << 0;
        QTest::newRow("close") << "close" << 2;
        QTest::newRow("stop") << "stop" << 4;
    }

    void mechanicsCommands()
    {
        QFETCH(QString, invokable);
        QFETCH(int, index);
        for (Mode mode : {Mode::Server, Mode::DemoItems, Mode::BrokerItems}) {
            for (bool token : {true, false}) {
                useMode(*m_options, mode);
                m_options->setUseTokenLocationID(token);
                manager().clear();
                auto m = mechanics();
                QVERIFY(QMetaObject::invokeMethod(m->object.get(), qPrintable(invokable)));
                const auto vars = variablesSent(manager());
                QCOMPARE(vars.size(), 1);
                QCOMPARE(vars.first().first, kGroup * 256 + index);
                QCOMPARE(vars.first().second, QVariant(true));
                QVERIFY(manager().synItems().isEmpty());
                QCOMPARE(m->object->isOpened()->storedValue()->state(), StoreType::IsEmpty);
                QCOMPARE(m->object->isClosed()->storedValue()->state(), StoreType::IsEmpty);
            }
        }
    }

    // A reviewer of the mechanics group commands nothing, with one warning naming it.
    void mechanicsReviewer()
    {
        auto m = mechanics(kAllKinds, false);
        useReviewer(*m->object);
        BelvoTest::MessageCapture cap(false);
        m->object->close();
        const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), m->object->name(), 1);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Incoming flags: 1, 3, 5 select opened, closed, stopped; each emits stateChanged twice
    // (the channel's, then the group's); other indices nothing; without the validity flag the
    // flag turns invalid with the group; a value of another type is refused with a warning and
    // leaves the flag, still announced.
    void mechanicsStates_data()
    {
        QTest::addColumn<QVector<int>>("indices");
        QTest::addColumn<QVector<int>>("kinds");   // 0 bool valid, 1 bool invalid, 2 int
        QTest::addColumn<QVector<bool>>("values");
        QTest::addColumn<QVector<bool>>("validAfter");
        QTest::addColumn<int>("stateChanges");
        QTest::addColumn<int>("validChanges");
        QTest::addColumn<QVector<bool>>("flags");  // opened, closed, stopped at the end
        QTest::newRow("all three valid") << QVector<int>{1, 3, 5} << QVector<int>{0, 0, 0}
                                         << QVector<bool>{true, false, false} << QVector<bool>{false, false, true}
                                         << 6 << 1 << QVector<bool>{true, false, false};
        // A variable without the validity flag carries no value of its own: the flag reads false.
        QTest::newRow("then closed without validity")
            << QVector<int>{1, 3, 5, 3} << QVector<int>{0, 0, 0, 1} << QVector<bool>{false, true, false, true}
            << QVector<bool>{false, false, true, false} << 8 << 2 << QVector<bool>{false, false, false};
        QTest::newRow("ignored indices") << QVector<int>{0, 2, 4, 6, 200} << QVector<int>{0, 0, 0, 0, 0}
                                         << QVector<bool>{true, true, true, true, true}
                                         << QVector<bool>{false, false, false, false, false} << 0 << 0
                                         << QVector<bool>{false, false, false};
        QTest::newRow("an integer refused") << QVector<int>{1, 1} << QVector<int>{0, 2}
                                            << QVector<bool>{true, false} << QVector<bool>{false, false} << 3 << 0
                                            << QVector<bool>{true, false, false};
    }

    void mechanicsStates()
    {
        QFETCH(QVector<int>, indices);
        QFETCH(QVector<int>, kinds);
        QFETCH(QVector<bool>, values);
        QFETCH(QVector<bool>, validAfter);
        QFETCH(int, stateChanges);
        QFETCH(int, validChanges);
        QFETCH(QVector<bool>, flags);
        useMode(*m_options, Mode::Server);
        auto m = mechanics();
        E::MechanicsObject& g = *m->object;
        QVERIFY(!g.valid());
        g.attach();
        QSignalSpy changed(&g, &E::MechanicsObject::stateChanged);
        QSignalSpy validChanged(&g, &E::MechanicsObject::validChanged);
        BelvoTest::MessageCapture cap(false);
        int refused = 0;
        for (int i = 0; i < indices.size(); ++i) {
            const int kind = kinds.at(i);
            refused += kind == 2 ? 1 : 0;
            deliverVariable(manager(), kGroup, indices.at(i), kind == 2 ? intValue(1) : boolValue(values.at(i)),
                            kind != 1);
            QVERIFY2(g.valid() == validAfter.at(i), qPrintable(QString::number(i)));
        }
        QCOMPARE(changed.size(), stateChanges);
        QCOMPARE(validChanged.size(), validChanges);
        const QStringList warnings = cap.texts(QtWarningMsg);
        QCOMPARE(warnings.size(), refused);
        for (const QString& w : warnings)
            QVERIFY2(w.startsWith(QStringLiteral("Wrong value type: ")), qPrintable(w));
        using Row = E::ShadingLayout::Mechanics;
        const int states[] = {Row::openedState, Row::closedState, Row::stoppedState};
        Rozodu::OVLFUnit<bool, 1>* units[] = {g.isOpened(), g.isClosed(), g.isStopped()};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(units[k]->stored().value(), flags.at(k));
            const bool received = indices.contains(int(states[k]));
            QCOMPARE(units[k]->stored().isEmpty(), !received);
        }
        // Writes from QML go nowhere.
        manager().clear();
        channel(g, "isOpened")->setValue(false);
        QVERIFY(manager().variableSends.isEmpty() && manager().synItems().isEmpty());
        g.detach();
    }

    // The three state variables by the subsystem's own id (never the location's), only while
    // attached or referenced; the topic on a broker with the item protocol, given back first.
    void mechanicsSubscription_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("byAttach");
        QTest::addColumn<bool>("topic");
        QTest::newRow("server, attach") << int(Mode::Server) << true << false;
        QTest::newRow("demo items, addRef") << int(Mode::DemoItems) << false << false;
        QTest::newRow("broker items, attach") << int(Mode::BrokerItems) << true << true;
    }

    void mechanicsSubscription()
    {
        QFETCH(int, mode);
        QFETCH(bool, byAttach);
        QFETCH(bool, topic);
        useMode(*m_options, Mode(mode));
        auto m = mechanics();
        E::MechanicsObject& g = *m->object;
        QCOMPARE(g.self(), C::Mechanics);
        const auto now = [&] { return describe(registrations(manager(), kGroup, int(C::Mechanics))); };
        const QString none = describe(Registrations());
        const QString three = describe(Registrations({1, 3, 5}, {}));
        QCOMPARE(now(), none);
        QVERIFY(!manager().variableManager().variableProcessor(uint(kLocation * 256 + 1)));
        QCOMPARE(enter(g, byAttach), 1);
        QCOMPARE(now(), three);
        QCOMPARE(manager().topics()->subscribed.size(), topic ? 1 : 0);
        QString atUnsubscribe;
        QCOMPARE(leave(g, byAttach, now, atUnsubscribe), 0);
        QCOMPARE(now(), none);
        QCOMPARE(manager().topics()->unsubscribed.size(), topic ? 1 : 0);
        if (topic)
            QCOMPARE(atUnsubscribe, three);
    }

    // What QML sees: both groups uncreatable; the shading group's writes from a script send as
    // from C++ (a script number held to the range), the mechanics flags ignore writes, and the
    // group passes to invokables as a ShadingObject*.
    void qml()
    {
        QVERIFY(!BelvoTest::creationError(QStringLiteral("ShadingObject")).isEmpty());
        QVERIFY(!BelvoTest::creationError(QStringLiteral("MechanicsObject")).isEmpty());
        QVERIFY(QMetaType::type("Vesk::Orvel::Logic::Entities::ShadingObject*") != QMetaType::UnknownType);
        auto s = shading(Members{{"Shutter"}});
        auto m = mechanics();
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("shading", s->object.get());
        engine.rootContext()->setContextProperty("mechanics", m->object.get());
        QQmlComponent component(&engine);
        component.setData(R"(import QtQuick 2.15
import Orvel 1.0
QtObject {
    property bool blinds: shading.hasBlinds()
    property bool shutters: shading.hasShutters()
    function write() {
        shading.positionLevel.value = 3000
        shading.positionAngle.value = -12000
        shading.stop()
        mechanics.isOpened.value = true
    }
})", QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("blinds").toBool(), false);
        QCOMPARE(root->property("shutters").toBool(), true);
        manager().clear();
        QVERIFY(QMetaObject::invokeMethod(root.get(), "write"));
        const QVector<QJsonObject> items = itemsSent(manager());
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.at(0).value("data").toObject().value("value"), QJsonValue(3000));
        QCOMPARE(items.at(1).value("data").toObject().value("value"), QJsonValue(-9000));
        QCOMPARE(items.at(2).value("address").toObject().value("class").toInt(), int(C::Shading_Motion));
        QCOMPARE(items.at(3).value("address").toObject().value("class").toInt(), int(C::Shading_Rotation));
        QVERIFY(manager().variableSends.isEmpty());
    }

    // Both groups destroyed while attached on a broker: their items, variables and a broker
    // message delivered afterwards reach nothing (the sanitizer watches).
    void destroyedWhileAttached()
    {
        useMode(*m_options, Mode::BrokerItems);
        int addressedBy = 0;
        {
            auto s = shading();
            auto m = mechanics();
            s->object->attach();
            m->object->attach();
            addressedBy = s->object->devClassId();
            QCOMPARE(manager().topics()->subscribed.size(), 2);
        }
        deliverState(manager(), addressedBy, C::Shading_PositionLevel,
                     Rozodu::createAtom(static_cast<unsigned short>(100)));
        deliverState(manager(), addressedBy, C::Shading_Motion,
                     Rozodu::createEnum(Rozodu::MotionShadingState::Closing, QString()));
        deliverVariable(manager(), kGroup, 1, boolValue(true));
        manager().topics()->processItem(QStringLiteral("Ferro/State/17/Equipment/Shading/%1/Motion").arg(kGroup),
                                        R"({"value":"Closing"})");
        for (int cls : shadingClasses())
            QVERIFY(!manager().variableManager().classIdReader({addressedBy, cls}));
        for (int index : {1, 3, 5})
            QVERIFY(!manager().variableManager().variableProcessor(uint(kGroup * 256 + index)));
    }

    // Built on a loader thread and moved, as the live registry does: every unit a child on the
    // GUI thread, and an item then reaches the group there.
    void builtOnLoaderThread()
    {
        auto s = groupOnLoaderThread<E::ShadingObject>(QStringLiteral("Shading"), kAllKinds, m_manager.get());
        auto m = groupOnLoaderThread<E::MechanicsObject>(QStringLiteral("Mechanics"), kAllKinds, m_manager.get());
        for (QObject* g : {static_cast<QObject*>(s->object.get()), static_cast<QObject*>(m->object.get())}) {
            QCOMPARE(g->thread(), QThread::currentThread());
            for (QObject* child : g->children())
                QCOMPARE(child->thread(), QThread::currentThread());
        }
        QCOMPARE(s->object->positionAngle()->parent(), s->object.get());
        QCOMPARE(m->object->isStopped()->parent(), m->object.get());
        s->object->attach();
        QSignalSpy changed(s->object.get(), &E::ShadingObject::stateChanged);
        deliverState(manager(), s->object->devClassId(), C::Shading_PositionLevel,
                     Rozodu::createAtom(static_cast<unsigned short>(10000)));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(int(s->object->positionLevel()->stored().value()), 10000);
        s->object->detach();
    }
};

BELVO_TEST_MAIN(TestShadingGroups)
#include "tst_shadinggroups.moc"
