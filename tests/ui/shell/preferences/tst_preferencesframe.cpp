// The paged frame of the preferences pages in a real window: pages declared inside it or given as
// a list, pages left out, the dots, caption buttons and action buttons, and its picture.
#include "PageLookup.h"
#include "ui/shell/modal/ModalFixture.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/WindowTypes.h"

#include "ui/shell/skin/Skin.h"
#include "support/Shots.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace ModalTest;
using BelvoShellTest::describe;
using BelvoShellTest::near;

namespace {

constexpr qreal kC = 54;
constexpr qreal kI = 6;

QQuickWindow* window()
{
    return host()->window();
}

QQuickItem* part(QQuickItem* root, const QString& name)
{
    return PageLookup::part(window(), root, name);
}

void click(QQuickItem* item, qreal fx = 0.5, qreal fy = 0.5)
{
    PageLookup::click(window(), item, fx, fy);
}

// The visible children of a row or column made by a Repeater, in order.
QList<QQuickItem*> shownChildren(QQuickItem* parent)
{
    QList<QQuickItem*> items;
    for (QQuickItem* child : parent->childItems()) {
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            items << child;
    }
    return items;
}

QString pageName(QQuickItem* frame)
{
    auto* page = frame->property("currentPage").value<QQuickItem*>();
    return page ? page->objectName() : QString();
}

} // namespace

class tst_PreferencesFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void declaredPages();
    void selection_data();
    void selection();
    void showingAPage();
    void listedPages();
    void actions();
    void picture();

private:
    std::unique_ptr<QQuickItem> m_host;
    QQuickItem* m_declared = nullptr;
    QQuickItem* m_listed = nullptr;
};

void tst_PreferencesFrame::initTestCase()
{
    QVERIFY(host());
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void tst_PreferencesFrame::init()
{
    m_host.reset();
    QQmlComponent component(host(), QUrl(QStringLiteral("qrc:/preferencestest/FrameHost.qml")));
    m_host.reset(qobject_cast<QQuickItem*>(component.create()));
    QVERIFY2(m_host, qPrintable(component.errorString()));
    m_host->setParentItem(window()->contentItem());
    m_host->setPosition(QPointF(60, 90));
    m_declared = m_host->property("declared").value<QQuickItem*>();
    m_listed = m_host->property("listed").value<QQuickItem*>();
    QVERIFY(m_declared && m_listed);
    PageLookup::settle(window());
}

void tst_PreferencesFrame::declaredPages()
{
    // The page left out has neither a dot nor a caption button.
    const QList<QQuickItem*> dots = shownChildren(part(m_declared, QStringLiteral("pageDots")));
    QCOMPARE(dots.size(), 3);
    const QList<QQuickItem*> captions = shownChildren(part(m_declared, QStringLiteral("pageCaptions")));
    QStringList texts;
    for (QQuickItem* caption : captions)
        texts << caption->childItems().value(1)->property("text").toString();
    QCOMPARE(texts, (QStringList{"Alpha", "Beta", "Delta"}));
    QCOMPARE(part(m_declared, QStringLiteral("pageCaption2")), nullptr);
    QCOMPARE(m_declared->property("currentIndex").toInt(), 0);
    QCOMPARE(pageName(m_declared), QStringLiteral("pageA"));

    // Dots: a quarter cell across, an eighth round, a gap apart, in a column half a cell wide.
    const QRectF frame = sceneRect(m_declared);
    for (int i = 0; i < dots.size(); ++i) {
        QCOMPARE(dots[i]->size(), QSizeF(kC / 4, kC / 4));
        QCOMPARE(dots[i]->property("radius").toReal(), kC / 8);
        QCOMPARE(sceneRect(dots[i]).center().x(), frame.left() + kC / 4);
        if (i > 0)
            QCOMPARE(sceneRect(dots[i]).top(), sceneRect(dots[i - 1]).bottom() + kI);
    }
    // Caption buttons: a cell high, the text's width and a gap each side, a gap apart.
    qreal x = frame.left() + kC / 2;
    for (QQuickItem* caption : captions) {
        const QRectF r = sceneRect(caption);
        QCOMPARE(r.height(), kC);
        QCOMPARE(r.top(), frame.top());
        QCOMPARE(r.left(), x);
        QCOMPARE(r.width(), caption->childItems().value(1)->property("implicitWidth").toReal() + 2 * kI);
        x = r.right() + kI;
    }
    // The pages stand between the captions and the action bar, which is 1.5 cells and a gap high.
    const QRectF bar = sceneRect(part(m_declared, QStringLiteral("actionBar")));
    QCOMPARE(bar.height(), 1.5 * kC + kI);
    QCOMPARE(bar.bottom(), frame.bottom());
    const QRectF view = sceneRect(part(m_declared, QStringLiteral("pageView")));
    QVERIFY(view.top() >= frame.top() + kC && view.bottom() <= bar.top());
    QCOMPARE(part(m_declared, QStringLiteral("pageView"))->property("padding").toReal(), kC / 2);
}

void tst_PreferencesFrame::selection_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::newRow("second") << 1 << "pageB";
    QTest::newRow("after the one left out") << 3 << "pageD";
    QTest::newRow("the one left out") << 2 << "";
    QTest::newRow("none") << -1 << "";
    QTest::newRow("past the end") << 9 << "";
}

// Positions count every page; one that is left out, or none, leaves no page current and no page
// shown.
void tst_PreferencesFrame::selection()
{
    QFETCH(int, index);
    QFETCH(QString, page);
    QVERIFY(QMetaObject::invokeMethod(m_declared, "selectPage", Q_ARG(QVariant, index)));
    PageLookup::settle(window());
    QCOMPARE(m_declared->property("currentIndex").toInt(), index);
    QCOMPARE(pageName(m_declared), page);
    QQuickItem* view = part(m_declared, QStringLiteral("pageView"));
    QCOMPARE(view->property("contentItem").value<QQuickItem*>()->isVisible(), !page.isEmpty());
    // The current page's dot and caption button stand out.
    const auto* skin = host()->skin();
    const QList<QQuickItem*> dots = shownChildren(part(m_declared, QStringLiteral("pageDots")));
    const QList<int> positions = {0, 1, 3};
    for (int i = 0; i < dots.size(); ++i) {
        const bool current = positions[i] == index;
        QCOMPARE(dots[i]->property("color").value<QColor>(),
                 current ? skin->commonBar().preferencesBarSelectedTabName : skin->settingsMain());
        QQuickItem* caption = part(m_declared, QStringLiteral("pageCaption%1").arg(positions[i]));
        QCOMPARE(caption->childItems().value(0)->property("color").value<QColor>(),
                 current ? skin->application().gray : QColor(Qt::transparent));
    }
    if (!page.isEmpty()) {
        // Back to the first by its caption button.
        click(part(m_declared, QStringLiteral("pageCaption0")));
        QCOMPARE(m_declared->property("currentIndex").toInt(), 0);
        QCOMPARE(pageName(m_declared), QStringLiteral("pageA"));
    }
}

void tst_PreferencesFrame::showingAPage()
{
    QVERIFY(QMetaObject::invokeMethod(m_declared, "selectPage", Q_ARG(QVariant, 3)));
    QQuickItem* gamma = part(m_host.get(), QStringLiteral("pageC"));
    QVERIFY(gamma);
    gamma->setProperty("shown", true);
    PageLookup::settle(window());
    QCOMPARE(shownChildren(part(m_declared, QStringLiteral("pageDots"))).size(), 4);
    QVERIFY(part(m_declared, QStringLiteral("pageCaption2")));
    // The current page stays current when another one comes in before it.
    QCOMPARE(pageName(m_declared), QStringLiteral("pageD"));
    click(part(m_declared, QStringLiteral("pageCaption2")));
    QCOMPARE(pageName(m_declared), QStringLiteral("pageC"));
    gamma->setProperty("shown", false);
    PageLookup::settle(window());
    QCOMPARE(pageName(m_declared), QString());
    QCOMPARE(shownChildren(part(m_declared, QStringLiteral("pageDots"))).size(), 3);
}

void tst_PreferencesFrame::listedPages()
{
    QStringList texts;
    for (QQuickItem* caption : shownChildren(part(m_listed, QStringLiteral("pageCaptions"))))
        texts << caption->childItems().value(1)->property("text").toString();
    QCOMPARE(texts, (QStringList{"One", "Two"}));
    QCOMPARE(pageName(m_listed), QStringLiteral("pageOne"));
    click(part(m_listed, QStringLiteral("pageCaption1")));
    QCOMPARE(pageName(m_listed), QStringLiteral("pageTwo"));
    // Pages without actions leave the action bar empty.
    QCOMPARE(shownChildren(part(m_listed, QStringLiteral("actionBar"))).size(), 0);
}

void tst_PreferencesFrame::actions()
{
    QQuickItem* bar = part(m_declared, QStringLiteral("actionBar"));
    QList<QQuickItem*> buttons = shownChildren(bar);
    QCOMPARE(buttons.size(), 3);
    const qreal width = (bar->width() - 2 * kI) / 3;
    QStringList names;
    for (QQuickItem* button : buttons) {
        QCOMPARE(button->width(), width);
        QCOMPARE(button->height(), bar->height());
        names << button->property("innerText").toString() + (button->isEnabled() ? "" : " (off)");
    }
    QCOMPARE(names, (QStringList{"Load", "Add", "Delete (off)"}));
    click(buttons[1]);
    click(buttons[0]);
    click(buttons[2]);
    QCOMPARE(m_host->property("done").toString(), QStringLiteral("A:add;A:load;"));

    // Another page, its own actions.
    click(part(m_declared, QStringLiteral("pageCaption1")));
    buttons = shownChildren(bar);
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons[0]->width(), bar->width());
    click(buttons[0]);
    QCOMPARE(m_host->property("done").toString(), QStringLiteral("A:add;A:load;B:only;"));
    // A page without actions: no buttons.
    click(part(m_declared, QStringLiteral("pageCaption3")));
    QCOMPARE(shownChildren(bar).size(), 0);
}

void tst_PreferencesFrame::picture()
{
    QVERIFY(QMetaObject::invokeMethod(m_declared, "selectPage", Q_ARG(QVariant, 1)));
    // The picture waits until the page view has slid the page into place.
    QQuickItem* view = part(m_declared, QStringLiteral("pageView"));
    auto* page = m_declared->property("currentPage").value<QQuickItem*>();
    QVERIFY(view && page);
    QTRY_VERIFY(qAbs(sceneRect(page).top() - sceneRect(view).top() - view->property("topPadding").toReal()) < 1);
    const QImage shot = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("preferences_frame.png")));
    const auto* skin = host()->skin();
    const QList<QQuickItem*> dots = shownChildren(part(m_declared, QStringLiteral("pageDots")));
    const qreal ratio = window()->devicePixelRatio();
    const QColor current = shot.pixelColor((sceneRect(dots[1]).center() * ratio).toPoint());
    QVERIFY2(near(current, skin->commonBar().preferencesBarSelectedTabName, 3),
             qPrintable(describe(current, skin->commonBar().preferencesBarSelectedTabName)));
    const QColor other = shot.pixelColor((sceneRect(dots[0]).center() * ratio).toPoint());
    QVERIFY2(near(other, skin->settingsMain(), 3), qPrintable(describe(other, skin->settingsMain())));
    // The current caption's plate is the skin's grey.
    const QRectF caption = sceneRect(part(m_declared, QStringLiteral("pageCaption1")));
    const QColor plate = shot.pixelColor((QPointF(caption.left() + 2, caption.top() + 2) * ratio).toPoint());
    QVERIFY2(near(plate, skin->application().gray, 3), qPrintable(describe(plate, skin->application().gray)));
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_PreferencesFrame, ModalTest::document())
#include "tst_preferencesframe.moc"
