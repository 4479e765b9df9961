/*
 * Loads ten skin QML files from the resources and checks their import lines, root type and final
 * values against a tab-separated table in the source tree. readTable() gets four skins from that
 * table, derive() builds the other six from them, and palettes() keeps the result for the tests.
 * load() creates a skin along with the messages its creation caused, and differences() evaluates
 * each palette path as a QML expression on it. The loads share one engine, and initTestCase() has
 * to register the types and resources before the first of them.
 */
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/ShellResources.h"
#include "ui/shell/skin/Skin.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QRegularExpression>

#include <memory>

namespace L = Vesk::Orvel::Logic;

namespace {

// Each name is the base name of a skin file, a test row and a key of palettes(). A new skin needs
// a palette too: an unknown key yields an empty one, which leaves differences() nothing to
// compare.
const QStringList allSkins = {"Default", "Belvo", "Drin", "Fendo", "Wex", "Graphite",
                              "Light", "Silver", "White", "Winter"};

// The family groups, whose base members no skin file sets.
const QStringList families = {"lighting", "access", "multiroom", "water", "climate", "handling",
                              "alarm", "mechanic", "coworking", "air", "shading", "generic",
                              "heating", "cooling", "electricity", "gas"};

QUrl skinUrl(const QString& name)
{
    return QUrl(QStringLiteral("qrc:/Classic/Skins/%1.qml").arg(name));
}

// One palette: path -> expected text. A text starting with "=" is a binding to another path
// of the same skin; a gradient stop is "position colour".
using Palette = QMap<QString, QString>;

// The committed table: name, then the values of Default, Belvo, Light and White (an empty cell
// keeps the value of Default).
QMap<QString, Palette> readTable()
{
    QMap<QString, Palette> full;
    // The environment variable must hold the source root. Unset, it reads as an empty string, the
    // path starts at /tests, and the run normally stops at the qFatal below.
    QFile file(qEnvironmentVariable("BELVO_TEST_SOURCE_DIR") + "/tests/ui/shell/skin/skin_palette.tsv");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("skin_palette.tsv missing");
    const QStringList columns = {"Default", "Belvo", "Light", "White"};
    while (!file.atEnd()) {
        // readLine() keeps the newline, so one character is cut, and the last row needs its
        // newline too. Trimming instead would also remove trailing tabs, which stand for empty
        // cells.
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.startsWith('#'))
            continue;
        const QStringList cells = line.split('\t');
        // One path and four values. Empty cells still count, so a row that sets Default alone
        // needs all four tabs, and a blank line stops the run.
        if (cells.size() != 5)
            qFatal("bad row: %s", qPrintable(line));
        for (int i = 0; i < columns.size(); ++i) {
            // A row "p, a, (empty), c, (empty)" gives Default a, Belvo a, Light c and White a.
            const QString& cell = cells[i + 1].isEmpty() ? cells[1] : cells[i + 1];
            full[columns[i]][cells[0]] = cell;
        }
    }
    return full;
}

// The skins that extend a full skin, by the values they change.
QMap<QString, Palette> derive(QMap<QString, Palette> full)
{
    const Palette graph = {{"lighting.lightingAreaGraphIsOn", "#E49600"},
                           {"lighting.lightingAreaGraphIsOff", "#8F8F8F"}};
    // Takes the base by value, so the palette it starts from stays as it was. A changed path
    // replaces the value of the base, and a path the base lacks is added.
    const auto with = [](Palette base, const Palette& changes) {
        for (auto it = changes.begin(); it != changes.end(); ++it)
            base[it.key()] = it.value();
        return base;
    };
    for (const char* same : {"Drin", "Fendo", "Wex"})
        full[same] = full["Belvo"];
    full["Silver"] = with(full["Light"], graph);
    // The inner call applies the graph colours shared with Silver and Winter, the outer one the
    // value that Graphite alone changes.
    full["Graphite"] = with(with(full["Default"], graph), {{"coworking.main", "#30D5C8"}});
    full["Winter"] = with(with(full["White"], graph), {{"duvovodaz.climate", "#9AAEFF"},
                                                       {"duvovodaz.mechanics", "#77DD77"},
                                                       {"duvovodaz.shading", "#77DD77"}});
    return full;
}

const QMap<QString, Palette>& palettes()
{
    // Built on the first call and kept for the whole run, so the table file is read once.
    static const QMap<QString, Palette> all = derive(readTable());
    return all;
}

// The final value of a path, following bindings to the values they name.
QString resolve(const Palette& palette, const QString& path)
{
    QString value = palette.value(path);
    // "=duvovodaz.air" becomes a lookup of "duvovodaz.air". The limit of four steps ends a circle
    // of bindings; a longer chain would come back as text that still starts with "=".
    for (int depth = 0; value.startsWith('=') && depth < 4; ++depth)
        value = palette.value(value.mid(1));
    return value;
}

// A value as QML reads it from the skin, not through the skin's own lookups.
QVariant readInQml(QObject* skin, const QString& expression)
{
    // The context the skin was created in, with the skin itself as scope object, makes a path such
    // as "air.ventilationUnitSurfaceFill" start at the skin's own properties.
    QQmlExpression read(qmlContext(skin), skin, expression);
    bool undefined = false;
    const QVariant value = read.evaluate(&undefined);
    // An invalid value matches neither the colour nor the number check, so differences() reports a
    // missing path with an empty actual text.
    if (read.hasError() || undefined)
        return QVariant();
    return value;
}

// Every difference between a loaded skin and its expected palette, one line each.
QStringList differences(QObject* skin, const Palette& palette)
{
    // Splits "commonBar.sliderCtrlThumbGradient[1]" into the gradient's path and the stop index 1.
    // The index is a single digit.
    static const QRegularExpression stopPath(R"(^(.+)\[(\d)\]$)");
    QStringList out;
    for (auto it = palette.begin(); it != palette.end(); ++it) {
        const QString expected = resolve(palette, it.key());
        const QRegularExpressionMatch stop = stopPath.match(it.key());
        QString actual;
        if (stop.hasMatch()) {
            const QString at = stop.captured(1) + ".stops[" + stop.captured(2) + "].";
            const QVariant position = readInQml(skin, at + "position");
            const QColor colour = readInQml(skin, at + "color").value<QColor>();
            // "1.0 #888888" splits into position and colour. Both parts are read below, so a
            // stop's cell must hold the two with one space between them.
            const QStringList parts = expected.split(' ');
            if (position.isValid() && position.toReal() == parts[0].toDouble() && colour == QColor(parts[1]))
                continue;
            actual = position.toString() + " " + colour.name(QColor::HexArgb);
        } else {
            const QVariant value = readInQml(skin, it.key());
            // Colours are compared as QColor, so "#FF0000" equals "#FFFF0000", and numbers as
            // doubles, so "2.0" equals 2. A value of another type is reported even when its text
            // is the same.
            if (value.userType() == QMetaType::QColor && value.value<QColor>() == QColor(expected))
                continue;
            if (value.userType() == QMetaType::Double && value.toDouble() == expected.toDouble())
                continue;
            actual = value.userType() == QMetaType::QColor ? value.value<QColor>().name(QColor::HexArgb)
                                                           : value.toString();
        }
        out << QStringLiteral("%1: %2, expected %3").arg(it.key(), actual, expected);
    }
    return out;
}

// The result of load(). The object is null when creation failed, and the reason is then in
// problems.
struct Loaded
{
    std::unique_ptr<QObject> object;
    QStringList problems;   // load errors, warnings and critical messages
};

Loaded load(QQmlEngine& engine, const QUrl& url, const QByteArray& source = QByteArray())
{
    // Has to exist before the component, so that messages from compiling and creating the skin are
    // caught as well.
    BelvoTest::MessageCapture capture(false);
    QQmlComponent component(&engine);
    if (source.isEmpty())
        component.loadUrl(url);
    else
        component.setData(source, url);
    Loaded out;
    // create() hands the new object to the caller, which is why it can outlive the local
    // component.
    out.object.reset(component.create());
    if (!component.errors().isEmpty())
        out.problems << component.errorString();
    // A binding that fails while the object is being created leaves the object in place and shows
    // up just as a warning, so warnings count as problems here.
    for (const auto& message : capture.messages())
        if (message.type != QtDebugMsg && message.type != QtInfoMsg)
            out.problems << message.text;
    return out;
}

} // namespace

class TestSkinFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void files_data();
    void files();
    void palette_data();
    void palette();
    void colourStrings_data();
    void colourStrings();
    void bindingsFollowFinalValues();
    void tableSize();

private:
    // The loaded skins are locals of the test functions and are therefore destroyed before the
    // engine.
    QQmlEngine m_engine;
};

void TestSkinFiles::initTestCase()
{
    Vesk::Orvel::Engine::registerShellQmlTypes();
    Vesk::Orvel::Engine::initShellResources();
}

void TestSkinFiles::files_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("imports");
    // The root column gives the chain of skins: Winter extends White, White extends Default, and
    // Default extends SkinSettings.
    const QStringList both = {"QtQuick 2.15", "Orvel 1.0"};
    const QStringList quick = {"QtQuick 2.15"};
    QTest::newRow("Default") << "Default" << "SkinSettings" << both;
    QTest::newRow("Belvo") << "Belvo" << "Default" << quick;
    QTest::newRow("Drin") << "Drin" << "Belvo" << QStringList();
    QTest::newRow("Fendo") << "Fendo" << "Belvo" << QStringList();
    QTest::newRow("Wex") << "Wex" << "Belvo" << QStringList();
    QTest::newRow("Graphite") << "Graphite" << "Default" << both;
    QTest::newRow("Light") << "Light" << "Default" << quick;
    QTest::newRow("Silver") << "Silver" << "Light" << quick;
    QTest::newRow("White") << "White" << "Default" << quick;
    QTest::newRow("Winter") << "Winter" << "White" << quick;
}

void TestSkinFiles::files()
{
    QFETCH(QString, name);
    QFETCH(QString, root);
    QFETCH(QStringList, imports);

    QFile file(":/Classic/Skins/" + name + ".qml");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList foundImports;
    QString foundRoot;
    // The first line that ends with " {" is taken as the root, so "Default {" gives "Default".
    // Nested objects come later and are ignored because foundRoot is already set.
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith("import "))
            foundImports << line.mid(7).trimmed();
        else if (foundRoot.isEmpty() && line.endsWith(" {"))
            foundRoot = line.chopped(2);
    }
    QCOMPARE(foundImports, imports);
    QCOMPARE(foundRoot, root);

    Loaded loaded = load(m_engine, skinUrl(name));
    QVERIFY2(loaded.problems.isEmpty(), qPrintable(loaded.problems.join('\n')));
    QVERIFY(qobject_cast<L::Skin*>(loaded.object.get()));
}

void TestSkinFiles::palette_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : allSkins)
        QTest::newRow(qPrintable(name)) << name;
}

void TestSkinFiles::palette()
{
    QFETCH(QString, name);
    Loaded loaded = load(m_engine, skinUrl(name));
    QVERIFY2(loaded.problems.isEmpty(), qPrintable(loaded.problems.join('\n')));
    auto* skin = qobject_cast<L::Skin*>(loaded.object.get());
    QVERIFY(skin);

    QStringList wrong = differences(skin, palettes()[name]);
    const QColor transparent(Qt::transparent);
    for (const QString& family : families) {
        const QVariant group = skin->property(family.toUtf8().constData());
        // constData() is an untyped pointer, so this cast holds only while every family's group
        // type has BaseDuvovodazColors at its very start. The variant must stay alive as long as
        // base is used.
        const auto* base = static_cast<const L::BaseDuvovodazColors*>(group.constData());
        // Unset main colours are invalid QColors, whereas the other two have a transparent
        // default, which is a valid colour. Hence the two kinds of check.
        if (base->mainFill.isValid() || base->mainBorder.isValid() || base->invalid != transparent
            || base->invisible != transparent)
            wrong << family + ": a base member other than main was set";
    }
    // The gradients live as long as the skin that declares them.
    for (const QVariant& gradient : {skin->getValueByPath("commonBar.sliderCtrlThumbGradient"),
                                     skin->getValueByPath("shading.shutterCtrlThumbBackgroundGradient")}) {
        if (!gradient.value<QObject*>() || gradient.value<QObject*>()->parent() != skin)
            wrong << "a gradient not owned by the skin";
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

void TestSkinFiles::colourStrings_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QRgb>("rgb");
    // Eight digits put the alpha first.
    QTest::newRow("fully transparent") << "Default" << "access.doorGreen" << 0 << qRgb(0xFF, 0x00, 0x4D);
    QTest::newRow("turnstile transparent") << "Wex" << "access.turnstileGreen" << 0 << qRgb(0xFF, 0x00, 0x4D);
    QTest::newRow("half-transparent red") << "Default" << "lighting.emergencyUnitTestResultFailedAndTimeOut"
                                          << 0x7F << qRgb(0xFF, 0x00, 0x00);
    // Alpha first, these digits are FF 00 00 FF, an opaque blue. Read with the alpha last they
    // would be an opaque red.
    QTest::newRow("opaque, alpha first") << "Default" << "access.doorRed" << 0xFF << qRgb(0x00, 0x00, 0xFF);
    QTest::newRow("six digits are opaque") << "Belvo" << "navSurface" << 0xFF << qRgb(0xFF, 0xFF, 0xFF);
}

void TestSkinFiles::colourStrings()
{
    QFETCH(QString, skin);
    QFETCH(QString, path);
    QFETCH(int, alpha);
    QFETCH(QRgb, rgb);
    Loaded loaded = load(m_engine, skinUrl(skin));
    QVERIFY(loaded.object);
    const QColor colour = static_cast<L::Skin*>(loaded.object.get())->getValueByPath(path).value<QColor>();
    QCOMPARE(colour.alpha(), alpha);
    // rgb() reports full opacity whatever the alpha is, so this compares the three colour channels
    // alone and the line above covers the alpha.
    QCOMPARE(colour.rgb(), QColor(rgb).rgb());
}

void TestSkinFiles::bindingsFollowFinalValues()
{
    // A skin that extends Default and changes what Default's bindings read.
    const QByteArray source = R"(
import QtQuick 2.15
Default {
    buttonBlackBorderHighLight: "#0A0B0C"
    duvovodaz { air: "#112233" }
    application { background: "#44556677"; vignette: "#8899AA" }
}
)";
    // The source is compiled as if it lay beside the skin files, which lets it find Default by
    // name. No file called BindingProbe is read.
    Loaded loaded = load(m_engine, skinUrl("BindingProbe"), source);
    QVERIFY2(loaded.problems.isEmpty(), qPrintable(loaded.problems.join('\n')));
    auto* skin = qobject_cast<L::Skin*>(loaded.object.get());
    QVERIFY(skin);
    QCOMPARE(skin->air().ventilationUnitSurfaceFill, QColor("#112233"));
    QCOMPARE(skin->property("ch").value<QColor>(), QColor("#0A0B0C"));
    QCOMPARE(skin->property("cb").value<QColor>(), QColor("#44556677"));
    QCOMPARE(skin->property("cv").value<QColor>(), QColor("#8899AA"));
    // The code-side path lookup sees the short names QML declared.
    QCOMPARE(skin->getValueByPath("ch").value<QColor>(), QColor("#0A0B0C"));
}

void TestSkinFiles::tableSize()
{
    // 20 single colours and 232 group members, 5 main colours of the groups that have no members
    // of their own, 4 short names, and 2 stops of each of the 2 gradients.
    const Palette& table = palettes()["Default"];
    // 265 paths in all. The map holds each path once, so a row repeated in the table does not
    // raise the number.
    QCOMPARE(table.size(), 20 + 232 + 5 + 4 + 4);
    QCOMPARE(table.value("lighting.switchingLightBorderThicknessPressed"), QString("2.0"));
    QCOMPARE(table.value("air.ventilationUnitSurfaceFill"), QString("=duvovodaz.air"));
    QCOMPARE(palettes()["White"].value("commonBar.sliderCtrlThumbGradient[1]"), QString("1.0 #888888"));
}

BELVO_TEST_MAIN(TestSkinFiles)
#include "tst_skinfiles.moc"
