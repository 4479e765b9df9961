/*
 * Checks how an icon path with a colour query becomes recoloured SVG text and then an image, and
 * how the colour values in that query are looked up. The tests build a provider of their own, but
 * skin colours are read through one process-wide setting that initTestCase fills with
 * setSkinSettings, so rows that name a skin path need that setting in place. Text is tested first
 * through svgSource, then the same queries go through requestImage, where size and pixels are
 * checked. Slots ending in _data supply the rows that Qt Test feeds one by one to the slot of the
 * same name.
 */
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <memory>

#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "ui/shell/images/ImageChecks.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/ShellResources.h"
#include "ui/shell/images/OrvelImageProvider.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinFile.h"
#include "ui/shell/skin/SkinSettings.h"

using BelvoTest::MessageCapture;
using BelvoTest::opaquePixelsOf;
using BelvoTest::readResource;
using Vesk::Orvel::Engine::OrvelImageProvider;

class tst_ImageProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void artworkPalette();
    void svgSource_data();
    void svgSource();
    void svgSourceReadsResourcesOnly_data();
    void svgSourceReadsResourcesOnly();
    void svgTextIsUtf8();
    void svgTextEndsAtZeroByte();
    void requestImageSize_data();
    void requestImageSize();
    void requestImageWithoutSize_data();
    void requestImageWithoutSize();
    void requestImageRecolours();
    void requestImageOffGuiThread();
    void colorString_data();
    void colorString();
    void colorStringWithoutSkin();

private:
    // Has this object as its parent, yet cleanupTestCase deletes it by hand so that it goes right
    // after the skin that was created with it.
    QQmlEngine* m_engine = nullptr;
    // The pointer that setSkinSettings receives; colorStringWithoutSkin uses it to put the skin
    // back after taking it away. It stays null if initTestCase fails.
    Vesk::Orvel::Logic::Skin* m_skin = nullptr;
};

void tst_ImageProvider::initTestCase()
{
    Vesk::Orvel::Engine::registerShellQmlTypes();
    Vesk::Orvel::Engine::initShellResources();
    m_engine = new QQmlEngine(this);
    QString error;
    // On failure the pointer is null and the reason is in error. QVERIFY2 then returns,
    // setSkinSettings is not reached, and Qt Test skips the remaining tests because initTestCase
    // failed.
    m_skin = Vesk::Orvel::Engine::createSkin(*m_engine, QStringLiteral("Default"), nullptr, &error);
    QVERIFY2(m_skin, qPrintable(error));
    Vesk::Orvel::Engine::setSkinSettings(m_skin);
}

void tst_ImageProvider::cleanupTestCase()
{
    // The setting is cleared while the skin still exists, so that it does not point to a deleted
    // object. Both deletes do nothing on null, which covers a failed initTestCase.
    Vesk::Orvel::Engine::setSkinSettings(nullptr);
    delete m_skin;
    delete m_engine;
}

void tst_ImageProvider::artworkPalette()
{
    // Keys are the names allowed to the left of '=' in a query, values the artwork colours they
    // stand for in the SVG text. Several keys share a colour, such as application.system1 and
    // iconSystem1 with #111213; the svgSource rows settle which one wins.
    const QMap<QString, QString> expected{
        {"lighting.main", "#FFD700"},
        {"access.main", "#AFDD36"},
        {"multiroom.main", "#25B182"},
        {"water.main", "#5EC5EA"},
        {"climate.main", "#9AAEFF"},
        {"handling.main", "#FF86AC"},
        {"alarm.main", "#FF5A5A"},
        {"mechanic.main", "#77DD77"},
        {"coworking.main", "#25B182"},
        {"air.main", "#9AAEFF"},
        {"shading.main", "#77DD77"},
        {"generic.main", "#6CAFB3"},
        {"application.common", "#EEEEEE"},
        {"application.gray", "#6B6B6B"},
        {"buttonBlackBorderHighLight", "#FF7300"},
        {"window.main", "#FFFFFF"},
        {"settingsMain", "#FFFFFF"},
        {"application.system1", "#111213"},
        {"application.system2", "#717273"},
        {"application.system3", "#F1F2F3"},
        {"iconSystem1", "#111213"},
        {"iconSystem2", "#717273"},
        {"iconSystem3", "#F1F2F3"},
    };
    // Guards the table itself: a key typed twice would collapse into one map entry and leave fewer
    // than 23.
    QCOMPARE(expected.size(), 23);
    const OrvelImageProvider provider;
    QCOMPARE(provider.artworkPalette(), expected);
    // This type makes the QML engine call requestImage and not the pixmap or texture variant. With
    // no flags set, loading is not forced onto another thread, which matters because requestImage
    // refuses to work off the GUI thread.
    QCOMPARE(provider.imageType(), QQmlImageProviderBase::Image);
    QCOMPARE(provider.flags(), QQmlImageProviderBase::Flags());
}

// The fixture's text with the listed replacements applied literally, one pair after the other.
void tst_ImageProvider::svgSource_data()
{
    QTest::addColumn<QString>("path");
    // A flat list of pairs: old text at even positions, new text at odd ones. An empty list means
    // the text must come back unchanged.
    QTest::addColumn<QStringList>("replacements");
    QTest::addColumn<QString>("warning");

    const QString tiny = QStringLiteral("://fixtures/tiny.svg");
    QTest::newRow("no query") << tiny << QStringList() << QString();
    QTest::newRow("empty query") << tiny + "?" << QStringList() << QString();
    QTest::newRow("hex value, every occurrence")
        << tiny + "?application.system1=#FFFFFF" << QStringList{"#111213", "#FFFFFF"} << QString();
    // The palette writes this colour as #EEEEEE while the fixture holds #eeeeee and #EeEeEe. Both
    // are expected to change, so the provider's search ignores case; the row needs one pair per
    // spelling because QString::replace is case sensitive.
    QTest::newRow("artwork colour in any letter case")
        << tiny + "?application.common=#123456" << QStringList{"#eeeeee", "#123456", "#EeEeEe", "#123456"} << QString();
    QTest::newRow("qrc prefix") << "qrc:/fixtures/tiny.svg?application.system1=#FFFFFF"
                                << QStringList{"#111213", "#FFFFFF"} << QString();
    // A value without '#' is looked up in the skin and written in lower case, whereas a hex value
    // goes in as typed.
    QTest::newRow("skin path value, lower-case text")
        << tiny + "?application.common=buttonBlackBorderHighLight"
        << QStringList{"#eeeeee", "#ff7300", "#EeEeEe", "#ff7300"} << QString();
    QTest::newRow("group member path") << tiny + "?iconSystem1=window.main" << QStringList{"#111213", "#ffffff"}
                                       << QString();
    // The lookup gives an empty string, and that is still a replacement: #111213 is removed and
    // nothing takes its place.
    QTest::newRow("skin path resolving to nothing")
        << tiny + "?application.system1=noSuchColour" << QStringList{"#111213", ""} << QString();
    // Both names stand for #111213. Only the first item counts, giving #000001 here and #000002
    // when the items are swapped in the next row.
    QTest::newRow("shared artwork colour: first item decides")
        << tiny + "?application.system1=#000001;iconSystem1=#000002" << QStringList{"#111213", "#000001"} << QString();
    QTest::newRow("shared artwork colour: first item decides, other order")
        << tiny + "?iconSystem1=#000002;application.system1=#000001" << QStringList{"#111213", "#000002"} << QString();
    // Colours are handled in ascending order of the artwork colour, not in query order. #111213
    // becomes #FFFFFF first; after that #EEEEEE becomes #111213 and stays so. In query order the
    // new #111213 would have turned into #FFFFFF as well.
    QTest::newRow("ascending artwork colour on the running result")
        << tiny + "?application.common=#111213;application.system1=#FFFFFF"
        << QStringList{"#111213", "#FFFFFF", "#eeeeee", "#111213", "#EeEeEe", "#111213"} << QString();
    // The same order with the opposite effect: #111213 first becomes #EEEEEE, and the later step
    // for application.common finds that text too and turns it into #000003.
    QTest::newRow("ascending artwork colour, a replacement replaced again")
        << tiny + "?application.system1=#EEEEEE;application.common=#000003"
        << QStringList{"#111213", "#000003", "#eeeeee", "#000003", "#EeEeEe", "#000003"} << QString();
    QTest::newRow("placeholder") << tiny + "?stroke=#0000AA" << QStringList{"{{stroke}}", "#0000AA"} << QString();
    QTest::newRow("placeholder with spaces in the braces")
        << tiny + "?fill=#00AA00" << QStringList{"{{ fill }}", "#00AA00"} << QString();
    QTest::newRow("placeholder from the skin") << tiny + "?stroke=window.background"
                                               << QStringList{"{{stroke}}", "#d0202020"} << QString();
    QTest::newRow("placeholder: first item of a name decides")
        << tiny + "?stroke=#0000AA;stroke=#0000BB" << QStringList{"{{stroke}}", "#0000AA"} << QString();
    // Placeholders are filled last, so the #EEEEEE written for stroke is no longer taken for
    // application.common and survives.
    QTest::newRow("placeholders after the colours")
        << tiny + "?stroke=#EEEEEE;application.common=#000004"
        << QStringList{"#eeeeee", "#000004", "#EeEeEe", "#000004", "{{stroke}}", "#EEEEEE"} << QString();
    // As a regular expression s.roke would match stroke; since the name is compared literally,
    // nothing changes.
    QTest::newRow("placeholder name is literal text") << tiny + "?s.roke=#0000AA" << QStringList() << QString();
    // In a regular expression replacement, \1 would refer to a captured group. The value must
    // reach the text character by character.
    QTest::newRow("colour with a backslash stays literal")
        << tiny + "?stroke=#\\1" << QStringList{"{{stroke}}", "#\\1"} << QString();
    QTest::newRow("unknown placeholder changes nothing") << tiny + "?nothere=#0000AA" << QStringList() << QString();
    QTest::newRow("item without '=' is skipped")
        << tiny + "?application.system1;stroke=#0000AA" << QStringList{"{{stroke}}", "#0000AA"} << QString();
    QTest::newRow("empty items") << tiny + "?;;stroke=#0000AA;" << QStringList{"{{stroke}}", "#0000AA"} << QString();
    // Only the first '=' separates name and value, so the value here is #0000AA=x.
    QTest::newRow("value holds '='") << tiny + "?stroke=#0000AA=x" << QStringList{"{{stroke}}", "#0000AA=x"} << QString();
    // A second '?' cancels the whole query, including the part before it, and gives exactly one
    // warning that quotes the path.
    QTest::newRow("two '?': warning, nothing replaced")
        << tiny + "?application.system1=#FFFFFF?stroke=#0000AA" << QStringList()
        << "ImageProvider: url can't contains more then one '?' symbols!\nUrl is - " + tiny
               + "?application.system1=#FFFFFF?stroke=#0000AA";
    // The warning shows the path after qrc: has been shortened to a colon, and two '?' count even
    // with nothing between them.
    QTest::newRow("two '?' after a qrc prefix") << "qrc:/fixtures/tiny.svg??" << QStringList()
                                                << "ImageProvider: url can't contains more then one '?' symbols!\n"
                                                   "Url is - :/fixtures/tiny.svg??";
}

void tst_ImageProvider::svgSource()
{
    QFETCH(QString, path);
    QFETCH(QStringList, replacements);
    QFETCH(QString, warning);

    QString expected = QString::fromUtf8(readResource(QStringLiteral(":/fixtures/tiny.svg")));
    QVERIFY(!expected.isEmpty());
    for (int i = 0; i + 1 < replacements.size(); i += 2) {
        // Without this check a pair whose old text is absent would change nothing and the row
        // could pass without testing its replacement. It looks at the running text, so pairs may
        // build on earlier ones.
        QVERIFY2(expected.contains(replacements.at(i)), qPrintable(replacements.at(i)));
        expected.replace(replacements.at(i), replacements.at(i + 1));
    }

    const OrvelImageProvider provider;
    MessageCapture cap;
    const QByteArray out = provider.svgSource(path);
    QCOMPARE(QString::fromUtf8(out), expected);
    // Compares the whole list, so a second warning, or one in a row that expects none, fails.
    QCOMPARE(cap.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
}

void tst_ImageProvider::svgSourceReadsResourcesOnly_data()
{
    QTest::addColumn<bool>("onDisk");
    QTest::addColumn<QString>("path");
    QTest::newRow("missing resource") << false << "://fixtures/missing.svg?application.system1=#FFFFFF";
    QTest::newRow("missing qrc url") << false << "qrc:/fixtures/missing.svg";
    QTest::newRow("file on disk") << true << "tiny.svg";
    QTest::newRow("file on disk with query") << true << "tiny.svg?application.system1=#FFFFFF";
}

void tst_ImageProvider::svgSourceReadsResourcesOnly()
{
    QFETCH(bool, onDisk);
    QFETCH(QString, path);
    QTemporaryDir dir;
    if (onDisk) {
        // The copy must succeed, otherwise the empty result below could come from a missing file
        // and not from the provider declining paths on disk.
        QVERIFY(QFile::copy(QStringLiteral(":/fixtures/tiny.svg"), dir.filePath(QStringLiteral("tiny.svg"))));
        path = dir.filePath(path);
    }
    const OrvelImageProvider provider;
    MessageCapture cap;
    QCOMPARE(provider.svgSource(path), QByteArray());
    QCOMPARE(cap.texts(), QStringList());
}

void tst_ImageProvider::svgTextIsUtf8()
{
    const OrvelImageProvider provider;
    const QByteArray out = provider.svgSource(QStringLiteral("://fixtures/utf8.svg?application.system1=#FFFFFF"));
    // The literals are split before C and e because a hex escape swallows all hex digits that
    // follow; written in one piece, \xb0C would be a single escape.
    QVERIFY(out.contains("Temperatur 21 \xc2\xb0" "C, Gr\xc3\xbc\xc3\x9f" "e"));
    QVERIFY(out.contains("fill=\"#FFFFFF\""));
    // Latin-1 decoding would have turned each two-byte character into two characters.
    QVERIFY(!out.contains("\xc3\x82\xc2\xb0"));
}

void tst_ImageProvider::svgTextEndsAtZeroByte()
{
    const QByteArray raw = readResource(QStringLiteral(":/fixtures/zero.svg"));
    // Makes sure the fixture still holds a zero byte; without one the comparison below would prove
    // nothing.
    QVERIFY(raw.contains('\0'));
    const OrvelImageProvider provider;
    // The text is cut at the zero byte, and the colour in the part before it is still replaced.
    QCOMPARE(provider.svgSource(QStringLiteral("://fixtures/zero.svg?application.system1=#FFFFFF")),
             QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"60\">"
                        "<rect width=\"60\" height=\"60\" fill=\"#FFFFFF\"/></svg>\n"));
}

void tst_ImageProvider::requestImageSize_data()
{
    // Ids are relative to the resource root and carry no leading colon, unlike the paths given to
    // svgSource.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");
    // A request smaller than the drawing does not shrink it.
    QTest::newRow("60 at 30x30 keeps its own size") << "fixtures/square60.svg" << QSize(30, 30) << QSize(60, 60);
    // The scale is the smaller of the two ratios: min(120/60, 90/60) is 1.5, so the result is
    // 90x90.
    QTest::newRow("60 at 120x90 fits the box") << "fixtures/square60.svg" << QSize(120, 90) << QSize(90, 90);
    QTest::newRow("60 at its own size") << "fixtures/square60.svg" << QSize(60, 60) << QSize(60, 60);
    QTest::newRow("60 at 61x1000") << "fixtures/square60.svg" << QSize(61, 1000) << QSize(61, 61);
    QTest::newRow("40x20 at 100x100 keeps the aspect") << "fixtures/wide40x20.svg" << QSize(100, 100) << QSize(100, 50);
    QTest::newRow("40x20 at 10x10") << "fixtures/wide40x20.svg" << QSize(10, 10) << QSize(40, 20);
    // min(50/40, 23/20) is 1.15, which gives 46x23.
    QTest::newRow("40x20 at 50x23, rounded") << "fixtures/wide40x20.svg" << QSize(50, 23) << QSize(46, 23);
    QTest::newRow("with a query") << "fixtures/square60.svg?application.system1=#FFFFFF" << QSize(120, 120)
                                  << QSize(120, 120);
    QTest::newRow("a shipped icon") << "Classic/Images/ico_ok.svg?application.system1=#FFFFFF" << QSize(54, 54)
                                    << QSize(60, 60);
    // With a usable size a missing file gives a null image and sets the out size to 0x0; without
    // one, see requestImageWithoutSize, it gives a 1x1 image.
    QTest::newRow("missing file") << "fixtures/missing.svg" << QSize(30, 30) << QSize(0, 0);
}

void tst_ImageProvider::requestImageSize()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    OrvelImageProvider provider;
    // No row expects 7x7, so an out size that was left untouched is noticed.
    QSize outSize(7, 7);
    MessageCapture cap;
    const QImage image = provider.requestImage(id, &outSize, requested);
    QCOMPARE(image.size(), expected);
    QCOMPARE(outSize, expected);
    QCOMPARE(image.isNull(), expected.isEmpty());
    if (!image.isNull())
        QCOMPARE(image.format(), QImage::Format_ARGB32);
    QCOMPARE(cap.texts(), QStringList());
    // The out-pointer is optional.
    QCOMPARE(provider.requestImage(id, nullptr, requested).size(), expected);
}

void tst_ImageProvider::requestImageWithoutSize_data()
{
    // A size counts as absent as soon as one side is zero or negative, even if the other is
    // usable.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    QTest::newRow("0x0") << "fixtures/square60.svg" << QSize(0, 0);
    QTest::newRow("-1x-1") << "fixtures/square60.svg" << QSize(-1, -1);
    QTest::newRow("no height") << "fixtures/square60.svg" << QSize(60, 0);
    QTest::newRow("no width") << "fixtures/square60.svg" << QSize(-1, 60);
    QTest::newRow("missing file") << "fixtures/missing.svg" << QSize(0, 0);
}

void tst_ImageProvider::requestImageWithoutSize()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    OrvelImageProvider provider;
    QSize outSize(7, 7);
    const QImage image = provider.requestImage(id, &outSize, requested);
    // The answer is a single fully transparent pixel whether or not the file exists, and the out
    // size keeps its 7x7.
    QCOMPARE(image.size(), QSize(1, 1));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    QCOMPARE(image.pixel(0, 0), 0u);
    QCOMPARE(outSize, QSize(7, 7));
}

void tst_ImageProvider::requestImageRecolours()
{
    OrvelImageProvider provider;
    // The fixture is one rectangle over its whole box: the drawing fills the enlarged image.
    const QImage green = provider.requestImage(QStringLiteral("fixtures/square60.svg?application.system1=#00FF00"),
                                               nullptr, QSize(120, 90));
    QCOMPARE(green.size(), QSize(90, 90));
    // The corners show that the drawing was scaled up with the image; drawn at 60x60 in one corner
    // it would leave (89, 89) empty. qRgb has full alpha, so the pixels must be opaque too.
    for (const QPoint& p : {QPoint(0, 0), QPoint(45, 45), QPoint(89, 89), QPoint(0, 89)})
        QCOMPARE(green.pixel(p), qRgb(0, 255, 0));

    const QImage plain = provider.requestImage(QStringLiteral("fixtures/square60.svg"), nullptr, QSize(60, 60));
    QCOMPARE(plain.pixel(30, 30), qRgb(0x11, 0x12, 0x13));

    // A skin path as the value reaches the image as that skin colour.
    const QImage skinned = provider.requestImage(
        QStringLiteral("fixtures/square60.svg?iconSystem1=buttonBlackBorderHighLight"), nullptr, QSize(60, 60));
    QCOMPARE(skinned.pixel(30, 30), qRgb(0xff, 0x73, 0x00));

    // Two "?": the icon keeps its artwork colours.
    MessageCapture cap;
    const QImage twice = provider.requestImage(QStringLiteral("fixtures/square60.svg?application.system1=#00FF00?"),
                                               nullptr, QSize(60, 60));
    QCOMPARE(twice.pixel(30, 30), qRgb(0x11, 0x12, 0x13));
    QCOMPARE(cap.texts(QtWarningMsg).size(), 1);

    // A shipped placeholder icon: only the stroke placeholders are filled.
    const QImage counter = provider.requestImage(QStringLiteral("Classic/Images/Counter.svg?stroke=#FF0000"),
                                                 nullptr, QSize(60, 60));
    QVERIFY(!counter.isNull());
    // Blended edge pixels match neither colour, so the check counts pure pixels and does not rely
    // on one position.
    QVERIFY(opaquePixelsOf(counter, qRgb(255, 0, 0)) > 20);
    QVERIFY(opaquePixelsOf(counter, qRgb(0x11, 0x12, 0x13)) > 20);
}

void tst_ImageProvider::requestImageOffGuiThread()
{
    OrvelImageProvider provider;
    // Starts as a real 5x5 image, so isNull below can only hold if the worker assigned a null one.
    QImage image(5, 5, QImage::Format_ARGB32);
    MessageCapture cap;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        image = provider.requestImage(QStringLiteral("fixtures/square60.svg"), nullptr, QSize(60, 60));
    }));
    worker->start();
    // Once wait has returned true the worker has finished, so image can be read here without a
    // lock.
    QVERIFY(worker->wait(10000));
    QVERIFY(image.isNull());
    QCOMPARE(cap.texts(QtWarningMsg),
             QStringList{"ImageProvider: fixtures/square60.svg requested off the GUI thread, not loaded"});
}

void tst_ImageProvider::colorString_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("hex unchanged, case kept") << "#AbCdEf" << "#AbCdEf";
    // A leading '#' is enough to return the value as it is; nobody checks that it is a colour.
    QTest::newRow("hex unchecked") << "#not a colour" << "#not a colour";
    QTest::newRow("single colour") << "buttonBlackBorderHighLight" << "#ff7300";
    QTest::newRow("group member") << "lighting.main" << "#ffd700";
    // An opaque colour is written without its alpha part, however the skin file spells it.
    QTest::newRow("opaque written with alpha in the file") << "lighting.switchingLightFill" << "#ffd800";
    // Alpha leads, as in #AARRGGBB: d0 is the alpha and 202020 the colour.
    QTest::newRow("translucent: alpha first") << "window.background" << "#d0202020";
    QTest::newRow("transparent") << "sideBarBackground" << "#00333333";
    QTest::newRow("no such colour") << "noSuchColour" << "";
    QTest::newRow("no such member") << "window.noSuchMember" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_ImageProvider::colorString()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(Vesk::Orvel::Engine::getColorString(value), expected);
}

void tst_ImageProvider::colorStringWithoutSkin()
{
    Vesk::Orvel::Engine::setSkinSettings(nullptr);
    const QString hex = Vesk::Orvel::Engine::getColorString(QStringLiteral("#123456"));
    const QString path = Vesk::Orvel::Engine::getColorString(QStringLiteral("window.main"));
    // The skin is put back before any comparison, because a failing QCOMPARE returns at once and
    // would leave the setting empty for whatever runs next.
    Vesk::Orvel::Engine::setSkinSettings(m_skin);
    QCOMPARE(hex, QStringLiteral("#123456"));
    QCOMPARE(path, QString());
    QCOMPARE(Vesk::Orvel::Engine::getColorString(QStringLiteral("window.main")), QStringLiteral("#ffffff"));
}

BELVO_TEST_MAIN(tst_ImageProvider)
#include "tst_imageprovider.moc"
