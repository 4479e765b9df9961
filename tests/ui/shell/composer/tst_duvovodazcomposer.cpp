// The control groups of a shading subsystem, the family's own shading object over members the
// live registry built from a project read by the model's own readers.
#include "../../../entities/registry/GenericEntities.h"
#include "../../../entities/registry/RegistryProject.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/shading/live/ShadingObject.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/composer/DuvovodazComposer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using RegistryTest::ProjectJson;

namespace {

// One member of the subsystem: its device type as the archive names it, and its name.
struct Member
{
    // Points at a string literal in the rows, so a copied Member needs no ownership of it.
    const char* type;
    QString name;
};

// Members get the ids 101, 102, ... in the order given.
ProjectJson shadingProject(const QVector<Member>& members)
{
    ProjectJson project;
    QJsonArray ids;
    for (int i = 0; i < members.size(); ++i) {
        // The expected arrays in groups_data() are written with these ids, so the numbering and
        // the order of the members must not change.
        const int id = 101 + i;
        project.enginery(id, members[i].type).named(id, members[i].name);
        ids.append(id);
    }
    // The subsystem's id 1 is the one the tests pass to getDuvovodaz().
    project.subsystem(1, "Shading", 7, ids);
    return project;
}

// Malformed text gives an empty array rather than an error, so a typing mistake in a row reads as
// "no groups expected".
QJsonArray parse(const char* text)
{
    return QJsonDocument::fromJson(text).array();
}

} // namespace

// Lets the rows carry the member list through QVariant. The macro specializes a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QVector<Member>)

class TestDuvovodazComposer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row as well as each test, so every row
    // gets its own manager and factory.
    void init();
    void cleanup();

    void groups_data();
    void groups();
    void nullSubsystem();
    void fromQml();

private:
    // The registry is given a bare pointer to m_manager, so it must be gone before cleanup() runs.
    // The tests ensure this by holding it in a local variable.
    QSharedPointer<OVLEntities> make(const QVector<Member>& members);

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<EntityFactory> m_factory;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
};

void TestDuvovodazComposer::init()
{
    // The options are created once and reused, as cleanup() leaves them alone; the project source
    // is set again each time.
    if (!m_options)
        m_options = std::make_unique<System::CoreOptions>();
    m_options->setProjectSrc(ProjectSrc::Demo);
    m_manager = std::make_unique<BelvoTest::RecordingNavoManager>();
    m_factory = std::make_unique<EntityFactory>(FactorySide::Live);
    // The subsystem is the real shading object; its members stay generic devices.
    m_factory->add<ShadingObject>("ShadingObject");
    RegistryTest::addGenericClasses(*m_factory);
}

void TestDuvovodazComposer::cleanup()
{
    m_factory.reset();
    m_manager.reset();
}

QSharedPointer<OVLEntities> TestDuvovodazComposer::make(const QVector<Member>& members)
{
    auto registry = QSharedPointer<OVLEntities>::create(m_manager.get(), nullptr, nullptr, 17, *m_factory);
    RegistryTest::build(*registry, shadingProject(members).root());
    return registry;
}

void TestDuvovodazComposer::groups_data()
{
    QTest::addColumn<QVector<Member>>("members");
    QTest::addColumn<QJsonArray>("expected");

    // The star after the number marks the commanding member, which goes under "general". The
    // others are listed in "singles" in member order, and the text before the # plays no part.
    QTest::newRow("commanding first, then two singles")
        << QVector<Member>{{"Shutter", "Hall #2*"}, {"Shutter", "Hall left #2"}, {"Shutter", "Hall right #2"}}
        << parse(R"([{"index": 2, "general": 101, "singles": [102, 103]}])");
    // The number is compared as a number, so "02" is 2. With no commanding member the "general"
    // key is left out, not set to null.
    QTest::newRow("a leading zero joins the same group")
        << QVector<Member>{{"Shutter", "A#2"}, {"Shutter", "B#02"}}
        << parse(R"([{"index": 2, "singles": [101, 102]}])");
    // Names that yield no number fall back to one group for their type, which has no "index" key.
    QTest::newRow("bare #, # and a letter, two # signs: per type")
        << QVector<Member>{{"Shutter", "Bare#"}, {"Shutter", "Letter#a"}, {"Shutter", "a#b#c"}, {"Shutter", "Plain"}}
        << parse(R"([{"singles": [101, 102, 103, 104]}])");
    QTest::newRow("a star without a number is a single")
        << QVector<Member>{{"Shutter", "Star#*"}, {"Shutter", "Sign*"}}
        << parse(R"([{"singles": [101, 102]}])");
    QTest::newRow("only a commanding member: no singles key")
        << QVector<Member>{{"Blind", "Office#5*"}}
        << parse(R"([{"index": 5, "general": 101}])");
    // 101 loses its place to 102 and is not moved to "singles": a replaced commanding member
    // appears nowhere in the result.
    QTest::newRow("a later commanding member replaces the earlier")
        << QVector<Member>{{"Blind", "One#3*"}, {"Blind", "Two#3*"}, {"Blind", "Three#3"}}
        << parse(R"([{"index": 3, "general": 102, "singles": [103]}])");
    // The type is part of the key, so equal numbers do not merge across types. The Shutter group
    // comes first although the Curtain is member 101, because Shutter is the lower type.
    QTest::newRow("two types, one number: two groups by type")
        << QVector<Member>{{"Curtain", "C#4"}, {"Shutter", "S#4*"}, {"Shutter", "S2#4"}}
        << parse(R"([{"index": 4, "general": 102, "singles": [103]}, {"index": 4, "singles": [101]}])");
    // Numbered groups are sorted by type first and by number within it: Shutter 9 and 10 precede
    // Blind 1. The numeric order also shows, as text would put "10" before "9". The groups without
    // a number follow, Shutter 103 before Curtain 101.
    QTest::newRow("numbered groups by number, then per-type groups by type")
        << QVector<Member>{{"Curtain", "loose curtain"}, {"Shutter", "n#10"}, {"Shutter", "loose shutter"},
                           {"Shutter", "n#9"}, {"Blind", "b#1"}}
        << parse(R"([{"index": 9, "singles": [104]}, {"index": 10, "singles": [102]},
                     {"index": 1, "singles": [105]}, {"singles": [103]}, {"singles": [101]}])");
    QTest::newRow("no members") << QVector<Member>{} << QJsonArray();
}

void TestDuvovodazComposer::groups()
{
    QFETCH(QVector<Member>, members);
    QFETCH(QJsonArray, expected);
    // The expected order of the last rows relies on the archive's type order.
    QVERIFY(Zir::EngineryType::Shutter < Zir::EngineryType::Curtain);
    QVERIFY(Zir::EngineryType::Curtain < Zir::EngineryType::Blind);

    const auto registry = make(members);
    // The cast gives null if the factory built a generic object for the subsystem, so the check
    // below also covers the registration in init().
    auto* shading = qobject_cast<ShadingObject*>(registry->getDuvovodaz(1).data());
    QVERIFY(shading);
    // Tells members lost while building the registry apart from a mistake in the grouping.
    QCOMPARE(shading->members().size(), members.size());
    Engine::DuvovodazComposer composer;
    const QJsonArray groups = composer.buildShadingGroupsIds(shading);
    // Compared by hand so that a failure prints the whole array in compact form.
    if (groups != expected) {
        qWarning().noquote() << QJsonDocument(groups).toJson(QJsonDocument::Compact);
        QFAIL("groups differ");
    }
}

void TestDuvovodazComposer::nullSubsystem()
{
    Engine::DuvovodazComposer composer;
    QCOMPARE(composer.buildShadingGroupsIds(nullptr), QJsonArray());
}

// QML reaches the singleton by name and hands it a subsystem it holds.
void TestDuvovodazComposer::fromQml()
{
    // Has to come before the component is created, or its import of Orvel 1.0 finds no such type.
    Engine::registerShellQmlTypes();
    // Held for the whole test, and declared before the engine so that it outlives it: the context
    // property is only a bare pointer into the registry.
    const auto registry = make({{"Shutter", "x#1*"}, {"Shutter", "y#1"}});
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("shading"), registry->getDuvovodaz(1).data());
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport Orvel 1.0\nQtObject {\n"
                      "    property string groups: JSON.stringify(DuvovodazComposer.buildShadingGroupsIds(shading))\n"
                      "    property string none: JSON.stringify(DuvovodazComposer.buildShadingGroupsIds(null))\n}\n",
                      QUrl::fromLocalFile(QStringLiteral("composer.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString() + QString::number(component.status())));
    // Compared as text, so key order counts: the object's keys come out alphabetically, "general"
    // before "index".
    QCOMPARE(object->property("groups").toString(), QStringLiteral(R"([{"general":101,"index":1,"singles":[102]}])"));
    // A QML null arrives as a null subsystem and gives the same empty array as in nullSubsystem().
    QCOMPARE(object->property("none").toString(), QStringLiteral("[]"));
}

BELVO_TEST_MAIN(TestDuvovodazComposer)
#include "tst_duvovodazcomposer.moc"
