// The event log of the demo project in the program's own engine host, real UI session and
// in-process gateway: the status bar opens the history bar; commands sent through the live lights
// come back as rows of the simulated journal, named by device, location and family; the filter
// page narrows them to a location; the export writes what is shown in its order; the bar moves
// into a window of its own. Pictures are saved in the test's build folder.
#include "ui/shell/support/RunLookup.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "model/ZirEnums.h"
#include "support/FileDialogAnswer.h"
#include "support/Shots.h"
#include "support/TestHome.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryGridSFModel.h"
#include "ui/views/history/HistoryModel.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

namespace E = Vesk::Orvel::Logic::Entities;
namespace L = Vesk::Orvel::Logic;
using namespace BelvoShellTest::Run;
using Vesk::Orvel::Engine::HistoryGrid;
using Vesk::Orvel::Engine::HistoryGridSFModel;
using Vesk::Orvel::Engine::HistoryModel;
using Vesk::Orvel::Engine::ModalBar;

namespace {

// The demo's dimming lights in Office 101 and Office 102.
constexpr int kLight = 2;
constexpr int kOtherLight = 12;

L::LNavoUISession* session()
{
    return host()->logic();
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

// The proxy's rows, one "entity|location|duvovodaz type" text each, in the order shown.
QStringList shownRows(const HistoryGridSFModel* proxy)
{
    QStringList out;
    for (int r = 0; r < proxy->rowCount(); ++r) {
        const QModelIndex at = proxy->index(r, 0);
        out << proxy->data(at, HistoryGrid::EntityNameRole).toString() + QLatin1Char('|')
                   + proxy->data(at, HistoryGrid::LocationRole).toString() + QLatin1Char('|')
                   + proxy->data(at, HistoryGrid::DuvovodazTypeRole).toString();
    }
    return out;
}

QStringList shownIds(const HistoryGridSFModel* proxy)
{
    QStringList out;
    for (int r = 0; r < proxy->rowCount(); ++r)
        out << proxy->data(proxy->index(r, 0), HistoryGrid::IdRole).toString();
    return out;
}

} // namespace

class tst_HistoryRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandsBecomeRows();
    void locationFilterNarrows();
    void exportWritesWhatIsShown();
    void toWindow();

private:
    QObject* frame() const { return object(m_bar, "frame"); }
    HistoryGridSFModel* proxy() const { return qobject_cast<HistoryGridSFModel*>(object(frame(), "proxy")); }
    HistoryModel* model() const { return qobject_cast<HistoryModel*>(object(frame(), "history")); }

    QPointer<E::DimmingLightObject> m_light;
    QPointer<E::DimmingLightObject> m_otherLight;
    QPointer<QQuickItem> m_bar;
    QString m_row;
    QString m_location;
};

void tst_HistoryRun::initTestCase()
{
    QVERIFY(host());
    QVERIFY(mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    QTRY_VERIFY_WITH_TIMEOUT(session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching(),
                             30000);
    QVERIFY(Vesk::Orvel::GetCoreOptions()->ignoreLoggable());
    m_light = qobject_cast<E::DimmingLightObject*>(session()->entities()->getEnginery(kLight).data());
    m_otherLight = qobject_cast<E::DimmingLightObject*>(session()->entities()->getEnginery(kOtherLight).data());
    QVERIFY(m_light && m_otherLight);

    // The loading bar fades out after the load; until it has gone it takes the click.
    QTRY_VERIFY_WITH_TIMEOUT(!shownBar(), 10000);
    click(item(QStringLiteral("historyButton")));
    QTRY_VERIFY(shownBar(QStringLiteral("historyTopBar")));
    m_bar = shownBar(QStringLiteral("historyTopBar"));
    QVERIFY(model() && model()->grid() && proxy());
    // The first page of the journal has come.
    QTRY_COMPARE_WITH_TIMEOUT(model()->progress(), 0, 10000);
}

// Each command through a live light is a record of the simulated journal and a row of the table,
// named by the project: the device, its location and the lighting family.
void tst_HistoryRun::commandsBecomeRows()
{
    const int before = proxy()->rowCount();
    const bool on = m_light->isOn();
    m_light->switchOn(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_light->isOn(), !on, 10000);
    m_light->switchOn(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_light->isOn(), on, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(proxy()->rowCount(), before + 2, 10000);

    const QModelIndex newest = proxy()->index(0, 0);
    const QString location = proxy()->data(newest, HistoryGrid::LocationRole).toString();
    QVERIFY(!location.isEmpty());
    m_row = m_light->entityName() + QLatin1Char('|') + location + QLatin1Char('|')
            + QString::number(int(Vesk::Orvel::Zir::DuvovodazType::Lighting));
    QCOMPARE(shownRows(proxy()).mid(0, 2), (QStringList{m_row, m_row}));

    // A light elsewhere: a row of its own location.
    const bool otherOn = m_otherLight->isOn();
    m_otherLight->switchOn(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_otherLight->isOn(), !otherOn, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(proxy()->rowCount(), before + 3, 10000);
    const QString elsewhere = proxy()->data(proxy()->index(0, 0), HistoryGrid::LocationRole).toString();
    QVERIFY(!elsewhere.isEmpty() && elsewhere != location);
    QCOMPARE(proxy()->data(proxy()->index(0, 0), HistoryGrid::EntityNameRole).toString(), m_otherLight->entityName());
    m_location = location;
    save(mainWindow(), QStringLiteral("historyrun-rows"));
}

// The filter page, worked as the user works it: the location column switched on, the first
// light's room ticked in the tree, Apply. Only that room's rows stay.
void tst_HistoryRun::locationFilterNarrows()
{
    const int all = proxy()->rowCount();
    click(child(m_bar, QStringLiteral("filterButton")));
    QQuickItem* page = nullptr;
    QTRY_VERIFY((page = child(m_bar, QStringLiteral("historyFilterPage"))));
    QQuickItem* locations = child(page, QStringLiteral("locationFilter"));
    QVERIFY(locations);
    click(child(locations, QStringLiteral("headerBox")));
    QQuickItem* box = nullptr;
    QTRY_VERIFY([&] {
        for (QQuickItem* each : BelvoShellTest::allItems(locations)) {
            if (each->objectName() == QLatin1String("checkBox") && each->property("text").toString() == m_location)
                box = each;
        }
        return box != nullptr;
    }());
    // Open the branches above the room, from the top down.
    QList<QQuickItem*> above;
    for (QQuickItem* p = box->parentItem() ? box->parentItem()->parentItem() : nullptr; p && p != locations;
         p = p->parentItem()) {
        if (p->property("collapsed").isValid())
            above.prepend(p);
    }
    for (QQuickItem* node : above) {
        if (!node->property("collapsed").toBool())
            continue;
        QQuickItem* expand = nullptr;
        for (QQuickItem* c : node->childItems()) {
            if (c->objectName() == QLatin1String("expandButton"))
                expand = c;
        }
        click(expand);
        QTRY_VERIFY(!node->property("collapsed").toBool());
    }
    QTRY_VERIFY(box->isVisible() && BelvoShellTest::laidOut(box));
    click(box);
    click(child(page, QStringLiteral("applyButton")));
    QTRY_VERIFY(!child(m_bar, QStringLiteral("historyFilterPage")));
    QTRY_VERIFY(proxy()->rowCount() < all);
    QVERIFY(proxy()->rowCount() >= 2);
    for (const QString& row : shownRows(proxy()))
        QCOMPARE(row.section(QLatin1Char('|'), 1, 1), m_location);
    QVERIFY(child(m_bar, QStringLiteral("locationsChip0"))->isVisible());
    save(mainWindow(), QStringLiteral("historyrun-filtered"));
}

// The exporter is handed the proxy by the tool bar; the file holds the rows in the order shown.
void tst_HistoryRun::exportWritesWhatIsShown()
{
    const QString path = QDir(BelvoTest::testHome().path()).filePath(QStringLiteral("history"));
    const BelvoTest::FileDialogAnswer answer([&](QFileDialog* dialog) {
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    click(child(m_bar, QStringLiteral("exportButton")));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path + QStringLiteral(".csv")), 10000);
    QFile file(path + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QStringList ids;
    for (int i = 1; i < lines.size(); ++i) {
        if (!lines.at(i).isEmpty())
            ids << QString::fromUtf8(lines.at(i).left(lines.at(i).indexOf(',')));
    }
    QCOMPARE(ids, shownIds(proxy()));
    QVERIFY(QString::fromUtf8(lines.value(1)).contains(m_light->entityName()));
}

// The bar makes way for a window that shows its own copy of the log.
void tst_HistoryRun::toWindow()
{
    click(child(m_bar, QStringLiteral("toWindowButton")));
    QTRY_VERIFY(!m_bar);
    QPointer<QQuickWindow> window;
    QTRY_VERIFY([&] {
        for (QWindow* each : QGuiApplication::topLevelWindows()) {
            if (each->objectName() == QLatin1String("historyWindow"))
                window = qobject_cast<QQuickWindow*>(each);
        }
        return window != nullptr;
    }());
    QCOMPARE(window->transientParent(), mainWindow());
    QCOMPARE(window->windowState() & Qt::WindowMaximized, Qt::WindowMaximized);
    auto* copy = qobject_cast<HistoryGridSFModel*>(object(object(window, "frame"), "proxy"));
    QVERIFY(copy);
    // Unfiltered: the window's frame has its own filters.
    QTRY_COMPARE_WITH_TIMEOUT(shownRows(copy).count(m_row), 2, 10000);
    QVERIFY(shownRows(copy).size() > 2);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    save(window, QStringLiteral("historyrun-window"));
    window->close();
    QTRY_VERIFY(!window);
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = [] {
        QSettings s(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Logging/IgnoreLoggable"), true);
        s.setValue(QStringLiteral("ShowIntro"), false);
        s.setValue(QStringLiteral("DadodAnimated"), false);
    };
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_HistoryRun>(); }, setup);
}

#include "tst_historyrun.moc"
