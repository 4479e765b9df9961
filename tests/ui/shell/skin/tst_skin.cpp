/*
 * Checks the colour skin of the shell through Qt's meta-object system as well as direct calls: the
 * order and types of its properties, its signals, start values, writes, lookups by type number or
 * dotted path, and the pointer to the current skin. The name tables at the top drive the checks,
 * so they hold the expected order as well as the names. Groups travel as QVariant copies: a test
 * reads a group, edits the copy through its root class ColorsBlock and writes it back, and only
 * that last step changes the skin. The skins are local to their tests, while the current-skin
 * pointer is shared state that the last test leaves empty.
 */
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>

#include <memory>

namespace L = Vesk::Orvel::Logic;
namespace E = Vesk::Orvel::Engine;

namespace {

// Order matters: the position here is the expected property index, so goodState is 0 and
// inspectorBarSelected is 19. The groups follow from 20, which puts lighting at 24 and gas at 39.
const QStringList singleColours = {
    "goodState", "badState", "constractionEdge", "settingsMain", "divider", "iconSystem1",
    "iconSystem2", "iconSystem3", "sideBarBackground", "helpBarSectionDivider", "engineryLightBound",
    "buttonBlackBorderNormal", "buttonBlackBorderHighLight", "buttonGrayBorderNormal", "navSurface",
    "navButtonBackground", "navButtonTextUnpressed", "navButtonTextPressed", "statusButtonText",
    "inspectorBarSelected"};

// Group properties in property order, with their type names.
const QList<QPair<QString, QString>> groups = {
    {"application", "ApplicationColors"}, {"window", "WindowColors"},
    {"duvovodaz", "DuvovodazColors"}, {"commonBar", "CommonBarColors"},
    {"lighting", "LightingDuvovodazColors"}, {"access", "AccessDuvovodazColors"},
    {"multiroom", "MultiroomDuvovodazColors"}, {"water", "WaterDuvovodazColors"},
    {"climate", "ClimateDuvovodazColors"}, {"handling", "HandlingDuvovodazColors"},
    {"alarm", "AlarmDuvovodazColors"}, {"mechanic", "MechanicsDuvovodazColors"},
    {"coworking", "CoworkingDuvovodazColors"}, {"air", "AirDuvovodazColors"},
    {"shading", "ShadingDuvovodazColors"}, {"generic", "GenericDuvovodazColors"},
    {"heating", "HeatingDuvovodazColors"}, {"cooling", "CoolingDuvovodazColors"},
    {"electricity", "ElectricityDuvovodazColors"}, {"gas", "GasDuvovodazColors"}};

// The signals of the groups are declared in a different order from their properties. For example,
// access comes before lighting here but after it in the property list, so the two lists can't be
// merged.
const QStringList groupSignalOrder = {
    "application", "window", "duvovodaz", "commonBar", "access", "lighting", "air", "shading",
    "mechanic", "handling", "alarm", "climate", "water", "coworking", "multiroom", "generic",
    "heating", "cooling", "electricity", "gas"};

// The family groups in the order of their type number (0 Lighting .. 15 Gas).
const QStringList familiesByType = {
    "lighting", "access", "multiroom", "water", "climate", "handling", "alarm", "mechanic",
    "coworking", "air", "shading", "generic", "heating", "cooling", "electricity", "gas"};

// The cast is unchecked, so the variant must hold a type derived from ColorsBlock, not a plain
// QColor. The pointer refers to storage owned by the variant and is valid only while that variant
// lives unchanged.
const L::ColorsBlock* block(const QVariant& value)
{
    return static_cast<const L::ColorsBlock*>(value.constData());
}

// A distinct colour per family, so that a family read from the wrong group shows.
QColor familyColour(int type)
{
    // Type 0 gives (10, 20, 30) and type 15 gives (25, 35, 45), so neighbouring families differ by
    // one in each channel.
    return QColor::fromRgb(10 + type, 20 + type, 30 + type);
}

// Gives every family group's main its distinct colour through the group's own write path.
void paintFamilies(L::Skin& skin)
{
    for (int type = 0; type < familiesByType.size(); ++type) {
        const QByteArray name = familiesByType[type].toUtf8();
        // This is a copy of the group. Setting main on it leaves the skin as it was until
        // setProperty below stores the copy.
        QVariant group = skin.property(name.constData());
        QVERIFY(static_cast<L::ColorsBlock*>(group.data())->setProperty("main", familyColour(type)));
        QVERIFY(skin.setProperty(name.constData(), group));
    }
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot once for each row that its
// _data partner supplies.
class TestSkin : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots, so the registration is done before any test reads a group
    // as a QVariant.
    void initTestCase() { L::registerColorGroupMetaTypes(); }

    void properties_data();
    void properties();
    void signalsInOrder();
    void initialState();
    void initLine();
    void writes_data();
    void writes();
    void blockMembers_data();
    void blockMembers();
    void blockAlwaysDiffers();
    void colorByDuvovodaz_data();
    void colorByDuvovodaz();
    void valueByPath_data();
    void valueByPath();
    void currentSkin();
};

void TestSkin::properties_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    // One counter runs through both loops, so the group rows continue at 20 where the single
    // colours stop.
    int index = 0;
    for (const QString& name : singleColours)
        QTest::newRow(qPrintable(name)) << index++ << name << QString("QColor");
    for (const auto& [name, type] : groups)
        QTest::newRow(qPrintable(name)) << index++ << name << QString("Vesk::Orvel::Logic::" + type);
}

void TestSkin::properties()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, type);
    const QMetaObject& meta = L::Skin::staticMetaObject;
    // The offset skips what Skin inherits, such as objectName. The 40 is 20 single colours plus 20
    // groups; a new property needs a table entry, a new count here and a new count in
    // signalsInOrder().
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 40);
    const QMetaProperty property = meta.property(meta.propertyOffset() + index);
    QCOMPARE(QString(property.name()), name);
    QCOMPARE(QString(property.typeName()), type);
    QVERIFY(property.isReadable());
    QVERIFY(property.isWritable());
    QVERIFY(property.isStored());
    QVERIFY(property.hasNotifySignal());
    QCOMPARE(QString(property.notifySignal().name()), name + "Changed");
    // The type resolves, so QML and QObject::property can hold the value.
    QVERIFY(property.userType() != QMetaType::UnknownType);
}

void TestSkin::signalsInOrder()
{
    const QMetaObject& meta = L::Skin::staticMetaObject;
    QStringList expected;
    // Single colours keep their property order for signals, and the groups then follow their own
    // signal order.
    for (const QString& name : singleColours + groupSignalOrder)
        expected << name + "Changed()";
    // The invokable method comes last because moc lists signals ahead of other methods.
    expected << "getColorByDuvovodaz(int)";

    QStringList methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // The first 40 own methods must be signals; the one after them must be an invokable
        // method, since a slot would report another method type.
        QCOMPARE(method.methodType(), i - meta.methodOffset() < 40 ? QMetaMethod::Signal : QMetaMethod::Method);
        methods << QString(method.methodSignature());
    }
    QCOMPARE(methods, expected);
    // A method signature leaves out the return type, so it is checked separately.
    QCOMPARE(QString(meta.method(meta.indexOfMethod("getColorByDuvovodaz(int)")).typeName()), QString("QColor"));
}

void TestSkin::initialState()
{
    L::Skin skin;
    // A default QColor is invalid, which is a different state from transparent: Qt::transparent is
    // a valid colour with zero alpha.
    for (const QString& name : singleColours)
        QVERIFY2(!skin.property(name.toUtf8().constData()).value<QColor>().isValid(), qPrintable(name));

    const QColor transparent(Qt::transparent);
    for (const auto& group : groups) {
        const QVariant value = skin.property(group.first.toUtf8().constData());
        // Called through the root class, this yields the meta object of the concrete group, which
        // the class name check confirms.
        const QMetaObject* meta = block(value)->getActualStaticMetaObject();
        QCOMPARE(QString(meta->className()), "Vesk::Orvel::Logic::" + group.second);
        // Starting at 0 instead of the property offset takes in the members inherited from base
        // blocks too.
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty member = meta->property(i);
            const QString where = group.first + "." + member.name();
            // Groups are gadgets, not QObjects, so the member is read from the raw address of the
            // value. That address must hold the type that the meta object describes.
            const QVariant v = member.readOnGadget(value.constData());
            // The expected start value depends on the member: reals are 0, object pointers are
            // null, invalid and invisible are transparent, and other members are invalid colours.
            if (member.userType() == QMetaType::QReal)
                QVERIFY2(v.toReal() == 0, qPrintable(where));
            else if (member.userType() == QMetaType::QObjectStar)
                QVERIFY2(!v.value<QObject*>(), qPrintable(where));
            else if (QByteArray(member.name()) == "invalid" || QByteArray(member.name()) == "invisible")
                QVERIFY2(v.value<QColor>() == transparent, qPrintable(where));
            else
                QVERIFY2(!v.value<QColor>().isValid(), qPrintable(where));
        }
    }
    // Spot checks that the generic walk above reached the members it should.
    QCOMPARE(skin.lighting().invisible, transparent);
    // These use the typed getters, so they would still catch a wrong value if the loop visited no
    // members.
    QVERIFY(!skin.gas().mainFill.isValid());
    QCOMPARE(skin.lighting().twLightBorderThicknessPressed, 0.0);
}

void TestSkin::initLine()
{
    // The capture must exist before the skin, because the message comes from constructing it.
    BelvoTest::MessageCapture capture(false);
    L::Skin skin;
    // One matching message and one message in total together mean that construction logs nothing
    // else.
    QCOMPARE(capture.count(QtDebugMsg, "Skin is init"), 1);
    QCOMPARE(capture.messages().size(), 1);
}

void TestSkin::writes_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("sameValue");
    QTest::addColumn<int>("signalCount");
    // A single colour signals only when its value changes, while a group signals on every write,
    // even of equal content. That is why the unchanged group rows expect 1 and the unchanged
    // colour rows 0.
    QTest::newRow("colour changed") << "navSurface" << false << 1;
    QTest::newRow("colour unchanged") << "navSurface" << true << 0;
    QTest::newRow("first colour unchanged") << "goodState" << true << 0;
    QTest::newRow("last colour changed") << "inspectorBarSelected" << false << 1;
    QTest::newRow("group changed") << "lighting" << false << 1;
    QTest::newRow("group unchanged") << "lighting" << true << 1;
    QTest::newRow("member-less group unchanged") << "generic" << true << 1;
    QTest::newRow("last group unchanged") << "gas" << true << 1;
    QTest::newRow("first group unchanged") << "application" << true << 1;
}

void TestSkin::writes()
{
    QFETCH(QString, property);
    QFETCH(bool, sameValue);
    QFETCH(int, signalCount);
    L::Skin skin;
    const QByteArray name = property.toUtf8();
    const bool isGroup = !singleColours.contains(property);
    // A starting value, so that "unchanged" compares two valid values; a group gets it in its
    // first member.
    QVariant value = skin.property(name.constData());
    // The name points into the static meta object, so it stays valid while the variant is edited.
    // The first property has to accept a QColor, since assign() writes one.
    const char* member = isGroup ? block(value)->getActualStaticMetaObject()->property(0).name() : nullptr;
    // Edits only the local value; the skin sees it at the next setProperty.
    const auto assign = [&](const char* text) {
        if (isGroup)
            QVERIFY(static_cast<L::ColorsBlock*>(value.data())->setProperty(member, QColor(text)));
        else
            value = QColor(text);
    };
    // This first write happens before the spy exists, so its signal is not counted.
    assign("#123456");
    QVERIFY(skin.setProperty(name.constData(), value));
    if (!sameValue)
        assign("#654321");
    // The leading "2" is the code that the SIGNAL() macro puts before a signature. It is added by
    // hand because the name is known only at run time.
    QSignalSpy changed(&skin, QByteArray("2" + name + "Changed()").constData());
    QVERIFY(changed.isValid());
    QVERIFY(skin.setProperty(name.constData(), value));
    QCOMPARE(changed.count(), signalCount);
    // Read back from the skin, so a write that signals but doesn't store would fail.
    const QVariant stored = skin.property(name.constData());
    const QColor expected(sameValue ? "#123456" : "#654321");
    QCOMPARE(isGroup ? block(stored)->property(member).value<QColor>() : stored.value<QColor>(), expected);
}

void TestSkin::blockMembers_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("exists");
    QTest::newRow("family's own colour") << "lighting" << "dimmingLightFill" << QVariant(QColor("#FF9900")) << true;
    QTest::newRow("family's own real") << "lighting" << "dimmingLightBorderThickness" << QVariant(1.5) << true;
    QTest::newRow("base member of a family") << "lighting" << "main" << QVariant(QColor("#FFD700")) << true;
    QTest::newRow("base-only family") << "generic" << "invisible" << QVariant(QColor("#010203")) << true;
    QTest::newRow("direct group") << "window" << "controlsDisabled" << QVariant(QColor("#606060")) << true;
    // The name belongs to another family, so it must be refused here and not found through the
    // shared base.
    QTest::newRow("another family's member") << "mechanic" << "shutterCtrlBorder" << QVariant(QColor("#777777")) << false;
    QTest::newRow("base member on a direct group") << "duvovodaz" << "mainFill" << QVariant(QColor("#777777")) << false;
    QTest::newRow("unknown") << "air" << "nothing" << QVariant(QColor("#777777")) << false;
    QTest::newRow("empty name") << "air" << "" << QVariant(QColor("#777777")) << false;
    QTest::newRow("wrong case") << "air" << "InFlow" << QVariant(QColor("#777777")) << false;
}

void TestSkin::blockMembers()
{
    QFETCH(QString, group);
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    QFETCH(bool, exists);
    L::Skin skin;
    // Through a reference to the root class, as code that holds any group does.
    QVariant held = skin.property(group.toUtf8().constData());
    // data() detaches the variant, so the writable reference touches this copy and not the skin's
    // group.
    L::ColorsBlock& any = *static_cast<L::ColorsBlock*>(held.data());
    const QByteArray name = member.toUtf8();

    // A refused write returns false and the later read gives an invalid variant; an accepted one
    // returns true and reads back unchanged.
    QCOMPARE(any.setProperty(name.constData(), value), exists);
    const QVariant read = any.property(name.constData());
    QCOMPARE(read.isValid(), exists);
    if (exists)
        QCOMPARE(read, value);
}

void TestSkin::blockAlwaysDiffers()
{
    const L::LightingDuvovodazColors lighting;
    const L::LightingDuvovodazColors copy = lighting;
    QVERIFY(lighting != copy);
    // Even comparing an object with itself reports a difference. Equal-looking groups thus count
    // as changed, which fits the group rows in writes_data(), where each write signals.
    QVERIFY(lighting != lighting);
    QVERIFY(L::GasDuvovodazColors() != L::GasDuvovodazColors());
    QVERIFY(L::ColorsBlock() != L::WindowColors());
    // A null name is accepted and yields an invalid variant.
    QVERIFY(!(L::ColorsBlock().property(nullptr)).isValid());
}

void TestSkin::colorByDuvovodaz_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("expected");
    for (int type = 0; type < familiesByType.size(); ++type)
        QTest::newRow(qPrintable(familiesByType[type])) << type << familyColour(type);
    // Valid numbers run from 0 to 15, so 16 is the first one past the end. It, negative numbers
    // and far larger ones fall back to white.
    QTest::newRow("unknown") << 16 << QColor(Qt::white);
    QTest::newRow("negative") << -1 << QColor(Qt::white);
    QTest::newRow("far out") << 1000 << QColor(Qt::white);
}

void TestSkin::colorByDuvovodaz()
{
    QFETCH(int, type);
    QFETCH(QColor, expected);
    L::Skin skin;
    paintFamilies(skin);
    // Created after the skin, so the message logged by its construction is not captured and the
    // final check covers the lookups alone.
    BelvoTest::MessageCapture capture(false);
    QCOMPARE(skin.getColorByDuvovodaz(type), expected);
    QColor invoked;
    // Calls by name as well as directly. Object and caller share a thread, so the call runs at
    // once and fills the result before returning.
    QVERIFY(QMetaObject::invokeMethod(&skin, "getColorByDuvovodaz", Q_RETURN_ARG(QColor, invoked), Q_ARG(int, type)));
    QCOMPARE(invoked, expected);
    QVERIFY(capture.messages().isEmpty());
}

void TestSkin::valueByPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("warning");
    const QVariant none;
    // Lighting is type 0, so its painted main is (10, 20, 30).
    QTest::newRow("group member") << "lighting.main" << QVariant(familyColour(0)) << "";
    // Painting sets only main, so this member still has its transparent start value.
    QTest::newRow("base member") << "gas.invisible" << QVariant(QColor(Qt::transparent)) << "";
    QTest::newRow("real member") << "lighting.rgbLightBorderThickness" << QVariant(qreal(2.5)) << "";
    QTest::newRow("single colour") << "settingsMain" << QVariant(QColor("#FFFFFF")) << "";
    QTest::newRow("member the group lacks") << "lighting.shutterFrame" << none << "";
    QTest::newRow("no such property") << "nothing" << none << "";
    QTest::newRow("no such group") << "nothing.main" << none << "";
    QTest::newRow("empty path") << "" << none << "";
    QTest::newRow("single colour as a group") << "goodState.main" << none << "";
    // A trailing or leading dot still makes two parts, one of them empty, so the result is invalid
    // but no warning is logged.
    QTest::newRow("empty member") << "lighting." << none << "";
    QTest::newRow("empty group") << ".main" << none << "";
    QTest::newRow("case-sensitive") << "Lighting.main" << none << "";
    QTest::newRow("three parts") << "a.b.c" << none << "Parts count in path (a.b.c) is more then 2!";
    QTest::newRow("three parts of a real path") << "lighting.main.x" << none
                                                << "Parts count in path (lighting.main.x) is more then 2!";
    // Empty parts count as well: two dots split the path into three.
    QTest::newRow("dots only") << ".." << none << "Parts count in path (..) is more then 2!";
}

void TestSkin::valueByPath()
{
    QFETCH(QString, path);
    QFETCH(QVariant, expected);
    QFETCH(QString, warning);
    L::Skin skin;
    paintFamilies(skin);
    QVERIFY(skin.setProperty("settingsMain", QColor("#FFFFFF")));
    // Read after painting, so writing the group back keeps the painted main. A copy taken earlier
    // would overwrite it with the unpainted one.
    QVariant lighting = skin.property("lighting");
    static_cast<L::ColorsBlock*>(lighting.data())->setProperty("rgbLightBorderThickness", 2.5);
    QVERIFY(skin.setProperty("lighting", lighting));

    BelvoTest::MessageCapture capture(false);
    const QVariant value = skin.getValueByPath(path);
    // Validity is compared first, so a failed lookup is told apart from a wrong value.
    QCOMPARE(value.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(value, expected);
    if (warning.isEmpty()) {
        QVERIFY2(capture.messages().isEmpty(), qPrintable(capture.texts().join('\n')));
    } else {
        // Exactly one message with this text is allowed, and it must be a warning.
        QCOMPARE(capture.texts(), QStringList {warning});
        QCOMPARE(capture.messages().first().type, QtWarningMsg);
    }
}

void TestSkin::currentSkin()
{
    // Holds only if no earlier slot published a skin, since the pointer is shared by the whole
    // process.
    QVERIFY(!E::skinSettings());
    auto first = std::make_unique<L::Skin>();
    // The raw pointer is handed over for lookup only; the unique_ptr here still owns and deletes
    // the skin.
    E::setSkinSettings(first.get());
    QCOMPARE(E::skinSettings(), first.get());

    // The host publishes the new skin, then deletes the old one.
    auto second = std::make_unique<L::Skin>();
    E::setSkinSettings(second.get());
    // Deleting the replaced skin must not clear the pointer, which by now refers to the second
    // one.
    first.reset();
    QCOMPARE(E::skinSettings(), second.get());

    // A published skin that is deleted without a successor is not handed out afterwards.
    second.reset();
    QVERIFY(!E::skinSettings());
}

// The Q_OBJECT class is defined in a source file, so its moc output is included below, after the
// class definition.
BELVO_TEST_MAIN(TestSkin)
#include "tst_skin.moc"
