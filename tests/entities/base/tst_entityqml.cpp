/*
 * Loads small QML documents against C++ entities to check what QML can and cannot do with them.
 * The types are registered once up front; after that one test tries to create elements that must
 * be refused, and two others expose an object as a context property and bind to it. Those two
 * change the object from C++ and read the view's properties, which hold the new values only if the
 * change notifications reach the bindings.
 */
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/core/history/HistoryObject.h"

#include "model/ZirQml.h"
#include "support/QmlCreation.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using Rights = Auth::AccessRights;

namespace {

// Smallest concrete device for the binding test. Its one validity entry, index 0, starts false, so
// the device begins invalid and the test can turn it valid with setValid(0, true).
class Device : public EngineryObject
{
    Q_OBJECT
public:
    Device(const Zir::Enginery* record, Synchronizer::INavoManager* manager) : EngineryObject(record, {}, manager)
    {
        addValidity(0, false);
        referenceFromBirth();
    }
};

} // namespace

// The entity bases as QML sees them.
class TestEntityQml : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        Zir::registerZirQmlTypes();
        registerEntityCoreQmlTypes();
        registerEntityCoreQmlTypes();   // a second call is harmless
    }

    // Pairs each element name with a text its creation error must contain. The types registered
    // with a reason of their own report "<name> uncreatable".
    void uncreatable_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("reason");
        QTest::newRow("IEntity") << "IEntity" << "IEntity uncreatable";
        // Qt's own text for a type registered without a reason.
        QTest::newRow("EngineryShell") << "EngineryShell" << "Element is not creatable.";
        QTest::newRow("DuvovodazShell") << "DuvovodazShell" << "Element is not creatable.";
        QTest::newRow("AuthData") << "AuthData" << "Element is not creatable.";
        QTest::newRow("IAlertNode") << "IAlertNode" << "IAlertNode uncreatable";
        QTest::newRow("HistoryObject") << "HistoryObject" << "HistoryObject uncreatable";
    }

    void uncreatable()
    {
        QFETCH(QString, element);
        QFETCH(QString, reason);
        // An empty error would mean that the element was created, so that is ruled out before the
        // text is compared; the reason need only be part of the message.
        const QString error = BelvoTest::creationError(element);
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void bindingsFollowTheSignals()
    {
        BelvoTest::RecordingNavoManager manager;
        Zir::Enginery record;
        record.fill(QJsonObject{{"id", 21}, {"name", "Lamp"}, {"type", "DimmingLight"}});
        // The device is given pointers to the record and the manager, so both are declared before
        // it and outlive it. The engine and the view come later still and are destroyed before the
        // device they bind to.
        Device device(&record, &manager);

        QQmlEngine engine;
        // Has to be set before create(), because the bindings look up "device" when the component
        // is instantiated.
        engine.rootContext()->setContextProperty(QStringLiteral("device"), &device);
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport Orvel 1.0\nQtObject {\n"
                          "    property bool valid: device.valid\n"
                          "    property int abs: device.absAccessRights\n"
                          "    property bool editable: device.absAccessRights === AccessRights.Editor\n"
                          "    property string name: device.name\n"
                          "    property int type: device.type\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));
        QCOMPARE(view->property("valid").toBool(), false);
        QCOMPARE(view->property("abs").toInt(), int(Rights::None));
        QCOMPARE(view->property("name").toString(), QStringLiteral("Lamp"));
        QCOMPARE(view->property("type").toInt(), int(Zir::EngineryType::DimmingLight));

        // Entry 0 was the only false one, so this flips valid as a whole and its binding must
        // follow.
        device.setValid(0, true);
        QCOMPARE(view->property("valid").toBool(), true);
        device.invalidateAccessRights(true);   // no rights installed: full rights
        QCOMPARE(view->property("abs").toInt(), int(Rights::Editor));
        QVERIFY(view->property("editable").toBool());
        // Rights are keyed by entity id: 21 is the id the record was filled with. The second
        // invalidateAccessRights makes the device take them up, so abs drops from Editor to
        // Reviewer and editable turns false again.
        manager.initAR(Synchronizer::INavoManager::AbsRights{{21, Rights::Reviewer}});
        device.invalidateAccessRights(true);
        QCOMPARE(view->property("abs").toInt(), int(Rights::Reviewer));
        QVERIFY(!view->property("editable").toBool());
    }

    // The current value is reached through two levels, historyObject.current and then its value.
    // Before any data is set, value.user is undefined and the || "" in the binding turns it into
    // an empty string; after setData the same binding must show "ops" without the view being built
    // again.
    void historyCurrentIsReadable()
    {
        BelvoTest::RecordingNavoManager manager;
        HistoryObject history(5, QStringLiteral("History"), &manager);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("historyObject"), &history);
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nQtObject {\n"
                          "    property bool present: historyObject.current !== null\n"
                          "    property string user: historyObject.current.value.user || \"\"\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));
        QVERIFY(view->property("present").toBool());
        QCOMPARE(view->property("user").toString(), QString());
        history.current()->setData<QJsonObject>(QUuid(), QDateTime::currentDateTime(),
                                                QJsonObject{{"user", "ops"}}, false, false, false);
        QCOMPARE(view->property("user").toString(), QStringLiteral("ops"));
    }
};

BELVO_TEST_MAIN(TestEntityQml)
#include "tst_entityqml.moc"
