// The help bar in one real window: the sections of each edition, the first page on opening,
// choosing sections, short and long pages, a language switch while open, a page that does not
// load, and links, which go to the desktop's URL handler and never leave the machine.
#include "support/MessageCapture.h"
#include "support/Shots.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/ShellHost.h"
#include "ui/shell/support/WindowTypes.h"

#include "app/AppQml.h"
#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"

#include <QDesktopServices>
#include <QJSValue>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

using BelvoShellTest::ShellHost;
using Vesk::Orvel::Oem;

namespace {

const QString kHelpBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/HelpModalBar");

ShellHost* host()
{
    return ShellHost::instance();
}

QVariant eval(QObject* scope, const QString& expression)
{
    QQmlExpression read(qmlContext(scope), scope, expression);
    const QVariant value = read.evaluate();
    if (read.hasError())
        qWarning("%s", qPrintable(read.error().toString()));
    return value.canConvert<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

QQuickItem* child(QQuickItem* root, const QString& name)
{
    return BelvoShellTest::findItem(root, name);
}

// A colour of the skin as QML reads it.
QColor skinColour(const char* path)
{
    QQmlExpression read(host()->rootContext(), nullptr, QStringLiteral("Skin.") + QLatin1String(path));
    const QColor colour = read.evaluate().value<QColor>();
    if (read.hasError() || !colour.isValid())
        qWarning("the skin has no colour %s", path);
    return colour;
}

// Whether some pixel of the area has the colour: glyph strokes reach their full colour inside.
bool shows(const QImage& picture, const QRectF& area, const QColor& colour)
{
    const QRect r = area.toAlignedRect().intersected(picture.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (BelvoShellTest::near(picture.pixelColor(x, y), colour, 6))
                return true;
        }
    }
    return false;
}

QStringList englishUrls(const QStringList& pages)
{
    QStringList urls;
    for (const QString& page : pages)
        urls << QStringLiteral("qrc:/help/en/%1.qml").arg(page);
    return urls;
}

} // namespace

class HelpBarTest : public QObject
{
    Q_OBJECT

public slots:
    // The desktop's handler for https links while the test runs.
    void openUrl(const QUrl& url) { m_opened << url; }

private:
    QQuickWindow* window() const { return host()->window(); }
    QQuickItem* bar() const { return m_bar; }
    QQuickItem* page() const { return bar()->property("page").value<QQuickItem*>(); }
    QQuickItem* pageView() const { return child(bar(), QStringLiteral("pageView")); }
    // The title rows the list holds now (rows of a list rebuilt go at the next deferred deletion).
    QList<QQuickItem*> sectionRows() const
    {
        QList<QQuickItem*> rows;
        if (QQuickItem* column = child(bar(), QStringLiteral("sectionList"))) {
            for (QQuickItem* item : column->childItems()) {
                if (item->objectName().startsWith(QLatin1String("section_")))
                    rows << item;
            }
        }
        return rows;
    }
    // The rows of a rebuilt list are placed at the next polish; until then they overlap.
    bool sectionsLaidOut() const
    {
        const QList<QQuickItem*> rows = sectionRows();
        for (int i = 1; i < rows.size(); ++i) {
            if (rows[i]->y() <= rows[i - 1]->y())
                return false;
        }
        return rows.size() == 4;
    }

    QQuickItem* section(int index) const
    {
        for (QQuickItem* item : sectionRows()) {
            if (item->objectName() == QStringLiteral("section_%1").arg(index))
                return item;
        }
        return nullptr;
    }
    int current() const { return bar()->property("curIndex").toInt(); }

    QString pageUrl() const
    {
        QQuickItem* p = page();
        return p && qmlContext(p) ? qmlContext(p)->baseUrl().toString() : QString();
    }

    QStringList modelColumn(const char* role) const
    {
        return eval(bar(), QStringLiteral("{ var r = []; for (var i = 0; i < sectionModel.count; ++i) r.push(sectionModel.get(i).%1); r }")
                               .arg(QLatin1String(role)))
            .toStringList();
    }

    void click(QQuickItem* target)
    {
        QVERIFY2(target && target->isVisible(), "nothing to click");
        QTest::mouseClick(window(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(target).center().toPoint());
    }

    // A slow drag: the finger rests before it lifts, so the view follows it without a flick.
    void drag(QQuickItem* target, int dy)
    {
        const QPoint start = BelvoShellTest::sceneRect(target).center().toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(window(), start + QPoint(0, dy * step / 4), 20);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(0, dy), 300);
        QTRY_VERIFY(!pageView()->property("moving").toBool());
    }

    void save(const QString& name)
    {
        m_shot = window()->grabWindow();
        QVERIFY(BelvoTest::saveShot(m_shot, name));
    }

    QPointer<Vesk::Orvel::Engine::ModalBar> m_bar;
    QList<QUrl> m_opened;
    QImage m_shot;
    std::unique_ptr<QObject> m_pack;

private slots:
    void initTestCase()
    {
        QVERIFY2(host()->loadErrors().isEmpty(), qPrintable(host()->loadErrors()));
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
        // The edition's enumeration, as the program's module registration gives it to QML.
        Vesk::Orvel::System::registerAppQmlTypes();
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        // Without the blur behind it: the blur is the container's (its own tests cover it), and
        // under the software rasteriser it costs most of every frame of this window.
        m_bar = host()->rootUI()->createBar(kHelpBar, {{QStringLiteral("blurRadius"), 0}});
        QVERIFY(m_bar);
        QVERIFY(host()->dynBarsContainer()->isAncestorOf(m_bar));
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void sections_data()
    {
        QTest::addColumn<int>("oem");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("pages");
        const QStringList makerTitles{"Information", "Navigation", "Sidebars", "Lighting", "Climate", "Security",
                                      "Alerts", "Cameras", "Doorphones", "Shutters", "Preferences"};
        QStringList titles, pages;
        for (const QString& t : makerTitles) {
            titles << QStringLiteral("barHelpTab%1Title").arg(t);
            pages << QStringLiteral("barHelpTab%1Url").arg(t);
        }
        QTest::newRow("Marwen") << int(Oem::Marwen) << titles << pages;
        const QStringList oemTitles{"barHelpTabInformationTitle", "barHelpTabNavigationTitle", "barHelpTabLightingTitle",
                                    "barHelpTabSidebarsTitle"};
        const QStringList oemPages{"barHelpTabInformationBelvoUrl", "barHelpTabNavigationUrl", "barHelpTabLightingBelvoUrl",
                                   "barHelpTabSidebarsBelvoUrl"};
        for (Oem::Enum e : {Oem::Unknown, Oem::Belvo, Oem::Fendo, Oem::Drin, Oem::Wex})
            QTest::newRow(QMetaEnum::fromType<Oem::Enum>().valueToKey(e)) << int(e) << oemTitles << oemPages;
    }

    void sections()
    {
        QFETCH(int, oem);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, pages);
        const QVariantList rows = eval(bar(), QStringLiteral("sections(%1)").arg(oem)).toList();
        QStringList gotTitles, gotPages;
        for (const QVariant& row : rows) {
            gotTitles << row.toMap().value(QStringLiteral("title")).toString();
            gotPages << row.toMap().value(QStringLiteral("page")).toString();
        }
        QCOMPARE(gotTitles, titles);
        QCOMPARE(gotPages, pages);
    }

    // This build's edition with English: four sections, the first page shown once opened, laid
    // out as a page area, a divider and the section list.
    void opens()
    {
        QCOMPARE(Vesk::Orvel::GetCoreOptions()->oem(), Oem::Belvo);
        QVERIFY(!page());
        QMetaObject::invokeMethod(bar(), "open");
        QTRY_COMPARE(child(bar(), QStringLiteral("content"))->opacity(), 1.0);
        QCOMPARE(child(bar(), QStringLiteral("caption"))->property("text").toString(), QStringLiteral("Help"));
        QCOMPARE(modelColumn("url"), englishUrls({"Info_belvo", "Nav", "Lighting_belvo", "Panels_belvo"}));
        QCOMPARE(modelColumn("title"), QStringList({"Information", "Navigation", "Lighting", "Side bars"}));
        QCOMPARE(pageUrl(), QStringLiteral("qrc:/help/en/Info_belvo.qml"));

        const auto* grid = host()->grid();
        QQuickItem* content = child(bar(), QStringLiteral("content"));
        QQuickItem* area = child(bar(), QStringLiteral("pageArea"));
        QQuickItem* divider = child(bar(), QStringLiteral("divider"));
        QQuickItem* list = child(bar(), QStringLiteral("sectionArea"));
        QQuickItem* column = child(bar(), QStringLiteral("sectionList"));
        QVERIFY(content && area && divider && list && column && section(0) && section(1));
        const qreal share = content->width() - grid->i() / 2;
        QVERIFY(qAbs(area->width() - 0.7 * share) < 0.01);
        QVERIFY(qAbs(divider->width() - grid->i() / 2) < 0.01);
        QVERIFY(qAbs(list->width() - 0.3 * share) < 0.01);
        QCOMPARE(divider->x(), area->x() + area->width());
        QCOMPARE(list->x(), divider->x() + divider->width());
        QCOMPARE(column->x(), qreal(grid->c() / 2));
        QCOMPARE(column->y(), qreal(grid->c() / 2));
        QCOMPARE(column->property("spacing").toReal(), qreal(grid->c() / 4));
        QCOMPARE(pageView()->x(), qreal(grid->c() / 2));
        QCOMPARE(section(0)->property("font").value<QFont>().pixelSize(), qRound(grid->fsm()));
        QCOMPARE(section(0)->property("wrapMode").toInt(), 1);

        save(QStringLiteral("help_opened.png"));
        const QColor selected = skinColour("commonBar.preferencesBarSelectedTabName");
        const QColor other = skinColour("settingsMain");
        QVERIFY(BelvoShellTest::near(m_shot.pixelColor(BelvoShellTest::sceneRect(divider).center().toPoint()),
                                     skinColour("helpBarSectionDivider"), 6));
        QVERIFY(shows(m_shot, BelvoShellTest::sceneRect(section(0)), selected));
        QVERIFY(!shows(m_shot, BelvoShellTest::sceneRect(section(1)), selected));
        QVERIFY(shows(m_shot, BelvoShellTest::sceneRect(section(1)), other));
    }

    // Another section: the old page goes, the new one fills the area's width, gets its height as
    // fY and starts at the top; the current section loads nothing.
    void choosesSection()
    {
        click(section(1));
        QTRY_COMPARE(pageUrl(), QStringLiteral("qrc:/help/en/Nav.qml"));
        QCOMPARE(current(), 1);
        QQuickItem* view = pageView();
        view->setProperty("contentY", 300.0);
        QPointer<QQuickItem> old = page();

        click(section(2));
        QTRY_VERIFY(!old);
        QCOMPARE(pageUrl(), QStringLiteral("qrc:/help/en/Lighting_belvo.qml"));
        QQuickItem* shown = page();
        QCOMPARE(shown->parentItem(), view->property("contentItem").value<QQuickItem*>());
        QCOMPARE(shown->width(), view->width());
        QCOMPARE(shown->property("fY").toReal(), view->height());
        QCOMPARE(view->property("contentWidth").toReal(), view->width());
        QCOMPARE(view->property("contentHeight").toReal(), shown->height());
        QCOMPARE(view->property("contentY").toReal(), 0.0);

        click(section(2));
        QCoreApplication::processEvents();
        QCOMPARE(page(), shown);
        save(QStringLiteral("help_lighting.png"));
        QVERIFY(shows(m_shot, BelvoShellTest::sceneRect(section(2)), skinColour("commonBar.preferencesBarSelectedTabName")));
    }

    // The test pack from here on: its information page is a short one (a real page of another
    // set) and its navigation page does not exist.
    void installTestPack()
    {
        QQmlComponent packComponent(host(), QUrl(QStringLiteral("qrc:/helptest/TestPack.qml")));
        m_pack.reset(packComponent.create());
        QVERIFY2(m_pack, qPrintable(packComponent.errorString()));
        host()->setContextProperty(QStringLiteral("Langpack"), QVariant::fromValue<QObject*>(m_pack.get()));
        QTRY_COMPARE(modelColumn("url").value(1), QStringLiteral("qrc:/help/en/NoSuchPage.qml"));
        QTRY_VERIFY(sectionsLaidOut());
        QCOMPARE(current(), 2);
    }

    // A short page is as high as the area and does not move; a long one scrolls to its end.
    void shortAndLongPages()
    {
        click(section(0));
        QTRY_COMPARE(pageUrl(), QStringLiteral("qrc:/help/ar/Settings.qml"));
        QQuickItem* view = pageView();
        QCOMPARE(page()->height(), view->height());
        drag(view, -300);
        QCOMPARE(view->property("contentY").toReal(), 0.0);

        click(section(3));
        QTRY_COMPARE(pageUrl(), QStringLiteral("qrc:/help/en/Panels_belvo.qml"));
        const qreal end = page()->height() - view->height();
        QVERIFY2(end > view->height(), "the side-bar page is not long");
        drag(view, -view->height() / 2);
        QVERIFY(view->property("contentY").toReal() > 0);
        // Pushed past its end, the page comes back to show its last screen.
        view->setProperty("contentY", end + 200);
        QMetaObject::invokeMethod(view, "returnToBounds");
        QTRY_COMPARE(view->property("contentY").toReal(), end);
        save(QStringLiteral("help_scrolled.png"));
    }

    // A pack naming a page that does not exist: the error reaches the log, the old page goes,
    // the area stays empty and the other sections still load.
    void missingPage()
    {
        QPointer<QQuickItem> old = page();
        BelvoTest::MessageCapture log;
        click(section(1));
        QTRY_VERIFY(!old);
        QVERIFY2(log.contains(QStringLiteral("qrc:/help/en/NoSuchPage.qml")), qPrintable(log.texts().join('\n')));
        QCOMPARE(current(), 1);
        QVERIFY(!page());
        QVERIFY(pageView()->property("contentItem").value<QQuickItem*>()->childItems().isEmpty());
        save(QStringLiteral("help_missing.png"));

        click(section(3));
        QTRY_COMPARE(pageUrl(), QStringLiteral("qrc:/help/en/Panels_belvo.qml"));
        host()->setContextProperty(QStringLiteral("Langpack"), QVariant::fromValue<QObject*>(host()->messages()->pack()));
        QTRY_COMPARE(modelColumn("url").value(1), QStringLiteral("qrc:/help/en/Nav.qml"));
        QTRY_VERIFY(sectionsLaidOut());
        m_pack.reset();
    }

    // While the bar is open the language turns Russian: same section, Russian titles, the shown
    // page kept until another section is chosen.
    void languageSwitch()
    {
        click(section(2));
        QTRY_COMPARE(current(), 2);
        QPointer<QQuickItem> shown = page();
        auto* options = Vesk::Orvel::GetCoreOptions();
        options->setLanguage(QStringLiteral("ru"));
        QTRY_COMPARE(modelColumn("title").value(0), host()->messages()->langString("barHelpTabInformationTitle"));
        QTRY_VERIFY(sectionsLaidOut());
        QVERIFY(modelColumn("title").value(0) != QLatin1String("Information"));
        QCOMPARE(current(), 2);
        QCOMPARE(page(), shown.data());
        QVERIFY(shown);
        QCOMPARE(pageUrl(), QStringLiteral("qrc:/help/en/Lighting_belvo.qml"));

        click(section(1));
        QTRY_COMPARE(pageUrl(), QStringLiteral("qrc:/help/ru/Nav.qml"));
        save(QStringLiteral("help_russian.png"));
        options->setLanguage(QStringLiteral("en"));
        QTRY_COMPARE(modelColumn("title").value(0), QStringLiteral("Information"));
        QTRY_VERIFY(sectionsLaidOut());
    }

    // A link of a paragraph goes to the desktop's URL handler.
    void links()
    {
        click(section(0));
        QTRY_COMPARE(pageUrl(), QStringLiteral("qrc:/help/en/Info_belvo.qml"));
        QQuickItem* paragraph = nullptr;
        for (QQuickItem* item : BelvoShellTest::allItems(page())) {
            if (item->inherits("QQuickText") && item->property("text").toString().contains(QLatin1String("href=")))
                paragraph = item;
        }
        QVERIFY(paragraph);
        // The column places its paragraphs at the next polish; the link is on the last screen.
        QTRY_VERIFY(paragraph->y() > 0);
        QQuickItem* view = pageView();
        view->setProperty("contentY", page()->height() - view->height());
        QPointF spot(-1, -1);
        for (qreal y = 2; y < paragraph->height() && spot.x() < 0; y += 4) {
            for (qreal x = 2; x < paragraph->width(); x += 6) {
                QString link;
                QMetaObject::invokeMethod(paragraph, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
                if (!link.isEmpty()) {
                    spot = QPointF(x, y);
                    break;
                }
            }
        }
        QVERIFY(spot.x() >= 0);
        m_opened.clear();
        QTest::mouseClick(window(), Qt::LeftButton, {}, paragraph->mapToScene(spot).toPoint());
        QTRY_COMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().host(), QStringLiteral("belvo.example"));
    }

    // The close button closes the bar, and the bar goes from the container.
    void closes()
    {
        click(child(bar(), QStringLiteral("closeButton")));
        QTRY_VERIFY(!m_bar);
        for (QQuickItem* item : host()->dynBarsContainer()->childItems())
            QVERIFY(item->objectName() != QLatin1String("HelpModalBar"));
    }
};

BELVO_WINDOW_TEST_MAIN_WITH(HelpBarTest, QUrl(QStringLiteral("qrc:/helptest/HelpMain.qml")))
#include "tst_helpbar.moc"
