/*
 * Loads QML scenes into real windows and compares pixels of the grabbed image with values taken
 * from the skin, the icon list and the language pack. One QML engine, message controller and skin
 * are set up before the first test and shared by all of them, while each scene gets a new view. A
 * test picks a skin, shows a scene, saves the grab and then looks up items by object name to learn
 * which pixels to read. The skin and the current messages are also published as raw pointers, so
 * the order of replacing and tearing them down matters.
 */
#include "support/Shots.h"
#include "support/TestMain.h"
#include "model/ZirQml.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/ShellResources.h"
#include "ui/shell/images/OrvelImageProvider.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinFile.h"
#include "ui/shell/skin/SkinSettings.h"
#include "ui/shell/support/ItemTree.h"

#include <QDir>
#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;

// The skins, icons and language texts drawn in a real window: what the other shell tests check
// as values, seen as pixels. Each view is also saved as a PNG in the test's build folder.
class tst_ShellGl : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests and builds the shared engine state; if a check in it fails, Qt
    // Test skips the test functions.
    void initTestCase();
    void cleanupTestCase();
    void skinSwatches_data();
    void skinSwatches();
    void recolouredIcons();
    void languageText();

private:
    L::Skin* useSkin(const QString& name);
    QImage show(const QString& qml);
    QQuickItem* item(const QString& name) const;

    // The owners below hold what the engine and the published pointers refer to. cleanupTestCase()
    // releases them explicitly, because the order needed there is not simply the reverse of
    // declaration.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickView> m_view;
    std::unique_ptr<E::MessageController> m_messages;
    std::unique_ptr<L::Skin> m_skin;
};

void tst_ShellGl::initTestCase()
{
    Q_INIT_RESOURCE(shellgl);
    E::initShellResources();
    E::registerShellQmlTypes();
    Vesk::Orvel::Zir::registerZirQmlTypes();

    m_engine = std::make_unique<QQmlEngine>();
    QQmlEngine* engine = m_engine.get();
    // The engine takes ownership of the provider, so it is not deleted here.
    engine->addImageProvider(QStringLiteral("orvel"), new E::OrvelImageProvider);
    m_messages = std::make_unique<E::MessageController>(engine);
    // A raw pointer to the object m_messages owns; cleanupTestCase() clears it again once that
    // object is gone.
    E::MessageController::m_current = m_messages.get();
    m_messages->setLanguage(QStringLiteral("en"), false);

    QStringList icons;
    QDirIterator it(QStringLiteral(":/Classic/Images"), {QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        icons << it.next().mid(2);   // "Classic/Images/…", as the interface names them
    // QDirIterator promises no order, so sorting keeps the list the same from run to run.
    icons.sort();
    QVERIFY(!icons.isEmpty());
    // Set before any scene is loaded. recolouredIcons() reads the same list back to know how many
    // icons it has to find.
    engine->rootContext()->setContextProperty(QStringLiteral("iconPaths"), icons);
    QVERIFY(useSkin(QStringLiteral("Belvo")));
}

void tst_ShellGl::cleanupTestCase()
{
    // The view goes first because it runs on the shared engine, and the message controller goes
    // while the engine it was built with still exists. The skin goes last, since the engine's root
    // context refers to it until the engine is destroyed.
    m_view.reset();
    m_messages.reset();
    m_engine.reset();
    E::setSkinSettings(nullptr);
    E::MessageController::m_current = nullptr;
    m_skin.reset();
}

// Creates the named skin and makes it the current one for both C++ and QML. On failure it logs the
// reason and returns null, leaving the previous skin published and owned. The returned pointer
// belongs to m_skin and dies with the next successful call.
L::Skin* tst_ShellGl::useSkin(const QString& name)
{
    QString error;
    L::Skin* skin = E::createSkin(*m_engine, name, nullptr, &error);
    if (!skin) {
        qWarning() << error;
        return nullptr;
    }
    // Published first, the previous one deleted after, as the engine host replaces skins.
    E::setSkinSettings(skin);
    // The context property has to move to the new skin before m_skin.reset() deletes the old one,
    // or bindings could still reach a deleted object.
    m_engine->rootContext()->setContextProperty(QStringLiteral("Skin"), skin);
    m_skin.reset(skin);
    return skin;
}

// Returns the grabbed window, or a null image when the scene does not load or the window is not
// exposed in time; callers check isNull(). Item pointers from an earlier scene are invalid after
// this call.
QImage tst_ShellGl::show(const QString& qml)
{
    // A window of its own per scene, sized to it from the start; the engine and its published
    // skin and pack are shared, as in the program.
    m_view.reset();
    m_view = std::make_unique<QQuickView>(m_engine.get(), nullptr);
    m_view->setResizeMode(QQuickView::SizeViewToRootObject);
    m_view->setSource(QUrl(QStringLiteral("qrc:/shellgl/%1").arg(qml)));
    if (m_view->status() != QQuickView::Ready) {
        qWarning() << m_view->errors();
        return {};
    }
    m_view->show();
    // Rendering needs an exposed window, so the grab waits for that.
    if (!QTest::qWaitForWindowExposed(m_view.get()))
        return {};
    return m_view->grabWindow();
}

QQuickItem* tst_ShellGl::item(const QString& name) const
{
    return BelvoShellTest::findItem(m_view->rootObject(), name);
}

void tst_ShellGl::skinSwatches_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("lighting");
    // The lighting colour is the family colour the scene and the side bars use most.
    QTest::newRow("Default") << "Default" << "#ffd700";
    QTest::newRow("Belvo") << "Belvo" << "#a821b6";
    QTest::newRow("Drin") << "Drin" << "#a821b6";
    QTest::newRow("Fendo") << "Fendo" << "#a821b6";
    QTest::newRow("Wex") << "Wex" << "#a821b6";
    QTest::newRow("Graphite") << "Graphite" << "#ffd700";
    QTest::newRow("Light") << "Light" << "#ffd700";
    QTest::newRow("Silver") << "Silver" << "#ffd700";
    QTest::newRow("White") << "White" << "#ffaa00";
    QTest::newRow("Winter") << "Winter" << "#ffaa00";
}

void tst_ShellGl::skinSwatches()
{
    QFETCH(QString, skin);
    QFETCH(QString, lighting);
    QVERIFY(useSkin(skin));
    const QImage shot = show(QStringLiteral("Swatches.qml"));
    QVERIFY(!shot.isNull());
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("shell_skin_%1.png").arg(skin)));

    auto* swatch = item(QStringLiteral("family0"));
    QVERIFY(swatch);
    // Item rectangles are in logical units and the grab is in device pixels: at a ratio of 2, the
    // centre (49, 19) is read at (98, 38).
    const QPoint centre = BelvoShellTest::sceneRect(swatch).toRect().center() * shot.devicePixelRatio();
    QCOMPARE(shot.pixelColor(centre).name(), lighting);
    // A point just inside the bottom right corner, which the scene must leave uncovered. In an 800
    // by 600 grab it is (798, 598).
    const QPoint background(shot.width() - 2, shot.height() - 2);
    QCOMPARE(shot.pixelColor(background).name(), m_skin->application().background.name());
}

void tst_ShellGl::recolouredIcons()
{
    QVERIFY(useSkin(QStringLiteral("Belvo")));
    const QImage shot = show(QStringLiteral("Icons.qml"));
    QVERIFY(!shot.isNull());
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("shell_icons.png")));

    const QColor background = m_skin->application().background;
    const QColor asked = m_skin->settingsMain();
    const auto images = BelvoShellTest::allItems(m_view->rootObject());
    int icons = 0;
    for (QQuickItem* image : images) {
        if (!image->objectName().startsWith(QLatin1String("Classic/Images/")))
            continue;
        ++icons;
        QCOMPARE(image->property("status").toInt(), 1);   // Image.Ready
        // Something is drawn in every icon.
        const QRect rect = BelvoShellTest::sceneRect(image).toRect();
        // One pixel that differs from the background is enough, and both loops stop there.
        bool drawn = false;
        for (int y = rect.top(); y <= rect.bottom() && !drawn; ++y)
            for (int x = rect.left(); x <= rect.right() && !drawn; ++x)
                drawn = shot.pixelColor(x, y) != background;
        QVERIFY2(drawn, qPrintable(image->objectName()));
    }
    // Without this count, an icon absent from the scene would go unnoticed, since the loop only
    // checks the items it finds.
    QCOMPARE(icons, m_engine->rootContext()->contextProperty("iconPaths").toStringList().size());

    // An icon drawn only in the recoloured artwork colour shows that colour and the background,
    // with edge pixels between the two: none of its own dark colour is left.
    auto* ok = item(QStringLiteral("Classic/Images/ico_ok.svg"));
    QVERIFY(ok);
    const QRect rect = BelvoShellTest::sceneRect(ok).toRect();
    int inAskedColour = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            // Exact matches only; blended edge pixels are not counted.
            if (pixel == asked)
                ++inAskedColour;
            // No channel may be darker than the background by more than one step, which leaves
            // room for rounding: with a background channel of 40, 39 passes and 38 fails. This
            // works only with a skin whose asked colour is itself no darker than the background in
            // any channel.
            QVERIFY2(pixel.red() >= background.red() - 1 && pixel.green() >= background.green() - 1
                         && pixel.blue() >= background.blue() - 1,
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(pixel.name()).arg(x).arg(y)));
        }
    }
    // The loop above would also accept a rectangle of plain background, so a minimum of recoloured
    // pixels is required.
    QVERIFY2(inAskedColour > 50, qPrintable(QString::number(inAskedColour)));
}

void tst_ShellGl::languageText()
{
    QVERIFY(useSkin(QStringLiteral("Belvo")));
    m_messages->setLanguage(QStringLiteral("en"), false);
    QImage shot = show(QStringLiteral("Texts.qml"));
    QVERIFY(!shot.isNull());
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("shell_text_en.png")));
    auto* text = item(QStringLiteral("demoMode"));
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), QStringLiteral("Demo mode on"));
    // Kept for comparison after the switch: a different width shows that the text was laid out
    // again, not just that the property changed.
    const qreal englishWidth = text->property("contentWidth").toReal();
    QVERIFY(englishWidth > 0);

    // The binding follows the published pack; no reload of the view.
    m_messages->setLanguage(QStringLiteral("ru"), false);
    // Runs the event loop until the text changes or the macro's timeout ends. The item pointer
    // stays valid because the same view is kept.
    QTRY_VERIFY(text->property("text").toString() != QLatin1String("Demo mode on"));
    QVERIFY(!text->property("text").toString().isEmpty());
    QVERIFY(text->property("contentWidth").toReal() != englishWidth);
    shot = m_view->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("shell_text_ru.png")));
    // The message controller is shared by all tests, so the language is put back.
    m_messages->setLanguage(QStringLiteral("en"), false);
}

BELVO_TEST_MAIN(tst_ShellGl)
#include "tst_shellgl.moc"
