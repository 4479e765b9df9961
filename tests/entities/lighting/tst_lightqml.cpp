// The live lights as QML sees them, in a real offscreen engine: writes of channel values,
// colours and scenario lists read from scripts, and a light built on a loader thread and moved
// to the GUI thread as the registry does, whose state then reaches a binding.
#include "LightFixture.h"

#include "app/AppQml.h"
#include "app/settings/CoreOptions.h"
#include "app/values/QRGBBase.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/lighting/LightingQml.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "packets/holders/AtomData.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QThread>

using namespace Vesk::Orvel;
using namespace LightTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

namespace {

// The record and the delivered values all carry this id, which is what ties a delivery to the
// light under test.
constexpr int kDevice = 17;

// A document with the given functions and bindings. QtQuick brings the colour value type.
std::unique_ptr<QObject> document(QQmlEngine& engine, const QByteArray& body)
{
    // The component is only needed to create the object, so it may die on return. The engine may
    // not: the caller has to keep it alive longer than the returned root.
    QQmlComponent component(&engine);
    // The body lands inside the braces of a QtObject, so it has to consist of members such as
    // properties and functions. A bare statement there would not compile.
    component.setData("import QtQuick 2.15\nimport Orvel 1.0\nQtObject {\n" + body + "\n}\n", QUrl());
    std::unique_ptr<QObject> root(component.create());
    // A body that fails to compile gives a null root. The QML errors are printed here and the
    // caller's QVERIFY(root) then ends the test.
    if (!root)
        qWarning().noquote() << component.errorString();
    return root;
}

} // namespace

// Each test sets the mode, then declares manager, record, light, engine and root in that order.
// Locals are destroyed in reverse, so the bindings go before the engine and the engine before the
// light it exposes as a raw context property. Keep that order when adding a test.
class TestLightQml : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

private Q_SLOTS:
    // Runs once before all tests. The types must be registered before document() imports Orvel.
    void initTestCase()
    {
        // One options object serves the whole class; the tests change its mode through useMode
        // instead of making their own.
        m_options = std::make_unique<System::CoreOptions>();
        System::registerAppQmlTypes();
        Logic::Entities::registerEntityCoreQmlTypes();
        E::registerLightingQmlTypes();
        // A second call changes nothing.
        E::registerLightingQmlTypes();
    }

    // What a script writes to a level channel: only a list of two sends.
    void levelWrites_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("statement");
        // The expected number of commands leaving the manager, whichever of the two forms they
        // take.
        QTest::addColumn<int>("sends");

        // Each statement runs in both modes, and the mode number in the row name keeps the names
        // distinct.
        for (Mode mode : {Mode::Server, Mode::DemoItems}) {
            const int m = int(mode);
            QTest::addRow("list %d", m) << m << "light.level.value = [50, true]" << 1;
            QTest::addRow("number %d", m) << m << "light.level.value = 50" << 0;
            QTest::addRow("three %d", m) << m << "light.level.value = [50, true, 1]" << 0;
            // An out of range level is still sent, but clamped: 300 goes out as 255.
            QTest::addRow("held %d", m) << m << "light.level.value = [300, false]" << 1;
            QTest::addRow("invokable %d", m) << m << "light.setLevel(50, true)" << 1;
            // The list form that level accepts sends nothing when written to power.
            QTest::addRow("power %d", m) << m << "light.power.value = [50, true]" << 0;
        }
    }

    void levelWrites()
    {
        QFETCH(int, mode);
        QFETCH(QString, statement);
        QFETCH(int, sends);

        useMode(*m_options, Mode(mode));
        BelvoTest::RecordingNavoManager manager;
        auto rec = record("DimmingLight", kDevice);
        auto light = build(*rec, &manager);
        light->invalidateAccessRights(false);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("light", light.get());
        // Wrapping the statement in a function delays it until run() is invoked, so creating the
        // document writes nothing.
        auto root = document(engine, "function run() { " + statement.toUtf8() + " }");
        QVERIFY(root);
        QVERIFY(QMetaObject::invokeMethod(root.get(), "run"));
        const Sent out = sent(manager);
        // Adding both counters lets one column serve both modes, and a write that went out in both
        // forms would give 2 and fail.
        QCOMPARE(out.items + out.variables, sends);
        // The payload is compared only when something was sent, and is looked up in the form the
        // mode uses. Rows containing 300 expect the clamped 255, the others 50.
        if (sends && speaksItems(Mode(mode)))
            QCOMPARE(out.item.value("data").toObject().value("value").toInt(), statement.contains("300") ? 255 : 50);
        else if (sends)
            QCOMPARE(out.variableValue.toInt(), statement.contains("300") ? 255 : 50);
    }

    void colourReads()
    {
        useMode(*m_options, Mode::Server);
        BelvoTest::RecordingNavoManager manager;
        auto rec = record("RgbwLight", kDevice);
        auto light = build(*rec, &manager);
        // The value arrives before the document exists, so this covers the first evaluation of the
        // bindings and not a later change.
        deliverVariable(manager, kDevice, 6, structValue({100, 0, 0, 128}));
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("light", light.get());
        auto root = document(engine, "property int r: light.color.value.r\n"
                                     "property int g: light.color.value.g\n"
                                     "property int w: light.color.value.w\n"
                                     "property bool simple: light.isSimple");
        QVERIFY(root);
        // The channels read on a scale up to 10000, and the inputs differ in range: red 100 reads
        // as 10000, while white 128 reads as 5020, which matches 128 * 10000 / 255 = 5019.6
        // rounded.
        QCOMPARE(root->property("r").toInt(), 10000);
        QCOMPARE(root->property("g").toInt(), 0);
        QCOMPARE(root->property("w").toInt(), 5020);
        QCOMPARE(root->property("simple").toBool(), false);
    }

    // The scenario list reads as an array and each read is a copy of its own.
    void scenesInScripts()
    {
        useMode(*m_options, Mode::DemoItems);
        BelvoTest::RecordingNavoManager manager;
        // Index and number differ on purpose, so a lookup or a command using the wrong one shows
        // up in the results.
        const QJsonArray list{QJsonObject{{"index", 1}, {"number", 10}, {"name", "Calm"}, {"color", "#ff0000"}},
                              QJsonObject{{"index", 2}, {"number", 20}, {"name", "Party"}, {"color", "#00ff00"}}};
        auto rec = record("DynamicLight", kDevice, QJsonObject{{"scenarios", list}});
        auto light = build(*rec, &manager);
        light->invalidateAccessRights(false);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("light", light.get());
        // Brackets on scenes count positions from 0, while getScene takes the scenario's index:
        // "Party" is scenes[1] but getScene(2).
        auto root = document(engine,
                             "property int count: light.scenes.length\n"
                             "property string second: light.scenes[1].name\n"
                             "property color first: light.scenes[0].color\n"
                             "function names() { var out = []; for (const s of light.scenes) out.push(s.name);"
                             " return out.join(','); }\n"
                             "function renamed() { var copy = light.scenes; copy[0].name = 'Other';"
                             " return light.scenes[0].name; }\n"
                             "function found() { return light.getScene(2).name; }\n"
                             "function missing() { return light.getScene(300) === null; }\n"
                             "function pick() { light.index.value = 2; }");
        QVERIFY(root);
        QCOMPARE(root->property("count").toInt(), 2);
        QCOMPARE(root->property("second").toString(), QStringLiteral("Party"));
        QCOMPARE(root->property("first").value<QColor>(), QColor("#ff0000"));
        // A QML function without type annotations returns a QVariant, so the return argument has
        // to be one or the invocation fails.
        QVariant result;
        QVERIFY(QMetaObject::invokeMethod(root.get(), "names", Q_RETURN_ARG(QVariant, result)));
        QCOMPARE(result.toString(), QStringLiteral("Calm,Party"));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "renamed", Q_RETURN_ARG(QVariant, result)));
        // The script renamed copy[0] and then read light.scenes afresh. Had both reads shared
        // their data, this would be "Other".
        QCOMPARE(result.toString(), QStringLiteral("Calm"));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "found", Q_RETURN_ARG(QVariant, result)));
        QCOMPARE(result.toString(), QStringLiteral("Party"));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "missing", Q_RETURN_ARG(QVariant, result)));
        QCOMPARE(result.toBool(), true);
        // A bare number is a valid scenario command.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "pick"));
        // Collected after all the script calls, so a count of 1 also shows that the reads before
        // pick() sent nothing.
        const Sent out = sent(manager);
        QCOMPARE(out.items, 1);
        QCOMPARE(out.item.value("address").toObject().value("class").toInt(), int(C::DynamicLight_ScenarioIndex));
        // The command carries the index 2, not the scenario's number 20.
        QCOMPARE(out.item.value("data").toObject().value("value").toInt(), 2);
    }

    // Built on a loader thread and moved, as the registry does; a state item delivered on the
    // GUI thread then reaches a binding there.
    void builtOnALoaderThread()
    {
        useMode(*m_options, Mode::DemoItems);
        BelvoTest::RecordingNavoManager manager;
        auto rec = record("TunableWhiteLight", kDevice);
        std::unique_ptr<E::EngineryObject> light = buildOnLoaderThread(*rec, &manager);
        QThread* gui = QThread::currentThread();
        QVERIFY(light);
        QCOMPARE(light->thread(), gui);
        // The channel object is checked as well as the light, since a QObject left on the loader
        // thread would not have its events handled on the GUI thread.
        QCOMPARE(light->property("temperature").value<QObject*>()->thread(), gui);

        QQmlEngine engine;
        engine.rootContext()->setContextProperty("light", light.get());
        auto root = document(engine, "property int kelvin: light.temperature.value\n"
                                     "property bool valid: light.valid");
        QVERIFY(root);
        QCOMPARE(root->property("kelvin").toInt(), 0);
        // Two of the light's three values come first, leaving out the temperature. The cast gives
        // both branches of the conditional one pointer type.
        for (C::Enum cls : {C::TunableWhiteLight_On, C::TunableWhiteLight_BrightnessLevel})
            deliverState(manager, kDevice, cls,
                         cls == C::TunableWhiteLight_On ? static_cast<Rozodu::SynDataBase*>(Rozodu::createAtom(true))
                                                        : Rozodu::createAtom(static_cast<unsigned char>(5)));
        // On and brightness alone do not make the light valid; the temperature delivered next
        // completes it.
        QCOMPARE(root->property("valid").toBool(), false);
        deliverState(manager, kDevice, C::TunableWhiteLight_Temperature,
                     Rozodu::createAtom(static_cast<unsigned short>(3000)));
        QCOMPARE(root->property("kelvin").toInt(), 3000);
        QCOMPARE(root->property("valid").toBool(), true);
        // The last argument marks this value as preliminary. The binding shows 4000 at once, then
        // falls back to the confirmed 3000. The wait for that must keep the event loop running,
        // which a plain QCOMPARE would not do.
        deliverState(manager, kDevice, C::TunableWhiteLight_Temperature,
                     Rozodu::createAtom(static_cast<unsigned short>(4000)), true);
        QCOMPARE(root->property("kelvin").toInt(), 4000);
        // The preliminary value's window runs on the GUI thread and reverts it there.
        QTRY_COMPARE_WITH_TIMEOUT(root->property("kelvin").toInt(), 3000, 5000);
        // Reverting the preliminary value leaves the light valid.
        QCOMPARE(root->property("valid").toBool(), true);
    }
};

BELVO_TEST_MAIN(TestLightQml)
#include "tst_lightqml.moc"
