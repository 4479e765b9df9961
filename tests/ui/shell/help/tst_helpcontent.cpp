// The help's resources: every page set, page and picture is there, every page is a HelpPage that
// builds without a warning and names only pictures that exist and decode, every picture is used,
// links stay under the example domain; the page format's geometry; the help keys of every
// language pack.
#include "HelpContent.h"
#include "support/MessageCapture.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/ShellHost.h"

#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/skin/Skin.h"

#include <QDirIterator>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using BelvoShellTest::ShellHost;
using namespace HelpTest;

namespace {

// The tests share this one host. It is handed to QQmlComponent as the QML engine and also gives
// them the grid and the skin, so the expected sizes and colours come from the same objects the
// pages read.
ShellHost* host()
{
    return ShellHost::instance();
}

// A page or a snippet made the way the help bar makes it: no parent, in the root context.
std::unique_ptr<QObject> create(QQmlComponent& component, const QVariantMap& properties = {})
{
    // The initial properties are set before the object is completed, so its first layout already
    // sees the given width and fY. The result is null when the component has errors, which is why
    // callers check it and print errorString(). The caller owns the object. Declared after its
    // component, it is also destroyed before it.
    return std::unique_ptr<QObject>(component.createWithInitialProperties(properties, host()->rootContext()));
}

// Turns an absolute resource path into a URL for the engine: "/help/en/Nav.qml" becomes
// "qrc:/help/en/Nav.qml". QFile and QImageReader take the ":/help/..." form instead, so the two
// must not be mixed.
QString resourceUrl(const QString& path)
{
    return QStringLiteral("qrc:") + path;
}

// What scan() collects from one built page. The lists keep duplicates, so a picture shown twice is
// listed twice.
struct PageScan
{
    QStringList images;   // resource paths (":/help/...") of the pictures the page shows
    QStringList links;    // every href of its paragraphs
    // One line for a picture that fails to decode; an empty list means they could all be read.
    QStringList problems;
};

// Walks the item tree of a built page and reads pictures and paragraphs through their properties.
// Types are matched by class name with inherits(), which also accepts types derived in QML such as
// HBImage and HBText, and needs no private Qt Quick headers.
PageScan scan(QQuickItem* page)
{
    PageScan out;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (QQuickItem* item : BelvoShellTest::allItems(page)) {
        // An item without a source property gives an empty URL here, which isValid() rejects below
        // together with images whose source is unset.
        const QUrl source = item->property("source").toUrl();
        if (item->inherits("QQuickImage") && source.isValid()) {
            const QString path = QLatin1Char(':') + source.path();
            // Folding ".." parts matters for the comparisons by text:
            // ":/help/ru/../en/images/a.png" becomes ":/help/en/images/a.png", the same form as
            // the entries of allImages().
            out.images << QDir::cleanPath(path);
            QImageReader reader(path);
            // read() decodes the whole picture, so damage behind an intact header is found too.
            if (reader.read().isNull())
                out.problems << QStringLiteral("%1 does not decode: %2").arg(path, reader.errorString());
        }
        if (item->inherits("QQuickText")) {
            // Takes the text between the double quotes of href="...". A paragraph without a link
            // adds nothing.
            auto it = href.globalMatch(item->property("text").toString());
            while (it.hasNext())
                out.links << it.next().captured(1);
        }
    }
    return out;
}

// Read from the grid at the time of the call, so the heading checks follow the grid's current size
// instead of a fixed number.
qreal fsm()
{
    return host()->grid()->fsm();
}

} // namespace

// The page sets, page names and picture lists come from HelpTest. A page or picture added to the
// resources has to be entered there, and the totals in counts() changed with it.
class HelpContentTest : public QObject
{
    Q_OBJECT

private slots:
    void filesExist_data()
    {
        QTest::addColumn<QString>("path");
        // The three files of the page format lie directly under :/help, beside the folders of the
        // sets.
        for (const char* format : {"HelpPage", "HBText", "HBImage"})
            QTest::newRow(format) << QStringLiteral(":/help/%1.qml").arg(QLatin1String(format));
        for (const QString& set : kSets) {
            for (const QString& page : pagesOf(set)) {
                const QString path = QStringLiteral(":/help/%1/%2.qml").arg(set, page);
                QTest::newRow(qPrintable(path)) << path;
            }
        }
        for (const QString& path : allImages())
            QTest::newRow(qPrintable(path)) << path;
    }

    void filesExist()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(path), qPrintable(path));
    }

    // Pins the totals, so that a page or picture dropped from both the resources and the lists is
    // still noticed. The 61 pictures are the 57 English ones and 4 more, which agrees with
    // pages(): two pictures of their own for each of ru and ar.
    void counts()
    {
        int pages = 0;
        for (const QString& set : kSets)
            pages += pagesOf(set).size();
        QCOMPARE(pages, 50);
        QCOMPARE(englishImages().size(), 57);
        QCOMPARE(allImages().size(), 61);
        // Nothing else lies in the picture folders.
        QStringList found;
        // filesExist() shows that the listed pictures are there; this walk shows the reverse, that
        // no unlisted one is. Both lists are sorted first because the iterator promises no order.
        QDirIterator it(QStringLiteral(":/help"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        found.sort();
        QStringList expected = allImages();
        expected.sort();
        QCOMPARE(found, expected);
    }

    void pages_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("page");
        for (const QString& set : kSets) {
            for (const QString& page : pagesOf(set))
                QTest::newRow(qPrintable(set + QLatin1Char('/') + page)) << set << page;
        }
    }

    // Each page builds without a word in the log, is a HelpPage, shows pictures that exist and
    // decode (the Russian and Arabic climate and side-bar pages their own first picture), and
    // links only under the example domain.
    void pages()
    {
        QFETCH(QString, set);
        QFETCH(QString, page);
        // The capture has to start before the component is made, since the engine may already warn
        // while it loads and compiles the page.
        BelvoTest::MessageCapture log;
        // A qrc URL is loaded synchronously, so isReady() can be asked at once without waiting for
        // a status change.
        QQmlComponent component(host(), QUrl(resourceUrl(QStringLiteral("/help/%1/%2.qml").arg(set, page))));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        const std::unique_ptr<QObject> object = create(component, {{QStringLiteral("width"), 1200.0}, {QStringLiteral("fY"), 800.0}});
        auto* item = qobject_cast<QQuickItem*>(object.get());
        QVERIFY(item);
        // The check looks one class up from the page's own and compares just the start of the
        // name, because the engine adds a generated suffix to the names of types defined in QML.
        QVERIFY2(QLatin1String(item->metaObject()->superClass()->className()).startsWith(QLatin1String("HelpPage")),
                 item->metaObject()->superClass()->className());
        // Lets queued work run first, so that a warning raised after creation is in the log when
        // it is checked.
        QCoreApplication::processEvents();
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));

        const PageScan found = scan(item);
        QVERIFY2(found.problems.isEmpty(), qPrintable(found.problems.join(QLatin1Char('\n'))));
        // Pages whose name starts with "Info" and the Settings page may be plain text; the others
        // need at least one picture.
        QVERIFY2(page.startsWith(QLatin1String("Info")) || page == QLatin1String("Settings") || !found.images.isEmpty(),
                 "a section page without a picture");
        for (const QString& path : found.images) {
            // For the set ar, Climate1.png must come from :/help/ar/images/, while another picture
            // on the same page must come from :/help/en/images/. The sets other than ru and ar
            // take their pictures from the English folder throughout.
            const bool own = (set == QLatin1String("ru") || set == QLatin1String("ar"))
                             && (path.endsWith(QLatin1String("/Climate1.png")) || path.endsWith(QLatin1String("/Panels1.png")));
            const QString folder = own ? QStringLiteral(":/help/%1/images/").arg(set) : QStringLiteral(":/help/en/images/");
            QVERIFY2(path.startsWith(folder), qPrintable(path));
        }
        for (const QString& link : found.links) {
            // Scheme and host are compared after parsing, so a longer host that merely begins with
            // the same letters is refused, as is a relative link.
            const QUrl url(link);
            QVERIFY2(url.scheme() == QLatin1String("https") && url.host() == QLatin1String("belvo.example"), qPrintable(link));
        }
    }

    // Gathers the pictures over the pages of all sets before judging, because the Russian and
    // Arabic ones appear just in their own sets. The page area's height is left out here: it
    // affects the layout, not which pictures a page names.
    void everyPictureIsShown()
    {
        QSet<QString> shown;
        for (const QString& set : kSets) {
            for (const QString& page : pagesOf(set)) {
                QQmlComponent component(host(), QUrl(resourceUrl(QStringLiteral("/help/%1/%2.qml").arg(set, page))));
                QVERIFY2(component.isReady(), qPrintable(component.errorString()));
                const std::unique_ptr<QObject> object = create(component, {{QStringLiteral("width"), 1200.0}});
                QVERIFY(object);
                for (const QString& path : scan(qobject_cast<QQuickItem*>(object.get())).images)
                    shown.insert(path);
            }
        }
        for (const QString& path : allImages())
            QVERIFY2(shown.contains(path), qPrintable(path + QStringLiteral(" is on no page")));
    }

    // The format's rules on real files: a page's height, its heading sizes, a paragraph's
    // layout and a picture's fit inside tW x 0.8 tH.
    void pictureFit_data()
    {
        // The picture is scaled by the smaller of tW / width and 0.8 tH / height, then centred in
        // the 800 wide parent. For 1600 x 900 in 800 x 500 the factors are 0.5 and 400 / 900 =
        // 0.444, giving 711.11 x 400 at x = (800 - 711.11) / 2 = 44.44. With tW 400 the factor is
        // 0.25, giving 400 x 225 at x = 200: centred in the parent, not in tW. The factor may
        // exceed 1, so 160 x 90 grows to the same 711.11 x 400.
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<qreal>("tW");
        QTest::addColumn<qreal>("tH");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("wide, height bound") << QSize(1600, 900) << 800.0 << 500.0 << QRectF(44.44, 0, 711.11, 400);
        QTest::newRow("tall, height bound") << QSize(300, 900) << 800.0 << 500.0 << QRectF(333.33, 0, 133.33, 400);
        QTest::newRow("wide, width bound") << QSize(1600, 400) << 800.0 << 500.0 << QRectF(0, 0, 800, 200);
        QTest::newRow("narrow target") << QSize(1600, 900) << 400.0 << 500.0 << QRectF(200, 0, 400, 225);
        QTest::newRow("small picture grows") << QSize(160, 90) << 800.0 << 500.0 << QRectF(44.44, 0, 711.11, 400);
    }

    void pictureFit()
    {
        QFETCH(QSize, picture);
        QFETCH(qreal, tW);
        QFETCH(qreal, tH);
        QFETCH(QRectF, expected);
        // Must outlive the item made below, as the picture file is deleted together with the
        // directory.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("picture.png"));
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(file));

        QQmlComponent component(host());
        // The parent is 800 wide in every row. Rows with tW 800 pass it as parent.width, which
        // tests a binding; the others pass a plain number. The snippet has no base URL, so its
        // import has to be an absolute qrc address.
        component.setData(QStringLiteral("import QtQuick 2.15\nimport \"qrc:/help\"\n"
                                          "Item { width: 800; property alias picture: p\n"
                                          "  HBImage { id: p; source: %1; tW: %2; tH: %3 } }")
                              .arg(QStringLiteral("\"%1\"").arg(QUrl::fromLocalFile(file).toString()))
                              .arg(tW == 800.0 ? QStringLiteral("parent.width") : QString::number(tW))
                              .arg(tH)
                              .toUtf8(),
                          QUrl());
        const std::unique_ptr<QObject> root = create(component);
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* item = root->property("picture").value<QQuickItem*>();
        QVERIFY(item);
        QCOMPARE(int(item->property("fillMode").toInt()), 1); // Image.PreserveAspectFit
        // The expected values are rounded to two decimals (44.444 is written as 44.44), hence the
        // tolerance. No events are processed before this, so the picture must be loaded and sized
        // by the time create() returns.
        QVERIFY2(qAbs(item->x() - expected.x()) < 0.05, qPrintable(QString::number(item->x())));
        QVERIFY2(qAbs(item->width() - expected.width()) < 0.05, qPrintable(QString::number(item->width())));
        QVERIFY2(qAbs(item->height() - expected.height()) < 0.05, qPrintable(QString::number(item->height())));
    }

    void pageFormat_data()
    {
        QTest::addColumn<qreal>("fY");
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<bool>("centered");
        // One title and one paragraph stay below 900, so the page is as high as the area; 40
        // paragraphs exceed 200, so there the content decides.
        QTest::newRow("short page takes the area") << 900.0 << 1 << false;
        QTest::newRow("long page takes its content") << 200.0 << 40 << false;
        QTest::newRow("short information page") << 900.0 << 2 << true;
    }

    void pageFormat()
    {
        QFETCH(qreal, fY);
        QFETCH(int, paragraphs);
        QFETCH(bool, centered);
        QString body;
        for (int i = 0; i < paragraphs; ++i)
            body += QStringLiteral("HBText { font.pixelSize: h3Ts; text: 'words and more words, %1' }\n").arg(i);
        QQmlComponent component(host());
        // The snippet's root is the HelpPage itself, which lets the paragraphs use h1Ts and h3Ts
        // without a qualifier. The title sets its own alignment while the paragraphs leave theirs
        // alone, so the default of HBText can be checked at the end.
        component.setData(QStringLiteral("import QtQuick 2.15\nimport \"qrc:/help\"\nHelpPage { width: 600; centered: %1\n"
                                          "HBText { font.pixelSize: h1Ts; horizontalAlignment: Text.AlignLeft; text: 'Title' }\n%2}")
                              .arg(centered ? QStringLiteral("true") : QStringLiteral("false"), body)
                              .toUtf8(),
                          QUrl());
        const std::unique_ptr<QObject> object = create(component, {{QStringLiteral("fY"), fY}});
        auto* page = qobject_cast<QQuickItem*>(object.get());
        QVERIFY2(page, qPrintable(component.errorString()));
        QCOMPARE(page->property("h1Ts").toReal(), fsm() * 2);
        QCOMPARE(page->property("h2Ts").toReal(), fsm() * 1.5);
        QCOMPARE(page->property("h3Ts").toReal(), fsm());

        QQuickItem* column = BelvoShellTest::findItem(page, QStringLiteral("helpColumn"));
        QVERIFY(column);
        QCOMPARE(column->width(), page->width());
        QCOMPARE(column->property("spacing").toReal(), qreal(host()->grid()->c()));
        // The page fills the area when its content is short and grows beyond it when the content
        // is long.
        QCOMPARE(page->height(), std::max(column->height(), fY));
        // A centred column 300 high on a page 900 high starts at y = 300, so both middles lie at
        // 450. Without centring it starts at the top.
        if (centered)
            QCOMPARE(column->y() + column->height() / 2, page->height() / 2);
        else
            QCOMPARE(column->y(), 0.0);

        const QList<QQuickItem*> texts = column->childItems();
        // The title and the paragraphs are direct children of the column, with nothing in between:
        // 40 paragraphs make 41 children.
        QCOMPARE(texts.size(), paragraphs + 1);
        const QColor main = host()->skin()->property("settingsMain").value<QColor>();
        QCOMPARE(texts.first()->property("horizontalAlignment").toInt(), int(Qt::AlignLeft));
        // QFont holds whole pixel sizes, so the expected size is rounded as well: an fsm of 13.3
        // would give 26.6 and then 27.
        QCOMPARE(texts.first()->property("font").value<QFont>().pixelSize(), qRound(fsm() * 2));
        for (QQuickItem* text : texts) {
            QCOMPARE(text->width(), page->width());
            QCOMPARE(text->property("color").value<QColor>(), main);
            QCOMPARE(text->property("wrapMode").toInt(), 1); // Text.WordWrap
        }
        QCOMPARE(texts.last()->property("horizontalAlignment").toInt(), int(Qt::AlignJustify));
    }

    // The help keys of Base and the nine packs, each pack made from its own resource.
    void helpKeys_data()
    {
        // makerSet is the page set behind the eleven general keys, oemSet the one behind the three
        // keys with "Belvo" in their name. They differ for AR and ZH, whose Belvo pages come from
        // the English set. KAZ and UZ share the Russian pages.
        QTest::addColumn<QString>("pack");
        QTest::addColumn<QString>("makerSet");
        QTest::addColumn<QString>("oemSet");
        QTest::newRow("Base") << QStringLiteral("Base") << QStringLiteral("en") << QStringLiteral("en");
        QTest::newRow("EN") << QStringLiteral("EN") << QStringLiteral("en") << QStringLiteral("en");
        QTest::newRow("ES") << QStringLiteral("ES") << QStringLiteral("en") << QStringLiteral("en");
        QTest::newRow("FA") << QStringLiteral("FA") << QStringLiteral("en") << QStringLiteral("en");
        QTest::newRow("FI") << QStringLiteral("FI") << QStringLiteral("en") << QStringLiteral("en");
        QTest::newRow("RU") << QStringLiteral("RU") << QStringLiteral("ru") << QStringLiteral("ru");
        QTest::newRow("KAZ") << QStringLiteral("KAZ") << QStringLiteral("ru") << QStringLiteral("ru");
        QTest::newRow("UZ") << QStringLiteral("UZ") << QStringLiteral("ru") << QStringLiteral("ru");
        QTest::newRow("AR") << QStringLiteral("AR") << QStringLiteral("ar") << QStringLiteral("en");
        QTest::newRow("ZH") << QStringLiteral("ZH") << QStringLiteral("zh") << QStringLiteral("en");
    }

    void helpKeys()
    {
        QFETCH(QString, pack);
        QFETCH(QString, makerSet);
        QFETCH(QString, oemSet);
        QQmlComponent component(host(), QUrl(QStringLiteral("qrc:/Classic/Language/%1.qml").arg(pack)));
        const std::unique_ptr<QObject> texts = create(component);
        QVERIFY2(texts, qPrintable(component.errorString()));

        // Paired with kMakerPages by index, so both lists must keep the same order and length. For
        // RU, "Climate" gives the key barHelpTabClimateUrl, expected to name a page under
        // qrc:/help/ru/.
        const QStringList makerKeys{QStringLiteral("Information"), QStringLiteral("Navigation"), QStringLiteral("Sidebars"),
                                    QStringLiteral("Lighting"),    QStringLiteral("Climate"),    QStringLiteral("Security"),
                                    QStringLiteral("Alerts"),      QStringLiteral("Cameras"),    QStringLiteral("Doorphones"),
                                    QStringLiteral("Shutters"),    QStringLiteral("Preferences")};
        QList<QPair<QString, QString>> expected;
        for (int i = 0; i < makerKeys.size(); ++i)
            expected << qMakePair(QStringLiteral("barHelpTab%1Url").arg(makerKeys[i]),
                                  QStringLiteral("qrc:/help/%1/%2.qml").arg(makerSet, kMakerPages[i]));
        expected << qMakePair(QStringLiteral("barHelpTabInformationBelvoUrl"), QStringLiteral("qrc:/help/%1/Info_belvo.qml").arg(oemSet))
                 << qMakePair(QStringLiteral("barHelpTabSidebarsBelvoUrl"), QStringLiteral("qrc:/help/%1/Panels_belvo.qml").arg(oemSet))
                 << qMakePair(QStringLiteral("barHelpTabLightingBelvoUrl"), QStringLiteral("qrc:/help/%1/Lighting_belvo.qml").arg(oemSet));
        // Eleven general keys and three Belvo keys.
        QCOMPARE(expected.size(), 14);

        for (const auto& [key, url] : expected) {
            // A key the pack lacks reads as an empty string and fails here. The page behind the
            // key is then compiled but not created, which catches an address that matches the
            // table yet cannot be loaded.
            QCOMPARE(texts->property(key.toLatin1().constData()).toString(), url);
            QQmlComponent target(host(), QUrl(url));
            QVERIFY2(target.isReady(), qPrintable(key + QStringLiteral(": ") + target.errorString()));
        }
    }
};

BELVO_SHELL_TEST_MAIN(HelpContentTest)
#include "tst_helpcontent.moc"
