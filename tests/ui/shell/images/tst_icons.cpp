/*
 * Checks the SVG icons compiled into the shell's resources, from the files themselves to the
 * places that name them. initTestCase() registers the resources, and the later tests rely on it
 * because they list the icons through iconPaths(). Folder totals are pinned, then the icons are
 * parsed and drawn offscreen, where counted pixels tell a real drawing from a blank one. Icons
 * with colour placeholders are drawn both raw and filled in. The last test leaves the resources
 * and searches the source tree for icon names that have no file.
 */
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QtTest>

#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "ui/shell/images/ImageChecks.h"
#include "ui/shell/ShellResources.h"

using BelvoTest::MessageCapture;
using BelvoTest::opaquePixelsOf;
using BelvoTest::readResource;

namespace {

const QString kImages = QStringLiteral(":/Classic/Images");

// Every SVG under the icon root, as paths relative to it ("Status/help.svg").
QStringList iconPaths()
{
    // Cuts off the root and its slash: ":/Classic/Images/Status/help.svg" becomes
    // "Status/help.svg". The result is sorted so that the test rows keep a stable order.
    QStringList out;
    QDirIterator it(kImages, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next().mid(kImages.size() + 1);
    out.sort();
    return out;
}

// Draws on a fully transparent image, so the pixels counted afterwards come from the icon alone.
// The painter has to end before the image is returned, since an image must not be handed on while
// it is being painted.
QImage render(const QByteArray& svg, const QSize& size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(0);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// Counts pixels of full opacity in whatever colour. The untouched background and half-transparent
// edges are left out.
int opaquePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                ++n;
    return n;
}

} // namespace

class tst_Icons : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot first and skips the others if it fails. A _data() slot runs just
    // before the test of the same name, so it can already list the registered icons.
    void initTestCase();
    void folderCounts_data();
    void folderCounts();
    void familyFolders();
    void iconParses_data();
    void iconParses();
    void placeholderIconRendersInOrdinaryColour_data();
    void placeholderIconRendersInOrdinaryColour();
    void sourcesNameOnlyExistingIcons();
};

void tst_Icons::initTestCase()
{
    Vesk::Orvel::Engine::initShellResources();
    // Without the icon tree iconPaths() would be empty and the failures further on would be hard
    // to read; this gives one clear message instead.
    QVERIFY2(QFileInfo(kImages).isDir(), "the icon resources are not compiled in");
}

void tst_Icons::folderCounts_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("count");
    // Icons lying directly under the root have no folder part, which the empty name stands for.
    QTest::newRow("root") << QString() << 46;
    QTest::newRow("Zir") << "Zir" << 6;
    QTest::newRow("HistoryBar") << "HistoryBar" << 6;
    QTest::newRow("Icons") << "Icons" << 6;
    QTest::newRow("InspectorBar") << "InspectorBar" << 5;
    QTest::newRow("Intro") << "Intro" << 11;
    QTest::newRow("LightSideScenes") << "LightSideScenes" << 1;
    QTest::newRow("Logos") << "Logos" << 2;
    QTest::newRow("Navigation") << "Navigation" << 6;
    QTest::newRow("Pinpad") << "Pinpad" << 11;
    QTest::newRow("Status") << "Status" << 20;
    QTest::newRow("Duvovodaz") << "Duvovodaz" << 113;
    QTest::newRow("SwipeHelper") << "SwipeHelper" << 8;
    QTest::newRow("WaitingCtrl") << "WaitingCtrl" << 3;
    // The folder rows add up to this total, so an icon in a new folder without a row of its own
    // still makes this one fail.
    QTest::newRow("all") << "*" << 244;
}

void tst_Icons::folderCounts()
{
    QFETCH(QString, folder);
    QFETCH(int, count);
    int n = 0;
    for (const QString& p : iconPaths()) {
        // The first part of the path decides: "Duvovodaz/Climate/ModeUnknown.svg" counts for
        // "Duvovodaz", and "Counter.svg" for the root.
        const QString top = p.contains(QLatin1Char('/')) ? p.section(QLatin1Char('/'), 0, 0) : QString();
        if (folder == QLatin1String("*") || top == folder)
            ++n;
    }
    QCOMPARE(n, count);
    // Nothing but SVG files and folders under the icon root.
    QDirIterator all(kImages, QDir::Files, QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString f = all.next();
        QVERIFY2(f.endsWith(QLatin1String(".svg")), qPrintable(f));
    }
}

void tst_Icons::familyFolders()
{
    // One folder per family directly under Duvovodaz, each holding 1 to 41 icons and no deeper folders.
    QHash<QString, int> perFamily;
    for (const QString& p : iconPaths()) {
        if (!p.startsWith(QLatin1String("Duvovodaz/")))
            continue;
        // Exactly two slashes means folder, family and file, as in
        // "Duvovodaz/Climate/ModeUnknown.svg", where the part between them, "Climate", is the
        // family.
        QCOMPARE(p.count(QLatin1Char('/')), 2);
        ++perFamily[p.section(QLatin1Char('/'), 1, 1)];
    }
    QVERIFY(!perFamily.isEmpty());
    for (auto it = perFamily.cbegin(); it != perFamily.cend(); ++it)
        QVERIFY2(it.value() >= 1 && it.value() <= 41, qPrintable(it.key()));
    QCOMPARE(perFamily.value(QStringLiteral("Climate")), 41);
}

void tst_Icons::iconParses_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& p : iconPaths())
        QTest::newRow(qPrintable(p)) << p;
}

void tst_Icons::iconParses()
{
    QFETCH(QString, path);
    const QByteArray svg = readResource(kImages + QLatin1Char('/') + path);
    QVERIFY(!svg.isEmpty());
    // Starts before the renderer is made, because the SVG parser reports its complaints while
    // loading.
    MessageCapture cap;
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The image below takes this size, and an empty one would leave nothing to paint on.
    QVERIFY(!renderer.defaultSize().isEmpty());
    // Drawn, not blank: a glyph covers some of its box.
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
    image.fill(0);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QVERIFY(opaquePixels(image) > 20);
    QCOMPARE(cap.texts(QtWarningMsg), QStringList());
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
}

void tst_Icons::placeholderIconRendersInOrdinaryColour_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("placeholders");
    QTest::addColumn<QString>("ordinary");
    const QStringList stroke{QStringLiteral("stroke")};
    // The expected names are in alphabetical order, because the test sorts what it finds before
    // comparing.
    QTest::newRow("Counter") << "Counter.svg" << QStringList{QStringLiteral("fill"), QStringLiteral("stroke")}
                             << "#111213";
    QTest::newRow("help") << "Status/help.svg" << stroke << "#111213";
    QTest::newRow("PresetUnknown") << "Duvovodaz/Climate/PresetUnknown.svg" << stroke << "#9AAEFF";
    QTest::newRow("ModeUnknown") << "Duvovodaz/Climate/ModeUnknown.svg" << stroke << "#9AAEFF";
    QTest::newRow("FanSpeedModeUnknown") << "Duvovodaz/Climate/FanSpeedModeUnknown.svg" << stroke << "#9AAEFF";
    QTest::newRow("LouverModeUnknown") << "Duvovodaz/Climate/LouverModeUnknown.svg" << stroke << "#9AAEFF";
}

void tst_Icons::placeholderIconRendersInOrdinaryColour()
{
    QFETCH(QString, path);
    QFETCH(QStringList, placeholders);
    QFETCH(QString, ordinary);
    const QByteArray svg = readResource(kImages + QLatin1Char('/') + path);
    const QString text = QString::fromUtf8(svg);

    // Each placeholder follows the ordinary colour of the same property in a style rule.
    QStringList found;
    // In "stroke:#111213;stroke:{{ stroke }}" the groups are the property, its ordinary colour and
    // the placeholder's name. The back reference \1 demands the same property on both sides, so a
    // fill followed by a stroke placeholder does not match.
    const QRegularExpression rule(QStringLiteral("(fill|stroke):(#[0-9A-Fa-f]{6});\\1:\\{\\{\\s*(\\w+)\\s*\\}\\}"));
    for (auto it = rule.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QCOMPARE(m.captured(2), ordinary);
        found << m.captured(3);
    }
    // A placeholder may be used in several rules but is expected once.
    found.removeDuplicates();
    found.sort();
    QCOMPARE(found, placeholders);

    // Unfilled, the renderer keeps the ordinary colour and says nothing about the placeholder.
    MessageCapture cap;
    // A style value that cannot be read as a colour is dropped, so the declaration before it stays
    // in force.
    const QImage unfilled = render(svg, QSize(60, 60));
    QCOMPARE(cap.texts(QtWarningMsg), QStringList());
    QVERIFY(opaquePixelsOf(unfilled, QColor(ordinary).rgb()) > 20);

    // Filled, the placeholder's colour wins over the ordinary one.
    QString filled = text;
    // Fills in whatever the placeholders are called. Green is none of the ordinary colours in the
    // table, so the two counts below cannot be confused.
    filled.replace(QRegularExpression(QStringLiteral("\\{\\{\\s*\\w+\\s*\\}\\}")), QStringLiteral("#00FF00"));
    const QImage recoloured = render(filled.toUtf8(), QSize(60, 60));
    // Not one pixel of the ordinary colour may remain, so a shape that names this colour without a
    // placeholder after it would fail here.
    QCOMPARE(opaquePixelsOf(recoloured, QColor(ordinary).rgb()), 0);
    QVERIFY(opaquePixelsOf(recoloured, qRgb(0, 255, 0)) > 20);
}

void tst_Icons::sourcesNameOnlyExistingIcons()
{
    const QString root = qEnvironmentVariable("BELVO_TEST_SOURCE_DIR");
    QVERIFY2(!root.isEmpty(), "BELVO_TEST_SOURCE_DIR is not set");
    const QDir rootDir(root);
    // Captures the part after the icon root, the form iconPaths() returns. A name with a marker
    // such as %1 in it does not match, so icon names put together that way are not checked.
    const QRegularExpression icon(QStringLiteral("Classic/Images/([A-Za-z0-9_./-]+\\.svg)"));
    const QStringList paths = iconPaths();
    const QSet<QString> known(paths.cbegin(), paths.cend());
    QStringList missing;
    int scanned = 0;
    QDirIterator it(root, {QStringLiteral("*.qml"), QStringLiteral("*.js"), QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = rootDir.relativeFilePath(file);
        // Skips the build and .git folders at the top of the tree; folders of these names further
        // down are still searched.
        if (rel.startsWith(QLatin1String("build/")) || rel.startsWith(QLatin1String(".git/")))
            continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ++scanned;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = icon.globalMatch(text); m.hasNext();) {
            // The missing names are collected with the file that uses them and reported together
            // at the end, so one run shows the full list.
            const QString name = m.next().captured(1);
            if (!known.contains(name))
                missing << rel + QStringLiteral(": Classic/Images/") + name;
        }
    }
    // A wrong directory would yield no files and so no missing icons; this keeps such a run from
    // passing.
    QVERIFY(scanned > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

BELVO_TEST_MAIN(tst_Icons)
#include "tst_icons.moc"
