// The preferences bar and its pages in a real window with the stand-in engine host: the tab
// column and its lock, the page kept for the run, and every page writing the client settings.
#include "PageLookup.h"
#include "support/MessageCapture.h"
#include "support/Shots.h"
#include "ui/shell/modal/ModalFixture.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/WindowTypes.h"

#include "app/AppQml.h"
#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/Root.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/skin/Skin.h"

#include <QDesktopServices>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using Vesk::Orvel::Oem;
using Vesk::Orvel::Engine::ModalBar;
using Vesk::Orvel::Logic::ZirConfigurator;
using Vesk::Orvel::Logic::Entities::Project;
using Vesk::Orvel::System::CoreOptions;
using Vesk::Orvel::System::SessionSettings;
using namespace ModalTest;
using BelvoShellTest::allItems;

namespace {

// The PIN that projectWithPin() writes into the project header and that pinUnlock() types digit by
// digit. That test also searches the captured messages for it.
const QString kPin = QStringLiteral("3141");
const QString kPinpadBar = QStringLiteral("PinpadModalBar");

// The window is a quarter of a full-HD screen: the software rasteriser draws a frame of it
// four times as fast, and its grid of 18 rows still has whole cells and gaps.
const QSize kWindow(960, 540);
// Both are pixels and follow from kWindow: 18 rows of 27 + 3 make the 540 of its height. The
// expected geometry is built from them: 7 * kC + 6 * kI = 207 is the width of a tab row, a slider
// and a button, and 1.5 * kC + kI = 43.5 is the height of a row. Another window size needs other
// values here, and initTestCase() compares them with the grid's own.
constexpr qreal kC = 27;
constexpr qreal kI = 3;

// The order is the bar's own: a name's place in this list is its number in curTab and in the
// session's preferencesBarPage. So 0 is the language page, 2 the skins and 5 the page behind the
// PIN; the tests use these numbers as literals, and reordering the list breaks them.
const QStringList kPages = {"LanguageTab", "ProjectTab", "SkinTab", "GraphicsTab", "NetworkTab", "EngineryTab", "AboutTab"};

// Looks an object up by the name under which QML sees it. An unknown name gives null, and the
// helpers below use the result unchecked, so the name has to be one the host has published.
QObject* published(const char* name)
{
    return qvariant_cast<QObject*>(host()->rootContext()->contextProperty(QLatin1String(name)));
}

CoreOptions* options()
{
    return qobject_cast<CoreOptions*>(published("ClientSettings"));
}

SessionSettings* session()
{
    return qobject_cast<SessionSettings*>(published("sessionSettings"));
}

// Read from the language pack at every call, so the answer follows the language current at that
// moment. An expected text taken before a language change is not the one to compare with after it.
// A key the pack does not have gives an empty string.
QString text(const char* key)
{
    return published("Langpack")->property(key).toString();
}

QQuickWindow* window()
{
    return host()->window();
}

// Goes through tap(), so no frame is drawn after the click. Property changes made while the click
// is handled can be compared at once; positions, sizes and anything animated need a QTRY check or
// settle() first.
void click(QQuickItem* item, qreal fx = 0.5, qreal fy = 0.5)
{
    PageLookup::tap(window(), item, fx, fy);
}

// The frame's swipe view has brought its current page into place, so a click lands on it.
void waitForSwipe(QQuickItem* frame)
{
    // Both are looked up anew at each call, because the current page changes with every swipe and
    // the frame itself is remade with its tab.
    QQuickItem* page = frame->property("currentPage").value<QQuickItem*>();
    QQuickItem* view = BelvoShellTest::findItem(frame, QStringLiteral("pageView"));
    QVERIFY(page && view);
    // The view places its pages on whole pixels, the padding may be half of one.
    QTRY_VERIFY(qAbs(sceneRect(page).top() - sceneRect(view).top() - view->property("topPadding").toReal()) < 1);
}

// A whole text committed to the input that has the focus, as an input method or an on-screen
// keyboard hands it over: one event, where key by key each letter would cost a drawn frame.
void typeText(const QString& typed)
{
    // The text goes to whatever has the focus and is inserted at its cursor; nothing is replaced.
    // Callers therefore click the input first, and then either press End to append or empty its
    // text beforehand.
    QObject* target = window()->focusObject();
    QVERIFY(target);
    QInputMethodEvent commit;
    commit.setCommitString(typed);
    QCoreApplication::sendEvent(target, &commit);
}

// Whether the item takes input: a mouse area's own switch, which its enabled property names.
bool enabled(const QQuickItem* item)
{
    // Read by property name because a mouse area declares an enabled of its own, which
    // QQuickItem::isEnabled() called on the base class would not see. A null item counts as off.
    return item && item->property("enabled").toBool();
}

// Deferred deletions run before the search, so a raw pointer to an item that has since been
// replaced may be dead after this call. A missing name gives a warning and null.
QQuickItem* part(QQuickItem* root, const QString& name)
{
    return PageLookup::part(window(), root, name);
}

// The document an item was made from, by file name without ".qml".
QString documentOf(const QObject* item)
{
    // An item made from SkinTab.qml has a context whose base URL ends in that file name, and
    // dropping the last four characters leaves "SkinTab". A null item, or one without a QML
    // context, gives an empty string, which equals no page name.
    const QQmlContext* context = item ? qmlContext(item) : nullptr;
    return context ? context->baseUrl().fileName().chopped(4) : QString();
}

// Null once no bar is open, which is what ends the loops in cleanup() and dropAll().
QQuickItem* activeBar()
{
    return qvariant_cast<QQuickItem*>(host()->dynBarsContainer()->property("activeBar"));
}

// Scrolls the settings column of a page so the row is on screen.
void reveal(QQuickItem* row)
{
    // Climbs to the nearest flickable above the row and scrolls only that one. The class is asked
    // for by name because Qt keeps its header private. A row with no flickable above it is left
    // where it is.
    for (QQuickItem* up = row; up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable")) {
            // Mapped to the content item and not to the flickable, so the result is the row's
            // place in the whole column, whatever the present scroll position.
            const qreal y = row->mapToItem(up->property("contentItem").value<QQuickItem*>(), QPointF()).y();
            // The furthest the column can scroll. With content 800 high in a view of 500 that is
            // 300, so a row at 700 scrolls to 300 and shows in the lower part of the view. Content
            // shorter than the view gives 0 and not a negative offset.
            const qreal most = qMax(0.0, up->property("contentHeight").toReal() - up->height());
            up->setProperty("contentY", qMin(y, most));
            return;
        }
    }
}

// A project made from its header alone, which is all the lock needs. The caller owns it while the
// host is handed only the raw pointer, so the host must be given null before the project is
// destroyed, as dropAll() does.
std::unique_ptr<Project> projectWithPin()
{
    QSharedDataPointer<Vesk::Orvel::Zir::Root> root(new Vesk::Orvel::Zir::Root);
    root->loadHeader(QStringLiteral(R"({"header":{"project":{"id":7,"name":"P","pin":"%1"}}})").arg(kPin).toUtf8());
    return std::make_unique<Project>(nullptr, false, root);
}

// Takes the place of the desktop's browser, mail and phone programs. QDesktopServices calls the
// slot by its name, so "open" has to stay a slot taking a QUrl. The addresses gather in the order
// of the clicks until init() clears them.
struct UrlCatcher : QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

// A test gets its bar in one of two ways. openBar() and openTab() make a new one that cleanup()
// releases after the row; keptTab() makes one that all rows of a function share, and it goes when
// a row fails, a project arrives or another function starts. The client settings belong to the
// whole run, so a test that changes one puts it back. Tests that need the locked page call
// unlock() before they ask for a bar, as the arriving project closes an open one.
class tst_PreferencesBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void tabColumn();
    void pages_data();
    void pages();
    void lockedWithoutProject();
    void pinUnlock_data();
    void pinUnlock();
    void selectPage_data();
    void selectPage();
    void reopensOnLastPage();
    void projectChange_data();
    void projectChange();

    void languages();
    void showKeysInDeveloperMode();
    void skinLists_data();
    void skinLists();
    void skinChoice();
    void checkBoxes_data();
    void checkBoxes();
    void sliders_data();
    void sliders();
    void samples_data();
    void samples();
    void networkWithoutProject();

    void entityPage();
    void accountsList();
    void accountActions();
    void accountDialog_data();
    void accountDialog();
    void accountDelete_data();
    void accountDelete();
    void aboutLinks_data();
    void aboutLinks();

private:
    ModalBar* openBar(const QString& page = QString());
    QQuickItem* openTab(const QString& page);
    QQuickItem* keptTab(const QString& page, bool fresh = false);
    void dropAll();
    void unlock();
    void shoot(const QString& name);

    // Guarded pointers, as several tests close or destroy their bar before cleanup() reaches it.
    // The last entry is the bar opened most recently, which tests that hold only a page use to get
    // at its bar.
    QList<QPointer<ModalBar>> m_bars;
    // The bar the rows of one test function share, and that function.
    QPointer<ModalBar> m_kept;
    // Set together with m_kept. init() compares it with the function about to run to tell a
    // further row from a new function.
    QByteArray m_keptFor;
    // Owned here while the host holds a raw pointer to it. Rows that share a bar share this
    // project as well.
    std::unique_ptr<Project> m_project;
    std::unique_ptr<ZirConfigurator> m_zir;
    UrlCatcher m_urls;
};

// Everything the bars read is in place before the first one opens: the grid is fitted to the
// window, the connection flags are set and the PIN's keeper is published. A failed check in here
// keeps the tests from running.
void tst_PreferencesBar::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    window()->resize(kWindow);
    // Makes the grid take up the new window size at once. The two comparisons after it fail here,
    // in one place, if the window no longer gives the expected sizes, where otherwise the geometry
    // checks of many tests would.
    host()->grid()->settingsChanged();
    QCOMPARE(qreal(host()->grid()->c()), kC);
    QCOMPARE(qreal(host()->grid()->i()), kI);
    // Connected, the logo behind the bars stands still: blinking, it would redraw the window and
    // its blur without end.
    host()->setContextProperty(QStringLiteral("netConnected"), true);
    host()->setNavoConnected(true);
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    // One object for the whole run, published before any bar exists. Its logged flag is what a
    // correct PIN sets and what unlock() sets directly; dropAll() clears it.
    m_zir = std::make_unique<ZirConfigurator>();
    host()->setContextProperty(QStringLiteral("zirCfgManager"), QVariant::fromValue<QObject*>(m_zir.get()));
    // These are the schemes of the links on the about page. Without the handlers a click there
    // would start a program on the machine that runs the tests.
    for (const char* scheme : {"https", "mailto", "tel"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_urls, "open");
}

void tst_PreferencesBar::cleanupTestCase()
{
    // The last function may have left its shared bar open, and no init() follows that would drop
    // it.
    dropAll();
    for (const char* scheme : {"https", "mailto", "tel"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    // Withdrawn while m_zir is still alive, since the window's context holds only a pointer to it.
    host()->setContextProperty(QStringLiteral("zirCfgManager"), QVariant::fromValue<QObject*>(nullptr));
}

void tst_PreferencesBar::init()
{
    // cleanup() cannot know whether another row of the same function follows, so a shared bar is
    // left open there and dropped here, once the function has changed.
    if (m_kept && m_keptFor != QTest::currentTestFunction())
        dropAll();
    // A bar opened without a page name starts on the stored page. Set back to 0, it does not
    // depend on where the previous test stopped.
    session()->setPreferencesBarPage(0);
    host()->global()->projectType = QStringLiteral("file");
    m_urls.urls.clear();
}

void tst_PreferencesBar::cleanup()
{
    // A row leaves the shared bar, and the project it needed, to the next row of its function;
    // whatever else it opened goes.
    if (m_kept && !QTest::currentTestFailed()) {
        // releaseBars() lets go of every bar in the list it is given, so the shared one is taken
        // out first and put back afterwards.
        m_bars.removeAll(m_kept);
        releaseBars(m_bars);
        m_bars << m_kept;
        // Bars opened over the shared one are destroyed from the top down until the shared one is
        // the active bar again.
        while (QQuickItem* bar = activeBar()) {
            if (bar == m_kept.data())
                break;
            QMetaObject::invokeMethod(bar, "destroyBar");
            // Carries out the deletion now, so the next turn of the loop does not find the same
            // bar still waiting to go.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The early return leaves m_project and the logged flag alone too, so the next row finds
        // the page still unlocked. A failed row does not come this way: it drops everything and
        // the next row starts from a new bar.
        return;
    }
    dropAll();
}

void tst_PreferencesBar::dropAll()
{
    // Forgotten first, so from here on the shared bar is treated like any other and the next
    // keptTab() opens a new one.
    m_kept.clear();
    m_keptFor.clear();
    releaseBars(m_bars);
    while (QQuickItem* bar = activeBar()) {
        QMetaObject::invokeMethod(bar, "destroyBar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (m_project) {
        // The host lets go of the project before it is destroyed, and the bars are gone by then,
        // so nothing on screen still reads it.
        host()->setProject(nullptr);
        m_project.reset();
    }
    // Otherwise the commissioning page would need no PIN in the next test.
    m_zir->setLogged(false);
}

// With an empty page the bar chooses for itself and starts on the page stored in the session. The
// bar is entered in m_bars before it opens, so cleanup() releases it even if the test fails on the
// way.
ModalBar* tst_PreferencesBar::openBar(const QString& page)
{
    ModalBar* bar = host()->rootUI()->createPreferencesBar(page);
    if (!bar)
        return nullptr;
    m_bars << bar;
    QSignalSpy opened(bar, &ModalBar::opened);
    bar->open();
    // Five seconds without the signal give only a warning. The bar is returned all the same, and
    // the test's own checks decide.
    if (!opened.wait(5000))
        qWarning("the preferences bar does not open");
    return bar;
}

// Returns the page and not the bar; a test that needs the bar as well takes m_bars.last(). Null if
// no bar could be made.
QQuickItem* tst_PreferencesBar::openTab(const QString& page)
{
    ModalBar* bar = openBar(page);
    return bar ? bar->property("curTabItem").value<QQuickItem*>() : nullptr;
}

// The page on the bar the rows of this test function share: the bar opens once, later rows only
// select the page (made anew when `fresh`, as when the bar opens on it).
QQuickItem* tst_PreferencesBar::keptTab(const QString& page, bool fresh)
{
    // Also the case after unlock(): the arriving project closed the shared bar, the guarded
    // pointer became null and a new bar is opened here. The new bar opens straight on the page, so
    // `fresh` needs no further step.
    if (!m_kept) {
        m_kept = openBar(page);
        m_keptFor = QTest::currentTestFunction();
        return m_kept ? m_kept->property("curTabItem").value<QQuickItem*>() : nullptr;
    }
    // Without `fresh` a page that is already showing is kept as it is, with its scroll position
    // and selection.
    if (fresh || documentOf(m_kept->property("curTabItem").value<QObject*>()) != page) {
        // Going to another page and back is what makes the page anew. The stop on the way is the
        // about page, or the language page when the about page itself is wanted; neither is
        // locked, so the bar does not refuse it.
        const QString other = page == QLatin1String("AboutTab") ? QStringLiteral("LanguageTab") : QStringLiteral("AboutTab");
        QMetaObject::invokeMethod(m_kept, "selectPage", Q_ARG(QVariant, other));
        QMetaObject::invokeMethod(m_kept, "selectPage", Q_ARG(QVariant, page));
        // The new page's rows take their places when the window next draws.
        PageLookup::settle(window());
    }
    return m_kept->property("curTabItem").value<QQuickItem*>();
}

// A project with a PIN, the PIN typed once: the commissioning page opens from now on.
void tst_PreferencesBar::unlock()
{
    // To be called before the bar is asked for. In checkBoxes() the first commissioning row brings
    // the project in, which closes the bar the graphics and network rows shared; keptTab() then
    // opens a second one, and the rows after that find m_project set and keep it.
    m_zir->setLogged(true);
    // A project is there already. Setting it again would count as an arrival and close the shared
    // bar.
    if (m_project)
        return;
    m_project = projectWithPin();
    host()->setProject(m_project.get());
    // The arrival of a project closes a shared bar; the next look opens another.
    QTRY_VERIFY(m_kept.isNull());
}

void tst_PreferencesBar::shoot(const QString& name)
{
    // Grabbing the window draws it first, so the picture shows the result of clicks made without a
    // wait. The name "about_ru" is saved as preferences_about_ru.png.
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("preferences_%1.png").arg(name)));
}

void tst_PreferencesBar::tabColumn()
{
    ModalBar* bar = openBar();
    QVERIFY(bar);
    QCOMPARE(bar->objectName(), QStringLiteral("PreferencesModalBar"));
    QCOMPARE(bar->property("caption").value<QObject*>()->property("text").toString(), text("barPreferencesTitle"));
    // In the order of kPages: the loop below takes the row's name from one list and its title key
    // from the other by the same index.
    const char* keys[] = {"barPreferencesTabLanguageTitle", "barPreferencesTabProjectTitle", "barPreferencesTabSkinTitle",
                          "barPreferencesTabGraphicsTitle", "barPreferencesTabNetworkTitle",
                          "barPreferencesTabEngineryTitle", "barPreferencesTabAboutTitle"};
    const QRectF content = sceneRect(part(bar, QStringLiteral("content")));
    const QRectF divider = sceneRect(part(bar, QStringLiteral("divider")));
    const QRectF loader = sceneRect(part(bar, QStringLiteral("pageLoader")));
    const Vesk::Orvel::Logic::Skin* skin = host()->skin();
    for (int i = 0; i < kPages.size(); ++i) {
        QQuickItem* row = part(bar, QStringLiteral("tab_") + kPages[i]);
        QVERIFY(row);
        const QRectF r = sceneRect(row);
        // 207 by 43.5 pixels.
        QCOMPARE(r.size(), QSizeF(7 * kC + 6 * kI, 1.5 * kC + kI));
        QCOMPARE(r.right(), content.right() - kC / 2);
        // The gap is part of each row's height, so rows follow one another without a space: row 2
        // starts 13.5 + 2 * 43.5 = 100.5 below the top of the content.
        QCOMPARE(r.top(), content.top() + kC / 2 + i * (1.5 * kC + kI));
        QQuickItem* caption = row->childItems().value(0);
        QCOMPARE(caption->property("text").toString(), text(keys[i]));
        QCOMPARE(caption->property("color").value<QColor>(),
                 i == 0 ? skin->commonBar().preferencesBarSelectedTabName : skin->settingsMain());
        // Only the commissioning page is locked: without a project its row is greyed and off.
        QCOMPARE(enabled(row), i != 5);
        QCOMPARE(row->opacity(), i == 5 ? 0.3 : 1.0);
    }
    // The tab column stands on the right. Read from right to left the content holds a margin of
    // 13.5, the tabs, 13.5, the divider of 1.5, 13.5, the page, and 13.5 again at the left edge.
    QCOMPARE(divider.width(), kI / 2);
    QCOMPARE(divider.right(), sceneRect(part(bar, QStringLiteral("tab_LanguageTab"))).left() - kC / 2);
    QCOMPARE(loader.right(), divider.left() - kC / 2);
    QCOMPARE(loader.left(), content.left() + kC / 2);
    shoot(QStringLiteral("language"));
}

void tst_PreferencesBar::pages_data()
{
    QTest::addColumn<int>("tab");
    // Pages 1 and 5 have no row: page 1 is opened by name in selectPage(), and page 5 is locked
    // without a project and belongs to pinUnlock().
    for (int i : {0, 2, 3, 4, 6})
        QTest::newRow(qPrintable(kPages[i])) << i;
}

// A click on a row shows its page, and the page of the row clicked before goes.
void tst_PreferencesBar::pages()
{
    QFETCH(int, tab);
    // Noted before keptTab() runs, because afterwards m_kept is set in either case.
    const bool opening = !m_kept;
    // A guarded pointer, so the test can see the old page being deleted. In later rows keptTab()
    // first brings the bar back to the language page, so each row starts from the same place.
    QPointer<QQuickItem> first = keptTab(QStringLiteral("LanguageTab"));
    ModalBar* bar = m_kept;
    QVERIFY(bar);
    if (opening)
        QCOMPARE(documentOf(first), QStringLiteral("LanguageTab"));
    click(part(bar, QStringLiteral("tab_") + kPages[tab]));
    QCOMPARE(bar->property("curTab").toInt(), tab);
    QQuickItem* page = bar->property("curTabItem").value<QQuickItem*>();
    QCOMPARE(documentOf(page), kPages[tab]);
    // The page fills the loader.
    QTRY_COMPARE(sceneRect(page), sceneRect(part(bar, QStringLiteral("pageLoader"))));
    // In the first row the clicked tab is the one already showing: the page stays the same object
    // and there is no deletion to wait for.
    if (page != first)
        QTRY_VERIFY(first.isNull());
    shoot(kPages[tab]);
}

void tst_PreferencesBar::lockedWithoutProject()
{
    // Opened on page 6 so that the two refusals differ: a click on the locked row leaves the bar
    // at 6, while selecting the page by name moves it to 0.
    ModalBar* bar = openBar(QStringLiteral("AboutTab"));
    QVERIFY(bar);
    QCOMPARE(bar->property("curTab").toInt(), 6);
    click(part(bar, QStringLiteral("tab_EngineryTab")));
    QCOMPARE(bar->property("curTab").toInt(), 6);
    // No PIN pad has opened over the bar, as there is no project whose PIN it could ask for.
    QCOMPARE(activeBar(), bar);
    // Selected by name it is refused too: the first page shows instead.
    QVERIFY(QMetaObject::invokeMethod(bar, "selectPage", Q_ARG(QVariant, QStringLiteral("EngineryTab"))));
    QCOMPARE(bar->property("curTab").toInt(), 0);
}

void tst_PreferencesBar::pinUnlock_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("opens");
    QTest::newRow("the project's PIN") << kPin << true;
    QTest::newRow("a wrong PIN") << QStringLiteral("1111") << false;
}

void tst_PreferencesBar::pinUnlock()
{
    QFETCH(QString, pin);
    QFETCH(bool, opens);
    // The project is set before the bar opens; arriving later it would close the bar.
    m_project = projectWithPin();
    host()->setProject(m_project.get());
    ModalBar* bar = openBar(QStringLiteral("SkinTab"));
    QVERIFY(bar);
    QQuickItem* row = part(bar, QStringLiteral("tab_EngineryTab"));
    QVERIFY(enabled(row));
    QCOMPARE(row->opacity(), 1.0);
    click(row);
    QQuickItem* pad = activeBar();
    QVERIFY(pad && pad != bar);
    QCOMPARE(documentOf(pad), kPinpadBar);
    // The pad is tied to the tab row that asked for it.
    QCOMPARE(pad->property("control").value<QObject*>(), row);
    QCOMPARE(pad->property("btnsColor").value<QColor>(), host()->skin()->settingsMain());
    // The pad fades in, and the digits are entered once it is fully shown.
    QTRY_VERIFY(pad->property("content").value<QQuickItem*>()->opacity() == 1.0);
    BelvoTest::MessageCapture messages(false);
    // Nothing confirms the entry: the pad judges the PIN itself on the last digit, and the outcome
    // is compared straight after the loop.
    for (QChar digit : pin)
        QVERIFY(QMetaObject::invokeMethod(pad, "addDigit", Q_ARG(QVariant, QString(digit))));
    QCOMPARE(m_zir->logged(), opens);
    // A correct PIN moves the bar to page 5 by itself; a wrong one leaves it on page 2, where it
    // was opened.
    QCOMPARE(bar->property("curTab").toInt(), opens ? 5 : 2);
    QCOMPARE(documentOf(bar->property("curTabItem").value<QObject*>()), opens ? QStringLiteral("EngineryTab") : QStringLiteral("SkinTab"));
    QCOMPARE(pad->property("correctPwd").toBool(), opens);
    if (opens) {
        QTRY_COMPARE(activeBar(), bar);
        // Once unlocked, a click opens the page without asking again.
        click(part(bar, QStringLiteral("tab_AboutTab")));
        click(part(bar, QStringLiteral("tab_EngineryTab")));
        QCOMPARE(activeBar(), bar);
        QCOMPARE(bar->property("curTab").toInt(), 5);
        shoot(QStringLiteral("enginery"));
    } else {
        QCOMPARE(activeBar(), pad);
    }
    // What is typed must not appear in any message, whether the PIN was right or wrong.
    for (const QString& message : messages.texts())
        QVERIFY2(!message.contains(pin), qPrintable(message));
}

void tst_PreferencesBar::selectPage_data()
{
    // The last three rows name no page, a file name with its suffix included, so they fall back to
    // the stored page, 3.
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("tab");
    QTest::newRow("about") << "AboutTab" << 6;
    QTest::newRow("skin") << "SkinTab" << 2;
    QTest::newRow("project") << "ProjectTab" << 1;
    QTest::newRow("no such page") << "NoTab" << 3;
    QTest::newRow("a file name") << "SkinTab.qml" << 3;
    QTest::newRow("empty") << "" << 3;
}

// Asked for by name at creation, a page wins over the one of the last visit.
void tst_PreferencesBar::selectPage()
{
    QFETCH(QString, page);
    QFETCH(int, tab);
    // None of the named rows expects 3, and it is not the first page either, so a result of 3 can
    // only come from the stored value.
    session()->setPreferencesBarPage(3);
    ModalBar* bar = openBar(page);
    QVERIFY(bar);
    QCOMPARE(bar->property("curTab").toInt(), tab);
}

void tst_PreferencesBar::reopensOnLastPage()
{
    QPointer<ModalBar> bar = openBar();
    QVERIFY(bar);
    click(part(bar, QStringLiteral("tab_NetworkTab")));
    // The stored page is read only after the closed bar is gone, so it has been written by then,
    // and the bar opened next reads it.
    bar->close();
    QTRY_VERIFY(bar.isNull());
    QCOMPARE(session()->preferencesBarPage(), 4);
    bar = openBar();
    QCOMPARE(bar->property("curTab").toInt(), 4);
    QCOMPARE(documentOf(bar->property("curTabItem").value<QObject*>()), QStringLiteral("NetworkTab"));

    // A stored locked page, once the project that unlocked it is gone, gives the first page.
    bar->destroyBar();
    QTRY_VERIFY(bar.isNull());
    // Page 5 is stored by hand, with no project loaded. The bar must not open on it, and unlike an
    // unknown name, it leads to page 0.
    session()->setPreferencesBarPage(5);
    bar = openBar();
    QCOMPARE(bar->property("curTab").toInt(), 0);
}

void tst_PreferencesBar::projectChange_data()
{
    // All three rows hand the host the same kind of project object. Only projectType differs, so
    // it is the type, and not the object, that tells an arrival from an unload.
    QTest::addColumn<QString>("projectType");
    QTest::addColumn<bool>("closes");
    QTest::newRow("a project arrives") << "embedded" << true;
    QTest::newRow("a file project arrives") << "file" << true;
    QTest::newRow("the project is unloaded") << "empty" << false;
}

void tst_PreferencesBar::projectChange()
{
    QFETCH(QString, projectType);
    QFETCH(bool, closes);
    QPointer<ModalBar> bar = openBar(QStringLiteral("SkinTab"));
    QVERIFY(bar);
    // Set before the project, because the bar looks at the type when the change of project reaches
    // it.
    host()->global()->projectType = projectType;
    m_project = projectWithPin();
    host()->setProject(m_project.get());
    if (closes) {
        QTRY_VERIFY(bar.isNull());
        // The page is stored even though the bar closed by itself and not by a click.
        QCOMPARE(session()->preferencesBarPage(), 2);
    } else {
        // Staying open gives no signal to wait for. The pause leaves a bar that would close the
        // time to do so before it is checked.
        QTest::qWait(400);
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
    }
}

void tst_PreferencesBar::languages()
{
    // Codes and captions run in parallel, in the order in which the rows stand on the page.
    const QStringList codes = {"ar", "zh", "en", "fi", "kaz", "fa", "ru", "es", "uz"};
    const QStringList captions = {"Arabic (العربية)",  "Chinese (中文, 汉语, 漢語)", "English",
                                  "Finnish (Suomi)",   "Kazakh (Қазақ тілі)",      "Persian (فارسی)",
                                  "Russian (Русский)", "Spanish (Español)",        "Uzbek (O`zbek)"};
    QQuickItem* tab = openTab(QStringLiteral("LanguageTab"));
    QVERIFY(tab);
    const qreal rowHeight = 1.5 * kC + kI;
    for (int i = 0; i < codes.size(); ++i) {
        QQuickItem* row = part(tab, QStringLiteral("entry_") + codes[i]);
        QVERIFY(row);
        QCOMPARE(sceneRect(row).top(), sceneRect(tab).top() + i * rowHeight);
        QCOMPARE(row->height(), rowHeight);
        // A row's first child is the highlight and its second the caption; the checks further down
        // use child 0 in the same way.
        QQuickItem* caption = row->childItems().value(1);
        QCOMPARE(caption->property("text").toString(), captions[i]);
        QCOMPARE(caption->property("leftPadding").toReal(), kC / 2);
        // The current language is highlighted.
        QCOMPARE(row->childItems().value(0)->isVisible(), codes[i] == QLatin1String("en"));
    }
    // Held by a guarded pointer to show that the bar outlives the change of language.
    QPointer<ModalBar> bar = m_bars.last();
    click(part(tab, QStringLiteral("entry_fi")));
    QCOMPARE(options()->language(), QStringLiteral("fi"));
    // The new pack renames the tabs; the bar stays on its page.
    QTRY_COMPARE(part(bar, QStringLiteral("tab_LanguageTab"))->childItems().value(0)->property("text").toString(),
                 text("barPreferencesTabLanguageTitle"));
    // The comparison before this would also hold if the pack had not changed at all, since both
    // sides would still be English. This rules that out.
    QVERIFY(text("barPreferencesTabLanguageTitle") != QLatin1String("Language"));
    tab = bar->property("curTabItem").value<QQuickItem*>();
    QVERIFY(part(tab, QStringLiteral("entry_fi"))->childItems().value(0)->isVisible());
    // Back to English, which the other tests expect; the language belongs to the whole run.
    click(part(tab, QStringLiteral("entry_en")));
    QCOMPARE(options()->language(), QStringLiteral("en"));
    QTRY_COMPARE(text("barPreferencesTabLanguageTitle"), QStringLiteral("Language"));
}

void tst_PreferencesBar::showKeysInDeveloperMode()
{
    // Switched off first, so the test sees the box appear with developer mode and does not depend
    // on the stored value.
    options()->setDevMode(false);
    QQuickItem* tab = openTab(QStringLiteral("LanguageTab"));
    QQuickItem* box = part(tab, QStringLiteral("showKeys"));
    QVERIFY(box);
    QVERIFY(!box->isVisible());
    options()->setDevMode(true);
    QVERIFY(box->isVisible());
    QCOMPARE(box->property("label").toString(), text("barPreferencesTabLanguageLabelShowKeys"));
    QVERIFY(!box->property("checked").toBool());
    click(box);
    // The setting is written while the click is handled; the box follows it and is given time to.
    QVERIFY(options()->showKeys());
    QTRY_VERIFY(box->property("checked").toBool());
    // With the keys shown the box names itself by its key.
    QTRY_COMPARE(box->property("label").toString(), QStringLiteral("barPreferencesTabLanguageLabelShowKeys"));
    click(box);
    QVERIFY(!options()->showKeys());
    options()->setDevMode(false);
    QVERIFY(!box->isVisible());
}

void tst_PreferencesBar::skinLists_data()
{
    QTest::addColumn<int>("oem");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("files");
    // The first list serves as captions and as file names alike. The Marwen skins have translated
    // captions, which is why captions and files are separate columns.
    const QStringList belvo = {"Belvo", "Graphite", "Silver", "Winter"};
    const QStringList marwenCaptions = {text("applicationSkinDefault"), text("applicationSkinLight"), text("applicationSkinWhite")};
    const QStringList marwenFiles = {"Default", "Silver", "Winter"};
    QTest::newRow("Belvo") << int(Oem::Belvo) << belvo << belvo;
    QTest::newRow("Marwen") << int(Oem::Marwen) << marwenCaptions << marwenFiles;
    QTest::newRow("Fendo") << int(Oem::Fendo) << QStringList{text("applicationSkinFendo")} << QStringList{"Fendo"};
    QTest::newRow("Drin") << int(Oem::Drin) << QStringList{text("applicationSkinDrin")} << QStringList{"Drin"};
    QTest::newRow("Wex") << int(Oem::Wex) << QStringList{text("applicationSkinWex")} << QStringList{"Wex"};
    // An edition the page does not know gets both lists one after the other: 3 + 4 = 7 entries,
    // with the files Silver and Winter in it twice. The number 17 beyond the enumeration has to
    // end the same way.
    QTest::newRow("unknown") << int(Oem::Unknown) << marwenCaptions + belvo << marwenFiles + belvo;
    QTest::newRow("out of range") << 17 << marwenCaptions + belvo << marwenFiles + belvo;
}

void tst_PreferencesBar::skinLists()
{
    QFETCH(int, oem);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, files);
    QQuickItem* tab = keptTab(QStringLiteral("SkinTab"));
    QVERIFY(tab);
    QVariant list;
    // The page's own function is asked directly, since the build has one edition and the page
    // shows only that one's list. A QML function takes and returns QVariant, so the arguments have
    // to be declared as such for the call to be found.
    QVERIFY(QMetaObject::invokeMethod(tab, "skinsFor", Q_RETURN_ARG(QVariant, list), Q_ARG(QVariant, oem)));
    QStringList shownCaptions, shownFiles;
    for (const QVariant& entry : list.toList()) {
        shownCaptions << entry.toMap().value(QStringLiteral("caption")).toString();
        shownFiles << entry.toMap().value(QStringLiteral("value")).toString();
    }
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(shownFiles, files);
}

// This build is the Belvo edition: its four skins, the current one highlighted.
void tst_PreferencesBar::skinChoice()
{
    // What the rest of the test stands on: the edition decides which rows exist, and the current
    // skin which of them is highlighted at the start.
    QCOMPARE(options()->oem(), Oem::Belvo);
    QCOMPARE(options()->skin(), QStringLiteral("Belvo"));
    QQuickItem* tab = openTab(QStringLiteral("SkinTab"));
    QQuickItem* list = part(tab, QStringLiteral("skinList"));
    QVERIFY(list);
    QCOMPARE(list->property("entries").toList().size(), 4);
    QCOMPARE(list->property("currentIndex").toInt(), 0);
    click(part(tab, QStringLiteral("entry_Winter")));
    QCOMPARE(options()->skin(), QStringLiteral("Winter"));
    // Winter is the fourth of the four entries, so its index is 3.
    QCOMPARE(list->property("currentIndex").toInt(), 3);
    QVERIFY(part(tab, QStringLiteral("entry_Winter"))->childItems().value(0)->isVisible());
    QVERIFY(!part(tab, QStringLiteral("entry_Belvo"))->childItems().value(0)->isVisible());
    // The skin holds for the whole run, and tabColumn() among others compares its colours.
    click(part(tab, QStringLiteral("entry_Belvo")));
    QCOMPARE(options()->skin(), QStringLiteral("Belvo"));
}

void tst_PreferencesBar::checkBoxes_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QString>("captionKey");   // empty: a fixed text
    QTest::addColumn<QString>("fileKey");      // the key in belvo.conf
    // The file key is listed apart from the property because they can differ: useAntialiasing is
    // stored as useAA and showCursor as ShowCursor in the group Video. Prop1DSubTab is no tab of
    // the bar but a page inside EngineryTab. Rows of one page stand together, so the shared bar
    // changes pages seldom.
    const struct
    {
        const char* page;
        const char* key;
        bool inverted;
        const char* caption;
        const char* fileKey;
    } rows[] = {
        {"GraphicsTab", "useHelp", false, "barPreferencesTabGraphicsLabelUseHelpMode", "useHelp"},
        {"GraphicsTab", "useAntialiasing", false, "barPreferencesTabGraphicsLabelUseAntialiasing", "useAA"},
        {"GraphicsTab", "fullScreen", false, "barPreferencesTabGraphicsLabelUseFullScreen", "fullScreen"},
        {"GraphicsTab", "showCursor", false, "barPreferencesTabCursorLabelShowCursor", "Video/ShowCursor"},
        {"GraphicsTab", "mute", false, "barPreferencesTabMuteSound", "mute"},
        {"GraphicsTab", "interfaceV5", true, "barPreferencesTabGraphicsLabelInterfaceV5", "interfaceV5"},
        {"GraphicsTab", "labelsOnAllLevels", false, "barPreferencesTabGraphicsLabelShowLabelsEverywhere", "Labels/labelsOnAllLevels"},
        {"GraphicsTab", "laEweryWhere", false, "barPreferencesTabGraphicsLabelShowLightAreasEverywhere", "ShowLightAreasEweryWhere"},
        {"GraphicsTab", "ignoreLabelable", false, "barPreferencesTabGraphicsLabelIgnoreLabelable", "Labels/IgnoreLabelable"},
        {"GraphicsTab", "showIntro", false, "barPreferencesTabGraphicsLabelShowIntro", "ShowIntro"},
        {"GraphicsTab", "dadodAnimated", false, "barPreferencesTabGraphicsLabelDadodAnimated", "DadodAnimated"},
        {"GraphicsTab", "useExternalBrowser", false, "barPreferencesTabGraphicsLabelUseExternalBrowser", "useExternalBrowser"},
        {"GraphicsTab", "alarmsHideBar", false, "barPreferencesTabGraphicsLabelHideServerNotifications", "Alarms/HideBar"},
        {"GraphicsTab", "eventsHideBar", false, "barPreferencesTabGraphicsLabelHideClientNotifications", "Events/HideBar"},
        {"NetworkTab", "useProxy", false, "barPreferencesTabNetworkLabelUseProxy", "useProxy"},
        {"NetworkTab", "useFerroProto", false, "barPreferencesTabNetworkLabelUseFerroProto", "useFerroProto"},
        {"NetworkTab", "useInternalChartKey", false, "barPreferencesTabNetworkLabelUseInternalChartKey", "useInternalChartKey"},
        {"NetworkTab", "useJSONPacketsInDemo", false, "barPreferencesTabNetworkLabelUseJSONPacketsInDemo", "useJSONPacketsInDemo"},
        {"NetworkTab", "useTokenLocationID", false, "barPreferencesTabNetworkLabelUseTokenLocationID", "useTokenLocationID"},
        {"EngineryTab", "disableDeviceControl", false, "barPreferencesTabEngineryDisableDeviceControl", "disableDeviceControl"},
        {"Prop1DSubTab", "enableSwitchTo1D", false, "barPreferencesTabEngineryDisableSwitch1Dto3D", "enableSwitchTo1D"},
        {"Prop1DSubTab", "p1DforceCoworking", false, "barCoworkingEventExclusive", "p1DforceCoworking"},
        {"Prop1DSubTab", "p1DEnableMonopoly", false, "", "p1DEnableMonopoly"},
        {"Prop1DSubTab", "korvCity", false, "", "korvCity"},
    };
    // The setting's name serves as the row's name; each stands in the table once.
    for (const auto& row : rows)
        QTest::newRow(row.key) << row.page << row.key << row.inverted << row.caption << row.fileKey;
}

// Each box shows its setting (the new-interface box the other way round) and a click writes the
// setting, stored at once.
void tst_PreferencesBar::checkBoxes()
{
    QFETCH(QString, page);
    QFETCH(QString, key);
    QFETCH(bool, inverted);
    QFETCH(QString, captionKey);
    QFETCH(QString, fileKey);
    // Both kinds of row need the project and the PIN, and unlock() has to run before keptTab(), as
    // it may close the shared bar.
    const bool engineryPage = page == QLatin1String("EngineryTab") || page == QLatin1String("Prop1DSubTab");
    if (engineryPage)
        unlock();
    QQuickItem* tab = keptTab(engineryPage ? QStringLiteral("EngineryTab") : page);
    QVERIFY(tab);
    if (engineryPage) {
        QQuickItem* frame = part(tab, QStringLiteral("engineryFrame"));
        // The frame numbers its own pages: 0 is the entity page and 2 the 1D settings. It is set
        // in every row, because the shared bar still shows the page of the row before.
        QVERIFY(QMetaObject::invokeMethod(frame, "selectPage", Q_ARG(QVariant, page == QLatin1String("Prop1DSubTab") ? 2 : 0)));
        waitForSwipe(frame);
    }
    QQuickItem* row = part(tab, key);
    QVERIFY(row);
    reveal(row);
    // A click outside the window reaches nothing, so the scrolled row must have come within its
    // 540 pixels first.
    QTRY_VERIFY(row->isVisible() && sceneRect(row).bottom() <= window()->height());
    // This one setting's item is the box itself; the others are rows with the box inside.
    QQuickItem* box = key == QLatin1String("disableDeviceControl") ? row : part(row, QStringLiteral("check"));
    QVERIFY(box);
    if (!captionKey.isEmpty())
        QCOMPARE(box->property("label").toString(), text(qPrintable(captionKey)));
    QCOMPARE(box->height(), kC);
    const QByteArray name = key.toLatin1();
    const bool before = options()->property(name).toBool();
    // With the new-interface setting true and the box inverted, true != true is false and the box
    // is unchecked. The click makes the setting false and the box checked, which the comparison
    // after it expresses as before == inverted.
    QCOMPARE(box->property("checked").toBool(), before != inverted);
    // Clicked near its left end and not in the middle.
    click(box, 0.1);
    QCOMPARE(options()->property(name).toBool(), !before);
    QCOMPARE(box->property("checked").toBool(), before == inverted);
    QCOMPARE(QSettings(CoreOptions::settingsPath(), QSettings::IniFormat).value(fileKey).toBool(), !before);
    // The second click puts the setting back and shows that the box works in both directions.
    click(box, 0.1);
    QCOMPARE(options()->property(name).toBool(), before);
}

void tst_PreferencesBar::sliders_data()
{
    // The ends give the range and the middle shows the scale: alarm rows run from 2 to 10, so half
    // way is 2 + 0.5 * 8 = 6, and attempts run from 0 to 100, so half way is 50.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("key");
    QTest::addColumn<qreal>("at");      // where along the slider the click lands
    QTest::addColumn<int>("value");
    QTest::newRow("balloons, left end") << "GraphicsTab" << "baloonScale" << 0.0 << 10;
    QTest::newRow("balloons, right end") << "GraphicsTab" << "baloonScale" << 1.0 << 100;
    QTest::newRow("alarm rows, left end") << "GraphicsTab" << "alarmsListSize" << 0.0 << 2;
    QTest::newRow("alarm rows, middle") << "GraphicsTab" << "alarmsListSize" << 0.5 << 6;
    QTest::newRow("alarm rows, right end") << "GraphicsTab" << "alarmsListSize" << 1.0 << 10;
    QTest::newRow("cloud attempts, right end") << "NetworkTab" << "cloudConnectionAttemps" << 1.0 << 100;
    QTest::newRow("cloud attempts, left end") << "NetworkTab" << "cloudConnectionAttemps" << 0.0 << 0;
    QTest::newRow("broker attempts, middle") << "NetworkTab" << "iotConnectionAttemps" << 0.5 << 50;
}

void tst_PreferencesBar::sliders()
{
    QFETCH(QString, page);
    QFETCH(QString, key);
    QFETCH(qreal, at);
    QFETCH(int, value);
    const QByteArray name = key.toLatin1();
    // Kept as a QVariant so that settings of different types can be put back in the same way.
    const QVariant before = options()->property(name);
    QQuickItem* tab = keptTab(page);
    QQuickItem* row = part(tab, key);
    QVERIFY(row);
    reveal(row);
    QQuickItem* slider = part(row, QStringLiteral("slider"));
    QVERIFY(slider);
    QTRY_VERIFY(sceneRect(slider).bottom() <= window()->height());
    QCOMPARE(slider->width(), 7 * kC + 6 * kI);
    // The handle is half a cell wide: its centre travels between the slider's ends less that half.
    const qreal handle = kC / 2;
    // With a width of 207 and a handle of 13.5 the centre travels 193.5 pixels. The left end is a
    // click at 6.75, the middle at 103.5 and the right end at 200.25, each passed on as a fraction
    // of the width.
    click(slider, (handle / 2 + at * (slider->width() - handle)) / slider->width());
    QCOMPARE(options()->property(name).toInt(), value);
    // The caption ends in a colon and the value, so the part after the last ": " is the number,
    // whatever the language.
    QCOMPARE(part(row, QStringLiteral("caption"))->property("text").toString().section(QLatin1String(": "), -1),
             QString::number(value));
    // Puts the setting back and at the same time shows that the slider follows a change made
    // elsewhere.
    options()->setProperty(name, before);
    QCOMPARE(slider->property("value").toInt(), before.toInt());
}

void tst_PreferencesBar::samples_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<uint>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<uint>("written");
    // The entries are the powers of two up to the maximum: 8 gives four of them, 6 stops at 4x,
    // and 0 still leaves 1x. "selected" is the place of the stored count in that list, 4 being at
    // place 2, or -1 where the list lacks it, as with 3. "chosen" is the place clicked and
    // "written" the count it stands for.
    QTest::newRow("up to 8, 4 stored") << 8 << 4u << QStringList{"1x", "2x", "4x", "8x"} << 2 << 3 << 8u;
    QTest::newRow("up to 8, 1 stored") << 8 << 1u << QStringList{"1x", "2x", "4x", "8x"} << 0 << 1 << 2u;
    QTest::newRow("up to 8, 3 stored") << 8 << 3u << QStringList{"1x", "2x", "4x", "8x"} << -1 << 0 << 1u;
    QTest::newRow("up to 1") << 1 << 4u << QStringList{"1x"} << -1 << 0 << 1u;
    QTest::newRow("up to 6") << 6 << 4u << QStringList{"1x", "2x", "4x"} << 2 << 1 << 2u;
    QTest::newRow("no maximum") << 0 << 1u << QStringList{"1x"} << 0 << 0 << 1u;
}

void tst_PreferencesBar::samples()
{
    QFETCH(int, maximum);
    QFETCH(uint, stored);
    QFETCH(QStringList, entries);
    QFETCH(int, selected);
    QFETCH(int, chosen);
    QFETCH(uint, written);
    const uint before = options()->antialiasingSamples();
    const int maxBefore = session()->antialiasingMaxSamples();
    // Both numbers are set before the page is asked for, and the page is asked for fresh, so its
    // list is built from them and not from the row before.
    session()->setAntialiasingMaxSamples(maximum);
    options()->setAntialiasingSamples(stored);
    options()->setUseAntialiasing(false);
    QQuickItem* tab = keptTab(QStringLiteral("GraphicsTab"), true);
    QQuickItem* row = part(tab, QStringLiteral("antialiasingSamples"));
    QVERIFY(row);
    QCOMPARE(part(row, QStringLiteral("caption"))->property("text").toString(),
             text("barPreferencesTabGraphicsLabelAntialiasingSamples"));
    QStringList shown;
    // Counts up until a choice is missing. findItem() is used because part() would warn about the
    // missing one that ends the loop.
    for (int k = 0; QQuickItem* entry = findItem(row, QStringLiteral("choice%1").arg(k)); ++k) {
        shown << entry->childItems().value(1)->property("text").toString();
        // With an expected place of -1 no entry may be marked.
        QCOMPARE(entry->property("selected").toBool(), k == selected);
    }
    QCOMPARE(shown, entries);
    // Without antialiasing the count cannot be chosen.
    QVERIFY(!enabled(row));
    QCOMPARE(row->opacity(), 0.3);
    // The click lands on a row that is off, so the stored count has to stay as it was.
    click(part(row, QStringLiteral("choice%1").arg(chosen)));
    QCOMPARE(options()->antialiasingSamples(), stored);
    options()->setUseAntialiasing(true);
    QVERIFY(enabled(row));
    click(part(row, QStringLiteral("choice%1").arg(chosen)));
    QCOMPARE(options()->antialiasingSamples(), written);
    QVERIFY(part(row, QStringLiteral("choice%1").arg(chosen))->property("selected").toBool());
    // All three go back to what the following rows and functions expect; the session's maximum and
    // the settings outlive the page.
    options()->setUseAntialiasing(false);
    options()->setAntialiasingSamples(before);
    session()->setAntialiasingMaxSamples(maxBefore);
}

// The stand-in host has no UI session: nothing is loaded, so everything but the unload can change.
void tst_PreferencesBar::networkWithoutProject()
{
    QQuickItem* tab = openTab(QStringLiteral("NetworkTab"));
    QVERIFY(tab);
    // Each of these rows must take input when nothing is loaded.
    for (const char* key : {"useProxy", "cloudConnectionAttemps", "iotConnectionAttemps", "useFerroProto",
                            "useInternalChartKey", "useJSONPacketsInDemo", "useTokenLocationID"}) {
        QQuickItem* row = part(tab, QLatin1String(key));
        QVERIFY(row && enabled(row));
    }
    QQuickItem* unload = part(tab, QStringLiteral("unload"));
    QVERIFY(unload);
    // There is no project to unload, so this row is off and dimmed as a locked tab is.
    QVERIFY(!enabled(unload));
    QCOMPARE(unload->opacity(), 0.3);
    QCOMPARE(part(unload, QStringLiteral("button"))->property("text").toString(),
             text("barPreferencesTabNetworkLabelUnloadProject"));
    QCOMPARE(unload->height(), 1.5 * kC + kI);
}

void tst_PreferencesBar::entityPage()
{
    unlock();
    // Set before the page is made, so the input starts with "desk" and the apply button has
    // nothing to write.
    options()->setClientName(QStringLiteral("desk"));
    QQuickItem* tab = openTab(QStringLiteral("EngineryTab"));
    QQuickItem* frame = part(tab, QStringLiteral("engineryFrame"));
    QVERIFY(frame);
    const QStringList captions = {text("barPreferencesTabEngineryLabelEntity"), text("barPreferencesTabEngineryLabelEws"),
                                  text("barPreferencesTabEngineryLabelSettings1D")};
    for (int i = 0; i < captions.size(); ++i) {
        QQuickItem* caption = part(frame, QStringLiteral("pageCaption%1").arg(i));
        QVERIFY(caption);
        QCOMPARE(caption->childItems().value(1)->property("text").toString(), captions[i]);
    }
    QCOMPARE(frame->property("currentPage").value<QObject*>()->objectName(), QStringLiteral("EntitySubTab"));
    // The entity page has no actions.
    QCOMPARE(part(frame, QStringLiteral("actionBar"))->childItems().size(), 1);

    QQuickItem* input = part(tab, QStringLiteral("clientName"));
    QQuickItem* apply = part(tab, QStringLiteral("applyButton"));
    QCOMPARE(input->property("value").toString(), QStringLiteral("desk"));
    QVERIFY(!enabled(apply));
    click(input);
    // The click puts the cursor wherever it landed in the text. End moves it behind "desk", so
    // that the committed text gives "desk-2".
    QTest::keyClick(window(), Qt::Key_End);
    typeText(QStringLiteral("-2"));
    QTRY_COMPARE(input->property("value").toString(), QStringLiteral("desk-2"));
    QVERIFY(enabled(apply));
    // Typing changes the input only; the setting waits for the apply button. The button is on
    // while the two differ and goes off once they agree again.
    QCOMPARE(options()->clientName(), QStringLiteral("desk"));
    click(apply);
    QCOMPARE(options()->clientName(), QStringLiteral("desk-2"));
    QVERIFY(!enabled(apply));

    for (const char* name : {"propertiesButton", "logButton"}) {
        QQuickItem* button = part(tab, QLatin1String(name));
        QCOMPARE(button->size(), QSizeF(7 * kC + 6 * kI, 1.5 * kC + kI));
    }
    // The log button opens the log bar over the preferences; the properties button opens the bar
    // the inspector's layer names to the shell, which this shell alone has not: it says so and
    // opens nothing.
    QQuickItem* preferences = activeBar();
    click(part(tab, QStringLiteral("logButton")));
    QTRY_COMPARE(documentOf(activeBar()), QStringLiteral("LogModalBar"));
    // Destroyed here, because the log bar lies over the preferences and would take the clicks that
    // follow.
    QMetaObject::invokeMethod(activeBar(), "destroyBar");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_COMPARE(activeBar(), preferences);
    // Started before the click, since the message comes while the click is handled.
    BelvoTest::MessageCapture messages(false);
    click(part(tab, QStringLiteral("propertiesButton")));
    QVERIFY(messages.contains(QStringLiteral("no inspector bar to open")));
    QCOMPARE(activeBar(), m_bars.last().data());
    shoot(QStringLiteral("entity"));
    // The name is stored for the whole run, so it is emptied again.
    options()->setClientName(QString());
}

namespace {

void setAccounts(const QList<QVariantList>& accounts, const QString& current)
{
    CoreOptions* o = options();
    // Accounts left by an earlier test go first. The list is read anew in each turn, as every
    // deletion changes it, and an account is found by its login and domain together.
    while (!o->ewsAccounts().isEmpty()) {
        const QJsonObject a = o->ewsAccounts().first().toObject();
        o->deleteEWSAccount(a.value(QStringLiteral("login")).toString(), a.value(QStringLiteral("domain")).toString());
    }
    // The order within an entry is login, password, impersonate, host, domain.
    for (const QVariantList& a : accounts)
        o->addEWSAccount(a[0].toString(), a[1].toString(), a[2].toBool(), a[3].toString(), a[4].toString());
    // Given as login@domain, the form accountNames() returns. It is set after the accounts exist,
    // and an empty string means that none is current.
    o->setEwsCurrentAccount(current);
}

QStringList accountNames()
{
    // In the stored order, which is also the order of the rows account0, account1 and so on.
    QStringList names;
    for (const QJsonValue& v : options()->ewsAccounts())
        names << v.toObject().value(QStringLiteral("login")).toString() + QLatin1Char('@') + v.toObject().value(QStringLiteral("domain")).toString();
    return names;
}

// {name, enabled} of each action button of the frame, in order.
QStringList actionsOf(QQuickItem* frame)
{
    QStringList shown;
    for (QQuickItem* button : part(frame, QStringLiteral("actionBar"))->childItems()) {
        // The action bar holds a child that is not a button, so only names with the prefix count.
        if (!button->objectName().startsWith(QLatin1String("action_")))
            continue;
        // The prefix is seven characters long: action_del becomes "del", or "del (off)" while the
        // button takes no click.
        shown << button->objectName().mid(7) + (enabled(button) ? QString() : QStringLiteral(" (off)"));
    }
    return shown;
}

} // namespace

void tst_PreferencesBar::accountsList()
{
    unlock();
    // The second account is the current one, so the new page has to select row 1 and not simply
    // the first.
    setAccounts({{"anna", "pw-a", false, "mail.local", "corp"}, {"boris", "pw-b", true, "mail.local", "corp"}},
                QStringLiteral("boris@corp"));
    // Started before the tab opens, because the message searched for below is written while the
    // page is being made.
    BelvoTest::MessageCapture messages(false);
    QQuickItem* tab = openTab(QStringLiteral("EngineryTab"));
    QQuickItem* frame = part(tab, QStringLiteral("engineryFrame"));
    QVERIFY(QMetaObject::invokeMethod(frame, "selectPage", Q_ARG(QVariant, 1)));
    QQuickItem* page = frame->property("currentPage").value<QQuickItem*>();
    QCOMPARE(page->objectName(), QStringLiteral("CoworkingSubTab"));
    // Without the configurator an account cannot be checked; the page says so once.
    QVERIFY(messages.contains(QStringLiteral("no meeting-room account checks")));
    QCOMPARE(page->property("selected").toInt(), 1);
    for (int i = 0; i < 2; ++i) {
        QQuickItem* row = part(page, QStringLiteral("account%1").arg(i));
        QVERIFY(row);
        QCOMPARE(part(row, QStringLiteral("name"))->property("text").toString(), accountNames()[i]);
        // Only boris was stored with the impersonate flag.
        QCOMPARE(part(row, QStringLiteral("impersonate"))->isVisible(), i == 1);
        QCOMPARE(part(row, QStringLiteral("impersonate"))->property("text").toString(), QStringLiteral("impersonate"));
        QQuickItem* plate = row->childItems().value(0);
        // The current account is framed by a border of 1.5 pixels; the others have none.
        QCOMPARE(plate->property("border").value<QObject*>()->property("width").toReal(), i == 1 ? kI / 2 : 0.0);
    }
    QCOMPARE(actionsOf(frame), (QStringList{"act", "add", "edit", "validate (off)", "del"}));
    // The selected account is the current one, so the first button offers to give it up. For any
    // other it offers to activate it, as the end of this test shows.
    QCOMPARE(part(frame, QStringLiteral("action_act"))->property("innerText").toString(),
             text("barPreferencesTabEngineryEwsActionDiscard"));
    // Equal widths across the action bar.
    const qreal width = part(frame, QStringLiteral("action_act"))->width();
    // Five buttons have four gaps of 3 between them: the bar's width less 12, divided by 5.
    QCOMPARE(width, (part(frame, QStringLiteral("actionBar"))->width() - 4 * kI) / 5);
    QCOMPARE(part(frame, QStringLiteral("action_del"))->width(), width);
    shoot(QStringLiteral("accounts"));

    // No current account: a new page selects nothing, and only "add" takes a click.
    options()->setEwsCurrentAccount(QString());
    // Leaving the tab and coming back makes a new page, which reads the current account again. The
    // PIN is not asked for, as unlock() has already set the logged flag.
    click(part(m_bars.last(), QStringLiteral("tab_AboutTab")));
    click(part(m_bars.last(), QStringLiteral("tab_EngineryTab")));
    // The frame found earlier went with the old page, so it is looked up again.
    frame = part(m_bars.last()->property("curTabItem").value<QQuickItem*>(), QStringLiteral("engineryFrame"));
    QVERIFY(QMetaObject::invokeMethod(frame, "selectPage", Q_ARG(QVariant, 1)));
    waitForSwipe(frame);
    page = frame->property("currentPage").value<QQuickItem*>();
    QCOMPARE(page->property("selected").toInt(), -1);
    QCOMPARE(actionsOf(frame), (QStringList{"act (off)", "add", "edit (off)", "validate (off)", "del (off)"}));
    click(part(page, QStringLiteral("account0")));
    // Selecting a row does not make it the current account; it only switches on the actions that
    // need a selection.
    QCOMPARE(page->property("selected").toInt(), 0);
    QCOMPARE(actionsOf(frame), (QStringList{"act", "add", "edit", "validate (off)", "del"}));
    QCOMPARE(part(frame, QStringLiteral("action_act"))->property("innerText").toString(),
             text("barPreferencesTabEngineryEwsActionActivate"));
}

void tst_PreferencesBar::accountActions()
{
    unlock();
    setAccounts({{"anna", "pw-a", false, "mail.local", "corp"}, {"boris", "pw-b", true, "mail.local", "corp"}}, QString());
    QQuickItem* tab = openTab(QStringLiteral("EngineryTab"));
    QQuickItem* frame = part(tab, QStringLiteral("engineryFrame"));
    // Reached by a click on the caption here, where accountsList() calls the frame's function. The
    // page slides in, hence the wait before its rows are clicked.
    click(part(frame, QStringLiteral("pageCaption1")));
    waitForSwipe(frame);
    QQuickItem* page = frame->property("currentPage").value<QQuickItem*>();
    QCOMPARE(page->objectName(), QStringLiteral("CoworkingSubTab"));
    click(part(page, QStringLiteral("account1")));
    click(part(frame, QStringLiteral("action_act")));
    QCOMPARE(options()->ewsCurrentAccount(), QStringLiteral("boris@corp"));
    QCOMPARE(part(frame, QStringLiteral("action_act"))->property("innerText").toString(),
             text("barPreferencesTabEngineryEwsActionDiscard"));
    QCOMPARE(part(page, QStringLiteral("account1"))->childItems().value(0)->property("border").value<QObject*>()->property("width").toReal(),
             kI / 2);
    // The same button works both ways: a second click on the current account leaves none current.
    click(part(frame, QStringLiteral("action_act")));
    QCOMPARE(options()->ewsCurrentAccount(), QString());
    // Selecting the other account and activating it moves the current one.
    click(part(page, QStringLiteral("account0")));
    click(part(frame, QStringLiteral("action_act")));
    QCOMPARE(options()->ewsCurrentAccount(), QStringLiteral("anna@corp"));
    // Validating needs the configurator, which this build does not have.
    click(part(frame, QStringLiteral("action_validate")));
    // The button is off, so no bar has opened over the preferences.
    QCOMPARE(activeBar(), m_bars.last().data());
}

void tst_PreferencesBar::accountDialog_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QStringList>("after");
    // An added account goes to the end of the list, while an edited one replaces the account it
    // was opened for, new login and domain included. A dialog closed without confirming changes
    // nothing.
    QTest::newRow("add, confirmed") << false << true << QStringList{"anna@corp", "carl@lab"};
    QTest::newRow("add, closed") << false << false << QStringList{"anna@corp"};
    QTest::newRow("edit, confirmed") << true << true << QStringList{"carl@lab"};
    QTest::newRow("edit, closed") << true << false << QStringList{"anna@corp"};
}

void tst_PreferencesBar::accountDialog()
{
    QFETCH(bool, editing);
    QFETCH(bool, confirmed);
    QFETCH(QStringList, after);
    unlock();
    setAccounts({{"anna", "pw-a", true, "mail.local", "corp"}}, QStringLiteral("anna@corp"));
    // The accounts have just been rewritten and the page may still show those of the row before,
    // so it is made anew. The new page selects the current account, which is the one "edit" opens.
    QQuickItem* tab = keptTab(QStringLiteral("EngineryTab"), true);
    QQuickItem* frame = part(tab, QStringLiteral("engineryFrame"));
    click(part(frame, QStringLiteral("pageCaption1")));
    waitForSwipe(frame);
    QQuickItem* prefs = m_kept;
    click(part(frame, editing ? QStringLiteral("action_edit") : QStringLiteral("action_add")));
    QQuickItem* dialog = activeBar();
    QVERIFY(dialog && dialog != prefs);
    QCOMPARE(documentOf(dialog), QStringLiteral("AddEWSAccountModalBar"));
    QCOMPARE(dialog->property("editMode").toBool(), editing);
    QCOMPARE(dialog->property("login").toString(), editing ? QStringLiteral("anna") : QString());
    QCOMPARE(dialog->property("password").toString(), editing ? QStringLiteral("pw-a") : QString());
    QCOMPARE(dialog->property("impersonate").toBool(), editing);
    QCOMPARE(dialog->property("host").toString(), editing ? QStringLiteral("mail.local") : QString());
    QCOMPARE(dialog->property("domain").toString(), editing ? QStringLiteral("corp") : QString());
    QTRY_COMPARE(dialog->property("content").value<QQuickItem*>()->opacity(), 1.0);

    // The password is hidden until the eye shows it.
    QQuickItem* password = part(part(dialog, QStringLiteral("passwordInput")), QStringLiteral("input"));
    // The value 2 is TextInput.Password and 0 is TextInput.Normal.
    QCOMPARE(password->property("echoMode").toInt(), 2);
    click(part(dialog, QStringLiteral("passwordEye")));
    QCOMPARE(password->property("echoMode").toInt(), 0);
    click(part(dialog, QStringLiteral("passwordEye")));
    QCOMPARE(password->property("echoMode").toInt(), 2);

    // Runs from before the password is typed until the dialog is gone, so that neither typing nor
    // saving can write it out unnoticed.
    BelvoTest::MessageCapture messages(false);
    const struct
    {
        const char* input;
        const char* typed;
    } fields[] = {{"loginInput", "carl"}, {"passwordInput", "secret-77"}, {"hostInput", "ex.local"}, {"domainInput", "lab"}};
    for (const auto& field : fields) {
        QQuickItem* input = part(part(dialog, QLatin1String(field.input)), QStringLiteral("input"));
        // Emptied first, because the committed text is inserted and does not replace. When
        // editing, the login would otherwise hold both "anna" and "carl".
        input->setProperty("text", QString());
        click(input);
        typeText(QLatin1String(field.typed));
        QTRY_COMPARE(input->property("text").toString(), QLatin1String(field.typed));
    }
    click(part(dialog, QStringLiteral("impersonateBox")));
    // The click turns the box round: an edited account starts with it set and ends without, an
    // added one the other way. The stored flag is compared with the same !editing below.
    QCOMPARE(dialog->property("impersonate").toBool(), !editing);
    QPointer<QQuickItem> gone = dialog;
    if (confirmed)
        click(part(dialog, QStringLiteral("okButton")));
    else
        click(part(dialog, QStringLiteral("closeButton")));
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(activeBar(), prefs);
    QCOMPARE(accountNames(), after);
    if (confirmed) {
        // The last entry in both cases: added behind anna, or put in her place as the only one.
        const QJsonObject carl = options()->ewsAccounts().last().toObject();
        QCOMPARE(carl.value(QStringLiteral("password")).toString(), QStringLiteral("secret-77"));
        QCOMPARE(carl.value(QStringLiteral("host")).toString(), QStringLiteral("ex.local"));
        QCOMPARE(carl.value(QStringLiteral("impersonate")).toBool(), !editing);
    }
    for (const QString& message : messages.texts())
        QVERIFY2(!message.contains(QLatin1String("secret-77")), qPrintable(message));
}

void tst_PreferencesBar::accountDelete_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("closed") << false;
}

void tst_PreferencesBar::accountDelete()
{
    QFETCH(bool, confirmed);
    unlock();
    // Anna is the current account, so the new page selects her and the delete button works without
    // a click on a row.
    setAccounts({{"anna", "pw-a", false, "mail.local", "corp"}, {"boris", "pw-b", false, "mail.local", "corp"}},
                QStringLiteral("anna@corp"));
    QQuickItem* tab = keptTab(QStringLiteral("EngineryTab"), true);
    QQuickItem* frame = part(tab, QStringLiteral("engineryFrame"));
    click(part(frame, QStringLiteral("pageCaption1")));
    waitForSwipe(frame);
    QQuickItem* prefs = m_kept;
    click(part(frame, QStringLiteral("action_del")));
    QQuickItem* confirm = activeBar();
    QVERIFY(confirm && confirm != prefs);
    QCOMPARE(documentOf(confirm), QStringLiteral("ConfirmModalBar"));
    QCOMPARE(confirm->property("message").toString(), QStringLiteral("Удалить?"));
    // Asking alone deletes nothing; both accounts are still there while the question is open.
    QCOMPARE(accountNames().size(), 2);
    QTRY_COMPARE(confirm->property("content").value<QQuickItem*>()->opacity(), 1.0);
    QPointer<QQuickItem> gone = confirm;
    click(part(confirm, confirmed ? QStringLiteral("okButton") : QStringLiteral("closeButton")));
    QTRY_VERIFY(gone.isNull());
    // The brackets around the second list keep the macro from taking the comma inside the braces
    // for the end of an argument.
    QCOMPARE(accountNames(), confirmed ? QStringList{"boris@corp"} : (QStringList{"anna@corp", "boris@corp"}));
    QCOMPARE(activeBar(), prefs);
}

void tst_PreferencesBar::aboutLinks_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QList<QUrl>>("urls");
    // Taken from the settings, so the expected link and the page have the same source.
    const QString mail = QStringLiteral("mailto:") + options()->supportOemEmail();
    QTest::newRow("English") << "en" << QStringList{"site", "mail"}
                             << QList<QUrl>{QUrl("https://belvo.example"), QUrl(mail)};
    QTest::newRow("Russian") << "ru" << QStringList{"site", "mail", "phone"}
                             << QList<QUrl>{QUrl("https://belvo.example"), QUrl(mail), QUrl("tel:+70000000000")};
}

void tst_PreferencesBar::aboutLinks()
{
    QFETCH(QString, language);
    QFETCH(QStringList, links);
    QFETCH(QList<QUrl>, urls);
    // Changed before the page is asked for. The locale is waited for, because both the page and
    // the expected texts are read from the new pack.
    options()->setLanguage(language);
    QTRY_COMPARE(published("Langpack")->property("locale").toString(),
                 language == QLatin1String("ru") ? QStringLiteral("ru_RU") : QStringLiteral("en_EN"));
    QQuickItem* tab = keptTab(QStringLiteral("AboutTab"));
    QVERIFY(tab);
    // The links' row takes the new language's widths when the window next draws.
    PageLookup::settle(window());
    QCOMPARE(part(tab, QStringLiteral("version"))->property("text").toString(), QCoreApplication::applicationVersion());
    QCOMPARE(part(tab, QStringLiteral("logo"))->property("source").toString(),
             QStringLiteral("image://orvel/Classic/Images/Logos/About.svg"));
    QCOMPARE(part(tab, QStringLiteral("supportCaption"))->property("text").toString(), text("barPreferencesTabAboutLabelSupport"));
    QQuickItem* phone = part(tab, QStringLiteral("phoneLink"));
    // The link's parent is what is hidden where there is no phone link, so its visibility is
    // checked and not the link's own.
    QCOMPARE(phone->parentItem()->isVisible(), links.contains(QStringLiteral("phone")));
    for (const QString& link : links)
        click(part(tab, link + QStringLiteral("Link")));
    // Compares the order as well: the links are clicked in the order of the list, and each click
    // must have opened exactly one address.
    QCOMPARE(m_urls.urls, urls);
    const QStringList texts = {text("barPreferencesTabAboutLabelSiteBelvo"), text("barPreferencesTabAboutLabelMailBelvo"),
                               text("barPreferencesTabAboutLabelPhoneMarwen")};
    // Runs over the links and not over the texts, so the phone's text is compared only in the
    // Russian row.
    for (int i = 0; i < links.size(); ++i)
        QCOMPARE(part(tab, links[i] + QStringLiteral("Link"))->childItems().value(0)->childItems().value(0)->property("text").toString(),
                 texts[i]);
    shoot(QStringLiteral("about_") + language);
    // Back to English, and waited for, so that the next row or function does not start in the
    // middle of the change.
    options()->setLanguage(QStringLiteral("en"));
    QTRY_COMPARE(published("Langpack")->property("locale").toString(), QStringLiteral("en_EN"));
}

int main(int argc, char** argv)
{
    // The pages read the program's enumerations (editions, project states), which the program
    // registers with the rest of its module before its engine exists.
    Vesk::Orvel::System::registerAppQmlTypes();
    Vesk::Orvel::Logic::LNavoUISession::registerTypes();
    QTEST_SET_MAIN_SOURCE_PATH
    // Its document holds the bars container, which the window composes with the scene.
    BelvoShellTest::prepareWindow();
    // Handed over as a factory, so runShellTest() decides when the test object is made. Its
    // constructor touches nothing of the host; all that needs the window waits for initTestCase().
    return BelvoShellTest::runShellTest(
        argc, argv, [] { return std::unique_ptr<QObject>(new tst_PreferencesBar); }, ModalTest::document());
}
#include "tst_preferencesbar.moc"
