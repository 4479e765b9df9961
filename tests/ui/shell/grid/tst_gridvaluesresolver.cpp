/*
 * Checks how GridValuesResolver turns event kinds and custom type ids into text and how it decides
 * whether the duvovodaz column is hidden, first from C++ and then through QML. The resolvers are
 * temporaries: their answers depend on a static project accessor and the shared options, so a test
 * sets those first and asks afterwards. loadProject() builds a project in memory, install() makes
 * the accessor hand it out, and cleanup() takes it away again. A project has to outlive the
 * resolver calls made on it, because the accessor captures a bare pointer.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

#include "app/settings/CoreOptions.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "model/zirproject/ProjectMembers.h"
#include "support/JsonText.h"
#include "support/TestMain.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/grid/GridValuesResolver.h"

using namespace Vesk::Orvel;
using Vesk::Orvel::Engine::CurrentProject;
using Vesk::Orvel::Engine::GridValuesResolver;

namespace {

// A loaded project with its index, as the UI session would hold them.
struct LoadedProject
{
    // Declared before the linker that is built from it, so it is destroyed after the linker.
    QSharedDataPointer<Zir::Root> root;
    std::unique_ptr<Zir::Linker> linker;

    // Hands out raw pointers that are valid while this object lives. constData() never detaches,
    // so the root given out is the one held here.
    CurrentProject current() const { return {root.constData(), linker.get()}; }
};

// One location with a duvovodaz of each given family, and two custom types.
std::unique_ptr<LoadedProject> loadProject(const QStringList& duvovodazTypes)
{
    // Ids count up from 20 and keys from duvovodaz-0, so a type listed twice gives two separate
    // entries of one type. All of them sit in location 1, the one defined below.
    QJsonArray subgineries;
    for (int i = 0; i < duvovodazTypes.size(); ++i)
        subgineries.append(QJsonObject{{"id", 20 + i}, {"type", duvovodazTypes[i]}, {"locationID", 1},
                                       {"key", QStringLiteral("duvovodaz-%1").arg(i)}});
    // Type 42 has no alias on purpose: it can be found, but there is no text to give for it.
    const QJsonArray customTypes{QJsonObject{{"id", 40}, {"alias", "Fans"}, {"engineries", QJsonArray()}},
                                 QJsonObject{{"id", 41}, {"alias", QStringLiteral("Насосы")}, {"engineries", QJsonArray()}},
                                 QJsonObject{{"id", 42}, {"engineries", QJsonArray()}}};

    auto project = std::make_unique<LoadedProject>();
    project->root = BelvoTest::loadProjectLists(
        {{QStringLiteral("subgineries.json"), subgineries},
         {QStringLiteral("locations.json"), QJsonArray{QJsonObject{{"id", 1}, {"name", "Floor"}}}},
         {QStringLiteral("customTypes.json"), customTypes}});
    // Built last, because it takes the root with the lists already loaded.
    project->linker = std::make_unique<Zir::Linker>(project->root);
    return project;
}

} // namespace

class tst_GridValuesResolver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void eventTypeToString_data();
    void eventTypeToString();
    void customTypeToString_data();
    void customTypeToString();
    void duvovodazColumn_data();
    void duvovodazColumn();
    void fromQml();

private:
    void install(const LoadedProject* project);

    // One instance for the whole run, so a setting changed by one test stays until something sets
    // it back.
    std::unique_ptr<System::CoreOptions> m_options;
};

void tst_GridValuesResolver::initTestCase()
{
    m_options = std::make_unique<System::CoreOptions>();
}

// Runs after each data row, when the row's own LoadedProject is already gone. The accessor may
// still hold its address, so it is dropped before another row can call it.
void tst_GridValuesResolver::cleanup()
{
    GridValuesResolver::setProjectAccessor({});
    // Undoes the view a duvovodazColumn() row has chosen.
    m_options->setDuvovodazColumnView(DuvovodazColumnView::HideIfSingleValue);
}

void tst_GridValuesResolver::install(const LoadedProject* project)
{
    // With null the accessor exists but returns an empty CurrentProject. That is a different case
    // from no accessor at all, which is what cleanup() leaves behind.
    if (project)
        GridValuesResolver::setProjectAccessor([project] { return project->current(); });
    else
        GridValuesResolver::setProjectAccessor([] { return CurrentProject(); });
}

void tst_GridValuesResolver::eventTypeToString_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("event") << 1 << QStringLiteral("Событие");
    QTest::newRow("alarm") << 2 << QStringLiteral("Авария");
    QTest::newRow("command") << -1 << QStringLiteral("Команда");
    QTest::newRow("command too") << -2 << QStringLiteral("Команда");
    // Zero and the first values beyond the known range -2 to 2 share one fallback text.
    QTest::newRow("zero") << 0 << QStringLiteral("Unknown");
    QTest::newRow("three") << 3 << QStringLiteral("Unknown");
    QTest::newRow("minus three") << -3 << QStringLiteral("Unknown");
}

void tst_GridValuesResolver::eventTypeToString()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    // No project is installed here, so the kinds must translate without one.
    QCOMPARE(GridValuesResolver().eventTypeToString(kind), expected);
}

void tst_GridValuesResolver::customTypeToString_data()
{
    QTest::addColumn<int>("project");   // 0 no accessor, 1 accessor without a project, 2 a project
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");

    QTest::newRow("alias") << 2 << 40 << QStringLiteral("Fans");
    QTest::newRow("cyrillic alias") << 2 << 41 << QStringLiteral("Насосы");
    // From here on the text is expected to be empty. QCOMPARE takes a null and an empty QString as
    // equal, so these rows do not tell the two apart.
    QTest::newRow("no alias") << 2 << 42 << QString();
    QTest::newRow("unknown id") << 2 << 99 << QString();
    QTest::newRow("no accessor") << 0 << 40 << QString();
    QTest::newRow("no project") << 1 << 40 << QString();
}

void tst_GridValuesResolver::customTypeToString()
{
    QFETCH(int, project);
    QFETCH(int, id);
    QFETCH(QString, expected);

    // Loaded for every row, even those that do not install it, and kept until the function returns
    // so that the accessor's pointer stays valid during the call.
    const std::unique_ptr<LoadedProject> loaded = loadProject({QStringLiteral("Lighting")});
    if (project > 0)
        install(project == 2 ? loaded.get() : nullptr);
    const QString text = GridValuesResolver().customTypeToString(id);
    QCOMPARE(text, expected);
}

void tst_GridValuesResolver::duvovodazColumn_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("types");   // a list holding "none" stands for no project
    QTest::addColumn<bool>("hidden");

    const QStringList none{QStringLiteral("none")};
    const QStringList zero;
    // Two entries but one distinct type: the column decision has to count types, not entries.
    const QStringList one{QStringLiteral("Lighting"), QStringLiteral("Lighting")};
    const QStringList two{QStringLiteral("Lighting"), QStringLiteral("Air")};
    // The three flags of hidden follow the order of the lists above: no types, one type, two
    // types.
    const struct {
        const char* name;
        DuvovodazColumnView::Enum view;
        bool hidden[3];
    } views[] = {
        {"hide always", DuvovodazColumnView::HideAlways, {true, true, true}},
        {"show always", DuvovodazColumnView::ShowAlways, {false, false, false}},
        {"hide if single", DuvovodazColumnView::HideIfSingleValue, {true, true, false}},
    };
    // Three views by three lists make nine rows; addRow() formats each row's name in printf style.
    for (const auto& row : views) {
        QTest::addRow("%s, no types", row.name) << int(row.view) << zero << row.hidden[0];
        QTest::addRow("%s, one type", row.name) << int(row.view) << one << row.hidden[1];
        QTest::addRow("%s, two types", row.name) << int(row.view) << two << row.hidden[2];
    }
    // Without a project there are no types to tell apart, so the column hides as it does for a
    // single type, while "show always" does not depend on a project.
    QTest::newRow("hide if single, no project") << int(DuvovodazColumnView::HideIfSingleValue) << none << true;
    QTest::newRow("show always, no project") << int(DuvovodazColumnView::ShowAlways) << none << false;
    // Values the settings never hold still get an answer: hidden.
    QTest::newRow("unknown view, two types") << 3 << two << true;
    QTest::newRow("negative view, two types") << -1 << two << true;
}

void tst_GridValuesResolver::duvovodazColumn()
{
    QFETCH(int, view);
    QFETCH(QStringList, types);
    QFETCH(bool, hidden);

    // The marker list is recognised by its content, so "none" must not be used as a real type
    // here.
    const bool noProject = types == QStringList{QStringLiteral("none")};
    const std::unique_ptr<LoadedProject> loaded = noProject ? nullptr : loadProject(types);
    const Zir::Linker* linker = loaded ? loaded->linker.get() : nullptr;
    // Checks the fixture before relying on it: Lighting twice must come out of the linker as one
    // type, Lighting and Air as two.
    if (loaded)
        QCOMPARE(linker->duvovodazTypes().size(), QSet<QString>(types.begin(), types.end()).size());

    // The decision itself, given its view and linker directly; a null linker stands for no
    // project.
    QCOMPARE(Engine::duvovodazColumnHidden(DuvovodazColumnView::Enum(view), linker), hidden);

    // The rows with 3 and -1 end here, since they are not values to put into the settings.
    if (view < 0 || view > 2)
        return;
    // The same answer is now expected by the long way, with the view coming from the options and
    // the linker from the accessor.
    m_options->setDuvovodazColumnView(DuvovodazColumnView::Enum(view));
    install(loaded.get());
    QCOMPARE(GridValuesResolver().isDuvovodazColumnHidden(), hidden);
}

void tst_GridValuesResolver::fromQml()
{
    // Two different types, so that "hide if single" gives false at the end; with one type it would
    // give true.
    const std::unique_ptr<LoadedProject> loaded = loadProject({QStringLiteral("Lighting"), QStringLiteral("Air")});
    install(loaded.get());
    m_options->setDuvovodazColumnView(DuvovodazColumnView::HideIfSingleValue);

    // Called twice on purpose: a repeated registration must leave the module importable by the
    // component below.
    Engine::registerShellQmlTypes();
    Engine::registerShellQmlTypes();
    // Declared before the component and the object, and therefore destroyed after both.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The texts are function calls, but isDuvovodazColumnHidden is read as a property, without
    // parentheses.
    component.setData(R"(
        import QtQml 2.15
        import Orvel 1.0
        QtObject {
            property string alarm: GridValuesResolver.eventTypeToString(2)
            property string command: GridValuesResolver.eventTypeToString(-2)
            property string unknown: GridValuesResolver.eventTypeToString(0)
            property string custom: GridValuesResolver.customTypeToString(41)
            property string missing: GridValuesResolver.customTypeToString(7)
            property bool hidden: GridValuesResolver.isDuvovodazColumnHidden
        })", QUrl());
    // create() returns null when the source has errors; the next check then prints them.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    QCOMPARE(object->property("alarm").toString(), QStringLiteral("Авария"));
    QCOMPARE(object->property("command").toString(), QStringLiteral("Команда"));
    QCOMPARE(object->property("unknown").toString(), QStringLiteral("Unknown"));
    QCOMPARE(object->property("custom").toString(), QStringLiteral("Насосы"));
    // The loaded project has no custom type 7, and QML gets an empty string for it.
    QCOMPARE(object->property("missing").toString(), QString(""));
    QCOMPARE(object->property("hidden").toBool(), false);
}

BELVO_TEST_MAIN(tst_GridValuesResolver)
#include "tst_gridvaluesresolver.moc"
