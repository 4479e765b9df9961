// The built-in demo project paused for long on the in-process gateway, with the real twins of
// every family: what the gateway holds for the client while nobody reads it, and what the
// client learns when it comes back.
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/lighting/simulated/EmergencyUnitCouple.h"
#include "entities/lighting/simulated/SwitchingLightCouple.h"
#include "entities/registration/EntityRegistration.h"
#include "history/demo/ChartResource.h"
#include "packets/classid/ClassId.h"
#include "sync/gateway/QPnxService.h"
#include "sync/loader/DemoResources.h"

#include "support/TestMain.h"
#include "sync/gateway/GatewayPeer.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using BelvoTest::GatewayAnswer;
using BelvoTest::GatewayPeer;
using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;
namespace E = Vesk::Orvel::Logic::Entities;
using Rozodu::ClassId;

namespace {

const QIODevice::OpenMode clientMode = QIODevice::ReadWrite | QIODevice::Unbuffered;
const QString demo = QStringLiteral(":/Project1");

// Office 101's ceiling light and the emergency light.
constexpr int kLight = 1;
constexpr int kEmergency = 10;

// A function as the client tells states apart: entity, class and tag of the address.
struct Function
{
    int id = 0;
    int cls = 0;
    QString tag;
    bool operator<(const Function& o) const { return std::tie(id, cls, tag) < std::tie(o.id, o.cls, o.tag); }
    bool operator==(const Function& o) const { return id == o.id && cls == o.cls && tag == o.tag; }
};

QUuid keyOf(const QJsonObject& item)
{
    return QUuid(item.value(QStringLiteral("key")).toString());
}

Function functionOf(const QJsonObject& item)
{
    const QJsonObject address = item.value(QStringLiteral("address")).toObject();
    return {address.value(QStringLiteral("id")).toInt(), address.value(QStringLiteral("class")).toInt(),
            address.value(QStringLiteral("tag")).toString()};
}

// What the gateway wrote, item by item, in the order it wrote them.
struct Written
{
    QVector<QJsonObject> acks;
    QVector<QJsonObject> syns;
    QVector<Variable> variables;
    // The wire size of the packets' contents.
    qint64 bytes = 0;

    int size() const { return acks.size() + syns.size() + variables.size(); }

    static QJsonArray itemsOf(const GatewayAnswer& packet)
    {
        return QJsonDocument::fromJson(packet.blob).object().value(QStringLiteral("items")).toArray();
    }

    void add(const QVector<GatewayAnswer>& answers)
    {
        for (const GatewayAnswer& a : answers) {
            if (a.type == LNavoPacketType::STATE_IND) {
                for (const Variable& v : a.variables) {
                    QByteArray wire;
                    QDataStream out(&wire, QIODevice::WriteOnly);
                    v.write(out, false, false);
                    bytes += wire.size();
                    variables << v;
                }
            } else if (a.type == LNavoPacketType::ROZODU_SYN || a.type == LNavoPacketType::ROZODU_ACK) {
                bytes += a.blob.size();
                for (const QJsonValue& item : itemsOf(a))
                    (a.type == LNavoPacketType::ROZODU_ACK ? acks : syns) << item.toObject();
            }
        }
    }

    // The spontaneous states (no key), last one per function.
    QMap<Function, QJsonObject> lastStates() const
    {
        QMap<Function, QJsonObject> last;
        for (const QJsonObject& item : syns)
            if (keyOf(item).isNull())
                last.insert(functionOf(item), item);
        return last;
    }

    static QVector<QJsonObject> withKey(const QVector<QJsonObject>& items, const QUuid& key)
    {
        QVector<QJsonObject> found;
        for (const QJsonObject& item : items)
            if (keyOf(item) == key)
                found << item;
        return found;
    }
};

int held(const QPnxService& service)
{
    return service.pendingVariables() + service.pendingAcknowledgements() + service.pendingStateItems();
}

} // namespace

class TestPausedDemo : public QObject
{
    Q_OBJECT

    E::EntityFactory m_live{E::FactorySide::Live};
    E::EntityFactory m_simulated{E::FactorySide::Simulated};

    static bool start(QPnxService& service)
    {
        service.start(PnxSrcType::EMBEDDED, demo, QString(), false, 1, clientMode);
        return service.state() == QAbstractService::RunningState;
    }

    // Every demo series of the twins that reports a current value by its own tick.
    static QVector<E::ChartResource*> tickingResources(QPnxService& service)
    {
        QVector<E::ChartResource*> ticking;
        for (E::ChartResource* r : service.registry()->object()->findChildren<E::ChartResource*>())
            if (r->tickTimer().isActive())
                ticking << r;
        return ticking;
    }

    // One tick of each at `now`, as their timers would give it.
    static void tickAll(const QVector<E::ChartResource*>& resources, const QDateTime& now)
    {
        for (E::ChartResource* r : resources)
            r->onSingleShot(now);
    }

    static QByteArray switchText(const QUuid& key, bool on)
    {
        const QJsonObject item{{"action", "set"},
                               {"key", key.toString()},
                               {"address", QJsonObject{{"id", kLight}, {"class", int(ClassId::SwitchingLight_On)}}},
                               {"data", QJsonObject{{"value", on}}}};
        return QJsonDocument(QJsonObject{{"items", QJsonArray{item}}}).toJson(QJsonDocument::Compact);
    }

private Q_SLOTS:
    void initTestCase()
    {
        initDemoResources();
        E::registerEntityClasses(m_live, m_simulated);
        E::registerSimulatedRegistry(m_simulated);
    }

    void cleanupTestCase() { E::clearSimulatedRegistry(); }

    void longPauseHoldsTheLatestOfEachFunction();
};

// An hour of ticks while paused, on the clock of the test: the twins' states are held once per
// function, the answers and journal records of the commands before the pause all, and at the
// resume they leave with the first tick.
void TestPausedDemo::longPauseHoldsTheLatestOfEachFunction()
{
    QPnxService service;
    QVERIFY(start(service));
    auto* twins = dynamic_cast<E::LbkEntities*>(service.registry());
    QVERIFY(twins);
    auto* light = qobject_cast<E::SwitchingLightCouple*>(twins->getEnginery(kLight).data());
    auto* emergency = qobject_cast<E::EmergencyUnitCouple*>(twins->getEnginery(kEmergency).data());
    QVERIFY(light && emergency);
    GatewayPeer peer(service);
    peer.initReq(0);
    peer.collect(300);
    const QVector<E::ChartResource*> ticking = tickingResources(service);
    QVERIFY(!ticking.isEmpty());

    // The functions the ticks move, as a running session sees them, and the series behind each
    // (a subsystem's follows its members).
    QDateTime clock = QDateTime::currentDateTime();
    tickAll(ticking, clock);
    Written running;
    running.add(peer.collect(250));
    const QList<Function> moved = running.lastStates().keys();
    QVERIFY(!moved.isEmpty());
    QMap<Function, E::ChartResource*> seriesOf;
    for (E::ChartResource* r : service.registry()->object()->findChildren<E::ChartResource*>()) {
        const Function f{r->owner()->devClassId(), r->entry(E::CurrentEntry).second, QString()};
        if (moved.contains(f))
            seriesOf.insert(f, r);
    }
    QCOMPARE(seriesOf.keys(), moved);

    // Commands just before the pause, still unanswered when it comes: the light switched over and
    // back, and the emergency light's function test, one second long, which ends in the pause.
    const QUuid over = QUuid::createUuid();
    const QUuid back = QUuid::createUuid();
    const QUuid test = QUuid::createUuid();
    const bool wasOn = light->isActive();
    peer.rozoduSyn(switchText(over, !wasOn));
    peer.rozoduSyn(switchText(back, wasOn));
    // The gateway reads them at its tape's signal; no timer runs meanwhile.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(light->isActive(), wasOn);
    QCOMPARE(service.pendingAcknowledgements(), 2);
    emergency->updateMode(test, 1, Rozodu::EmergencyMode::FunctionTest, true);

    service.close();
    QCOMPARE(int(service.state()), int(QAbstractService::StoppedState));
    const int atPause = held(service);
    QTRY_COMPARE(emergency->currentMode(), Rozodu::EmergencyMode::Normal);

    // The hour, in quarters: what is held never grows past one state per function moved besides
    // what the pause began with and the test's end.
    QVector<int> heldAt;
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int second = 0; second < 900; ++second) {
            clock = clock.addSecs(1);
            tickAll(ticking, clock);
        }
        heldAt << held(service);
    }
    QStringList quarters;
    for (int n : heldAt)
        quarters << QString::number(n);
    qInfo().noquote() << QStringLiteral("held at the pause %1, after each quarter of an hour %2")
                             .arg(atPause)
                             .arg(quarters.join(QLatin1Char(' ')));
    QCOMPARE(heldAt, QVector<int>(4, heldAt.first()));
    QVERIFY2(heldAt.first() <= atPause + moved.size() + 2, qPrintable(QString::number(heldAt.first())));
    QCOMPARE(service.pendingAcknowledgements(), 2);

    // The resume: the first tick writes what the pause held, ahead of the handshake.
    QMap<Function, quint32> latest;
    for (auto it = seriesOf.constBegin(); it != seriesOf.constEnd(); ++it)
        latest.insert(it.key(), it.value()->current().value());
    QVERIFY(start(service));
    QVector<GatewayAnswer> first;
    for (const GatewayAnswer& a : peer.collect(250))
        if ((a.type == LNavoPacketType::ROZODU_SYN || a.type == LNavoPacketType::ROZODU_ACK)
            && std::none_of(first.begin(), first.end(), [&](const GatewayAnswer& b) { return b.type == a.type; }))
            first << a;
    Written resumed;
    resumed.add(first);
    qInfo().noquote() << QStringLiteral("the first tick after the resume: %1 items, %2 bytes")
                             .arg(resumed.size())
                             .arg(resumed.bytes);

    // Each function moved: its first state is the last value its series took.
    for (const Function& f : moved) {
        const auto state = std::find_if(resumed.syns.begin(), resumed.syns.end(), [&](const QJsonObject& item) {
            return functionOf(item) == f && keyOf(item).isNull();
        });
        QVERIFY2(state != resumed.syns.end(), qPrintable(QStringLiteral("%1:%2").arg(f.id).arg(f.cls)));
        // Carried in 16 bits.
        QCOMPARE(quint32(state->value("data").toObject().value("value").toInt()) & 0xFFFFu, latest.value(f) & 0xFFFFu);
    }

    // Every answer: both acknowledgements; the light's and its subsystem's states for each
    // switch, in order; the test's three.
    QCOMPARE(Written::withKey(resumed.acks, over).size(), 1);
    QCOMPARE(Written::withKey(resumed.acks, back).size(), 1);
    const QVector<QJsonObject> switched = Written::withKey(resumed.syns, over) + Written::withKey(resumed.syns, back);
    QVector<QPair<int, bool>> answered;
    for (const QJsonObject& item : switched)
        answered << qMakePair(functionOf(item).cls, item.value("data").toObject().value("value").toBool());
    const int subsystemOn = ClassId::Lighting_On;
    QCOMPARE(answered, (QVector<QPair<int, bool>>{{ClassId::SwitchingLight_On, !wasOn}, {subsystemOn, !wasOn},
                                                  {ClassId::SwitchingLight_On, wasOn}, {subsystemOn, wasOn}}));
    QVERIFY(resumed.syns.indexOf(switched.at(1)) < resumed.syns.indexOf(switched.at(2)));
    QVector<int> testClasses;
    for (const QJsonObject& item : Written::withKey(resumed.syns, test))
        testClasses << functionOf(item).cls;
    QCOMPARE(testClasses, (QVector<int>{ClassId::EmergencyUnit_Mode, ClassId::EmergencyUnit_LastFunctionTestInfo,
                                        ClassId::EmergencyUnit_Mode}));

    // The journal's records of both switches.
    QVector<QJsonObject> records;
    for (const QJsonObject& item : resumed.syns)
        if (functionOf(item).cls == ClassId::History_Current)
            records << item;
    QCOMPARE(records.size(), 2);
}

BELVO_TEST_MAIN(TestPausedDemo)
#include "tst_pauseddemo.moc"
