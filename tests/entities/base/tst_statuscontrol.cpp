// The base of the status-bar controls as the status bar reaches it: through QML, by slot name.
#include "entities/core/session/EntityCoreQml.h"
#include "entities/core/base/StatusControl.h"

#include "model/ZirQml.h"
#include "support/TestMain.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

using Vesk::Orvel::Engine::StatusControl;

namespace {

// A control of its own, as the scene's scenario and dashboard controls are: its clicked and
// closed are slots of the same names, reached instead of the base's.
class CountingControl : public StatusControl
{
    Q_OBJECT
public:
    int clicks = 0;
    int closes = 0;
    int attaches = 0;
    int detaches = 0;

public slots:
    void clicked() { ++clicks; }
    void closed() { ++closes; }
    // These two are overrides, so a call through a StatusControl pointer lands here as well;
    // subclassSlotsReachedByName relies on that in its second half.
    void attach() override { ++attaches; }
    void detach() override { ++detaches; }
};

} // namespace

// Each test makes its own control on the stack, so flags and counters do not carry over from one
// test to the next. The QML engine is the one thing they share.
class TestStatusControl : public QObject
{
    Q_OBJECT

private:
    QQmlEngine m_engine;

    // Runs the statement in QML with the control as `control`.
    void callFromQml(StatusControl* control, const QString& statement)
    {
        // A child of the root context keeps the name `control` local to this call, so the next
        // call can bind the same name to another object.
        QQmlContext context(m_engine.rootContext());
        // The context does not take ownership: the control stays on the caller's stack and must
        // outlive the created object.
        context.setContextProperty(QStringLiteral("control"), control);
        QQmlComponent component(&m_engine);
        // The statement becomes the body of a completion handler: "control.clicked()" gives
        // `Component.onCompleted: { control.clicked() }`. Several statements fit when separated by
        // semicolons.
        component.setData(QStringLiteral("import QtQml 2.15\nQtObject { Component.onCompleted: { %1 } }")
                              .arg(statement)
                              .toUtf8(),
                          QUrl());
        // create() runs the completion handler before it returns, so the caller can check the
        // control straight after callFromQml. The new object belongs to the caller, hence the
        // unique_ptr.
        std::unique_ptr<QObject> object(component.create(&context));
        // Null means the QML did not compile. A statement that throws while running is merely
        // logged by the engine and still yields an object, so tests must also check its effect on
        // the control.
        QVERIFY2(object, qPrintable(component.errorString()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test runs initTestCase once before the first test function, so both registrations are
        // done before any QML is compiled.
        Vesk::Orvel::Zir::registerZirQmlTypes();
        Vesk::Orvel::Logic::Entities::registerEntityCoreQmlTypes();
    }

    void startsEmpty()
    {
        StatusControl control;
        QCOMPARE(control.active(), false);
        QCOMPARE(control.highlight(), false);
        QCOMPARE(control.logo(), QString());
        QCOMPARE(control.label(), QString());
    }

    // The slots come in one order after QObject's; the bar and the subclasses depend on it.
    void slotsInOrder()
    {
        const QMetaObject& meta = StatusControl::staticMetaObject;
        QStringList own;
        // Starting at methodOffset() skips the methods inherited from QObject, such as
        // deleteLater().
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            // Signals and invokable methods share this index range, so the type check keeps them
            // out of the list.
            if (meta.method(i).methodType() == QMetaMethod::Slot)
                own << QString::fromLatin1(meta.method(i).methodSignature());
        }
        // Signatures are in moc's normalised form: no space after a comma, and a const QString&
        // parameter is written QString. A slot with a default argument would add a second entry
        // for its shorter form.
        QCOMPARE(own, QStringList({"clicked()", "holdandpressed()", "closed()", "pressed(int,int)", "moved(int,int)",
                                   "released(int,int)", "logo()", "setLogo(QString)", "label()", "setLabel(QString)",
                                   "attach()", "detach()"}));
    }

    void baseSlotsFromQml_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("startActive");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("activeSignals");

        QTest::newRow("clicked lights it") << "control.clicked()" << false << true << 1;
        QTest::newRow("clicked again says nothing") << "control.clicked()" << true << true << 0;
        QTest::newRow("closed puts it out") << "control.closed()" << true << false << 1;
        // Starts lit, because a hold that put the control out would go unseen from the dark state.
        // The pointer row starts dark for the opposite reason.
        QTest::newRow("hold changes nothing") << "control.holdandpressed()" << true << true << 0;
        QTest::newRow("pointer moves change nothing")
            << "control.pressed(1, 2); control.moved(3, 4); control.released(5, 6)" << false << false << 0;
        QTest::newRow("a write from QML") << "control.active = true" << false << true << 1;
    }

    void baseSlotsFromQml()
    {
        QFETCH(QString, statement);
        QFETCH(bool, startActive);
        StatusControl control;
        control.setActive(startActive);
        // The spy is attached after setActive, so the starting state is not counted: "closed puts
        // it out" goes false to true unobserved, then true to false, and expects 1 signal.
        QSignalSpy activeChanged(&control, &StatusControl::activeChanged);
        callFromQml(&control, statement);
        QTEST(control.active(), "active");
        QTEST(int(activeChanged.count()), "activeSignals");
    }

    void subclassSlotsReachedByName()
    {
        CountingControl control;
        QSignalSpy activeChanged(&control, &StatusControl::activeChanged);
        // The uneven numbers, two clicks against one close, would show a call that landed in the
        // wrong slot.
        callFromQml(&control, QStringLiteral("control.clicked(); control.closed(); control.clicked(); control.attach(); control.detach()"));
        QCOMPARE(control.clicks, 2);
        QCOMPARE(control.closes, 1);
        QCOMPARE(control.attaches, 1);
        QCOMPARE(control.detaches, 1);
        // The base's own rule did not run.
        QCOMPARE(activeChanged.count(), 0);

        // Through the base's pointer, attach and detach are the subclass's.
        StatusControl* base = &control;
        base->attach();
        base->detach();
        QCOMPARE(control.attaches, 2);
        QCOMPARE(control.detaches, 2);
    }

    void flagsNotifyOnChangeOnly()
    {
        StatusControl control;
        QSignalSpy activeChanged(&control, &StatusControl::activeChanged);
        QSignalSpy highlightChanged(&control, &StatusControl::highlightChanged);
        control.setHighlight(true);
        control.setHighlight(true);
        // The control starts inactive, so this write changes nothing and the active count stays 0.
        // Of the two highlight writes above, the first alone changes the value.
        control.setActive(false);
        QCOMPARE(highlightChanged.count(), 1);
        QCOMPARE(activeChanged.count(), 0);
        control.setHighlight(false);
        QCOMPARE(highlightChanged.count(), 2);
        QCOMPARE(control.highlight(), false);
    }

    void logoAndLabelSetSilently()
    {
        StatusControl control;
        QSignalSpy activeChanged(&control, &StatusControl::activeChanged);
        QSignalSpy highlightChanged(&control, &StatusControl::highlightChanged);
        // The object name is watched too, so a logo or label that changed it would be noticed.
        QSignalSpy nameChanged(&control, &QObject::objectNameChanged);
        callFromQml(&control, QStringLiteral("control.setLogo('StatusBarIco03.svg'); control.setLabel('<b>Hall</b>')"));
        // Counts cannot be negative, so a sum of 0 means that none of the three signals was sent.
        QCOMPARE(activeChanged.count() + highlightChanged.count() + nameChanged.count(), 0);
        QCOMPARE(control.logo(), QStringLiteral("StatusBarIco03.svg"));
        QCOMPARE(control.label(), QStringLiteral("<b>Hall</b>"));
        // Read back in QML as the properties.
        QQmlContext context(m_engine.rootContext());
        context.setContextProperty(QStringLiteral("control"), &control);
        QQmlComponent component(&m_engine);
        // The binding is evaluated during create(). If `control.logo` gave the slot and not the
        // string, the function's text would end up in `both` and the comparison below would fail.
        component.setData("import QtQml 2.15\nQtObject { property string both: control.logo + '|' + control.label }", QUrl());
        std::unique_ptr<QObject> object(component.create(&context));
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("both").toString(), QStringLiteral("StatusBarIco03.svg|<b>Hall</b>"));
    }
};

BELVO_TEST_MAIN(TestStatusControl)

#include "tst_statuscontrol.moc"
