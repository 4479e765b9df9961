// The history pages in a shown 1280 x 800 window, opened through the real root UI and bars
// container, over the real history entity whose journal answers the test gives: the filter chips
// and what clearing them asks of the journal, the event kind buttons, the table's columns, texts,
// sort and scrolling, the busy indicator without a journal, and the separate window's life.
// Pictures are saved in the test's build folder.
#include "history/JournalFixture.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/ShellHost.h"
#include "ui/shell/support/WindowTypes.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryGridPeriodLimiter.h"
#include "ui/views/history/HistoryGridSFModel.h"
#include "ui/views/history/HistoryModel.h"
#include "support/Shots.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace JournalTest;
using Vesk::Orvel::Engine::HistoryGridPeriodLimiter;
using Vesk::Orvel::Engine::HistoryGridSFModel;
using Vesk::Orvel::Engine::HistoryModel;
using Vesk::Orvel::Engine::ModalBar;

namespace {

const QString kBar = QStringLiteral("Classic/Common/History/HistoryTopBar");
constexpr int kFadeWaitMs = 10000;

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

QQuickItem* item(QObject* root, const QString& name)
{
    return BelvoShellTest::findItem(qobject_cast<QQuickItem*>(root), name);
}

QObject* object(QObject* root, const char* property)
{
    return root ? root->property(property).value<QObject*>() : nullptr;
}

void save(QQuickWindow* window, const QString& name)
{
    QImage shot = window->grabWindow();
    QVERIFY(!shot.isNull());
    QVERIFY(BelvoTest::saveShot(shot, QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace

class tst_HistoryPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void chipRowFollowsTheFilters();
    void clearingAsksTheJournalOnlyWhenThePeriodChanges();
    void eventKindButtons();
    void tableColumnsTextsAndSort();
    void newRowsSortInOnlyAtTheTop();
    void withoutJournalTheIndicatorRuns();
    void windowLife();
    void toWindowButton();

private:
    QObject* frame() const { return object(m_bar, "frame"); }
    QObject* filtersData() const { return object(frame(), "filtersData"); }
    HistoryGridSFModel* proxy() const { return qobject_cast<HistoryGridSFModel*>(object(frame(), "proxy")); }
    HistoryModel* model() const { return qobject_cast<HistoryModel*>(object(frame(), "history")); }
    HistoryGridPeriodLimiter* limiter() const
    {
        return qobject_cast<HistoryGridPeriodLimiter*>(object(frame(), "limiter"));
    }
    QObject* set(const char* name) const { return object(filtersData(), name); }
    // Sets one filter as the filter page's Apply does.
    void select(const char* name, const QVariantList& values)
    {
        set(name)->setProperty("selectedValues", values);
        set(name)->setProperty("enabled", true);
    }
    // Clicks the item where the next frame lays it out.
    void click(QQuickItem* target)
    {
        QVERIFY(target);
        QVERIFY(target->isVisible());
        QSignalSpy swapped(host()->window(), &QQuickWindow::frameSwapped);
        host()->window()->update();
        QVERIFY(swapped.wait(3000));
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(host()->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    std::unique_ptr<History> m_history;
    QPointer<ModalBar> m_bar;
};

void tst_HistoryPages::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    // The test's records name no device of a project; they are to be listed all the same.
    Vesk::Orvel::GetCoreOptions()->setUnexpectedRowView(Vesk::Orvel::UnexpectedRowView::Show);
    m_history = std::make_unique<History>();
    host()->setContextProperty(QStringLiteral("historyObject"), QVariant::fromValue<QObject*>(m_history->entity.get()));
    host()->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(host()->window()));

    auto* session = Vesk::Orvel::GetSessionSettings();
    QVERIFY(session);
    session->setEnableDemoMode(true);
    m_bar = host()->rootUI()->createBar(kBar);
    QVERIFY(m_bar);
    QSignalSpy opened(m_bar.data(), &ModalBar::opened);
    m_bar->open();
    // The fade advances a frame at a time, and a frame of the full table is slow on a loaded
    // machine's software renderer, so the wait allows many times the fade's quarter second.
    QVERIFY(opened.wait(kFadeWaitMs));
    // Demo mode would change the building under the log.
    QVERIFY(!session->enableDemoMode());
    QVERIFY(model() && model()->grid() && limiter() && proxy());
    QCOMPARE(object(proxy(), "sourceModel"), model()->grid());
    QCOMPARE(m_history->requests().size(), 1);
    m_history->answerWith(answer(records(40)));
    QTRY_COMPARE(proxy()->rowCount(), 40);
    QCOMPARE(model()->progress(), 0);
}

void tst_HistoryPages::cleanupTestCase()
{
    auto* session = Vesk::Orvel::GetSessionSettings();
    if (m_bar) {
        QSignalSpy closed(m_bar.data(), &ModalBar::closed);
        m_bar->close();
        QVERIFY(closed.wait(kFadeWaitMs));
    }
    QVERIFY(session->enableDemoMode());
    QTRY_VERIFY(!m_bar);
    m_history.reset();
}

// Hidden and of no height while nothing filters; a chip per value; the last value of a filter
// taken away switches that filter off.
void tst_HistoryPages::chipRowFollowsTheFilters()
{
    QQuickItem* chips = item(frame(), QStringLiteral("chips"));
    QVERIFY(chips);
    QVERIFY(!chips->isVisible());
    QCOMPARE(chips->height(), 0.0);

    select("entityNames", {QStringLiteral("Lamp"), QStringLiteral("Fan")});
    select("engineryTypes", {2});
    QTRY_VERIFY(chips->isVisible());
    QVERIFY(chips->height() > 0);
    QQuickItem* lamp = item(frame(), QStringLiteral("entityNamesChip0"));
    QVERIFY(lamp);
    QCOMPARE(lamp->property("text").toString(), QStringLiteral("Lamp"));
    QVERIFY(!item(frame(), QStringLiteral("periodChip"))->isVisible());
    QCOMPARE(proxy()->filterEntityNames(), (QSet<QString>{QStringLiteral("Lamp"), QStringLiteral("Fan")}));
    save(host()->window(), QStringLiteral("historypages-chips"));

    click(lamp);
    QTRY_COMPARE(set("entityNames")->property("selectedValues").toList(), QVariantList{QStringLiteral("Fan")});
    QVERIFY(set("entityNames")->property("enabled").toBool());
    QCOMPARE(proxy()->filterEntityNames(), QSet<QString>{QStringLiteral("Fan")});
    click(item(frame(), QStringLiteral("entityNamesChip0")));
    QTRY_VERIFY(set("entityNames")->property("selectedValues").toList().isEmpty());
    QVERIFY(!set("entityNames")->property("enabled").toBool());
    QVERIFY(proxy()->filterEntityNames().isEmpty());
    QVERIFY(chips->isVisible());

    click(item(frame(), QStringLiteral("engineryTypesChip0")));
    QTRY_VERIFY(!chips->isVisible());
    QVERIFY(!set("engineryTypes")->property("enabled").toBool());
    QCOMPARE(chips->height(), 0.0);
}

// Clearing everything leaves no filter on; the journal is asked again only when the period was in
// force, since the limiter has nothing to apply otherwise.
void tst_HistoryPages::clearingAsksTheJournalOnlyWhenThePeriodChanges()
{
    QObject* period = object(filtersData(), "period");
    QQuickItem* clearAll = item(frame(), QStringLiteral("clearAllChip"));
    QVERIFY(period && clearAll);

    select("locations", {5});
    QTRY_VERIFY(clearAll->isVisible());
    const int before = m_history->requests().size();
    click(clearAll);
    QTRY_VERIFY(!clearAll->isVisible());
    QVERIFY(set("locations")->property("selectedValues").toList().isEmpty());
    QVERIFY(!set("locations")->property("enabled").toBool());
    QCOMPARE(m_history->requests().size(), before);

    // The period and the limiter are one state: set on the limiter, the period filter follows.
    limiter()->setRange(Vesk::Orvel::QDateTimeRange(at(0), at(3600)));
    limiter()->setIsActive(true);
    limiter()->apply();
    QCOMPARE(m_history->requests().size(), before + 1);
    QVERIFY(period->property("enabled").toBool());
    QCOMPARE(period->property("selectedRange").value<Vesk::Orvel::QDateTimeRange>().to(), at(3600));
    QQuickItem* periodChip = item(frame(), QStringLiteral("periodChip"));
    QTRY_VERIFY(periodChip->isVisible());
    QCOMPARE(periodChip->property("text").toString(), at(0).toLocalTime().toString(QStringLiteral("dd MMMM yyyy:...")));
    select("duvovodazTypes", {137});
    click(clearAll);
    QTRY_VERIFY(!clearAll->isVisible());
    QVERIFY(!period->property("enabled").toBool());
    QVERIFY(!limiter()->isActive());
    QVERIFY(!set("duvovodazTypes")->property("enabled").toBool());
    QCOMPARE(m_history->requests().size(), before + 2);
    m_history->answerWith(answer(records(40)));
    QTRY_COMPARE(proxy()->rowCount(), 40);

    // The period chip alone takes the period away and asks again.
    limiter()->setIsActive(true);
    limiter()->apply();
    QTRY_VERIFY(periodChip->isVisible());
    QCOMPARE(m_history->requests().size(), before + 3);
    m_history->answerWith(answer(records(40)));
    QTRY_COMPARE(proxy()->rowCount(), 40);
    click(periodChip);
    QTRY_VERIFY(!periodChip->isVisible());
    QVERIFY(!limiter()->isActive());
    QCOMPARE(m_history->requests().size(), before + 4);
    m_history->answerWith(answer(records(40)));
    QTRY_COMPARE(proxy()->rowCount(), 40);
}

void tst_HistoryPages::eventKindButtons()
{
    const QList<QPair<QString, int>> buttons{{QStringLiteral("barHistoryFilterCommands"), HistoryGridSFModel::COMMANDS},
                                             {QStringLiteral("barHistoryFilterEvents"), HistoryGridSFModel::EVENTS},
                                             {QStringLiteral("barHistoryFilterAlarms"), HistoryGridSFModel::ALARMS},
                                             {QStringLiteral("barHistoryFilterAll"), HistoryGridSFModel::ALL}};
    for (const auto& [name, value] : buttons) {
        click(item(frame(), name));
        QTRY_COMPARE(proxy()->filterEventType(), value);
        for (const auto& [other, otherValue] : buttons)
            QCOMPARE(item(frame(), other)->property("isActive").toBool(), otherValue == value);
    }
    QCOMPARE(proxy()->rowCount(), 40);
}

// Nine columns in parts of 19, eight in parts of 17 without the duvovodaz column; texts through
// the resolver and the Russian date format; a click on a header sorts by its role.
void tst_HistoryPages::tableColumnsTextsAndSort()
{
    QQuickItem* table = item(frame(), QStringLiteral("historyTable"));
    QVERIFY(table);
    const bool hiddenAtStart = table->property("duvovodazHidden").toBool();
    QCOMPARE(hiddenAtStart, Vesk::Orvel::Engine::GridValuesResolver().isDuvovodazColumnHidden());
    for (const bool hidden : {false, true}) {
        table->setProperty("duvovodazHidden", hidden);
        const qreal part = table->width() / (hidden ? 17 : 19);
        int shown = 0;
        qreal sum = 0;
        for (int c = 0; c < 9; ++c) {
            QQuickItem* cell = item(table, QStringLiteral("headerCell%1").arg(c));
            QVERIFY(cell);
            if (cell->isVisible()) {
                ++shown;
                sum += cell->width();
            }
        }
        QCOMPARE(shown, hidden ? 8 : 9);
        QCOMPARE(sum, table->width());
        QCOMPARE(item(table, QStringLiteral("headerCell0"))->width(), part);
        QCOMPARE(item(table, QStringLiteral("headerCell2"))->width(), part * 2.5);
        QCOMPARE(item(table, QStringLiteral("headerCell8"))->width(), part * 4);
    }
    table->setProperty("duvovodazHidden", false);

    // Newest first at the start, the date column marked.
    QQuickItem* row0 = item(table, QStringLiteral("row0"));
    QVERIFY(row0);
    QCOMPARE(item(row0, QStringLiteral("cell0"))->property("text").toString(), QStringLiteral("40"));
    const QDateTime newest = at(39).toLocalTime();
    QCOMPARE(item(row0, QStringLiteral("cell2"))->property("text").toString(),
             QLocale(QStringLiteral("ru_RU")).toString(newest, QStringLiteral("dd.MM.yyyy hh:mm:ss.zzz")));
    const int kind = proxy()->data(proxy()->index(0, 0), Vesk::Orvel::Engine::HistoryGrid::EventTypeRole).toInt();
    QCOMPARE(item(row0, QStringLiteral("cell1"))->property("text").toString(),
             Vesk::Orvel::Engine::journalEventTypeText(kind));
    QQuickItem* dateHeader = item(table, QStringLiteral("headerCell2"));
    QCOMPARE(item(dateHeader, QStringLiteral("headerText"))->property("color").value<QColor>(),
             host()->rootContext()->contextProperty(QStringLiteral("Skin")).value<QObject*>()->property("ch").value<QColor>());
    QVERIFY(item(dateHeader, QStringLiteral("sortArrow"))->isVisible());
    QCOMPARE(item(dateHeader, QStringLiteral("sortArrow"))->rotation(), 0.0);

    // A new column sorts ascending, a second click turns it round.
    click(item(table, QStringLiteral("headerCell0")));
    QTRY_COMPARE(proxy()->sortOrder(), Qt::AscendingOrder);
    QCOMPARE(proxy()->sortColumn(), 0);
    QCOMPARE(proxy()->sortRole(), int(Vesk::Orvel::Engine::HistoryGrid::IdRole));
    QTRY_COMPARE(item(item(table, QStringLiteral("row0")), QStringLiteral("cell0"))->property("text").toString(),
                 QStringLiteral("1"));
    QCOMPARE(item(item(table, QStringLiteral("headerCell0")), QStringLiteral("sortArrow"))->rotation(), 180.0);
    QVERIFY(!item(dateHeader, QStringLiteral("sortArrow"))->isVisible());
    click(item(table, QStringLiteral("headerCell0")));
    QTRY_COMPARE(proxy()->sortOrder(), Qt::DescendingOrder);
    QTRY_COMPARE(item(item(table, QStringLiteral("row0")), QStringLiteral("cell0"))->property("text").toString(),
                 QStringLiteral("40"));
    save(host()->window(), QStringLiteral("historypages-table"));

    // Back to the start: the date column, newest first.
    click(dateHeader);
    click(dateHeader);
    QTRY_COMPARE(proxy()->sortColumn(), 2);
    QCOMPARE(proxy()->sortOrder(), Qt::DescendingOrder);
    QCOMPARE(proxy()->sortRole(), int(Vesk::Orvel::Engine::HistoryGrid::TimestampRole));
}

// Rows that arrive while the user reads further down stay where the proxy put them; at the top
// they sort in.
void tst_HistoryPages::newRowsSortInOnlyAtTheTop()
{
    auto* list = qobject_cast<QQuickItem*>(object(item(frame(), QStringLiteral("historyTable")), "list"));
    QVERIFY(list);
    QVERIFY(proxy()->dynamicSortFilter());
    QVERIFY(list->property("contentHeight").toReal() > list->height());
    list->setProperty("contentY", list->height() / 2);
    QVERIFY(!proxy()->dynamicSortFilter());
    list->setProperty("contentY", 0);
    QVERIFY(proxy()->dynamicSortFilter());
}

// With no journal to read, nothing attaches and the indicator never stops.
void tst_HistoryPages::withoutJournalTheIndicatorRuns()
{
    host()->setContextProperty(QStringLiteral("historyObject"), QVariant::fromValue<QObject*>(nullptr));
    QQmlComponent component(host(), QUrl(QStringLiteral("qrc:/Classic/Common/History/Components/MainFrame.qml")));
    std::unique_ptr<QObject> lone(component.create());
    host()->setContextProperty(QStringLiteral("historyObject"), QVariant::fromValue<QObject*>(m_history->entity.get()));
    QVERIFY2(lone, qPrintable(component.errorString()));
    auto* model = qobject_cast<HistoryModel*>(object(lone.get(), "history"));
    QVERIFY(model);
    QCOMPARE(model->grid(), nullptr);
    QCOMPARE(model->progress(), 2147483647);
    QQuickItem* indicator = item(lone.get(), QStringLiteral("busyIndicator"));
    QVERIFY(indicator);
    QVERIFY(indicator->property("running").toBool());
    QVERIFY(item(lone.get(), QStringLiteral("blur"))->isVisible());
    // The bar's own frame has its journal, and is not busy.
    QVERIFY(!item(frame(), QStringLiteral("busyIndicator"))->property("running").toBool());
}

// Maximised and shown; gone once closed, and gone when the project changes.
void tst_HistoryPages::windowLife()
{
    for (const bool byProject : {false, true}) {
        // Made as the status bar makes it, so that it may destroy itself.
        const QJSValue made = host()->evaluate(
            QStringLiteral("Qt.createComponent('qrc:/Classic/Common/History/Window.qml').createObject(null)"));
        QPointer<QQuickWindow> window = qobject_cast<QQuickWindow*>(made.toQObject());
        QVERIFY2(window, qPrintable(made.toString()));
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowState() & Qt::WindowMaximized, Qt::WindowMaximized);
        auto* model = qobject_cast<HistoryModel*>(object(object(window, "frame"), "history"));
        QVERIFY(model && model->grid());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (!byProject)
            save(window, QStringLiteral("historypages-window"));
        if (byProject)
            QMetaObject::invokeMethod(host()->rootUI(), "projectChanged");
        else
            window->close();
        QTRY_VERIFY(!window);
    }
}

void tst_HistoryPages::toWindowButton()
{
    QSignalSpy doWindow(m_bar.data(), SIGNAL(doWindow()));
    click(item(m_bar, QStringLiteral("toWindowButton")));
    QTRY_COMPARE(doWindow.count(), 1);
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    BelvoShellTest::prepareWindow();
    return BelvoShellTest::runShellTest(
        argc, argv, [] { return std::unique_ptr<QObject>(new tst_HistoryPages); },
        QUrl(QStringLiteral("qrc:/historypagestest/PagesMain.qml")));
}

#include "tst_historypages.moc"
