/*
 * Checks the history types from the QML side: registration, refused creation, and script calls on
 * an assistant built in C++. Registration happens once in initTestCase, and the later tests depend
 * on it because their QML text imports or names the registered elements. The table-driven test
 * compares the error given for each refused element. The other test loads a small inline document
 * whose bindings call the assistant, then reads the results back as properties of the root object
 * and compares them with what C++ sees.
 */
#include "ChartTestEntity.h"

#include "history/HistoryQml.h"
#include "history/chart/RawDBDataSource.h"

#include "support/QmlCreation.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::ChartTestEntity;
using BelvoTest::RecordingNavoManager;

// The chart sources as the chart pages reach them.
class TestHistoryQml : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        registerHistoryQmlTypes();
        registerHistoryQmlTypes();   // a second call is harmless
        // The lookup goes by name, so the pointer type must be registered under its full namespace
        // spelling; a shorter one would give UnknownType.
        QVERIFY(QMetaType::type("Vesk::Orvel::Logic::Entities::RawDBDataSource*") != QMetaType::UnknownType);
    }

    void uncreatable_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("reason");
        // Qt's own text for a type registered without a reason.
        QTest::newRow("ChartAssistant") << "ChartAssistant" << "Element is not creatable.";
        // Registered with a reason of its own, so this row shows that the custom text reaches the
        // QML error.
        QTest::newRow("ChartDSrcReader") << "ChartDSrcReader" << "ChartDSrcReader uncreatable";
    }

    void uncreatable()
    {
        QFETCH(QString, element);
        QFETCH(QString, reason);
        const QString error = BelvoTest::creationError(element);
        // Checked apart because with an empty error the next check would fail with an empty
        // message.
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void pageScript()
    {
        RecordingNavoManager manager;
        ChartTestEntity entity(17, &manager);
        QObject page;
        ChartAssistant* assistant = entity.assistant(&page);
        assistant->setInfo("Office", "Temperature", "Air");

        QQmlEngine engine;
        // The context keeps a plain pointer and takes no ownership. The engine is declared after
        // page and entity, so it is destroyed before them.
        engine.rootContext()->setContextProperty(QStringLiteral("assistant"), assistant);
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport Orvel 1.0\nQtObject {\n"
                          "    property var source: assistant.chartDS()\n"
                          "    property var raw: assistant.rawDBDS()\n"
                          "    property int dataType: source.dataType\n"
                          "    property int dataPrec: source.dataPrec\n"
                          "    property string dataUnits: source.dataUnits\n"
                          "    property bool percentIsThree: ChartDSrcReader.PERCENT === 3\n"
                          "    property bool isDouble: source.dataType === ChartDSrcReader.DOUBLE\n"
                          "    property string name: assistant.name\n"
                          "    property string param: assistant.param\n"
                          "    property bool show: assistant.show\n"
                          "    function rename(text) { assistant.setInfo(text); return assistant.name + '|' + assistant.type }\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // Equal pointers show that repeated calls hand out the same source, not a new one for each
        // call.
        QCOMPARE(root->property("source").value<QObject*>(), assistant->chartDS());
        QCOMPARE(root->property("raw").value<QObject*>(), assistant->rawDBDS());
        QCOMPARE(root->property("dataType").toInt(), int(ChartDSrcReader::DOUBLE));
        QCOMPARE(root->property("dataPrec").toInt(), 1);
        QCOMPARE(root->property("dataUnits").toString(), QStringLiteral("°C"));
        QVERIFY(root->property("percentIsThree").toBool());
        QVERIFY(root->property("isDouble").toBool());
        QCOMPARE(root->property("name").toString(), QStringLiteral("Office"));
        QCOMPARE(root->property("param").toString(), QStringLiteral("Air"));
        QVERIFY(!root->property("show").toBool());
        // The QML show property is a binding, so it turns true here only if the assistant signals
        // the change.
        assistant->start();
        QVERIFY(root->property("show").toBool());

        QVariant renamed;
        // An untyped QML function takes and returns QVariant, so both argument macros must name
        // that type.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "rename", Q_RETURN_ARG(QVariant, renamed),
                                          Q_ARG(QVariant, QStringLiteral("Hall"))));
        // rename passes only the first argument, so the earlier type "Temperature" is replaced by
        // an empty one: "Hall" + "|" + "" gives "Hall|".
        QCOMPARE(renamed.toString(), QStringLiteral("Hall|"));
        QCOMPARE(assistant->name(), QStringLiteral("Hall"));
    }
};

BELVO_TEST_MAIN(TestHistoryQml)
#include "tst_historyqml.moc"
