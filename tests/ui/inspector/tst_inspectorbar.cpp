// The entity inspector bar in the program's own engine host and main window, on the first demo
// project as the program loads it: opened from the engine host at the desk lamp, its caption,
// tree, tab header, pages, history buttons, actions, OK and Cancel, the Providers tab leading to
// the lamp's provider and back, and the managers bar's way of selecting on the bar itself.
#include "ui/inspector/support/InspectorRun.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/RunLookup.h"

#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/session/LNavoUISession.h"
#include "support/MessageCapture.h"
#include "ui/inspector/bar/EntityInspector.h"
#include "ui/inspector/base/EntityCtrl.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/tree/TreeControl.h"
#include "ui/shell/tree/TreeItem.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace L = Vesk::Orvel::Logic;
using namespace BelvoShellTest::Run;
using L::Bars::EntityInspector;

namespace {

const QString kPages = QStringLiteral("qrc:/Classic/Common/Bars/EntityInspector/Controls/");

QQuickItem* bar()
{
    return BelvoInspectorTest::inspectorBar();
}

EntityInspector* inspector()
{
    return bar() ? qobject_cast<EntityInspector*>(child(bar(), QStringLiteral("entityInspector"))) : nullptr;
}

QQuickItem* page()
{
    return BelvoInspectorTest::inspectorPage();
}

bool enabled(const char* name)
{
    QQuickItem* button = child(bar(), QLatin1String(name));
    return button && button->isEnabled();
}

// The texts of the visible tabs of the header, in order.
QStringList tabs()
{
    return BelvoInspectorTest::inspectorTabs();
}

// Whether each line shows its row's text, whole or elided to fit its column (its start, then "…").
bool showsRows(const QStringList& shown, const QStringList& rows)
{
    if (shown.size() != rows.size())
        return false;
    for (int i = 0; i < shown.size(); ++i) {
        const QString& line = shown.at(i);
        const bool elided = line.endsWith(QChar(0x2026)) && line.size() >= 2 && line.size() <= rows.at(i).size()
            && rows.at(i).startsWith(line.chopped(1));
        if (line != rows.at(i) && !elided)
            return false;
    }
    return true;
}

// The lines of a column of the Info tab.
QStringList infoLines(QQuickItem* tab, const char* column)
{
    QQuickItem* text = child(tab, QLatin1String(column));
    return text ? text->property("text").toString().replace(QChar::LineSeparator, QLatin1Char('\n')).split(QLatin1Char('\n'))
                : QStringList();
}

void run(const QString& expression)
{
    const QString error = BelvoInspectorTest::evaluate(expression);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

} // namespace

class tst_InspectorBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        BelvoInspectorTest::awaitDemoSignedIn();
        if (QTest::currentTestFailed())
            return;
    }

    // The engine host opens the bar at the lamp: caption, history, page and its properties.
    void opensAtTheLamp()
    {
        run(QStringLiteral("engine.openInspectorBar(2)"));
        QTRY_VERIFY(bar());
        QTRY_VERIFY(page());
        QCOMPARE(child(bar(), QStringLiteral("caption"))->property("text").toString(), QStringLiteral("Project properties"));
        QCOMPARE(inspector()->entityData().value("url").toString(), kPages + "DefaultEquipment.qml");
        QCOMPARE(page()->property("entityId").toInt(), 2);
        QCOMPARE(page()->property("initialGet").toBool(), true);
        QCOMPARE(inspector()->history().size(), 2);
        QVERIFY(enabled("undoButton"));
        QVERIFY(!enabled("redoButton"));
        QVERIFY(!enabled("okButton") && !enabled("cancelButton"));
        QTRY_COMPARE(tabs(), QStringList({"Info", "Providers"}));
        QCOMPARE(inspector()->tree()->current()->caption(), QStringLiteral("Desk lamp"));
        // The selected node lies inside the tree's visible area.
        auto* scroll = child(bar(), QStringLiteral("treeScrollView"));
        const QPointF at = inspector()->tree()->current()->mapToItem(scroll, QPointF());
        QVERIFY2(at.y() >= 0 && at.y() <= scroll->height(), qPrintable(QString::number(at.y())));
        // Info rows as plain text, in caption order: the lines of the captions' and values' texts.
        QQuickItem* keys = child(page(), QStringLiteral("infoKeys"));
        QQuickItem* vals = child(page(), QStringLiteral("infoVals"));
        QVERIFY(keys && vals);
        QCOMPARE(keys->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(vals->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY2(showsRows(infoLines(page(), "infoKeys"), {"Id", "Name", "Type"}), qPrintable(keys->property("text").toString()));
        QVERIFY2(showsRows(infoLines(page(), "infoVals"), {"2", "Desk lamp", "DimmingLight"}), qPrintable(vals->property("text").toString()));
        QCOMPARE(keys->property("lineCount").toInt(), 3);
    }

    // The Providers tab lists the lamp's provider; a click opens it, undo returns to the lamp on
    // the tab it was left on.
    void providersAndBack()
    {
        QVERIFY(page());
        click(child(bar(), QStringLiteral("tab_Providers")));
        QCOMPARE(inspector()->property("selectedCaption").toString(), QStringLiteral("Providers"));
        QCOMPARE(inspector()->history().last().toObject().value("page").toString(), QStringLiteral("Providers"));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = child(page(), QStringLiteral("providerRow_0"))));
        QCOMPARE(child(row, "text")->property("text").toString(), QStringLiteral("2:DaliDimmer"));
        BelvoTest::MessageCapture missingPage(false);
        click(row);
        QTRY_COMPARE(inspector()->entityData().value("type").toString(), QStringLiteral("provider"));
        QCOMPARE(inspector()->entityData().value("entityId").toInt(), 2);
        QCOMPARE(inspector()->history().size(), 3);
        QCOMPARE(inspector()->tree()->current()->data().value("type").toString(), QStringLiteral("provider"));
        click(child(bar(), QStringLiteral("undoButton")));
        QTRY_VERIFY(page() && page()->property("entityId").toInt() == 2);
        QCOMPARE(inspector()->entityData().value("type").toString(), QStringLiteral("enginery"));
        QTRY_COMPARE(tabs(), QStringList({"Info", "Providers"}));
        QObject* view = qvariant_cast<QObject*>(page()->property("pages"));
        QTRY_COMPARE(view->property("currentIndex").toInt(), 1);
        QVERIFY(enabled("redoButton"));
    }

    // The managers bar selects on the bar itself; the project node shows the project's page.
    void selectOnTheBar()
    {
        QVERIFY(QMetaObject::invokeMethod(bar(), "selectByData", Q_ARG(QVariant, "manager"), Q_ARG(QVariant, 1)));
        QCOMPARE(inspector()->entityData().value("type").toString(), QStringLiteral("manager"));
        QCOMPARE(inspector()->tree()->current()->caption(), QStringLiteral("DALI line 1"));
        inspector()->selectByData("project", -1);
        QTRY_VERIFY(page() && qobject_cast<L::HardwareControls::EntityCtrl*>(page()));
        QTRY_COMPARE(tabs(), QStringList({"Info"}));
        QCOMPARE(qobject_cast<L::HardwareControls::EntityCtrl*>(page())->info().size(), 8);
        QVERIFY(!enabled("okButton"));
    }

    // OK and Cancel follow the page's changed and enabled; actions become buttons.
    void okCancelAndActions()
    {
        QQuickItem* loader = child(bar(), QStringLiteral("entityLoader"));
        QVERIFY(loader->setProperty("source", QUrl("qrc:/inspectorbartest/EditedPage.qml")));
        QTRY_VERIFY(page() && page()->property("saves").isValid());
        QVERIFY(!enabled("okButton") && !enabled("cancelButton"));
        page()->setProperty("changed", true);
        QVERIFY(enabled("okButton") && enabled("cancelButton"));
        page()->setEnabled(false);
        QVERIFY(!enabled("okButton") && !enabled("cancelButton"));
        page()->setEnabled(true);
        click(child(bar(), QStringLiteral("okButton")));
        click(child(bar(), QStringLiteral("cancelButton")));
        QCOMPARE(page()->property("saves").toInt(), 1);
        QCOMPARE(page()->property("cancels").toInt(), 1);
        QTRY_VERIFY(child(bar(), QStringLiteral("action_Get")));
        QVERIFY(enabled("action_Get"));
        QVERIFY(!enabled("action_Show"));
        click(child(bar(), QStringLiteral("action_Get")));
        QCOMPARE(page()->property("done").toStringList(), QStringList{"Get"});
    }

    void closes()
    {
        QPointer<QQuickItem> shown = bar();
        click(child(bar(), QStringLiteral("closeButton")));
        QTRY_VERIFY(!shown);
        QVERIFY(host()->logic()->zirCfg()->logged());
    }

    // A manager row's inspector button of the managers bar opens the bar at that manager.
    void managersBar()
    {
        Vesk::Orvel::Engine::ModalBar* managers = Vesk::Orvel::Engine::getRootUI()->createBar(
            QStringLiteral("Classic/Common/Bars/ModalBars/Centered/ManagersModalBar"));
        QVERIFY(managers);
        const QVariantMap entry{{"id", 1}, {"idx", 0}};
        QVERIFY(QMetaObject::invokeMethod(managers, "openInspector", Q_ARG(QVariant, entry)));
        QTRY_VERIFY(bar());
        QCOMPARE(inspector()->entityData().value("type").toString(), QStringLiteral("manager"));
        QCOMPARE(inspector()->entityData().value("entityId").toInt(), 1);
        QCOMPARE(inspector()->tree()->current()->caption(), QStringLiteral("DALI line 1"));
        QMetaObject::invokeMethod(managers, "destroyBar");
        QPointer<QQuickItem> shown = bar();
        click(child(bar(), QStringLiteral("closeButton")));
        QTRY_VERIFY(!shown);
    }

    // The Properties button of the preferences' commissioning page, in both trees, opens the bar
    // at the project.
    void preferencesProperties_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::newRow("Classic") << "Classic";
        QTest::newRow("Advance") << "Advance";
    }

    void preferencesProperties()
    {
        QFETCH(QString, tree);
        QQmlComponent component(host());
        component.loadUrl(QUrl(QStringLiteral("qrc:/%1/Preferences/Tabs/EnginerySubTabs/EntitySubTab.qml").arg(tree)));
        std::unique_ptr<QQuickItem> tab(qobject_cast<QQuickItem*>(component.create(host()->rootContext())));
        QVERIFY2(tab, qPrintable(component.errorString()));
        tab->setParentItem(mainWindow()->contentItem());
        tab->setSize(QSizeF(900, 600));
        click(child(tab.get(), QStringLiteral("propertiesButton")));
        QTRY_VERIFY(bar() && page());
        QCOMPARE(inspector()->entityData().value("type").toString(), QStringLiteral("project"));
        QCOMPARE(inspector()->history().size(), 1);
        tab.reset();
        QPointer<QQuickItem> shown = bar();
        click(child(bar(), QStringLiteral("closeButton")));
        QTRY_VERIFY(!shown);
    }

    // The Info tab's rows are the lines of a captions' and a values' text, each line what a one-line
    // text of its column's width shows: a cell too wide is elided to fit, the first fitting
    // alternative of a "\x9c" text is taken, a cell of several lines keeps the other column's next
    // row level with its own; a new model replaces the rows.
    void infoRows_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("vals");
        const QString wide = QStringLiteral("0123456789").repeated(8);
        QTest::newRow("plain") << R"([{key: "Id", val: 7}, {key: "Name", val: null}, {key: "On", val: false}])"
                               << QStringList{"Id", "Name", "On"} << QStringList{"7", "", "false"};
        QTest::newRow("wide value") << QStringLiteral(R"([{key: "A", val: "%1"}, {key: "B", val: "b"}])").arg(wide)
                                    << QStringList{"A", "B"} << QStringList{wide, "b"};
        QTest::newRow("wide caption") << QStringLiteral(R"([{key: "%1", val: 1}])").arg(wide) << QStringList{wide}
                                      << QStringList{"1"};
        QTest::newRow("alternatives") << QStringLiteral(R"([{key: "A", val: "%1\x9cshort\x9cs"}])").arg(wide)
                                      << QStringList{"A"} << QStringList{"short"};
        QTest::newRow("last alternative elided") << QStringLiteral(R"([{key: "A", val: "%1\x9c%1"}])").arg(wide)
                                                 << QStringList{"A"} << QStringList{wide};
        QTest::newRow("several lines") << R"([{key: "Two\nlines", val: "x"}, {key: "B", val: "one\u2028two\nthree"}, {key: "C", val: "c"}])"
                                       << QStringList{"Two", "lines", "B", "", "", "C"}
                                       << QStringList{"x", "", "one", "two", "three", "c"};
    }
    void infoRows()
    {
        QFETCH(QString, rows);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, vals);
        QQmlComponent component(host());
        component.setData(QStringLiteral("import QtQuick 2.15\nimport \"qrc:/Classic/Common/Bars/EntityInspector/Tabs/Pages\"\n"
                                         "InfoTabPage { mdl: %1 }\n").arg(rows).toUtf8(),
                          QUrl(QStringLiteral("qrc:/inspectorbartest/InfoRows.qml")));
        std::unique_ptr<QQuickItem> tab(qobject_cast<QQuickItem*>(component.create(host()->rootContext())));
        QVERIFY2(tab, qPrintable(component.errorString()));
        QTRY_VERIFY2(showsRows(infoLines(tab.get(), "infoKeys"), keys), qPrintable(infoLines(tab.get(), "infoKeys").join('|')));
        QTRY_VERIFY2(showsRows(infoLines(tab.get(), "infoVals"), vals), qPrintable(infoLines(tab.get(), "infoVals").join('|')));
        for (const char* name : {"infoKeys", "infoVals"}) {
            QQuickItem* column = child(tab.get(), QLatin1String(name));
            QVERIFY2(column->property("contentWidth").toReal() <= column->width(), name);
            QCOMPARE(column->property("lineCount").toInt(), keys.size());
        }
        tab->setProperty("mdl", QVariantList{QVariantMap{{"key", "Id"}, {"val", 12}}});
        QTRY_COMPARE(infoLines(tab.get(), "infoVals"), QStringList{"12"});
        QCOMPARE(infoLines(tab.get(), "infoKeys"), QStringList{"Id"});
    }

    // A tree taller than its view holds all of it and scrolls under the finger: the last node, far
    // below the view, is brought into it and chosen.
    void treeScrolls()
    {
        using Vesk::Orvel::Engine::TreeItem;
        run(QStringLiteral("engine.openInspectorBar(2)"));
        QTRY_VERIFY(bar() && page());
        QQuickItem* scroll = child(bar(), QStringLiteral("treeScrollView"));
        auto* tree = inspector()->tree();
        QVERIFY(scroll && tree);
        // Every node open, as after a user opened group after group.
        QVector<TreeItem*> closed = tree->topNodes();
        while (!closed.isEmpty()) {
            TreeItem* node = closed.takeLast();
            node->setCollapsed(false);
            closed += node->childNodes();
        }
        // Laid out again, as a click on a node does.
        tree->rebuildTree();
        QVERIFY(tree->height() > 2 * scroll->height());
        QCOMPARE(scroll->property("contentHeight").toReal(), tree->height());
        TreeItem* last = tree->topNodes().last();
        while (!last->childNodes().isEmpty())
            last = last->childNodes().last();
        const auto top = [&] { return last->mapToItem(scroll, QPointF()).y(); };
        QVERIFY(top() > scroll->height());
        // A slow drag moves the tree under the finger; the finger rests before it lifts, so the
        // view follows it without a flick.
        const QPoint start = BelvoShellTest::sceneRect(scroll).center().toPoint();
        const int dy = -int(scroll->height() / 2);
        QTest::mousePress(mainWindow(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(mainWindow(), start + QPoint(0, dy * step / 4), 20);
        QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, start + QPoint(0, dy), 300);
        QTRY_VERIFY(!scroll->property("moving").toBool());
        QVERIFY(scroll->property("contentY").toReal() > 0);
        // Pushed past its end, the view comes back to show the tree's last rows.
        scroll->setProperty("contentY", tree->height());
        QMetaObject::invokeMethod(scroll, "returnToBounds");
        QTRY_COMPARE(scroll->property("contentY").toReal(), tree->height() - scroll->height());
        QVERIFY2(top() >= 0 && top() + last->height() <= scroll->height() + 0.5, qPrintable(QString::number(top())));
        click(last);
        QTRY_COMPARE(tree->current(), last);
        QPointer<QQuickItem> shown = bar();
        click(child(bar(), QStringLiteral("closeButton")));
        QTRY_VERIFY(!shown);
    }
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoInspectorTest::runInspectorTest(argc, argv, [] { return std::make_unique<tst_InspectorBar>(); });
}

#include "tst_inspectorbar.moc"
