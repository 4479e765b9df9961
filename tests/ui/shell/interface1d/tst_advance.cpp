// The second interface's main document in place of the first, in one run of the real application
// object with the program's engine host and the demo project, under a real window: the virtual
// screen and its scale, the scale slider, the modes, the back key, the bars area, its bar type
// and the preferences pages that differ.
#include "ui/shell/interface1d/OneDRun.h"

#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "support/Shots.h"

#include <QPointer>
#include <QQmlComponent>
#include <QtTest>

#include <algorithm>

namespace L = Vesk::Orvel::Logic;
using namespace OneDTest;

namespace {

E::RootUIControl* root()
{
    return host()->rootUI();
}

// Looked up through the root context property rather than by object name. The cast gives null when
// the property is missing or holds something other than an item.
QQuickItem* barsArea()
{
    return qvariant_cast<QQuickItem*>(host()->rootContext()->contextProperty("dynBarsContainer"));
}

// Calls the QML function of that name. QML functions hand back a QVariant, so the return argument
// must have that type. If the call itself fails, the answer stays invalid and reads as false, the
// same as when nothing was closed.
bool closeActiveBar()
{
    QVariant answer;
    QMetaObject::invokeMethod(barsArea(), "closeActiveBar", Q_RETURN_ARG(QVariant, answer));
    return answer.toBool();
}

// Sorts its own copy of the list by position in the window, not by y(), because items with
// different parents have y values that can't be compared.
QList<QQuickItem*> byY(QList<QQuickItem*> items)
{
    std::sort(items.begin(), items.end(), [](QQuickItem* a, QQuickItem* b) {
        return BelvoShellTest::sceneRect(a).top() < BelvoShellTest::sceneRect(b).top();
    });
    return items;
}

} // namespace

// Qt Test runs the slots in the order declared here, on one object and one running program, so
// options, mode and open bars carry over from slot to slot. Tests therefore set the scale factor
// they need and put back what they change.
class tst_Advance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void virtualScreen_data();
    void virtualScreen();
    void scaleSlider();
    void modes_data();
    void modes();
    void backKey();
    void barsAreaStack();
    void preferences_data();
    void preferences();

private:
    // Height of the navigation bar in window pixels at factor 1.0, written by the first row of
    // virtualScreen and read by the second.
    qreal m_navHeight = 0;
};

void tst_Advance::initTestCase()
{
    QVERIFY(host());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QCOMPARE(window()->objectName(), QStringLiteral("Interface"));
    QVERIFY(root());
    QCOMPARE(root()->objectName(), QStringLiteral("mainInterface"));
    QCOMPARE(barsArea()->objectName(), QStringLiteral("CenterBarContainer"));
    // The window is exposed before the project has finished loading. All three conditions must
    // hold together, since the later tests read the project and its locations through root().
    QTRY_VERIFY_WITH_TIMEOUT(host()->logic()->projectStatus() == L::ProjectStatus::Active
                                 && !host()->logic()->isDispatching() && root()->project(),
                             30000);
    // The loading bar fades out after the load and takes every click until it has gone.
    QTRY_VERIFY_WITH_TIMEOUT(!item("progressBar"), 30000);
    // The window's conversions, as in the first interface.
    QCOMPARE(qml(QStringLiteral("Qt.kRawToC(29315)")).toReal(), 20.0);
}

// The order matters: the 1.0 row measures the height that the 2.0 row compares with.
void tst_Advance::virtualScreen_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("2.0") << 2.0;
}

// The root item is 1080 / factor high and scaled by factor * window height / 1080, so the two
// always multiply to the window height. For a window 800 high at factor 2.0, the root is 540 high
// with a scale of about 1.48, which gives 800 again. A larger factor thus leaves fewer units on
// the same area, and items are drawn larger.
void tst_Advance::virtualScreen()
{
    QFETCH(double, factor);
    options()->setScaleFactor(factor);
    const qreal h = window()->height();
    QTRY_COMPARE(root()->height(), 1080 / factor);
    QCOMPARE(root()->scale(), factor * h / 1080);
    QCOMPARE(root()->width(), window()->width() / root()->scale());
    // The virtual screen covers the window whatever the factor.
    const QRectF shown = BelvoShellTest::sceneRect(root());
    // Less than a pixel of difference is allowed, as the scale is seldom a whole number.
    QVERIFY(qAbs(shown.height() - h) < 1);
    QVERIFY(qAbs(shown.width() - window()->width()) < 1);
    const qreal nav = BelvoShellTest::sceneRect(item("navigationBar")).height();
    if (factor == 1.0) {
        m_navHeight = nav;
    } else {
        // Drawn twice as large.
        QVERIFY2(qAbs(nav - 2 * m_navHeight) < 1, qPrintable(QStringLiteral("%1 %2").arg(nav).arg(m_navHeight)));
        QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("advance-scale2.png")));
    }
}

void tst_Advance::scaleSlider()
{
    // virtualScreen ends at factor 2.0, while the text check below expects 1.0 and the click must
    // bring a visible change.
    options()->setScaleFactor(1.0);
    QVariant made;
    QVERIFY(QMetaObject::invokeMethod(window(), "scaleUI", Q_RETURN_ARG(QVariant, made)));
    QQuickItem* row = nullptr;
    QTRY_VERIFY((row = item("scaleFactorSlider")));
    // Becomes null when the row is destroyed, which the raw pointer can't show. The last wait of
    // this test depends on it.
    QPointer<QQuickItem> guard = row;
    QCOMPARE(row->height(), 50.0);
    // Centred 50 pixels above the window's bottom.
    const QRectF r = BelvoShellTest::sceneRect(row);
    QCOMPARE(r.center().y(), window()->height() - 50.0);
    QCOMPARE(r.center().x(), window()->width() / 2.0);
    QQuickItem* slider = item("scaleSlider", row);
    QCOMPARE(slider->property("from").toReal(), 0.5);
    QCOMPARE(slider->property("to").toReal(), 2.0);
    QCOMPARE(slider->property("stepSize").toReal(), 0.1);
    QCOMPARE(item("scaleValue", row)->property("text").toString(), QStringLiteral("1.0"));
    // A click at the slider's right end takes the factor up to 2.0, live.
    const QRectF s = BelvoShellTest::sceneRect(slider);
    // Two pixels inside the edge, so that the click still lands on the slider.
    clickAt(QPointF(s.right() - 2, s.center().y()));
    QTRY_COMPARE(options()->scaleFactor(), 2.0);
    QTRY_COMPARE(root()->height(), 540.0);
    QCOMPARE(item("scaleValue", row)->property("text").toString(), QStringLiteral("2.0"));
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("advance-slider.png")));
    click(item("scaleClose", row));
    // The close button must destroy the row, not just hide it.
    QTRY_VERIFY(!guard);
    options()->setScaleFactor(1.0);
}

// The index is both the button's place from the left and the value expected in the window's mode
// property. The 3D row comes last, so the scene is back for the tests that follow.
void tst_Advance::modes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");   // "" for the scene
    QTest::newRow("1D") << 1 << "MODE 1D";
    QTest::newRow("9000+D") << 2 << "MODE OVER 9000D";
    QTest::newRow("3D") << 0 << "";
}

void tst_Advance::modes()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    options()->setScaleFactor(1.0);
    QQuickItem* selector = item("modeSelector");
    QCOMPARE(selector->position(), QPointF(100, 100));
    QList<QQuickItem*> buttons = shownNamed("modeButton", selector);
    // The lookup promises no order from left to right, and both the captions and buttons.at(index)
    // depend on it.
    std::sort(buttons.begin(), buttons.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    QStringList captions;
    for (QQuickItem* b : buttons)
        captions << b->property("caption").toString();
    QCOMPARE(captions, (QStringList{"Mode 3D", "Mode 1D", "Mode 9000+D"}));
    QCOMPARE(buttons.first()->height(), 50.0);
    click(buttons.at(index));
    QTRY_COMPARE(window()->property("mode").toInt(), index);
    QQuickItem* loader = item("modeLoader");
    QTRY_VERIFY(loader->property("item").value<QQuickItem*>());
    auto* mode = loader->property("item").value<QQuickItem*>();
    // Read from the running skin, so that the check follows the skin's colour instead of repeating
    // it.
    const QColor highlight = qml("Skin.buttonBlackBorderHighLight").value<QColor>();
    QCOMPARE(item("modeButtonBackground", buttons.at(index))->property("color").value<QColor>(), highlight);
    // The scene has no caption, so the checks of text and layers below are for the other two
    // modes.
    if (text.isEmpty()) {
        QCOMPARE(mode->objectName(), QStringLiteral("Dadod"));
        return;
    }
    QCOMPARE(item("modeText", mode)->property("text").toString(), text);
    QCOMPARE(item("modeText", mode)->property("font").value<QFont>().pixelSize(), 200);
    // The static layer stays over the mode.
    QQuickItem* layer = item("staticLayer");
    QVERIFY(layer->isVisible());
    // Siblings with the same z are painted in child order, so the higher index lies on top.
    const QList<QQuickItem*> order = root()->childItems();
    QVERIFY(order.indexOf(layer) > order.indexOf(loader));
    QImage picture = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("advance-mode%1.png").arg(index)));
    // The white text in the middle of the window.
    const QRectF t = BelvoShellTest::sceneRect(item("modeText", mode));
    // A count of near-white pixels proves that the text was drawn without depending on the exact
    // shape of its glyphs.
    QVERIFY(pixelsNear(picture, t, Qt::white) > 100);
}

// The back key may change the location only while the start3D option is on. The same call is made
// with the option off, where the location must stay, and then on, where it must change.
void tst_Advance::backKey()
{
    L::Entities::Project* project = root()->project();
    // Kept so that the last line can return the program to the location it was at.
    const int start = root()->currentLocId();
    // Away from the top, so that a step back would show.
    int away = -1;
    // There is no break, so the last id that isn't the root wins. With a root location alone, away
    // stays -1 and the next check stops the test.
    for (int id : project->locationIds())
        if (id != project->rootLocId())
            away = id;
    QVERIFY(away >= 0);
    root()->setCurrentLocId(away);
    options()->setStart3D(false);
    QMetaObject::invokeMethod(root(), "backPressed");
    QCOMPARE(root()->currentLocId(), away);
    options()->setStart3D(true);
    QMetaObject::invokeMethod(root(), "backPressed");
    QTRY_VERIFY(root()->currentLocId() != away);
    root()->setCurrentLocId(start);
}

// Open bars are children of the bars area, and the last child counts as the active one.
// closeActiveBar answers true only when that child is a bar it could close.
void tst_Advance::barsAreaStack()
{
    // Nothing to close.
    QVERIFY(!closeActiveBar());
    // Bars delete themselves after closing, so they are held in guarded pointers that turn null at
    // that moment.
    QPointer<E::ModalBar> first = root()->createBar(QStringLiteral("Advance/Common/ModalBar"));
    QPointer<E::ModalBar> second = root()->createBar(QStringLiteral("Advance/Common/ModalBar"));
    QVERIFY(first && second);
    QCOMPARE(first->parentItem(), barsArea());
    first->open();
    second->open();
    QTRY_VERIFY(second->isVisible());
    // The last child goes first; a closed bar destroys itself.
    QVERIFY(closeActiveBar());
    QTRY_VERIFY(!second);
    QVERIFY(first);
    // A last child that is no bar is left alone.
    QQuickItem plain;
    // This sets the visual parent only. The item lives on the stack and the area doesn't own it,
    // so it is detached again at the end.
    plain.setParentItem(barsArea());
    QVERIFY(!closeActiveBar());
    QVERIFY(first);
    // The children are now first, plain and third, so closeAllBars has to pass over an item that
    // is no bar and still reach the bar before it. The third was never opened and must go as well.
    QPointer<E::ModalBar> third = root()->createBar(QStringLiteral("Advance/Common/ModalBar"));
    QVERIFY(third);
    QMetaObject::invokeMethod(barsArea(), "closeAllBars");
    QTRY_VERIFY(!first && !third);
    QCOMPARE(barsArea()->childItems(), QList<QQuickItem*>{&plain});
    plain.setParentItem(nullptr);
}

// The graphics and enginery pages come from the Advance documents, the language and network pages
// from the Classic ones.
void tst_Advance::preferences_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("source");
    QTest::newRow("graphics") << "GraphicsTab" << "qrc:/Advance/Preferences/Tabs/GraphicsTab.qml";
    QTest::newRow("enginery") << "EngineryTab" << "qrc:/Advance/Preferences/Tabs/EngineryTab.qml";
    QTest::newRow("language") << "LanguageTab" << "qrc:/Classic/Preferences/Tabs/LanguageTab.qml";
    QTest::newRow("network") << "NetworkTab" << "qrc:/Classic/Preferences/Tabs/NetworkTab.qml";
}

void tst_Advance::preferences()
{
    QFETCH(QString, page);
    QFETCH(QString, source);
    // The enginery page is opened with the project's PIN.
    Vesk::Orvel::Logic::ZirConfigurator* cfg =
        qobject_cast<Vesk::Orvel::Logic::ZirConfigurator*>(host()->rootContext()->contextProperty("zirCfgManager").value<QObject*>());
    QVERIFY(cfg);
    cfg->setLogged(true);
    QPointer<E::ModalBar> bar = root()->createBar(QStringLiteral("Advance/Preferences/PreferencesModalBar"));
    QVERIFY(bar);
    // The page is chosen before the bar opens. The name goes as a QVariant, the type of a QML
    // function's untyped parameters.
    QMetaObject::invokeMethod(bar, "selectPage", Q_ARG(QVariant, page));
    bar->open();
    QQuickItem* loader = item("pageLoader", bar);
    QTRY_COMPARE(loader->property("source").toUrl(), QUrl(source));
    QTRY_VERIFY(loader->property("item").value<QQuickItem*>());
    auto* tab = loader->property("item").value<QQuickItem*>();
    if (page == QLatin1String("GraphicsTab")) {
        QQuickItem* settings = item("graphicsSettings", tab);
        QVERIFY(!settings->property("interactive").toBool());
        QQuickItem* scale = item("scaleUIButton", tab);
        QCOMPARE(scale->property("text").toString(), QStringLiteral("Scale UI"));
        // Under the last setting.
        QVERIFY(BelvoShellTest::sceneRect(scale).top() >= BelvoShellTest::sceneRect(settings).bottom());
        QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("advance-graphics.png")));
        click(scale);
        QTRY_VERIFY(item("scaleFactorSlider"));
        // Deleted directly instead of through its close button, so that it is gone at once and
        // can't lie over the next row's bar.
        delete item("scaleFactorSlider");
    } else if (page == QLatin1String("EngineryTab")) {
        QQuickItem* frame = item("engineryFrame", tab);
        QCOMPARE(frame->property("entries").toList().size(), 2);
        QQuickItem* entity = item("EntitySubTab", tab);
        // One column: inspector, device control, name caption, name with Apply, log.
        const QList<QQuickItem*> column = byY({item("propertiesButton", entity), item("disableDeviceControl", entity),
                                               item("clientName", entity), item("logButton", entity)});
        // With the first, second and last places checked, the name field can only be third. The
        // Apply button isn't in the list because it shares the name field's top edge, which is
        // compared below.
        QCOMPARE(column.first()->objectName(), QStringLiteral("propertiesButton"));
        QCOMPARE(column.last()->objectName(), QStringLiteral("logButton"));
        QCOMPARE(column.at(1)->objectName(), QStringLiteral("disableDeviceControl"));
        // The expected widths are evaluated in the program's own QML context, so they follow the
        // scale in force.
        QCOMPARE(item("clientName", entity)->width(), qml("ui.c * 8 + ui.i * 7").toReal());
        QCOMPARE(item("applyButton", entity)->width(), qml("ui.c * 3 + ui.i * 2").toReal());
        QCOMPARE(BelvoShellTest::sceneRect(item("applyButton", entity)).top(),
                 BelvoShellTest::sceneRect(item("clientName", entity)).top());
    }
    // The bar goes once it is closed.
    bar->close();
    QTRY_VERIFY(!bar);
    // The login belongs to the shared configurator and would outlast this row.
    cfg->setLogged(false);
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    BelvoShellTest::VeskRunSetup setup;
    // Each pair names a document and the one loaded in its place. No step of its own is set for
    // before the application, so only the one runOneDTest adds, which turns the introduction off,
    // runs there.
    setup.documents = {{QUrl(QStringLiteral("qrc:/Classic/main.qml")), QUrl(QStringLiteral("qrc:/Advance/main.qml"))}};
    return runOneDTest<tst_Advance>(argc, argv, setup);
}

#include "tst_advance.moc"
