// The project page of the preferences in one run of the real application object with the
// program's engine host, under a real window: its pages and buttons, the rows of every source
// kind, the requesting bars it opens, and loads that go the whole way through the real UI session,
// load controller and gateway (the built-in demo projects, a file, mosquitto, a scripted server).
#include "entities/session/SessionDoubles.h"
#include "support/Broker.h"
#include "support/FileDialogAnswer.h"
#include "support/LoopbackPort.h"
#include "support/MessageCapture.h"
#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/Shots.h"
#include "support/TestHome.h"
#include "support/UdpStandIn.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/sources/QmlGlobal.h"

#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTcpServer>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using Vesk::Orvel::System::CoreOptions;
using namespace BelvoTest::NavoScript;

namespace {

// The address whose document setup() replaces with the test's own main document.
const QUrl kMain(QStringLiteral("qrc:/Classic/main.qml"));
// Marker passwords: none of them may ever appear in the log.
const QString kWrongServerPass = QStringLiteral("wr0ng-srv-pw-4417");
const QString kServerPass = QStringLiteral("r1ght-srv-pw-8820");
const QString kBrokerUser = QStringLiteral("site");
const QString kBrokerPass = QStringLiteral("brk-pw-3391");
const QString kToolUser = QStringLiteral("tool");
const QString kToolPass = QStringLiteral("tool-pw-6602");
// Used for the topic the archive is published on, for the id inside the archive, and for the id
// the session must report after the load.
const int kBrokerProject = 7;

// Page positions on the project page, shown or not.
enum Page { Embedded = 0, Servers = 1, Cloud = 2, Files = 3, Brokers = 4, Auth = 5 };

E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

L::LNavoUISession* session()
{
    return host()->logic();
}

E::QmlGlobal* global()
{
    return E::QmlGlobal::instance();
}

CoreOptions* options()
{
    return Vesk::Orvel::GetCoreOptions();
}

QQuickWindow* mainWindow()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

// A value as QML reads it with the item as its scope.
QVariant eval(QObject* scope, const QString& expression)
{
    // qmlContext() is null for an object that QML did not create; the engine's root context then
    // serves the expression instead.
    QQmlContext* context = qmlContext(scope);
    QQmlExpression read(context ? context : host()->rootContext(), scope, expression);
    const QVariant value = read.evaluate();
    // A failed expression does not stop the test by itself: the error goes out as a warning, and
    // the comparison in the caller sees a value that does not match.
    if (read.hasError())
        qWarning("%s", qPrintable(read.error().toString()));
    // JavaScript arrays can arrive wrapped in a QJSValue, which toStringList() and toList() cannot
    // read. Unwrapping turns them into a plain variant list.
    return value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

// A null root gives null, so lookups can be chained after a step that found nothing; click() then
// reports it.
QQuickItem* child(QQuickItem* root, const char* name)
{
    return root ? BelvoShellTest::findItem(root, QLatin1String(name)) : nullptr;
}

// Visibility matters because pages that are not in front can hold items of the same name.
QList<QQuickItem*> shownNamed(QQuickItem* root, const char* name)
{
    QList<QQuickItem*> found;
    if (!root)
        return found;
    for (QQuickItem* item : BelvoShellTest::allItems(root)) {
        if (item->objectName() == QLatin1String(name) && item->isVisible())
            found << item;
    }
    return found;
}

// Compares the beginning because a type defined in QML gets a generated suffix in its class name,
// in the manner of LoadingModalBar_QMLTYPE_12.
bool isA(const QQuickItem* item, const char* type)
{
    return QLatin1String(item->metaObject()->className()).startsWith(QLatin1String(type));
}

// Hidden and fading bars are included, so an empty result means that no object of the type is left
// in the tree. settled() and serverPasswordInterfaceV5() rely on this; shown() is the stricter
// search.
QList<QQuickItem*> bars(const char* type)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : BelvoShellTest::allItems(mainWindow()->contentItem())) {
        if (isA(item, type))
            found << item;
    }
    return found;
}

// The newest bar of that type that is shown and fully faded in.
QQuickItem* shown(const char* type)
{
    // Walked from the back, so with an old bar still closing and a new one open, the later one in
    // the tree wins. Opacity below 1 rules out a bar that is still fading, whose buttons are not
    // yet to be clicked.
    const QList<QQuickItem*> found = bars(type);
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        QQuickItem* content = child(*it, "content");
        if ((*it)->isVisible() && content && content->opacity() == 1.0)
            return *it;
    }
    return nullptr;
}

// The checks end just this helper, not the test that called it: a failure is recorded and the
// caller continues with its next line. Null is tested first because the following lines use the
// target.
void click(QQuickItem* target)
{
    QVERIFY2(target, "nothing to click");
    QVERIFY2(target->isVisible(), qPrintable(target->objectName() + QStringLiteral(" is hidden")));
    // A page rebuilds its action buttons when its list changes.
    QTRY_VERIFY(BelvoShellTest::laidOut(target));
    // The event goes to the window at the item's scene position, not to the item, so an item lying
    // on top would receive it as it would from a user.
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(target).center().toPoint());
}

// The keys go to whatever has the focus, so the callers click the field first. The conversion to
// Latin-1 is enough for the ASCII texts used here.
void typeText(const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(mainWindow(), c.toLatin1());
}

// Waits until no bar is left and no load runs.
bool settled(int msecs = 15000)
{
    // Three conditions must hold in the same pass: no active bar, no loading bar in the tree,
    // hidden or not, and no dispatching session. The wait of 20 ms between passes runs the event
    // loop, without which nothing could progress. False means that time ran out.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < msecs) {
        QObject* container = qvariant_cast<QObject*>(host()->rootContext()->contextProperty("dynBarsContainer"));
        const bool barShown = container && qvariant_cast<QQuickItem*>(container->property("activeBar"));
        if (!barShown && bars("LoadingModalBar").isEmpty() && !session()->isDispatching())
            return true;
        QTest::qWait(20);
    }
    return false;
}

// Asks the visible bars to close and returns without waiting, so callers that need them gone
// follow up with settled().
void closeEveryBar()
{
    for (QQuickItem* item : BelvoShellTest::allItems(mainWindow()->contentItem())) {
        if (qobject_cast<E::ModalBar*>(item) && item->isVisible())
            QMetaObject::invokeMethod(item, "close");
    }
}

// The preferences opened on the project page: its frame, once the bar has faded in.
QQuickItem* openProjectTab(int page = -2)
{
    // The default page of -2 leaves the choice to the frame, which pagesAndButtons() depends on;
    // any larger number is handed to selectPage.
    QPointer<E::ModalBar> bar = host()->rootUI()->createPreferencesBar(QStringLiteral("ProjectTab"));
    if (!bar)
        return nullptr;
    bar->open();
    // The waits below run the event loop, in which an arriving project can close the bar. As a
    // QPointer the frame then turns null, and the caller gets null instead of a dangling pointer.
    QPointer<QQuickItem> frame = child(bar, "projectSettings");
    if (frame && page > -2)
        QMetaObject::invokeMethod(frame, "selectPage", Q_ARG(QVariant, page));
    QPointer<QQuickItem> content = child(bar, "content");
    QElapsedTimer clock;
    clock.start();
    // Bounded to five seconds and without a verdict of its own; a missing content item skips the
    // loop.
    while (content && content->opacity() < 1.0 && clock.elapsed() < 5000)
        QTest::qWait(10);
    // The vertical swipe view moves to the page.
    QTest::qWait(400);
    if (!bar)
        qWarning("the preferences went before the test could use them");
    return frame;
}

// Null is a regular answer when no page is in front, as with a stored server in the newer
// interface.
QQuickItem* currentPage(QQuickItem* frame)
{
    return frame ? frame->property("currentPage").value<QQuickItem*>() : nullptr;
}

// The temporary byte array lives until the end of the full expression, so its data stays valid for
// the whole search in child().
QQuickItem* action(QQuickItem* frame, const char* act)
{
    return child(frame, (QByteArray("action_") + act).constData());
}

// The rendered texts of the current page's rows, top to bottom.
QStringList rowTexts(QQuickItem* page, const char* line)
{
    // The order of the item tree need not be the order on screen, so the rows are sorted by their
    // top edge in the scene.
    QList<QQuickItem*> texts = shownNamed(page, line);
    std::sort(texts.begin(), texts.end(), [](QQuickItem* a, QQuickItem* b) {
        return BelvoShellTest::sceneRect(a).top() < BelvoShellTest::sceneRect(b).top();
    });
    QStringList result;
    for (QQuickItem* text : texts)
        result << text->property("text").toString();
    return result;
}

// Reads the settings store itself, not the properties of global(), so a test can tell a source
// that was kept for the next start from one that is merely current.
QString storedValue(const char* key)
{
    QSettings stored(CoreOptions::settingsPath(), QSettings::IniFormat);
    return stored.value(QLatin1String(key)).toString();
}

// Every message the loads show, answered with OK once fully shown, in the order they came.
class MessageAnswerer : public QObject
{
public:
    // Works from a timer, so messages are answered while the test waits in a QTRY macro or another
    // event loop. Answering stops when the object goes out of scope, hence it is created just
    // before the load it belongs to.
    MessageAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QQuickItem* message = shown("ConfirmModalBar");
            // A confirmed message can stay fully shown for some ticks, and m_last keeps it from
            // being recorded and clicked twice. Being a QPointer, it turns null with the message,
            // so a new bar at the same address still counts as new.
            if (!message || message == m_last)
                return;
            m_last = message;
            // The text is taken before the click, since confirming may destroy the message.
            texts << message->property("message").toString();
            QTest::mouseClick(mainWindow(), Qt::LeftButton, {},
                              BelvoShellTest::sceneRect(child(message, "okButton")).center().toPoint());
        });
        m_timer.start(10);
    }
    QStringList texts;

private:
    QPointer<QQuickItem> m_last;
    QTimer m_timer;
};

// A small valid project: one location without models. Callers vary the id, by which they recognise
// the project after the load, and the title.
QByteArray archive(int id, const QString& title)
{
    const QJsonArray locations{QJsonObject{{"id", 1}, {"name", "Site"}, {"models", QJsonArray()}}};
    return UiSessionTest::projectArchive(QJsonObject{{"id", id}, {"name", "site"}, {"title", title}}, locations, {});
}

// Replaces a file of the same name, as WriteOnly truncates. A short write ends the run, because a
// cut file would make later load results meaningless.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = BelvoTest::testHome().path() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qUtf8Printable(path));
    return path;
}

// Active alone is not enough: while the session still dispatches, a load is in progress.
bool isActive()
{
    return session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching();
}

// The first demo project, loaded unless it already is; the root UI learns of the project a moment
// after the session is active, and a preferences bar opened before that would close again.
void loadDemo()
{
    // Checks the source too, not just the state, because a broker, a server or another demo
    // project may be the active one.
    if (isActive() && global()->projectType() == QLatin1String("embedded")
        && global()->projectEmbedded() == QLatin1String("://Project1"))
        return;
    global()->setProjectEmbedded(QStringLiteral("://Project1"));
    QTRY_VERIFY_WITH_TIMEOUT(isActive() && global()->projectType() == QLatin1String("embedded"), 30000);
    QTest::qWait(500);
}

} // namespace

class tst_ProjectTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void pagesAndButtons_data();
    void pagesAndButtons();
    void embeddedRowsAndSchool();
    void files_data();
    void files();
    void cloudCodes();
    void deleteAsksFirst();
    void loadWaitsForRunningLoad();
    void brokerBar();
    void brokerRoad();
    void serverBarPads();
    void askingServerEntry();
    void serverRoad();
    void serverPasswordInterfaceV5();
    void findServer();

private:
    // Lives from initTestCase() to cleanupTestCase(), so the search for passwords covers the
    // messages of the whole run.
    std::unique_ptr<BelvoTest::MessageCapture> m_run;
};

// The capture is set up before anything else so that startup messages are included. The window has
// to be active, not just exposed, because the keyboard tests depend on key events and on
// hasActiveFocus().
void tst_ProjectTab::initTestCase()
{
    m_run = std::make_unique<BelvoTest::MessageCapture>();
    QVERIFY(host());
    QVERIFY(mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    mainWindow()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    QTRY_VERIFY_WITH_TIMEOUT(isActive(), 30000);
    QVERIFY(settled());
}

// Bars are closed and the session is left to settle before the next test, so that no late message
// or load reaches it. The newer interface is the common starting point; tests of the servers page
// switch to the older one themselves.
void tst_ProjectTab::cleanup()
{
    closeEveryBar();
    QVERIFY(settled());
    options()->setInterfaceV5(true);
}

// The first three secrets are typed into fields or passed to a load, and the last belongs to the
// user who publishes the archive. The log is searched for each of them as a whole.
void tst_ProjectTab::cleanupTestCase()
{
    // Nothing typed or stored as a password reached the log.
    for (const QString& secret : {kWrongServerPass, kServerPass, kBrokerPass, kToolPass})
        QVERIFY2(!m_run->contains(secret), qPrintable(secret));
    m_run.reset();
}

void tst_ProjectTab::pagesAndButtons_data()
{
    QTest::addColumn<bool>("interfaceV5");
    QTest::addColumn<QString>("stored");      // the kind of source stored before the page opens
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("current");     // the caption of the page in front; "" none
    QTest::addColumn<QStringList>("actions"); // the buttons of that page, left to right
    // The servers page is the one difference between the two lists: the older interface offers it,
    // the newer one does not. A stored server therefore has no page to come to the front in the
    // newer interface, and the third row expects an empty caption and no buttons.
    const QStringList withServers{"Demo", "Sopra Server", "BELVO Cloud", "File", "Server", "Auth"};
    const QStringList withoutServers{"Demo", "BELVO Cloud", "File", "Server", "Auth"};
    const QStringList all{"load", "add", "edit", "del"};
    QTest::newRow("newer interface, demo stored") << true << "embedded" << withoutServers << "Demo" << QStringList{"load"};
    QTest::newRow("older interface, demo stored") << false << "embedded" << withServers << "Demo" << QStringList{"load"};
    QTest::newRow("newer interface, server stored: no page") << true << "server" << withoutServers << "" << QStringList();
    QTest::newRow("older interface, server stored") << false << "server" << withServers << "Sopra Server" << all;
}

void tst_ProjectTab::pagesAndButtons()
{
    QFETCH(bool, interfaceV5);
    QFETCH(QString, stored);
    QFETCH(QStringList, captions);
    QFETCH(QString, current);
    QFETCH(QStringList, actions);
    // Brings the stored source to the kind the row needs. Once the third row has stored a server,
    // the fourth finds it in place and skips the failing load.
    if (stored == QLatin1String("embedded")) {
        loadDemo();
        QVERIFY(settled());
    } else if (stored != global()->projectType()) {
        // A server nobody answers at: the load fails, the source stays stored.
        MessageAnswerer answerer;
        global()->setProjectServer(QStringLiteral("127.0.0.1"), BelvoTest::freeLoopbackPort(), QString(), false);
        QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 20000);
        QVERIFY(settled());
    }
    // For a server this shows that the failed load did not fall back to the earlier source.
    QCOMPARE(global()->projectType(), stored);
    // Set before the bar is created, so that the frame comes up with the pages of that interface.
    options()->setInterfaceV5(interfaceV5);

    QQuickItem* frame = openProjectTab();
    QVERIFY(frame);
    // shownIndexes holds positions in entries, not running numbers. Without the servers page it is
    // 0, 2, 3, 4, 5, which maps to Demo, BELVO Cloud, File, Server and Auth.
    QCOMPARE(eval(frame, QStringLiteral("shownIndexes.map(function(i) { return entries[i].caption })")).toStringList(),
             captions);
    QQuickItem* page = currentPage(frame);
    // With no page in front the null string on the left compares equal to the empty caption of the
    // row.
    QCOMPARE(page ? page->property("caption").toString() : QString(), current);
    QCOMPARE(child(frame, "pageCaption1") != nullptr, !interfaceV5);
    // The caption buttons stand left to right in the order of the pages.
    qreal left = -1;
    for (const QVariant& index : eval(frame, QStringLiteral("shownIndexes")).toList()) {
        // The name carries the index of the entry, so in the newer interface pageCaption0 is
        // followed by pageCaption2.
        QQuickItem* caption = child(frame, qPrintable(QStringLiteral("pageCaption%1").arg(index.toInt())));
        QVERIFY(caption);
        QVERIFY(BelvoShellTest::sceneRect(caption).left() > left);
        left = BelvoShellTest::sceneRect(caption).left();
    }
    QStringList shownActions;
    // Starting at -1 lets a first button at the very left edge pass. The names are tried in the
    // expected order, so a button standing in the wrong place fails the comparison of left edges
    // below.
    left = -1;
    for (const QString& act : QStringList{"load", "add", "edit", "del"}) {
        QQuickItem* button = action(frame, act.toLatin1().constData());
        if (!button || !button->isVisible())
            continue;
        QVERIFY(BelvoShellTest::sceneRect(button).left() > left);
        left = BelvoShellTest::sceneRect(button).left();
        shownActions << act;
    }
    QCOMPARE(shownActions, actions);
    const QImage picture = mainWindow()->grabWindow();
    // Kind and interface go into the name, as in projecttab-embedded-v5.png, so the rows do not
    // overwrite each other's pictures.
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("projecttab-%1-%2.png").arg(stored, interfaceV5 ? "v5" : "older")));
}

void tst_ProjectTab::embeddedRowsAndSchool()
{
    loadDemo();
    QVERIFY(settled());
    // Held as a QPointer because the end of the test waits for the frame to be destroyed along
    // with its bar.
    QPointer<QQuickItem> frame = openProjectTab();
    QVERIFY(frame);
    QQuickItem* page = currentPage(frame);
    QVERIFY(page);
    QCOMPARE(rowTexts(page, "title"),
             QStringList({"Office", "School", "Factory", "Warehouse", "Park", "Architectural lighting"}));
    QCOMPARE(page->property("currentIndex").toInt(), 0);

    QList<QQuickItem*> rows = shownNamed(page, "title");
    // The same order as rowTexts(), so that rows.at(1) is the row titled School.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
        return BelvoShellTest::sceneRect(a).top() < BelvoShellTest::sceneRect(b).top();
    });
    click(rows.at(1));
    QCOMPARE(page->property("currentIndex").toInt(), 1);
    // The first demo project is already active, so isActive() alone would be true before the load
    // begins. The spy, set up before the click, makes the wait also ask for a change of status.
    QSignalSpy statuses(session(), &L::LNavoUISession::projectStatusChanged);
    click(action(frame, "load"));
    QTRY_VERIFY_WITH_TIMEOUT(!statuses.isEmpty() && isActive(), 30000);
    QCOMPARE(global()->projectEmbedded(), QStringLiteral("://Project2"));
    // The bar closes when the project arrives; the load controller stored the source.
    QTRY_VERIFY(frame.isNull());
    // Checked in the settings file as well, since the property above shows just the running
    // program's view.
    QCOMPARE(storedValue("EmbeddedProject"), QStringLiteral("://Project2"));
}

void tst_ProjectTab::files_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("cancelled chooser: the list stays") << false;
    QTest::newRow("a file that is no archive: the stored source stays") << true;
}

void tst_ProjectTab::files()
{
    QFETCH(bool, choose);
    const QString path = writeFile(QStringLiteral("plain.cvp"), QByteArrayLiteral("these bytes are no archive"));
    // The list and the stored source are noted before the page opens; the cancelled row compares
    // the list, the other row the stored source.
    const QJsonArray before = global()->filesRecent();
    const QString storedType = storedValue("ProjectType");
    const QString storedDemo = storedValue("EmbeddedProject");
    QQuickItem* frame = openProjectTab(Files);
    QQuickItem* page = currentPage(frame);
    QVERIFY(page);
    // Has to exist before the click on Add, because the chooser opened by that click is what it
    // answers.
    const BelvoTest::FileDialogAnswer answer([&](QFileDialog* dialog) {
        if (!choose) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // QFileDialog declares accept() protected while QDialog has it public. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    click(action(frame, "add"));
    if (!choose) {
        QCOMPARE(global()->filesRecent(), before);
        return;
    }
    QTRY_COMPARE(global()->filesRecent().first().toObject().value("path").toString(), path);
    // value(0) gives an empty string while there is no row yet, so the retry can go on where at(0)
    // would fail.
    QTRY_COMPARE(rowTexts(page, "detail").value(0), path);
    QCOMPARE(page->property("currentIndex").toInt(), 0);

    MessageAnswerer answerer;
    click(action(frame, "load"));
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 20000);
    // Refused by the file gateway as the session itself would refuse it: a file of no project.
    QCOMPARE(answerer.texts, QStringList{"Wrong format or version of project file format"});
    QVERIFY(settled());
    // Choosing the file put it in the recent list, but the refused load must not make it the
    // source for the next start. Contrast the unreachable server in pagesAndButtons(), which stays
    // the source.
    QCOMPARE(storedValue("ProjectType"), storedType);
    QCOMPARE(storedValue("EmbeddedProject"), storedDemo);
}

// The code is stored as twelve plain digits and shown in groups of four: 123456789012 appears as
// 1234-5678-9012. The entry added here stays in the list for deleteAsksFirst().
void tst_ProjectTab::cloudCodes()
{
    global()->addCloudProject(QStringLiteral("123456789012"));
    QCOMPARE(global()->currentCloudKey(), QStringLiteral("123456789012"));
    QQuickItem* frame = openProjectTab(Cloud);
    QQuickItem* page = currentPage(frame);
    QVERIFY(page);
    QCOMPARE(rowTexts(page, "detail"), QStringList{"1234-5678-9012"});

    // The code that is already current, added again with Load: the list stays, the load starts.
    click(action(frame, "add"));
    QQuickItem* keyboard = nullptr;
    // The retried expression assigns keyboard on each attempt, so the variable is set once the bar
    // is fully shown. The inner parentheses mark the assignment as intended.
    QTRY_VERIFY((keyboard = shown("VCloudKeyboardModalBar")));
    // Entered with dashes on purpose: the checks below expect the plain digits and still one
    // entry, so both forms must count as the same code.
    QMetaObject::invokeMethod(keyboard, "setCloudId", Q_ARG(QVariant, QStringLiteral("1234-5678-9012")));
    MessageAnswerer answerer;
    // The spy and the answerer are in place before the click, so that neither a quick change of
    // status nor an early failure message is missed.
    QSignalSpy statuses(session(), &L::LNavoUISession::projectStatusChanged);
    click(child(keyboard, "loadButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!statuses.isEmpty(), 10000);
    QCOMPARE(global()->projectCloud(), QStringLiteral("123456789012"));
    QCOMPARE(global()->cloudRecent().size(), 1);
    // Nothing answers at the storage address of the tests: the load fails and says so.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 30000);
}

void tst_ProjectTab::deleteAsksFirst()
{
    global()->addCloudProject(QStringLiteral("999988887777"));
    // Counts the new code together with the one left by cloudCodes(). The new one is current and
    // therefore the one to be deleted.
    const int before = global()->cloudRecent().size();
    QQuickItem* frame = openProjectTab(Cloud);
    QVERIFY(currentPage(frame));
    QCOMPARE(currentPage(frame)->property("currentCode").toString(), QStringLiteral("999988887777"));
    // Closing the question keeps the entry; confirming it removes the entry.
    for (const char* answer : {"closeButton", "okButton"}) {
        // The question is asked afresh in both rounds. The first closes it and the entry stays,
        // which the size check of the second round confirms; the second confirms it.
        click(action(frame, "del"));
        QQuickItem* question = nullptr;
        QTRY_VERIFY((question = shown("ConfirmModalBar")));
        QCOMPARE(question->property("message").toString(), QStringLiteral("Delete server"));
        QCOMPARE(global()->cloudRecent().size(), before);
        // Waiting until the question is destroyed keeps the next round from finding the old one,
        // still fading, in place of a new one.
        QPointer<QQuickItem> gone(question);
        click(child(question, answer));
        QTRY_VERIFY(gone.isNull());
    }
    // Just one entry went, and the older code has moved to the front.
    QCOMPARE(global()->cloudRecent().size(), before - 1);
    QCOMPARE(global()->cloudRecent().first().toObject().value("key").toString(), QStringLiteral("123456789012"));
}

void tst_ProjectTab::loadWaitsForRunningLoad()
{
    // A server that keeps the load waiting; meanwhile the demo page's Load does nothing.
    BelvoTest::NavoStandIn server;
    // The stall comes before the reply, so the load is still running when the timer below looks.
    // The reply then ends it with the password message expected further down.
    server.addScript(QStringLiteral("stall 2000\nsend %1 05000000\ndrain").arg(hdr(2)));
    QVERIFY(server.listen());
    const QString demo = global()->projectEmbedded();
    QStringList seen;
    QTimer poll;
    // The test itself is waiting in QTRY_COMPARE while the load runs, so the attempt is made from
    // a timer in the event loop. The first tick whose status is neither Empty nor Active is taken
    // as the middle of the load.
    connect(&poll, &QTimer::timeout, this, [&] {
        const L::ProjectStatus::Enum status = session()->projectStatus();
        if (!seen.isEmpty() || status == L::ProjectStatus::Empty || status == L::ProjectStatus::Active)
            return;
        poll.stop();
        E::ModalBar* bar = host()->rootUI()->createPreferencesBar(QStringLiteral("ProjectTab"));
        QQuickItem* frame = child(bar, "projectSettings");
        // The demo page is taken from the list of entries, as its first item, because with a
        // server as the source it need not be the page in front.
        const QVariantList pages = eval(frame, QStringLiteral("entries.map(function(e) { return e.item })")).toList();
        auto* embedded = pages.isEmpty() ? nullptr : pages.first().value<QQuickItem*>();
        if (embedded) {
            // Index 2 is the third demo project. If its load were accepted, the type would change
            // from server and projectEmbedded from the value noted in demo.
            embedded->setProperty("currentIndex", 2);
            QMetaObject::invokeMethod(embedded, "doAction", Q_ARG(QVariant, QStringLiteral("load")));
        }
        // Recorded right after the attempt and compared after the load has ended, since a check
        // inside the timer would return from the lambda alone.
        seen << global()->projectType() << global()->projectEmbedded();
        QMetaObject::invokeMethod(bar, "close");
    });
    poll.start(5);
    MessageAnswerer answerer;
    global()->setProjectServer(QStringLiteral("127.0.0.1"), server.port(), QString(), false);
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 20000);
    // A single message: the server's refusal. The attempt made in between added none of its own.
    QCOMPARE(answerer.texts, QStringList{"Invalid server password"});
    QCOMPARE(seen, QStringList({"server", demo}));
    QVERIFY(settled());
    loadDemo();
}

void tst_ProjectTab::brokerBar()
{
    QQuickItem* frame = openProjectTab(Brokers);
    QVERIFY(currentPage(frame));
    click(action(frame, "add"));
    QQuickItem* bar = nullptr;
    QTRY_VERIFY((bar = shown("IotServerModalBar")));
    // The defaults are checked twice, on the bar and in its input fields, so a field that does not
    // follow its property is noticed.
    QCOMPARE(bar->property("port").toString(), QStringLiteral("1883"));
    QCOMPARE(bar->property("webport").toString(), QStringLiteral("80"));
    QCOMPARE(child(bar, "portInput")->property("value").toString(), QStringLiteral("1883"));
    QCOMPARE(child(bar, "webportInput")->property("value").toString(), QStringLiteral("80"));
    QCOMPARE(bar->property("useSSL").toBool(), false);
    // The focus may arrive a little after the bar is shown. The key sequence needs it, as its
    // first step starts from the address.
    QTRY_VERIFY(child(bar, "hostBox")->hasActiveFocus());

    // Up from the address goes round to the password, Down from it to the first button, Right to
    // the second, Tab back to the address; Space on the TLS box toggles it.
    struct Step
    {
        Qt::Key key;
        const char* focused;
    };
    // Each step starts where the one before ended, so the order is fixed: Up wraps from the
    // address to the password, Down reaches Load, Right, Left and Right move between the two
    // buttons, Tab returns to the address, and three times Down ends on the TLS box, where Space
    // is pressed next.
    const QVector<Step> steps{{Qt::Key_Up, "passInput"},   {Qt::Key_Down, "loadButton"}, {Qt::Key_Right, "saveButton"},
                              {Qt::Key_Left, "loadButton"}, {Qt::Key_Right, "saveButton"}, {Qt::Key_Tab, "hostBox"},
                              {Qt::Key_Down, "portInput"},  {Qt::Key_Down, "webportInput"}, {Qt::Key_Down, "sslBox"}};
    for (const Step& step : steps) {
        QTest::keyClick(mainWindow(), step.key);
        QVERIFY2(child(bar, step.focused)->hasActiveFocus(),
                 qPrintable(QStringLiteral("%1 instead of %2").arg(mainWindow()->activeFocusItem() ? mainWindow()->activeFocusItem()->objectName() : QString(), QLatin1String(step.focused))));
    }
    QTest::keyClick(mainWindow(), Qt::Key_Space);
    QCOMPARE(bar->property("useSSL").toBool(), true);
    // A click on the caption must act like the box itself: Space has set the value to true, and
    // this click takes it back to false.
    click(child(bar, "sslCaption"));
    QCOMPARE(bar->property("useSSL").toBool(), false);
    const QImage picture = mainWindow()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("projecttab-brokerbar.png")));
}

void tst_ProjectTab::brokerRoad()
{
    BelvoTest::Broker broker;
    BelvoTest::BrokerOptions brokerOptions;
    // Two accounts: the tool user publishes the archive and the site user is the one the program
    // signs in with.
    brokerOptions.users = {{kBrokerUser, kBrokerPass}, {kToolUser, kToolPass}};
    QVERIFY2(broker.start(brokerOptions), qPrintable(broker.errorString()));
    // The -r option makes the message retained. The broker keeps it and hands it to the program,
    // which subscribes later; without it the archive would be lost before the load begins.
    QVERIFY(broker.publish({"-u", kToolUser, "-P", kToolPass, "-r", "-t",
                            QStringLiteral("Project/%1/Cvp").arg(kBrokerProject)},
                           archive(kBrokerProject, QStringLiteral("Broker site"))));

    QQuickItem* frame = openProjectTab(Brokers);
    QQuickItem* page = currentPage(frame);
    QVERIFY(page);
    click(action(frame, "add"));
    QQuickItem* bar = nullptr;
    QTRY_VERIFY((bar = shown("IotServerModalBar")));
    // The address pad's own behaviour is the pad's business; its answer lands here.
    bar->setProperty("host", broker.host());
    bar->setProperty("port", QString::number(broker.port()));
    click(child(bar, "userInput"));
    typeText(kBrokerUser);
    click(child(bar, "passInput"));
    typeText(kBrokerPass);
    QCOMPARE(bar->property("pass").toString(), kBrokerPass);
    click(child(bar, "loadButton"));

    // The demo project is active until now, so the id is what proves that the project from the
    // broker has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(isActive() && session()->getProjectId() == kBrokerProject, 30000);
    const QJsonObject entry = global()->iotRecent().first().toObject();
    QCOMPARE(entry.value("host").toString(), broker.host());
    QCOMPARE(entry.value("user").toString(), kBrokerUser);
    QCOMPARE(global()->projectType(), QStringLiteral("broker"));
    QVERIFY(settled());

    // The row as the page shows it.
    frame = openProjectTab(Brokers);
    // The row reads host:port/user, so for this entry it ends in /site.
    QCOMPARE(rowTexts(currentPage(frame), "detail").value(0),
             QStringLiteral("%1:%2/%3").arg(broker.host()).arg(broker.port()).arg(kBrokerUser));
    // Edit starts from the stored entry.
    click(action(frame, "edit"));
    // The earlier bar is gone by now, as settled() has passed, so the search can find just the one
    // opened by Edit.
    QTRY_VERIFY((bar = shown("IotServerModalBar")));
    QCOMPARE(bar->property("host").toString(), broker.host());
    QCOMPARE(bar->property("port").toString(), QString::number(broker.port()));
    // The web port was not touched when the entry was made, so the default must have been stored
    // with it.
    QCOMPARE(bar->property("webport").toString(), QStringLiteral("80"));
    QCOMPARE(bar->property("user").toString(), kBrokerUser);
    QCOMPARE(bar->property("pass").toString(), kBrokerPass);
    QCOMPARE(bar->property("useSSL").toBool(), false);
    closeEveryBar();
    QVERIFY(settled());
    // Back to the demo before the broker goes.
    loadDemo();
}

void tst_ProjectTab::serverBarPads()
{
    // The servers page exists in the older interface alone; cleanup() switches back.
    options()->setInterfaceV5(false);
    QQuickItem* frame = openProjectTab(Servers);
    click(action(frame, "add"));
    QQuickItem* bar = nullptr;
    QTRY_VERIFY((bar = shown("SelectServerModalBar")));
    // Set directly so that the pad has an address to open on, which is then read back from it.
    bar->setProperty("host", QStringLiteral("10.1.2.3"));

    // The address is never typed into the box: the address pad opens on it and its answer lands.
    click(child(bar, "hostBox"));
    QQuickItem* pad = nullptr;
    QTRY_VERIFY((pad = shown("IpKeyboardModalBar")));
    // A function written in QML takes and returns its values as QVariant, hence the variant for
    // the result and for the argument below.
    QVariant typed;
    QMetaObject::invokeMethod(pad, "ip", Q_RETURN_ARG(QVariant, typed));
    QCOMPARE(typed.toString(), QStringLiteral("10.1.2.3"));
    QMetaObject::invokeMethod(pad, "setHost", Q_ARG(QVariant, QStringLiteral("127.0.0.9")));
    // The answer must be in the bar directly after OK, but the pad itself fades. Waiting until it
    // is destroyed keeps it from lying over the port box when that is clicked.
    QPointer<QQuickItem> closing(pad);
    click(child(pad, "keyOk"));
    QCOMPARE(bar->property("host").toString(), QStringLiteral("127.0.0.9"));
    QTRY_VERIFY(closing.isNull());

    click(child(bar, "portBox"));
    QTRY_VERIFY((pad = shown("PortKeyboardModalBar")));
    pad->setProperty("data", QStringLiteral("4555"));
    closing = pad;
    click(child(pad, "keyOk"));
    QCOMPARE(bar->property("port").toString(), QStringLiteral("4555"));
    QTRY_VERIFY(closing.isNull());

    // Asking at every load empties the password and disables its field.
    click(child(bar, "passwordInput"));
    // A password is typed first so that there is something to lose: the tick below has to turn x1
    // into an empty string.
    typeText(QStringLiteral("x1"));
    QCOMPARE(bar->property("pass").toString(), QStringLiteral("x1"));
    click(child(bar, "checkPassBox"));
    QCOMPARE(bar->property("checkPass").toBool(), true);
    QCOMPARE(bar->property("pass").toString(), QString());
    QCOMPARE(child(bar, "passwordInput")->isEnabled(), false);
    QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("projecttab-serverbar.png")));
    // Saved without loading: the entry asks and keeps no password.
    click(child(bar, "saveButton"));
    // The saved entry comes to the front of the list. It is deleted again at the end, so that
    // later tests do not meet it.
    QTRY_COMPARE(global()->serversRecent().first().toObject().value("ip").toString(), QStringLiteral("127.0.0.9"));
    const QJsonObject entry = global()->serversRecent().first().toObject();
    QCOMPARE(entry.value("port").toInt(), 4555);
    QCOMPARE(entry.value("checkPass").toBool(), true);
    QCOMPARE(entry.value("pass").toString(), QString());
    global()->delServerProject(QStringLiteral("127.0.0.9"), 4555);
}

void tst_ProjectTab::askingServerEntry()
{
    options()->setInterfaceV5(false);
    // Nothing listens on this port, so a load started by mistake could not succeed; the spy below
    // would still see its change of status.
    const int port = BelvoTest::freeLoopbackPort();
    global()->addServerProject(QStringLiteral("127.0.0.1"), port, QString(), QStringLiteral("asks"), true);
    QQuickItem* frame = openProjectTab(Servers);
    QQuickItem* page = currentPage(frame);
    QVERIFY(page);
    QCOMPARE(page->objectName(), QStringLiteral("SopraServerPage"));
    QCOMPARE(rowTexts(page, "title").value(0), QStringLiteral("asks"));
    QCOMPARE(rowTexts(page, "detail").value(0), QStringLiteral("127.0.0.1:%1").arg(port));
    const QString type = global()->projectType();
    QSignalSpy statuses(session(), &L::LNavoUISession::projectStatusChanged);
    // Every load of an entry that asks opens the password bar; closing it loads nothing.
    for (int round = 0; round < 2; ++round) {
        // Done twice to show that closing the bar leaves the entry as it was: it still asks the
        // second time.
        click(action(frame, "load"));
        QQuickItem* ask = nullptr;
        QTRY_VERIFY((ask = shown("AskServerPasswordModalBar")));
        // No password has been refused yet, so the note stays hidden here; serverRoad() checks the
        // opposite case.
        QCOMPARE(child(ask, "invalidNote")->isVisible(), false);
        QPointer<QQuickItem> gone(ask);
        click(child(ask, "closeButton"));
        QTRY_VERIFY(gone.isNull());
    }
    // Covers both rounds: with the bar closed, the session did not change its status even for a
    // moment.
    QCOMPARE(statuses.count(), 0);
    QCOMPARE(global()->projectType(), type);

    // An edited entry starts with an empty password field and keeps none unless one is typed.
    click(action(frame, "edit"));
    QQuickItem* edit = nullptr;
    QTRY_VERIFY((edit = shown("SelectServerModalBar")));
    QCOMPARE(edit->property("host").toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(edit->property("port").toString(), QString::number(port));
    QCOMPARE(edit->property("checkPass").toBool(), true);
    QCOMPARE(edit->property("pass").toString(), QString());
    // Unticking the box and saving with the field left empty must give an entry that no longer
    // asks and holds no password, rather than one that brings back an old value.
    click(child(edit, "checkPassBox"));
    click(child(edit, "saveButton"));
    QTRY_VERIFY(!global()->serversRecent().first().toObject().value("checkPass").toBool());
    QCOMPARE(global()->serversRecent().first().toObject().value("pass").toString(), QString());
    global()->delServerProject(QStringLiteral("127.0.0.1"), port);
}

void tst_ProjectTab::serverRoad()
{
    options()->setInterfaceV5(false);
    BelvoTest::NavoStandIn server;
    // The first session refuses the password, the second one serves the project.
    server.addScript(QStringLiteral("send %1 05000000\ndrain").arg(hdr(2)));
    server.addScript(QStringLiteral("send %1 00000000 44332211 %2\ndrain").arg(hdr(2, 1), blob(archive(52, "Served"))));
    QVERIFY(server.listen());

    QQuickItem* frame = openProjectTab(Servers);
    QVERIFY(currentPage(frame));
    click(action(frame, "add"));
    QQuickItem* bar = nullptr;
    QTRY_VERIFY((bar = shown("SelectServerModalBar")));
    // The address and port pads have their own tests; their answers land here.
    bar->setProperty("host", QStringLiteral("127.0.0.1"));
    bar->setProperty("port", QString::number(server.port()));
    click(child(bar, "passwordInput"));
    typeText(kWrongServerPass);
    QCOMPARE(bar->property("pass").toString(), kWrongServerPass);
    click(child(bar, "loadButton"));

    // Refused: the program reopens the project page, whose servers page asks again.
    QQuickItem* ask = nullptr;
    // Two things have to happen before this bar is shown, the refusal and the reopening of the
    // preferences, hence the longer wait.
    QTRY_VERIFY_WITH_TIMEOUT((ask = shown("AskServerPasswordModalBar")), 20000);
    QVERIFY(child(ask, "invalidNote")->isVisible());
    QCOMPARE(child(ask, "invalidNote")->property("text").toString(), QStringLiteral("Wrong password"));
    // The refused password must not be kept: the entry changes to asking, with an empty password,
    // although it was typed into a bar that did not ask.
    const QJsonObject asking = global()->serversRecent().first().toObject();
    QCOMPARE(asking.value("checkPass").toBool(), true);
    QCOMPARE(asking.value("pass").toString(), QString());
    QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("projecttab-serverpassword.png")));

    click(child(ask, "passwordInput"));
    typeText(kServerPass);
    // Ticking the box is what makes the entry keep the new password once the load has succeeded.
    click(child(ask, "savePassBox"));
    click(child(ask, "loadButton"));
    // The id tells the served project from the demo project that was active before.
    QTRY_VERIFY_WITH_TIMEOUT(isActive() && session()->getProjectId() == 52, 30000);
    // Remembered: the entry keeps the password and no longer asks.
    const QJsonObject kept = global()->serversRecent().first().toObject();
    QCOMPARE(kept.value("checkPass").toBool(), false);
    QCOMPARE(kept.value("pass").toString(), kServerPass);
    // One connection for the refused password and one for the accepted one; a third would mean a
    // retry nobody asked for.
    QCOMPARE(server.connectionCount(), 2);
    closeEveryBar();
    QVERIFY(settled());
    loadDemo();
}

// The same refusal as in serverRoad(), but in the interface without a servers page, which
// cleanup() has restored. The program shows a message and opens neither the preferences nor the
// password bar. bars() also finds hidden ones, so the two checks mean that none was left in the
// tree.
void tst_ProjectTab::serverPasswordInterfaceV5()
{
    BelvoTest::NavoStandIn server;
    server.addScript(QStringLiteral("send %1 05000000\ndrain").arg(hdr(2)));
    QVERIFY(server.listen());
    MessageAnswerer answerer;
    global()->setProjectServer(QStringLiteral("127.0.0.1"), server.port(), kWrongServerPass, false);
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 20000);
    QCOMPARE(answerer.texts, QStringList{"Invalid server password"});
    QVERIFY(bars("AskServerPasswordModalBar").isEmpty());
    QVERIFY(bars("PreferencesModalBar").isEmpty());
    QVERIFY(settled());
    loadDemo();
}

void tst_ProjectTab::findServer()
{
    options()->setInterfaceV5(false);
    // Both are entered as search targets below, but just the first is given answers. Choosing the
    // second therefore has to leave the list empty, which tells the two searches apart.
    BelvoTest::UdpStandIn first;
    BelvoTest::UdpStandIn second;
    QVERIFY(first.listen());
    QVERIFY(second.listen());
    // A title that would fetch a picture if it were read as rich text.
    QTcpServer picture;
    QVERIFY(picture.listen(QHostAddress::LocalHost));
    // The picture address points to a server of this test, so reading the title as rich text would
    // show up as a pending connection.
    const QString trap = QStringLiteral("<img src='http://127.0.0.1:%1/x'>").arg(picture.serverPort());
    QJsonObject fine = BelvoTest::sopraAnswer({"127.0.0.1"}, {{"127.0.0.1", 4000}}, trap);
    // A machine whose session address is none of its own.
    QJsonObject stray = BelvoTest::sopraAnswer({"10.0.0.9"}, {{"127.0.0.2", 4001}}, QString());
    // toObject() returns a copy, so the changed project has to be inserted into the answer again.
    QJsonObject strayProject = stray.value("project").toObject();
    // This answer has an empty title, and the list is expected to show the project's name in its
    // place.
    strayProject.insert("name", "stray");
    stray.insert("project", strayProject);
    first.setAnswers({BelvoTest::sopraDatagram(fine), BelvoTest::sopraDatagram(stray)});
    {
        QSettings settings(CoreOptions::settingsPath(), QSettings::IniFormat);
        // Stored before the bars are opened. The block ends the life of the QSettings object,
        // which writes its values out when destroyed.
        settings.setValue(QStringLiteral("Discovery/Targets"), QStringList{first.target(), second.target()});
        settings.setValue(QStringLiteral("Discovery/Port"), BelvoTest::freeLoopbackUdpPort());
    }

    QQuickItem* frame = openProjectTab(Servers);
    click(action(frame, "add"));
    QQuickItem* serverBar = nullptr;
    QTRY_VERIFY((serverBar = shown("SelectServerModalBar")));
    click(child(serverBar, "searchButton"));
    QQuickItem* bar = nullptr;
    QTRY_VERIFY((bar = shown("FindServerModalBar")));
    // Kept as a QPointer to check at the end that the finder was destroyed together with its bar.
    QPointer<QObject> finder = bar->property("finder").value<QObject*>();
    QVERIFY(finder);
    QTRY_COMPARE(rowTexts(bar, "serverAddress").size(), 2);
    QStringList titles = rowTexts(bar, "serverTitle");
    QStringList addresses = rowTexts(bar, "serverAddress");
    // The order in which the two answers are listed is not part of the test, so both lists are
    // sorted. The trap begins with a less-than sign and sorts before stray.
    titles.sort();
    addresses.sort();
    QCOMPARE(titles, QStringList({trap, "stray"}));
    // The second line shows the address that can be reached, with the machine's differing session
    // address in brackets.
    QCOMPARE(addresses, QStringList({"127.0.0.1:4000", "127.0.0.2:4001 (10.0.0.9)"}));
    for (QQuickItem* text : shownNamed(bar, "serverTitle"))
        QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));

    // The stray machine's lines are drawn in the alarm colour, the other's in the usual one.
    QTest::qWait(100);
    const QImage image = mainWindow()->grabWindow();
    QVERIFY(BelvoTest::saveShot(image, QStringLiteral("projecttab-findserver.png")));
    const QColor alarm = eval(bar, QStringLiteral("Skin.alarm.main")).value<QColor>();
    // Item positions are in logical units while the grabbed image is in device pixels. At a ratio
    // of 2, a text starting at 10 starts at pixel 20 of the image.
    const qreal ratio = mainWindow()->devicePixelRatio();
    QMap<QString, int> alarmPixels;
    for (QQuickItem* text : shownNamed(bar, "serverAddress")) {
        const QRectF area = BelvoShellTest::sceneRect(text);
        int count = 0;
        for (int y = int(area.top() * ratio); y < int(area.bottom() * ratio); ++y) {
            for (int x = int(area.left() * ratio); x < int(area.right() * ratio); ++x) {
                // The tolerance of 24 takes in small differences in drawing. The blended pixels at
                // the edges of the letters need not match, so the check below asks for more than
                // ten pixels, not for a share of the area.
                if (BelvoShellTest::near(image.pixelColor(x, y), alarm, 24))
                    ++count;
            }
        }
        alarmPixels.insert(text->property("text").toString(), count);
    }
    QVERIFY2(alarmPixels.value("127.0.0.2:4001 (10.0.0.9)") > 10, qPrintable(alarm.name()));
    // Zero here shows that the colour belongs to the stray line and not to the whole list.
    QCOMPARE(alarmPixels.value("127.0.0.1:4000"), 0);

    // Another address starts the search again there.
    const int probesBefore = second.received().size();
    QList<QQuickItem*> targets = shownNamed(bar, "addressRow");
    QCOMPARE(targets.size(), 2);
    // Sorted from top to bottom, which must match the order of the stored targets: the first
    // answers, the second stays silent.
    std::sort(targets.begin(), targets.end(), [](QQuickItem* a, QQuickItem* b) {
        return BelvoShellTest::sceneRect(a).top() < BelvoShellTest::sceneRect(b).top();
    });
    click(targets.at(1));
    QVERIFY(second.waitReceived(probesBefore + 1));
    // The answers of the first target must leave the list when the search moves on; they return
    // when it is chosen again.
    QTRY_COMPARE(rowTexts(bar, "serverAddress").size(), 0);
    click(targets.at(0));
    QTRY_COMPARE(rowTexts(bar, "serverAddress").size(), 2);

    // A click on a server gives its address, port and project name to the server bar.
    QQuickItem* fineRow = nullptr;
    for (QQuickItem* row : shownNamed(bar, "serverRow")) {
        // The clickable row and the address text share a parent, so the address is looked up from
        // there, not inside the row.
        if (child(row->parentItem(), "serverAddress")->property("text").toString() == QLatin1String("127.0.0.1:4000"))
            fineRow = row;
    }
    QVERIFY(fineRow);
    click(fineRow);
    QCOMPARE(serverBar->property("host").toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(serverBar->property("port").toString(), QStringLiteral("4000"));
    // The name handed over is the project's name, not the title shown in the list, which here is
    // the trap.
    QCOMPARE(serverBar->property("serverName").toString(), QStringLiteral("site"));
    // Closed, the bar takes its finder with it, and the probes end.
    QTRY_VERIFY(finder.isNull());
    QCOMPARE(picture.hasPendingConnections(), false);
    // A picture request might come late, so the server is checked once more after a pause.
    QTest::qWait(200);
    QCOMPARE(picture.hasPendingConnections(), false);
}

namespace {

BelvoShellTest::VeskRunSetup setup()
{
    BelvoShellTest::VeskRunSetup s;
    // Swaps the program's main document for the test's own one; apart from that the run keeps the
    // defaults of VeskRunSetup.
    s.documents = {{kMain, QUrl(QStringLiteral("qrc:/projecttabtest/ProjectMain.qml"))}};
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_ProjectTab>(); }, setup());
}

#include "tst_projecttab.moc"
