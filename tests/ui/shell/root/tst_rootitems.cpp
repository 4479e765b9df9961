/*
 * Checks how the root UI turns a name into a QML item or bar, which names it turns away, how
 * options reach the item's properties, and who owns the result. Small QML files, written to the
 * session directory or compiled in, carry an origin text, so a test can tell which file a name led
 * to. initTestCase() fetches the root UI and writes those files, so the other tests depend on it.
 * Failures are told apart by the captured log: a warning for a refused name, a debug line for a
 * file that does not give the wanted object. The same executable also runs as its own child
 * process, without the application object, when started with the argument noengine.
 */
#include "support/MessageCapture.h"
#include "ui/shell/support/ShellHost.h"
#include "ui/shell/support/WindowTypes.h"

#include "app/OrvelApp.h"
#include "app/log/OrvelLog.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
using BelvoShellTest::ShellHost;

namespace {

// PreferencesRedirect compares the whole URL, so this must match the request of
// createPreferencesBar() exactly, or the redirect does nothing.
const QString kPreferencesBar = QStringLiteral("qrc:/Classic/Preferences/PreferencesModalBar.qml");

// Serves a test bar in place of the preferences bar.
class PreferencesRedirect : public QQmlAbstractUrlInterceptor
{
public:
    // Must be set before the interceptor is installed, as intercept() hands it out as it stands.
    QUrl target;
    QUrl intercept(const QUrl& url, DataType type) override
    {
        // Every other URL passes through unchanged, so the imports and child files of the
        // substituted bar still resolve as usual.
        return type == QmlFile && url == QUrl(kPreferencesBar) ? target : url;
    }
};

// A failed check here leaves only this helper: the failure is recorded, but initTestCase() goes on
// to its next line.
void writeFile(const QString& path, const QByteArray& text)
{
    // QFile::open() does not create folders, so the path has to exist first.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // write() returns -1 on an error and a smaller count on a short write; both differ from the
    // full size.
    QCOMPARE(file.write(text), qint64(text.size()));
}

// The origin goes into the QML string unescaped, so it must hold no quote or backslash. With
// "Door.qml" the second line becomes Item { property string origin: "Door.qml" }.
QByteArray originItem(const char* origin)
{
    return QByteArrayLiteral("import QtQuick 2.15\nItem { property string origin: \"") + origin + "\" }\n";
}

// A process without the application object: the root UI has no engine to create items with.
int noEngineChild(int argc, char** argv)
{
    // Each failing check has its own exit code, from 2 to 5, so the parent's report shows which
    // step went wrong.
    QGuiApplication app(argc, argv);
    if (E::getRootUI())
        return 2;
    // Constructing the object is enough to make it the one that getRootUI() returns.
    E::RootUIControl root;
    if (E::getRootUI() != &root)
        return 3;
    if (E::currentLocation())
        return 4;
    // This must return null rather than crash, and it logs the line that noEngine() looks for in
    // the child's error output.
    if (root.createItem(QStringLiteral("Classic/Main/X")))
        return 5;
    return 0;
}

} // namespace

// The root UI's item factory inside the real application object with the stand-in host.
class tst_RootItems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared; a slot ending in _data only supplies the
    // rows for the slot of the same name.
    void initTestCase();
    void host();
    void paths_data();
    void paths();
    void projectBars_data();
    void projectBars();
    void newItem();
    void options_data();
    void options();
    void failures_data();
    void failures();
    void noEngine();
    void survivesCollection();
    void createBar();
    void preferencesBar_data();
    void preferencesBar();
    void releaseItem();

private:

    // Read while the test object is being constructed, so the host has to exist by then;
    // initTestCase() checks that it did.
    ShellHost* m_host = ShellHost::instance();
    E::RootUIControl* m_root = nullptr;
    QString m_session;
};

void tst_RootItems::initTestCase()
{
    Q_INIT_RESOURCE(rootfixtures);
    QVERIFY(m_host);
    m_root = m_host->rootUI();
    QVERIFY(m_root);
    m_session = m_root->sessionDir();
    // Both ways of asking must give one directory, otherwise the files written below would not lie
    // where the root UI looks.
    QCOMPARE(m_session, Vesk::Orvel::getSessionLocation().path());
    // Door.qml and Door.qml.qml lie side by side so that the origin shows whether a suffix was
    // added to a name that already had one.
    writeFile(m_session + "/resources/Panels/Door.qml", originItem("Door.qml"));
    writeFile(m_session + "/resources/Panels/Door.qml.qml", originItem("Door.qml.qml"));
    // This is where "qml:Panels/../Door" would lead if it were followed, so an empty result there
    // means refusal and not a missing file.
    writeFile(m_session + "/resources/Door.qml", originItem("resources Door.qml"));
    // Serves two purposes: it is the reachable target of the refused parent-folder names, and an
    // item that loads but is no bar.
    writeFile(m_session + "/Bars/Door.qml", originItem("Bars/Door.qml"));
    writeFile(m_session + "/Bars/Bar.qml", "import Orvel 1.0\nModalBar { property string origin: \"Bars/Bar.qml\" }\n");
}

void tst_RootItems::host()
{
    QCOMPARE(Vesk::Orvel::GetEngine(), static_cast<QObject*>(m_host));
    QVERIFY2(m_host->loadErrors().isEmpty(), qPrintable(m_host->loadErrors()));
    QCOMPARE(m_host->requestedDocument(), QUrl(QStringLiteral("qrc:/Classic/main.qml")));
    QVERIFY(m_host->window());
    QCOMPARE(E::getRootUI(), m_root);
    QCOMPARE(m_root->size(), QSizeF(1920, 1080));

    QQmlContext* root = m_host->rootContext();
    QCOMPARE(qvariant_cast<QObject*>(root->contextProperty("rootUI")), m_root);
    // The property holds no object at this point.
    QCOMPARE(qvariant_cast<QObject*>(root->contextProperty("dynBarsContainer")), nullptr);
    QCOMPARE(qvariant_cast<QObject*>(root->contextProperty("ui")), m_host->grid());
    QCOMPARE(qvariant_cast<QObject*>(root->contextProperty("Skin")), m_host->skin());
    QCOMPARE(qvariant_cast<QObject*>(root->contextProperty("Audio")), m_host->audio());
    QCOMPARE(qvariant_cast<QObject*>(root->contextProperty("Global")), m_host->global());
    // Connected until a test says otherwise, so that the logo stands still.
    QCOMPARE(root->contextProperty("netConnected"), QVariant(true));
    QCOMPARE(root->contextProperty("navoConnected"), QVariant(true));
    // Switched off and on again to show that the context follows the host; the last call restores
    // the value for the tests that share this host.
    m_host->setNavoConnected(false);
    QCOMPARE(root->contextProperty("navoConnected"), QVariant(false));
    m_host->setNavoConnected(true);
    // newItem() expects the same cell size of 54 inside a created item.
    QCOMPARE(m_host->grid()->c(), 54.f);
    QCOMPARE(m_host->grid()->i(), 6.f);
    QCOMPARE(E::MessageController::m_current, m_host->messages());
    QCOMPARE(m_host->messages()->langString("applicationModeConfigOn"), QStringLiteral("Configuration Mode"));
    // Keeps the event loop running until the call is recorded or the wait times out. Comparing the
    // whole list also rules out any other call so far.
    QTRY_COMPARE(m_host->calls, QStringList{QStringLiteral("start:")});
}

void tst_RootItems::paths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("origin");   // empty: nothing is created
    QTest::addColumn<bool>("refused");     // a warning that the name leaves the session directory

    // The qml: prefix looks below resources and adds .qml only where it is missing, so this row
    // and the next reach the same file. The dadod: prefix adds it regardless:
    // "dadod:Panels/Door.qml" leads to resources/Panels/Door.qml.qml.
    QTest::newRow("qml: with .qml") << "qml:Panels/Door.qml" << "Door.qml" << false;
    QTest::newRow("qml: without .qml") << "qml:Panels/Door" << "Door.qml" << false;
    QTest::newRow("dadod: keeps .qml") << "dadod:Panels/Door.qml" << "Door.qml.qml" << false;
    QTest::newRow("dadod: without .qml") << "dadod:Panels/Door" << "Door.qml" << false;
    // An unknown prefix creates nothing, yet it is not refused as a path, so no warning is
    // expected.
    QTest::newRow("prefix is case-sensitive") << "QML:Panels/Door" << "" << false;
    QTest::newRow("qrc URL unchanged") << "qrc:/Classic/Main/X.qml" << "qrc X" << false;
    QTest::newRow("short resource name") << "Classic/Main/X" << "qrc X" << false;
    // It starts with qrc but lacks the ":/" of a resource URL, and is refused like a path out of
    // the directory.
    QTest::newRow("relative qrc name") << "qrcClassic/Main/X.qml" << "" << true;
    QTest::newRow("parent folder") << "qml:../Bars/Door" << "" << true;
    // Refused although the resolved path would still lie below resources: a parent step is enough,
    // wherever it leads.
    QTest::newRow("parent inside") << "qml:Panels/../Door" << "" << true;
    QTest::newRow("leading slash") << "qml:/Panels/Door" << "" << true;
    // Drive letters and backslashes are refused on every platform, as these rows have no platform
    // condition.
    QTest::newRow("drive letter") << "dadod:C:/Panels/Door.qml" << "" << true;
    QTest::newRow("backslash") << "qml:Panels\\Door" << "" << true;
}

void tst_RootItems::paths()
{
    QFETCH(QString, name);
    QFETCH(QString, origin);
    QFETCH(bool, refused);

    BelvoTest::MessageCapture capture;
    // The item has no parent and belongs to C++, so the smart pointer has to delete it.
    std::unique_ptr<QQuickItem> item(m_root->createItem(name));
    // A null item gives a null string, which compares equal to the empty origin of the rows where
    // nothing is created.
    QCOMPARE(item ? item->property("origin").toString() : QString(), origin);
    // The flag converts to 0 or 1, so a refusal must warn exactly once and any other outcome not
    // at all.
    QCOMPARE(capture.texts(QtWarningMsg).size(), int(refused));
    if (refused)
        QVERIFY(capture.texts(QtWarningMsg).at(0).contains(name));
}

void tst_RootItems::projectBars_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("debug");    // a part of the debug line, empty: none
    QTest::addColumn<bool>("refused");

    // A file that loads but is no bar proves where the name led.
    QTest::newRow("file of the session directory") << "Bars/Door" << "/Bars/Door.qml is no modal bar" << false;
    // For bars the prefix has no meaning: it stays part of the file name, and only .qml is added
    // at the end.
    QTest::newRow("no path rules") << "qml:Bars/Door" << "qml:Bars/Door.qml" << false;
    QTest::newRow("parent folder") << "../Bars/Door" << "" << true;
    QTest::newRow("leading slash") << "/Bars/Door" << "" << true;
    QTest::newRow("backslash") << "Bars\\Door" << "" << true;
}

void tst_RootItems::projectBars()
{
    QFETCH(QString, name);
    QFETCH(QString, debug);
    QFETCH(bool, refused);

    BelvoTest::MessageCapture capture;
    // The result is null in every row, so the log alone tells a name that was followed from one
    // that was refused.
    QCOMPARE(m_root->createBarFromProject(name), nullptr);
    QCOMPARE(capture.texts(QtWarningMsg).size(), int(refused));
    const QStringList debugLines = capture.texts(QtDebugMsg);
    QCOMPARE(debugLines.size(), int(!debug.isEmpty()));
    if (!debug.isEmpty())
        QVERIFY2(debugLines.at(0).contains(debug), qPrintable(debugLines.at(0)));
}

void tst_RootItems::newItem()
{
    std::unique_ptr<QQuickItem> item(m_root->createItem(QStringLiteral("qrc:/rootitems/Probe.qml")));
    QVERIFY(item);
    QVERIFY(item->property("seesMainInterface").toBool());
    // The probe reads the grid itself, which shows that a created item sees the shared context
    // properties.
    QCOMPARE(item->property("gridCell").toReal(), 54.);
    // With neither a visual nor an object parent, and with C++ ownership, nothing but the caller
    // will delete the item.
    QCOMPARE(item->parentItem(), nullptr);
    QCOMPARE(item->parent(), nullptr);
    QCOMPARE(QQmlEngine::objectOwnership(item.get()), QQmlEngine::CppOwnership);
}

void tst_RootItems::options_data()
{
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");   // invalid: nothing is created

    // The scene item as QML makes it.
    static const std::unique_ptr<QObject> scene = [] {
        // Static, because the rows keep bare pointers to the object and options() reads them after
        // this function has returned. The same holds for the plain item below.
        QQmlComponent component(ShellHost::instance());
        component.setData("import Orvel 1.0\nDadod {}", QUrl());
        return std::unique_ptr<QObject>(component.create());
    }();
    static QQuickItem plain;
    // Stored as a plain QObject pointer, so the row that uses it needs the object's real class to
    // be found before it fits the typed property.
    const QVariant sceneValue = QVariant::fromValue<QObject*>(scene.get());

    QTest::newRow("text to int") << QVariantMap{{"number", "5"}} << "number" << QVariant(5);
    QTest::newRow("int stays") << QVariantMap{{"number", 7}} << "number" << QVariant(7);
    // A value that cannot be converted fails the whole creation, rather than leaving the property
    // at its default.
    QTest::newRow("text no number") << QVariantMap{{"number", "five"}} << "number" << QVariant();
    // JSON objects, hashes and JSON arrays arrive as plain maps and lists: {"a": 1} is read back
    // as a QVariantMap holding 1 under "a".
    QTest::newRow("var gets a map") << QVariantMap{{"bag", QJsonObject{{"a", 1}}}} << "bag"
                                    << QVariant(QVariantMap{{"a", 1}});
    QTest::newRow("var gets a hash as map") << QVariantMap{{"bag", QVariantHash{{"b", "x"}}}} << "bag"
                                            << QVariant(QVariantMap{{"b", "x"}});
    QTest::newRow("var gets a list") << QVariantMap{{"bag", QJsonArray{1, 2}}} << "bag" << QVariant(QVariantList{1, 2});
    QTest::newRow("var keeps a number") << QVariantMap{{"bag", 3}} << "bag" << QVariant(3);
    QTest::newRow("derived under QObject") << QVariantMap{{"scene", sceneValue}} << "scene" << sceneValue;
    QTest::newRow("derived under QQuickItem")
        << QVariantMap{{"scene", QVariant::fromValue(qobject_cast<QQuickItem*>(scene.get()))}} << "scene" << sceneValue;
    // A bare QQuickItem is not of the property's class, so no item is made; the property is not
    // silently set to null.
    QTest::newRow("object of another class")
        << QVariantMap{{"scene", QVariant::fromValue<QObject*>(&plain)}} << "scene" << QVariant();
    QTest::newRow("unknown key") << QVariantMap{{"missing", 1}} << "missing" << QVariant();
}

void tst_RootItems::options()
{
    QFETCH(QVariantMap, options);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    BelvoTest::MessageCapture capture;
    std::unique_ptr<QQuickItem> item(m_root->createItem(QStringLiteral("qrc:/rootitems/Probe.qml"), options));
    // An invalid expected value doubles as the mark for rows in which creation must fail.
    QCOMPARE(bool(item), expected.isValid());
    if (!item) {
        // The component's own complaint, at debug level.
        QCOMPARE(capture.texts(QtDebugMsg).size(), 1);
        QVERIFY2(capture.texts(QtDebugMsg).at(0).contains(property), qPrintable(capture.texts(QtDebugMsg).at(0)));
        return;
    }
    const QVariant value = item->property(property.toUtf8().constData());
    // The property may return its pointer under the derived type, and variants of different types
    // need not be equal, so objects are compared by address.
    if (expected.userType() == qMetaTypeId<QObject*>())
        QCOMPARE(qvariant_cast<QObject*>(value), qvariant_cast<QObject*>(expected));
    else
        QCOMPARE(value, expected);
}

void tst_RootItems::failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("debug");

    QTest::newRow("no such file") << "Classic/Main/Missing" << "Missing.qml";
    QTest::newRow("broken file") << "qrc:/rootitems/Broken.qml" << "Broken.qml";
    // This file loads without error, but its root object is no item, so the root UI reports it in
    // its own words.
    QTest::newRow("no item") << "qrc:/rootitems/NotItem.qml" << "makes no item";
}

void tst_RootItems::failures()
{
    QFETCH(QString, name);
    QFETCH(QString, debug);

    BelvoTest::MessageCapture capture;
    QCOMPARE(m_root->createItem(name), nullptr);
    QCOMPARE(capture.texts(QtDebugMsg).size(), 1);
    QVERIFY2(capture.texts(QtDebugMsg).at(0).contains(debug), qPrintable(capture.texts(QtDebugMsg).at(0)));
    // A file that fails to load is reported at debug level only; warnings are left to names that
    // are refused.
    QVERIFY(capture.texts(QtWarningMsg).isEmpty());
}

void tst_RootItems::noEngine()
{
    // This process already has the application object and its engine, so the case without them
    // needs a process of its own.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("noengine")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Read before the exit code is checked, so that a failing child's output appears in the
    // report.
    const QByteArray err = child.readAllStandardError();
    QVERIFY2(child.exitCode() == 0, err.constData());
    // The message holds the full URL: "Classic/Main/X" was already expanded when the engine was
    // found to be absent.
    QVERIFY2(err.contains("no QML engine to create qrc:/Classic/Main/X.qml"), err.constData());
}

void tst_RootItems::survivesCollection()
{
    // Returned to QML, which takes an object it gets from C++ for its own unless told otherwise.
    QPointer<QObject> item;
    {
        // The expression and its result live only in this block, so no script value keeps the item
        // alive when the collector runs.
        QQmlExpression create(m_host->rootContext(), nullptr, QStringLiteral("rootUI.createItem('Classic/Main/X')"));
        item = qvariant_cast<QObject*>(create.evaluate());
    }
    QVERIFY(item);
    m_host->collectGarbage();
    // The collector deletes C++ objects through deleteLater(), so a wrong owner would show only
    // once these events are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(item);
    delete item.data();
}

void tst_RootItems::createBar()
{
    BelvoTest::MessageCapture capture;
    // X is a valid item, so the null result comes from the check for a bar and not from loading.
    QCOMPARE(m_root->createBar(QStringLiteral("Classic/Main/X")), nullptr);
    QCOMPARE(capture.texts(QtDebugMsg).size(), 1);
    QVERIFY(capture.texts(QtDebugMsg).at(0).contains("is no modal bar"));

    QQuickItem* bar = m_root->createBarFromProject(QStringLiteral("Bars/Bar"));
    QVERIFY(bar);
    QCOMPARE(bar->property("origin").toString(), QStringLiteral("Bars/Bar.qml"));
    // A new bar starts hidden; showing it is left to the caller.
    QVERIFY(!bar->isVisible());
    m_root->releaseItem(&bar);
    // releaseItem() only schedules the deletion; this carries it out before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_RootItems::preferencesBar_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("created");

    QTest::newRow("page selected") << "qrc:/rootitems/PreferencesBar.qml" << "ProjectTab" << true;
    QTest::newRow("no page") << "qrc:/rootitems/PreferencesBar.qml" << "" << true;
    QTest::newRow("bar that does not load") << "qrc:/rootitems/Broken.qml" << "ProjectTab" << false;
    QTest::newRow("no bar") << "qrc:/rootitems/Probe.qml" << "ProjectTab" << false;
}

void tst_RootItems::preferencesBar()
{
    QFETCH(QString, target);
    QFETCH(QString, page);
    QFETCH(bool, created);

    PreferencesRedirect redirect;
    redirect.target = QUrl(target);
    // The engine keeps compiled files by their name: each row compiles its own target.
    m_host->clearComponentCache();
    m_host->setUrlInterceptor(&redirect);
    QQuickItem* bar = m_root->createPreferencesBar(page);
    // The redirect is a local object, so the engine must let go of it before any check below can
    // leave the function.
    m_host->setUrlInterceptor(nullptr);
    // Otherwise the substitute would stay cached under the real bar's name and be served to later
    // requests.
    m_host->clearComponentCache();
    QCOMPARE(bool(bar), created);
    if (!bar)
        return;
    // The row without a page expects an empty selection here, not a missing bar.
    QCOMPARE(bar->property("selected").toString(), page);
    QVERIFY(!bar->isVisible());
    m_root->releaseItem(&bar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_RootItems::releaseItem()
{
    QQuickItem* item = m_root->createItem(QStringLiteral("Classic/Main/X"));
    QVERIFY(item);
    item->setParentItem(m_root);
    // releaseItem() sets the caller's pointer to null, so a second, guarded pointer is needed to
    // follow the object to its end.
    QPointer<QQuickItem> watch = item;

    m_root->releaseItem(&item);
    QCOMPARE(item, nullptr);
    // The item leaves its visual parent at once but is deleted later, so code still running on it
    // is not cut off.
    QVERIFY(watch);
    QCOMPARE(watch->parentItem(), nullptr);
    QVERIFY(!m_root->childItems().contains(watch.data()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watch);

    QQuickItem* none = nullptr;
    // Both a pointer holding null and a null address are accepted and do nothing.
    m_root->releaseItem(&none);
    QCOMPARE(none, nullptr);
    m_root->releaseItem(nullptr);
}

int main(int argc, char** argv)
{
    // Has to come first: the child must not reach the set-up that creates the application object.
    if (argc > 1 && qstrcmp(argv[1], "noengine") == 0)
        return noEngineChild(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    // The probe takes the scene item, the derived class of the option cases, which the scene registers.
    BelvoShellTest::prepareWindow();
    // Passes a function that builds the test object, not a finished one, since its members ask for
    // the host on construction.
    return BelvoShellTest::runShellTest(argc, argv, [] { return std::make_unique<tst_RootItems>(); });
}

#include "tst_rootitems.moc"
