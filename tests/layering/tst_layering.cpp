// The source tree read as text: every quoted include names a file and no layer includes one
// above it; every path the map of the sources names exists. The rules run first on small trees
// built here, so that a check that found nothing is known to be able to find something.
#include "IncludeCheck.h"
#include "MapPaths.h"
#include "QmlLayers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using BelvoTest::IncludeCheck;
using BelvoTest::MapPaths;
using BelvoTest::QmlLayers;

namespace {

// Gives the root of the real tree to the three sourceTree/mapOfTheSources tests; the other tests
// build their own. With the variable unset the result is an empty string, so paths joined to it
// start at "/" and those tests fail on their first file or count condition instead of passing on
// nothing.
QString sourceRoot()
{
    return qEnvironmentVariable("BELVO_TEST_SOURCE_DIR");
}

// Pairs of path and text, written below `root`.
bool writeTree(const QString& root, const QStringList& files)
{
    // The list is read two entries at a time, path then text. The bound `i + 1` keeps `files.at(i
    // + 1)` in range, so a last path without a text is left out.
    for (int i = 0; i + 1 < files.size(); i += 2) {
        const QString path = root + QLatin1Char('/') + files.at(i);
        // QFile creates a file but not its folders, so the parent folder has to exist before the
        // open. mkpath also succeeds when the folder is already there, which lets several files
        // share one.
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        QFile file(path);
        // Many rows write empty files: for an empty text write() returns 0, and only a negative
        // result is an error. The file closes at the end of each round, so its content is on disk
        // before a check reads the tree.
        if (!file.open(QIODevice::WriteOnly) || file.write(files.at(i + 1).toUtf8()) < 0)
            return false;
    }
    return true;
}

// Turns a list of faults into the message of a failed QVERIFY2. The leading newline puts the first
// fault on a line of its own, in one column with the rest.
QString listed(const QStringList& lines)
{
    return QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a `_data` partner
// runs once for each row that partner adds, and QFETCH reads the row's columns by name and type,
// so a column renamed in one has to be renamed in the other.
class tst_Layering : public QObject
{
    Q_OBJECT

private slots:
    void layerOrder();
    void includeRules_data();
    void includeRules();
    void folderOrders();
    void folderRules_data();
    void folderRules();
    void folderPlaces_data();
    void folderPlaces();
    void sourceTreeIncludes();
    void qmlRules_data();
    void qmlRules();
    void sourceTreeDocuments();
    void mapRules_data();
    void mapRules();
    void mapReach_data();
    void mapReach();
    void mapLayers_data();
    void mapLayers();
    void mapOfTheSources();
};

// Holds a second copy of the order, so that moving, adding or dropping a layer has to be done here
// as well. QCOMPARE compares position by position. The entities/ folders are separate layers, with
// history/ standing between entities/core/ and entities/lighting/, so "entities/" as a whole has
// no single place.
void tst_Layering::layerOrder()
{
    // The order the rules enforce, from the bottom up.
    QCOMPARE(IncludeCheck::layerOrder(),
             QStringList({"cmake/", "app/", "model/", "packets/", "sync/", "entities/core/", "history/", "entities/lighting/",
                          "entities/climate/", "entities/ventilation/", "entities/shading/", "entities/security/", "entities/generic/", "entities/hardware/", "entities/meeting/", "entities/registration/", "ui/shell/", "ui/scene/", "ui/views/", "ui/inspector/", "ui/controls/", "ui/registration/", "belvo/"}));
}

// `files` alternates path and text as writeTree expects. `faults` is the complete expected list in
// exact wording, sorted by the path of the including file and then by line, whatever order the
// tree is listed in; an empty list demands that nothing is reported.
void tst_Layering::includeRules_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("faults");

    const QString app = QStringLiteral("#pragma once\n#include <QString>\n");
    const QString sync = QStringLiteral("#pragma once\n#include \"app/A.h\"\n");
    // belvo/ is the top layer and may include from both layers below it, and sync/ may include
    // from app/.
    QTest::newRow("lower layers") << QStringList{"app/A.h", app, "sync/B.h", sync, "belvo/main.cpp",
                                                 "#include \"sync/B.h\"\n#include \"app/A.h\"\n"}
                                  << QStringList();
    QTest::newRow("higher layer") << QStringList{"app/A.h", app, "sync/B.h", sync, "model/M.cpp",
                                                 "#include \"app/A.h\"\n  #  include \"sync/B.h\" // why\n"}
                                  << QStringList{"model/M.cpp:2 includes higher layer sync: \"sync/B.h\""};
    // A cycle between layers needs no rule of its own: one of its includes has to point upward.
    // Here packets/ to app/ is allowed and app/ to packets/ is the one fault.
    QTest::newRow("cycle between layers")
        << QStringList{"app/A.h", "#include \"packets/P.h\"\n", "packets/P.h", "#include \"app/A.h\"\n"}
        << QStringList{"app/A.h:1 includes higher layer packets: \"packets/P.h\""};
    // A quoted name is also looked up from the folder of the including file, so "S.h" and
    // "../mqtt/S.h" both find sync/mqtt/S.h. Includes within one layer are allowed.
    QTest::newRow("own folder and below") << QStringList{"app/A.h", app, "sync/mqtt/S.h", sync, "sync/mqtt/S.cpp",
                                                         "#include \"S.h\"\n#include \"../mqtt/S.h\"\n"}
                                          << QStringList();
    QTest::newRow("missing file")
        << QStringList{"model/M.cpp", "#include <QString>\n\n#include \"model/Gone.h\"\n#include \"Gone.h\"\n"}
        << QStringList{"model/M.cpp:3 includes missing \"model/Gone.h\"", "model/M.cpp:4 includes missing \"Gone.h\""};
    // None of the three included names exists in the tree, yet none may be reported as missing,
    // because a clean checkout does not hold what the build writes.
    QTest::newRow("written by the build")
        << QStringList{"sync/T.cpp", "#include \"T.moc\"\n#include \"moc_T.cpp\"\n", "bench/bench_e.cpp",
                       "#include \"bench_bigenum.h\"\n"}
        << QStringList();
    // The included file exists and is empty, so neither a missing file nor a layer is at stake:
    // product code may not include from tests/ at all, and this has its own wording.
    QTest::newRow("product includes test code")
        << QStringList{"tests/support/S.h", "", "packets/P.cpp", "#include \"tests/support/S.h\"\n"}
        << QStringList{"packets/P.cpp:1 includes test code \"tests/support/S.h\""};
    // A test takes the layer its folder path spells after tests/, so tests/sync/bridge/ counts as
    // sync. Includes such as "support/S.h" are resolved from tests/, and "Fixture.h" from the
    // test's own folder.
    QTest::newRow("test of its layer")
        << QStringList{"app/A.h", app, "sync/B.h", sync, "tests/support/S.h", "#include \"app/A.h\"\n",
                       "tests/sync/bridge/Fixture.h", "", "tests/sync/bridge/tst_b.cpp",
                       "#include \"sync/B.h\"\n#include \"support/S.h\"\n#include \"Fixture.h\"\n"}
        << QStringList();
    // The subfolder chart/ changes nothing: the test is of layer model and may not include from
    // sync, which is above it.
    QTest::newRow("test above its layer")
        << QStringList{"app/A.h", app, "sync/B.h", sync, "tests/model/chart/tst_c.cpp", "#include \"sync/B.h\"\n"}
        << QStringList{"tests/model/chart/tst_c.cpp:1 includes higher layer sync: \"sync/B.h\""};
    // A helper in tests/support/ has no layer of its own but carries the highest one it reaches,
    // through other helpers too. S.h includes T.h, which includes sync/B.h, so S.h counts as sync.
    // The fault falls on the app test that includes S.h, not on the helpers, and the sync test may
    // use the same helper.
    QTest::newRow("support reaches above the test")
        << QStringList{"app/A.h", app, "sync/B.h", sync, "tests/support/S.h", "#include \"support/T.h\"\n",
                       "tests/support/T.h", "#include \"app/A.h\"\n#include \"sync/B.h\"\n", "tests/app/log/tst_l.cpp",
                       "#include \"app/A.h\"\n#include \"support/S.h\"\n", "tests/sync/tst_s.cpp",
                       "#include \"support/S.h\"\n"}
        << QStringList{"tests/app/log/tst_l.cpp:2 includes higher layer sync: \"support/S.h\""};
    // S.h and T.h include each other, and only S.h names sync/B.h. Both must come out as sync:
    // working out the reach has to end despite the cycle, and T.h must not keep a lower value
    // found while S.h was still being worked out.
    QTest::newRow("support helpers including each other")
        << QStringList{"app/A.h", app, "sync/B.h", sync, "tests/support/S.h",
                       "#include \"support/T.h\"\n#include \"sync/B.h\"\n", "tests/support/T.h",
                       "#include \"support/S.h\"\n", "tests/app/tst_a.cpp", "#include \"support/T.h\"\n"}
        << QStringList{"tests/app/tst_a.cpp:1 includes higher layer sync: \"support/T.h\""};
    // A support folder inside a test area is held to that area's layer, unlike tests/support/.
    // H.cpp is therefore itself at fault for including sync/B.h, and tst_b.cpp, which includes
    // H.cpp, is not reported a second time.
    QTest::newRow("support of a test area")
        << QStringList{"app/A.h", app, "sync/B.h", sync, "tests/app/support/H.cpp", "#include \"sync/B.h\"\n",
                       "tests/app/support/H.h", "#include \"app/A.h\"\n", "tests/app/tst_a.cpp",
                       "#include \"app/support/H.h\"\n", "tests/app/tst_b.cpp", "#include \"app/support/H.cpp\"\n"}
        << QStringList{"tests/app/support/H.cpp:1 includes higher layer sync: \"sync/B.h\""};
    QTest::newRow("helpers that compose the window for the shell's tests")
        << QStringList{"ui/shell/S.h", "", "ui/scene/Q.h", "", "ui/registration/M.h", "#include \"ui/scene/Q.h\"\n",
                       "tests/ui/shell/support/VeskRun.h", "#include \"ui/shell/S.h\"\n",
                       "tests/ui/shell/support/VeskRun.cpp", "#include \"VeskRun.h\"\n#include \"ui/registration/M.h\"\n",
                       "tests/ui/shell/support/WindowTypes.cpp", "#include \"ui/scene/Q.h\"\n",
                       "tests/ui/shell/support/ShellHost.cpp", "#include \"ui/shell/S.h\"\n#include \"ui/scene/Q.h\"\n",
                       "tests/ui/shell/bars/tst_b.cpp",
                       "#include \"ui/shell/support/VeskRun.h\"\n#include \"ui/shell/support/VeskRun.cpp\"\n"}
        << QStringList{"tests/ui/shell/bars/tst_b.cpp:2 includes higher layer ui/registration: "
                       "\"ui/shell/support/VeskRun.cpp\"",
                       "tests/ui/shell/support/ShellHost.cpp:2 includes higher layer ui/scene: \"ui/scene/Q.h\""};
    // The shortest cycle, one helper that includes itself under two spellings. The reach has to
    // end at "no layer", which leaves the app test without a fault.
    QTest::newRow("support that includes itself")
        << QStringList{"tests/support/S.h", "#include \"S.h\"\n#include \"support/S.h\"\n", "tests/app/tst_a.cpp",
                       "#include \"support/S.h\"\n"}
        << QStringList();
    // A helper in another test folder counts as that folder's layer. Peer.h is sync, so a test
    // under tests/entities/ may include it and one under tests/model/ may not.
    QTest::newRow("another test folder's helper")
        << QStringList{"app/A.h", app, "sync/B.h", sync, "tests/sync/gateway/Peer.h", "#include \"sync/B.h\"\n",
                       "tests/entities/demo/tst_d.cpp", "#include \"sync/gateway/Peer.h\"\n",
                       "tests/model/tst_m.cpp", "#include \"sync/gateway/Peer.h\"\n"}
        << QStringList{"tests/model/tst_m.cpp:1 includes higher layer sync: \"sync/gateway/Peer.h\""};
    // tests/entities/base/ matches no layer by name, since there is no layer entities/base/. The
    // test may still reach as far up as entities/registration/, the highest of the entities
    // layers, but not belvo/.
    QTest::newRow("entity tests")
        << QStringList{"entities/core/C.h", "", "entities/registration/R.h", "#include \"entities/core/C.h\"\n",
                       "belvo/H.h", "", "tests/entities/base/tst_e.cpp",
                       "#include \"entities/registration/R.h\"\n#include \"belvo/H.h\"\n"}
        << QStringList{"tests/entities/base/tst_e.cpp:2 includes higher layer belvo: \"belvo/H.h\""};
    // Two layers under the same top folder are kept apart: the whole prefix entities/registration
    // decides, not its first part.
    QTest::newRow("registration above the core")
        << QStringList{"entities/registration/R.h", "", "entities/core/C.cpp",
                       "#include \"entities/registration/R.h\"\n"}
        << QStringList{"entities/core/C.cpp:1 includes higher layer entities/registration: "
                       "\"entities/registration/R.h\""};
    // Files in bench/ and fuzz/ may include from any layer, directly or through support helpers. A
    // fuzz header carries the layer it reaches, as a support helper does, so Reads.h counts as
    // sync: the sync test may include it and the app test may not.
    QTest::newRow("benchmarks and fuzz harnesses")
        << QStringList{"app/A.h", app, "sync/B.h", sync, "tests/support/S.h", "#include \"sync/B.h\"\n", "bench/Runs.h",
                       "", "bench/bench_b.cpp", "#include \"Runs.h\"\n#include \"support/S.h\"\n", "fuzz/Reads.h",
                       "#include \"sync/B.h\"\n", "tests/sync/tst_r.cpp", "#include \"fuzz/Reads.h\"\n",
                       "tests/app/tst_r.cpp", "#include \"fuzz/Reads.h\"\n"}
        << QStringList{"tests/app/tst_r.cpp:1 includes higher layer sync: \"fuzz/Reads.h\""};
    // ui/ by itself is no layer, so a new folder under it has no place until the order names it.
    // The file is reported once, without a line number, and its includes add nothing.
    QTest::newRow("file of no layer")
        << QStringList{"ui/later/Scene.h", "#include \"app/A.h\"\n", "app/A.h", app}
        << QStringList{"ui/later/Scene.h has no layer"};
    // Each of these sources includes a file that does not exist, so reading any one of them would
    // produce a fault. The folder out/ has an ordinary name, but it holds a CMakeCache.txt.
    QTest::newRow("build and hidden folders")
        << QStringList{"build/test/x/Y.cpp", "#include \"Gone.h\"\n", ".git/Z.h", "#include \"Gone.h\"\n",
                       "out/CMakeCache.txt", "", "out/x_autogen/moc_X.cpp", "#include \"Gone.h\"\n"}
        << QStringList();
}

// Builds the row's tree in a temporary folder that is removed when the function returns, then
// compares the whole list of faults. The tree has to be written before the check is built on its
// path. folderRules() calls this function too, with its own rows.
void tst_Layering::includeRules()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, faults);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(writeTree(root.path(), files));
    const IncludeCheck check(root.path());
    QCOMPARE(check.faults(), faults);
}

void tst_Layering::folderOrders()
{
    // The layers that order their folders, each from the bottom up; the files at a layer's root
    // sit where the empty name stands, above all its folders when there is none.
    QHash<QString, QStringList> orders;
    // The orders are moved into a hash so that the comparisons below don't depend on the order of
    // the table. A layer named in no layerOrder() entry, for instance for want of the trailing
    // slash, would have an order that never applies, hence the check of each name.
    for (const IncludeCheck::FolderOrder& order : IncludeCheck::folderOrders()) {
        QVERIFY2(IncludeCheck::layerOrder().contains(order.layer), qPrintable(order.layer));
        orders.insert(order.layer, order.folders);
    }
    // The count together with the three comparisons pins the whole table; without it a fourth
    // order could be added unnoticed. value() gives an empty list for a layer that is absent, so a
    // missing order fails its comparison.
    QCOMPARE(orders.size(), 3);
    QCOMPARE(orders.value("entities/core/"), QStringList({"", "base", "shells", "tiers", "alerts", "history", "dali",
                                                          "registry", "project", "cloud", "session"}));
    // This order has no empty name, so files directly in ui/scene/ stand above all eight folders
    // and may include from each of them. In the other two orders the empty name comes first and
    // the root is the bottom.
    QCOMPARE(orders.value("ui/scene/"),
             QStringList({"surfaces", "picking", "render", "controls", "models", "layers", "camera", "labels"}));
    QCOMPARE(orders.value("sync/"), QStringList({"", "mqtt", "variables", "session", "topics", "clients", "gateway",
                                                 "bridge", "loader"}));
}

// The columns have the names and types of those in includeRules_data() because includeRules()
// fetches them. Folder faults say "higher folder" and layer faults "higher layer", so a row also
// shows which of the two rules applied.
void tst_Layering::folderRules_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("faults");

    const QString base = QStringLiteral("entities/core/base/E.h");
    const QString registry = QStringLiteral("entities/core/registry/R.h");
    // The layer history/ above entities/core/ is not the folder entities/core/history/.
    QTest::newRow("base includes a higher folder")
        << QStringList{base, "", registry, "", "history/H.h", "", "entities/core/history/H.h", "",
                       "entities/core/base/E.cpp",
                       "#include \"E.h\"\n#include \"entities/core/registry/R.h\"\n#include \"history/H.h\"\n"
                       "#include \"entities/core/history/H.h\"\n"}
        << QStringList{"entities/core/base/E.cpp:2 includes higher folder entities/core/registry: "
                       "\"entities/core/registry/R.h\"",
                       "entities/core/base/E.cpp:3 includes higher layer history: \"history/H.h\"",
                       "entities/core/base/E.cpp:4 includes higher folder entities/core/history: "
                       "\"entities/core/history/H.h\""};
    // All of these point sideways or down: the file's own folder under a short and a full name,
    // tiers and base below session, and sync/B.h, which is in a lower layer and so is not a matter
    // for the folder order.
    QTest::newRow("own folder and below")
        << QStringList{"sync/B.h", "", base, "", "entities/core/tiers/T.h", "", "entities/core/session/S.h", "",
                       "entities/core/session/S.cpp",
                       "#include \"S.h\"\n#include \"entities/core/session/S.h\"\n#include \"../tiers/T.h\"\n"
                       "#include \"entities/core/base/E.h\"\n#include \"sync/B.h\"\n"}
        << QStringList();
    // As with layers, a cycle shows itself by its upward half. registry stands above tiers, so
    // only the include in T.h is reported.
    QTest::newRow("cycle between folders")
        << QStringList{"entities/core/tiers/T.h", "#include \"entities/core/registry/R.h\"\n", registry,
                       "#include \"entities/core/tiers/T.h\"\n"}
        << QStringList{"entities/core/tiers/T.h:1 includes higher folder entities/core/registry: "
                       "\"entities/core/registry/R.h\""};
    // A folder missing from the order is reported once for its file. Includes from it and into it,
    // here X.h to base and E.cpp to X.h, cannot be ranked and add no fault of their own.
    QTest::newRow("folder the order does not name")
        << QStringList{base, "", "entities/core/later/X.h", "#include \"entities/core/base/E.h\"\n",
                       "entities/core/base/E.cpp", "#include \"entities/core/later/X.h\"\n"}
        << QStringList{"entities/core/later/X.h has no folder in the order of entities/core/"};
    // The order of folders binds only files of the same layer. Another layer above, a test or a
    // benchmark may include from the highest folder, session. C.h at the root of ui/scene/ may
    // include from labels, since that root stands above its folders.
    QTest::newRow("outside the folders")
        << QStringList{"entities/core/session/S.h", "", "ui/scene/labels/L.h", "", "ui/scene/C.h",
                       "#include \"ui/scene/labels/L.h\"\n", "entities/lighting/L.cpp",
                       "#include \"entities/core/session/S.h\"\n", "tests/entities/base/tst_e.cpp",
                       "#include \"entities/core/session/S.h\"\n", "bench/bench_e.cpp",
                       "#include \"entities/core/session/S.h\"\n"}
        << QStringList();
    // A layer whose order puts its root first: the log category there is reached from every
    // folder, and reaches none of them.
    QTest::newRow("the root below the folders")
        << QStringList{"entities/core/EntitiesCoreLog.h", "", "entities/core/base/B.h",
                       "#include \"entities/core/EntitiesCoreLog.h\"\n", "entities/core/C.h",
                       "#include \"entities/core/base/B.h\"\n"}
        << QStringList{"entities/core/C.h:1 includes higher folder entities/core/base: "
                       "\"entities/core/base/B.h\""};
    // Each layer of the table by its own order, the root above the folders: the render side may
    // not reach the GUI side's objects, a folder may not reach the scene item at the root, and a
    // folder of one layer's order means nothing in another (entities/core/ has no render/).
    QTest::newRow("each layer by its own order")
        << QStringList{"ui/scene/Scene.h", "", "ui/scene/surfaces/S.h", "", "ui/scene/render/R.h",
                       "#include \"ui/scene/surfaces/S.h\"\n#include \"../models/M.h\"\n",
                       "ui/scene/models/M.h", "#include \"ui/scene/render/R.h\"\n",
                       "ui/scene/camera/C.cpp", "#include \"ui/scene/Scene.h\"\n#include \"ui/scene/models/M.h\"\n",
                       "ui/scene/Scene.cpp", "#include \"Scene.h\"\n#include \"ui/scene/camera/C.cpp\"\n",
                       "entities/core/base/B.h",
                       "#include \"entities/core/session/S.h\"\n#include \"entities/core/base/B.h\"\n",
                       "entities/core/session/S.h", "#include \"entities/core/base/B.h\"\n",
                       "entities/core/render/X.h", ""}
        << QStringList{"entities/core/base/B.h:1 includes higher folder entities/core/session: "
                       "\"entities/core/session/S.h\"",
                       "entities/core/render/X.h has no folder in the order of entities/core/",
                       "ui/scene/camera/C.cpp:1 includes higher folder ui/scene/ (root): \"ui/scene/Scene.h\"",
                       "ui/scene/render/R.h:2 includes higher folder ui/scene/models: \"../models/M.h\""};
}

// QFETCH inside includeRules() reads the row of the test function now running, so the call picks
// up the rows of folderRules_data().
void tst_Layering::folderRules()
{
    // The same run as the rules between layers, over the table above.
    includeRules();
}

// The tree in folderPlaces() stays the same and only the order of app/ changes from row to row. It
// has four includes between folders that can be at fault or not: app/R.h to low and to mid,
// app/top/T.h to the root and to mid.
void tst_Layering::folderPlaces_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("faults");

    // One tree under orders of app/ that differ: a root file including the lowest folder and
    // included by the highest, a middle folder between them.
    const QString top = QStringLiteral("app/top/T.h:1 includes higher folder app/ (root): \"app/R.h\"");
    const QString root = QStringLiteral("app/R.h:2 includes higher folder app/mid: \"app/mid/M.h\"");
    // With no empty name the root ranks last: low 0, mid 1, top 2, root 3. R.h reaches down to low
    // and mid, and T.h reaches down to mid, so only T.h's include of R.h goes upward.
    QTest::newRow("root last") << QStringList{"low", "mid", "top"} << QStringList{top};
    // Root 0, low 1, mid 2, top 3: now both includes of R.h go upward and both of T.h go downward.
    QTest::newRow("root said first")
        << QStringList{"", "low", "mid", "top"}
        << QStringList{"app/R.h:1 includes higher folder app/low: \"low/L.h\"", root};
    // Low 0, root 1, mid 2, top 3: R.h may include from low but not from mid, which leaves one
    // fault.
    QTest::newRow("root said between") << QStringList{"low", "", "mid", "top"} << QStringList{root};
    // Low 0, mid 1, root 2, top 3 is the one order among these rows that fits all the includes of
    // the tree.
    QTest::newRow("root said above a folder") << QStringList{"low", "mid", "", "top"} << QStringList();
    // mid has no rank, so its file is reported and the two includes of M.h are not judged. Low 0,
    // top 1, root 2 still makes T.h's include of R.h an upward one.
    QTest::newRow("folder left out")
        << QStringList{"low", "top"}
        << QStringList{"app/mid/M.h has no folder in the order of app/", top};
}

// Builds one fixed tree and judges it under the row's order of folders.
void tst_Layering::folderPlaces()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, faults);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(writeTree(root.path(), {"app/low/L.h", "", "app/mid/M.h", "#include \"app/low/L.h\"\n", "app/R.h",
                                    "#include \"low/L.h\"\n#include \"app/mid/M.h\"\n", "app/top/T.h",
                                    "#include \"app/R.h\"\n#include \"app/mid/M.h\"\n"}));
    // The second argument gives the check an order for app/, a layer that has none in the table
    // pinned by folderOrders(). The row thus tests how places are worked out, apart from the
    // orders the real layers use.
    const IncludeCheck check(root.path(), {{QStringLiteral("app/"), folders}});
    QCOMPARE(check.faults(), faults);
}

void tst_Layering::sourceTreeIncludes()
{
    const QString root = sourceRoot();
    // Makes sure the root leads to the source tree before anything is judged, and prints the root
    // when it does not. A wrong or empty path shows up here and not as a puzzling count below.
    QVERIFY2(QFileInfo(root + QStringLiteral("/sync/gateway/QPnxService.h")).isFile(), qPrintable(root));
    const IncludeCheck check(root);
    // The whole tree was read, not a corner of it.
    QVERIFY2(check.fileCount() > 800, qPrintable(QString::number(check.fileCount())));
    // A second floor, on includes: files that were found but whose include lines were not
    // recognised would also give an empty list of faults. Both floors print the actual count when
    // they fail.
    QVERIFY2(check.includeCount() > 2500, qPrintable(QString::number(check.includeCount())));
    QVERIFY2(check.faults().isEmpty(), qPrintable(listed(check.faults())));
}

// Each row is a small tree with a table of types, a .qrc that gives a document its layer and
// runtime path, and the document itself. As in includeRules_data(), `faults` is the complete
// expected list.
void tst_Layering::qmlRules_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("faults");

    // A type of each layer, one pending, one anonymous.
    const QString table = QStringLiteral("# name, class, kind, reason, layer\n"
                                         "AppEnum\tAppEnum\tenum\tIt's enum\tapp\n"
                                         "Bar\tBar\tcreatable\t\tui/shell\n"
                                         "Scene\tScene\tcreatable\t\tui/scene\n"
                                         "Alerts\tAlerts\tcreatable\t\tui/views\n"
                                         "ChartView\tChartView\tcreatable\t\tui/views\n"
                                         "Later\tLater\tcreatable\t\t\n"
                                         "\tHidden\tanonymous\t\tui/views\n");
    // Prefix "/" and the listed file make the runtime path /Classic/Doc.qml, while the file lies
    // beside the .qrc under resources/ui/shell/. That folder makes it a document of layer
    // ui/shell.
    const QString shellQrc = QStringLiteral("<RCC><qresource prefix=\"/\"><file>Classic/Doc.qml</file></qresource></RCC>\n");
    const auto shellDocument = [&](const QString& body) {
        return QStringList{"ui/registration/types.tsv", table, "resources/ui/shell/shell.qrc", shellQrc,
                           "resources/ui/shell/Classic/Doc.qml", "import QtQuick 2.15\nimport Orvel 1.0\n" + body};
    };
    // AppEnum is of a lower layer and Bar of the document's own. Rectangle is no row of the table
    // and Later is a row with an empty layer column, so neither is judged.
    QTest::newRow("own layer and below")
        << shellDocument("Bar {\n    property int a: AppEnum.First\n    Rectangle {}\n    Later {}\n}\n") << QStringList();
    QTest::newRow("object of a higher layer")
        << shellDocument("Bar {\n    Scene {\n    }\n    Scene { id: again }\n}\n")
        << QStringList{"resources/ui/shell/Classic/Doc.qml:4 names Scene of layer ui/scene, above layer ui/shell"};
    // The object inside a property value is found behind the qualifier Orvel as well, and `Alerts
    // on x {` counts as declaring an Alerts.
    QTest::newRow("inline in a property value, on a property")
        << shellDocument("Bar {\n    property Item a: Orvel.Scene { }\n    Alerts on x {}\n}\n")
        << QStringList{"resources/ui/shell/Classic/Doc.qml:4 names Scene of layer ui/scene, above layer ui/shell",
                       "resources/ui/shell/Classic/Doc.qml:5 names Alerts of layer ui/views, above layer ui/shell"};
    // Neither line creates an object. The type of a declared property and the name before a dot
    // are enough to depend on the higher layer.
    QTest::newRow("property type and member")
        << shellDocument("Bar {\n    readonly property Alerts model: null\n    property int b: Scene.Mode\n}\n")
        << QStringList{"resources/ui/shell/Classic/Doc.qml:4 names Alerts of layer ui/views, above layer ui/shell",
                       "resources/ui/shell/Classic/Doc.qml:5 names Scene of layer ui/scene, above layer ui/shell"};
    // Scene and Alerts appear here only in comments, one of them over two lines, and in strings
    // with both kinds of quotes. None of these is a use of the type.
    QTest::newRow("comments and texts")
        << shellDocument("// Scene {\nBar {\n    /* Scene.Mode\n    Alerts {} */\n    property string s: \"Scene { }\"\n"
                         "    property string t: 'Alerts.x'\n}\n")
        << QStringList();
    // The alias decides the runtime path: Moved/Up.qml on disk becomes /Classic/Up.qml, in the
    // same runtime folder as the shell's Doc.qml. Sub/Deep.qml keeps its name and becomes
    // /Classic/Sub/Deep.qml.
    const QString upperQrc = QStringLiteral("<RCC><qresource prefix=\"/Classic\">"
                                            "<file alias=\"Up.qml\">Moved/Up.qml</file>"
                                            "<file>Sub/Deep.qml</file></qresource></RCC>\n");
    const QStringList upper{"resources/ui/registration/window.qrc", upperQrc,
                            "resources/ui/registration/Moved/Up.qml", "import Orvel 1.0\nScene {}\n",
                            "resources/ui/registration/Sub/Deep.qml", "import QtQuick 2.15\nItem {}\n"};
    QTest::newRow("document of a higher layer, by its runtime path")
        << shellDocument("import \"Sub\" as S\nBar {\n    Up {}\n    S.Deep {}\n}\n") + upper
        << QStringList{"resources/ui/shell/Classic/Doc.qml:5 names Up (qrc:/Classic/Up.qml) of layer ui/registration, "
                       "above layer ui/shell",
                       "resources/ui/shell/Classic/Doc.qml:6 names Deep (qrc:/Classic/Sub/Deep.qml) of layer "
                       "ui/registration, above layer ui/shell"};
    // Up.qml declares a Scene, and this is allowed because its layer, ui/registration, stands
    // above ui/scene.
    QTest::newRow("the composing layer names the layers below")
        << QStringList{"ui/registration/types.tsv", table} + upper << QStringList();
    // The same Deep without the import of "Sub" leads to no document, and it is no row of the
    // table, so it is treated as an unknown name.
    QTest::newRow("document of another folder, not imported")
        << shellDocument("Bar {\n    Deep {}\n}\n") + upper << QStringList();
    // The documents of the views that the shell's documents cite by path in the cases below.
    const QStringList views{"resources/ui/views/views.qrc",
                            "<RCC><qresource prefix=\"/\"><file>Classic/Views/Chart.qml</file>"
                            "<file>Classic/Views/Window.qml</file><file>Classic/Views/TopBar.qml</file>"
                            "<file>Classic/Near/Side.qml</file><file>Classic/Views/Walk.js</file>"
                            "</qresource></RCC>\n",
                            "resources/ui/views/Classic/Views/Chart.qml", "import QtQuick 2.15\nItem {}\n",
                            "resources/ui/views/Classic/Views/Window.qml", "import QtQuick 2.15\nItem {}\n",
                            "resources/ui/views/Classic/Views/TopBar.qml", "import QtQuick 2.15\nItem {}\n",
                            "resources/ui/views/Classic/Near/Side.qml", "import QtQuick 2.15\nItem {}\n",
                            "resources/ui/views/Classic/Views/Walk.js", ".pragma library\n"};
    QTest::newRow("documents of a higher layer, by path")
        << shellDocument("Item {\n    readonly property string bar: \"Classic/Views/TopBar\"\n"
                         "    Loader { source: \"qrc:/Classic/Views/Chart.qml\" }\n"
                         "    function open() { return Qt.createComponent('qrc:/Classic/Views/Window.qml') }\n"
                         "    property url near: \"Near/Side.qml\"\n"
                         "    property string script: \"qrc:/Classic/Views/Walk.js\"\n"
                         "    property string again: \"qrc:/Classic/Views/Chart.qml\"\n}\n")
               + views
        << QStringList{"resources/ui/shell/Classic/Doc.qml:4 names qrc:/Classic/Views/TopBar.qml of layer ui/views, "
                       "above layer ui/shell",
                       "resources/ui/shell/Classic/Doc.qml:5 names qrc:/Classic/Views/Chart.qml of layer ui/views, "
                       "above layer ui/shell",
                       "resources/ui/shell/Classic/Doc.qml:6 names qrc:/Classic/Views/Window.qml of layer ui/views, "
                       "above layer ui/shell",
                       "resources/ui/shell/Classic/Doc.qml:7 names qrc:/Classic/Near/Side.qml of layer ui/views, "
                       "above layer ui/shell",
                       "resources/ui/shell/Classic/Doc.qml:8 names qrc:/Classic/Views/Walk.js of layer ui/views, "
                       "above layer ui/shell"};
    // A path counts only if it leads to a listed document of a higher layer. Doc.qml is of the own
    // layer, %1 and the bare folder are unfinished names, and Gone.qml is not listed.
    // "qrc:/Classic/Views/Chart" gets no .qml added, unlike the same form without a scheme, and an
    // http address is no resource path.
    QTest::newRow("paths that name no document above")
        << shellDocument("Item {\n    property string own: \"qrc:/Classic/Doc.qml\"\n"
                         "    property string built: \"qrc:/Classic/Views/%1.qml\".arg(name)\n"
                         "    property string folder: \"Classic/Views/\" + name\n"
                         "    property string start: \"qrc:/Classic/Views/Chart\"\n"
                         "    property string web: \"http://127.0.0.1/Classic/Views/Chart.qml\"\n"
                         "    property string gone: \"qrc:/Classic/Views/Gone.qml\"\n"
                         "    // Loader { source: \"qrc:/Classic/Views/Chart.qml\" }\n"
                         "    /* \"Classic/Views/TopBar\" */\n}\n")
               + views
        << QStringList();
    QTest::newRow("types of a created object")
        << shellDocument("Item {\n    property var a: Qt.createQmlObject(\"import Orvel 1.0\\n\"\n"
                         "        + \"Scene { mode: \" + m + \" }\", parent, \"created\")\n"
                         "    property var b: Qt.createQmlObject('import Orvel 1.0; Bar {}', parent, 'bar')\n"
                         "    property var c: Qt.createQmlObject(text, parent, \"Alerts\")\n}\n")
        << QStringList{"resources/ui/shell/Classic/Doc.qml:4 names Scene of layer ui/scene, above layer ui/shell"};
    // The path is found in a .js file carried by the shell's resources, and its fault has the same
    // form as a document's.
    QTest::newRow("a script names documents by path too")
        << QStringList{"ui/registration/types.tsv", table, "resources/ui/shell/shell.qrc",
                       "<RCC><qresource prefix=\"/\"><file>Classic/Open.js</file></qresource></RCC>\n",
                       "resources/ui/shell/Classic/Open.js",
                       ".pragma library\n// Scene {\nfunction open() {\n    return Qt.createComponent(\"qrc:/Classic/Views/Window.qml\")\n}\n"}
               + views
        << QStringList{"resources/ui/shell/Classic/Open.js:4 names qrc:/Classic/Views/Window.qml of layer ui/views, "
                       "above layer ui/shell"};
    // A name behind a qualifier is looked up where that qualifier's import leads, not by its bare
    // name among the module's types.
    QTest::newRow("qualified names in their own import")
        << shellDocument("import QtCharts 2.3 as QC\nimport Orvel 1.0 as O\nimport \"Views\" as V\nItem {\n"
                         "    QC.ChartView {}\n    V.Alerts {}\n    O.ChartView {}\n    property QC.ChartView c\n}\n")
        << QStringList{"resources/ui/shell/Classic/Doc.qml:9 names ChartView of layer ui/views, above layer ui/shell"};
    // Both .qrc files list a document that is not on disk. The one outside every layer is reported
    // only for its place; the one in ui/shell is reported for the missing file.
    QTest::newRow("resources outside the layers")
        << QStringList{"ui/registration/types.tsv", table, "resources/later/x.qrc", shellQrc,
                       "resources/ui/shell/gone.qrc", shellQrc}
        << QStringList{"resources/later/x.qrc has no layer", "resources/ui/shell/gone.qrc lists missing Classic/Doc.qml"};
    QTest::newRow("table of another shape")
        << QStringList{"ui/registration/types.tsv", "Bar\tBar\tcreatable\t\n\nScene\tScene\tcreatable\t\tui/later\n"}
        << QStringList{"ui/registration/types.tsv:1 has 4 columns, not 5",
                       "ui/registration/types.tsv:3 names no layer: ui/later"};
}

// The same course as includeRules(), with QmlLayers as the check: write the tree, build the check
// on it, compare the whole list.
void tst_Layering::qmlRules()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, faults);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(writeTree(root.path(), files));
    const QmlLayers check(root.path());
    QCOMPARE(check.faults(), faults);
}

// The counts come first, because an empty list of faults means nothing if the resources or the
// table were not read. With no root from the environment, the first count already fails.
void tst_Layering::sourceTreeDocuments()
{
    const QmlLayers check(sourceRoot());
    // Every document and the whole table were read.
    QVERIFY2(check.documentCount() > 200, qPrintable(QString::number(check.documentCount())));
    QVERIFY2(check.typeCount() > 100, qPrintable(QString::number(check.typeCount())));
    QVERIFY2(check.faults().isEmpty(), qPrintable(listed(check.faults())));
}

// `paths` is what the check takes for a path, in the order of the map, and `missing` the part of
// it that does not exist, each with its line in the map.
void tst_Layering::mapRules_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("missing");

    QTest::newRow("present") << QStringLiteral("| the log | `app/log/Log.h`, `app/` |\n")
                             << QStringList{"app/log/Log.h", "app/"} << QStringList();
    QTest::newRow("gone") << QStringLiteral("intro\n\n`app/log/Log.h` and `app/log/Gone.h`, `model/`\n")
                          << QStringList{"app/log/Log.h", "app/log/Gone.h", "model/"}
                          << QStringList{"3: `app/log/Gone.h` does not exist", "3: `model/` does not exist"};
    // A trailing slash asks for a folder. Log.h exists as a file, so `app/log/Log.h/` counts as a
    // path but as a missing one.
    QTest::newRow("a file named as a folder") << QStringLiteral("`app/log/Log.h/`\n") << QStringList{"app/log/Log.h/"}
                                              << QStringList{"1: `app/log/Log.h/` does not exist"};
    // A slash in backquotes does not make a path of the tree: topics, resource names, text with a
    // blank and placeholders stay out of paths(), and so cannot be reported as missing.
    QTest::newRow("words and topics are no paths")
        << QStringLiteral("`Zir::Root`, `QPnxService`, `Project/+/Cvp`, `:/Project1`, `a b/c`, `<family>/`\n")
        << QStringList() << QStringList();
}

// Writes the map into the same tree it describes. readable() is checked first, since a map that
// could not be read would also have nothing missing.
void tst_Layering::mapRules()
{
    QFETCH(QString, map);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, missing);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(writeTree(root.path(), {"app/log/Log.h", "", "MAP.md", map}));
    const MapPaths check(root.path(), root.filePath(QStringLiteral("MAP.md")));
    QVERIFY(check.readable());
    QCOMPARE(check.paths(), paths);
    QCOMPARE(check.missing(), missing);
}

// `unreached` holds the folders with files that no row leads to, and `unlisted` the file names
// found in more than one place without all their paths under "Same names".
void tst_Layering::mapReach_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QStringList>("unreached");
    QTest::addColumn<QStringList>("unlisted");

    // The tree of mapReach() has two files called Log.h. Rows that test only the reach add this
    // section, so that the pair does not show up as a second fault.
    const QString pair = QStringLiteral("## Same names\n| Log | `app/log/Log.h` | `model/Log.h` |\n");
    QTest::newRow("file, folder and below") << QStringLiteral("## What the system does\n| log | `app/log/Log.h` |\n"
                                                              "| net | `app/` |\n| model | `model/Log.h` |\n")
                                                + pair
                                            << QStringList() << QStringList();
    // A file reaches its own folder but not a neighbour: app/log/Log.h says nothing about
    // app/net/.
    QTest::newRow("a folder no row reaches")
        << QStringLiteral("## What the system does\n| log | `app/log/Log.h`, `model/Log.h` |\n") + pair
        << QStringList{"`app/net/` is reached by no row"} << QStringList();
    // The words of the system name whole layers; they reach nothing.
    QTest::newRow("reached only outside the rows")
        << QStringLiteral("## Words\n`app/net/Http.h`\n## What the system does\n| log | `app/log/`, `model/` |\n") + pair
        << QStringList{"`app/net/` is reached by no row"} << QStringList();
    // One of the two paths is replaced by words, so the pair is incomplete. The fault names both
    // paths, not just the absent one.
    QTest::newRow("a pair listed by one path")
        << QStringLiteral("## What the system does\n| all | `app/`, `model/` |\n"
                          "## Same names\n| Log | `app/log/Log.h` | the model's |\n")
        << QStringList() << QStringList{"`Log.h`: `app/log/Log.h`, `model/Log.h` are not all listed"};
}

void tst_Layering::mapReach()
{
    QFETCH(QString, map);
    QFETCH(QStringList, unreached);
    QFETCH(QStringList, unlisted);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(writeTree(root.path(), {"app/log/Log.h", "", "app/net/Http.h", "", "app/net/README", "", "model/Log.h",
                                    "", "docs/MAP.md", map}));
    const MapPaths check(root.path(), root.filePath(QStringLiteral("docs/MAP.md")));
    QVERIFY(check.readable());
    // Rules out a mistake in the row itself: every path its map names has to exist in the tree
    // above, before the reach is judged.
    QCOMPARE(check.missing(), QStringList());
    QCOMPARE(check.unreached({"app", "model"}), unreached);
    QCOMPARE(check.unlistedPairs({"app", "model"}), unlisted);
}

void tst_Layering::mapLayers_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QStringList>("misplaced");

    const QString head = QStringLiteral("## What the system does\n\n");
    const QString table = QStringLiteral("| What | Files |\n|---|---|\n");
    QTest::newRow("rows in their layers")
        << head + QStringLiteral("### app: the base\n") + table
               + QStringLiteral("| log | `app/log/Log.h`, `tests/app/tst_log.cpp` |\n"
                                "### ui/scene: the scene\n")
               + table + QStringLiteral("| balloons | `ui/scene/labels/L.h`, `resources/ui/scene/Labels/B.qml` |\n")
        << QStringList();
    QTest::newRow("a row under another layer")
        << head + QStringLiteral("### model: the records\n") + table
               + QStringLiteral("| records | `model/Log.h` |\n| log | `app/log/Log.h`, `model/Log.h` |\n")
        << QStringList{"7: `app/log/Log.h` is of app, its row stands under model"};
    QTest::newRow("tests, benchmarks, tools and fuzz targets decide nothing")
        << head + QStringLiteral("### model: the records\n") + table
               + QStringLiteral("| log | `tests/app/tst_log.cpp`, `bench/bench_log.cpp`, `tools/test`, `fuzz/F.h`, "
                                "`model/Log.h`, `app/log/Log.h` |\n")
        << QStringList();
    QTest::newRow("resources by their layer")
        << head + QStringLiteral("### ui/shell: the shell\n") + table
               + QStringLiteral("| bar | `resources/ui/shell/Bar.qml` |\n| balloon | `resources/ui/scene/B.qml`, "
                                "`ui/shell/S.h` |\n| font | `resources/fonts/`, `ui/shell/S.h` |\n")
        << QStringList{"7: `resources/ui/scene/B.qml` is of ui/scene, its row stands under ui/shell"};
    // ui/scene/controls/C.h begins with ui/, ui/scene/ and ui/scene/controls/, all of which
    // mapLayers() passes as layers. The longest has to win, or this row would seem to fit its
    // section.
    QTest::newRow("the longest layer folder")
        << head + QStringLiteral("### ui/scene: the scene\n") + table
               + QStringLiteral("| controls | `ui/scene/controls/C.h` |\n| scene | `ui/scene/S.h` |\n")
        << QStringList{"6: `ui/scene/controls/C.h` is of ui/scene/controls, its row stands under ui/scene"};
    // Three reasons to leave a row alone: it stands before "What the system does", it names no
    // path of a layer, or its section, "Tests", is not a layer.
    QTest::newRow("not judged: no product path, no layer's section, outside the part")
        << QStringLiteral("## Words\n### model: words\n| Log | `app/log/Log.h` |\n") + head
               + QStringLiteral("### app: the base\n") + table
               + QStringLiteral("| map | `docs/MAP.md`, `tests/app/tst_log.cpp` |\n### Tests\n") + table
               + QStringLiteral("| runner | `tools/test`, `model/Log.h` |\n")
        << QStringList();
}

void tst_Layering::mapLayers()
{
    QFETCH(QString, map);
    QFETCH(QStringList, misplaced);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Only the map is written; the paths it names do not exist. misplaced() works from the text
    // and the given layers alone, which is why missing() is not asked here.
    QVERIFY(writeTree(root.path(), {"docs/MAP.md", map}));
    const MapPaths check(root.path(), root.filePath(QStringLiteral("docs/MAP.md")));
    QVERIFY(check.readable());
    QCOMPARE(check.misplaced({"app/", "model/", "ui/", "ui/shell/", "ui/scene/", "ui/scene/controls/"}), misplaced);
}

// Runs all the map checks on the real docs/MAP.md. The floor on the number of paths comes before
// the lists that must be empty, since a map whose paths were not recognised would have nothing
// missing.
void tst_Layering::mapOfTheSources()
{
    const QString root = sourceRoot();
    const MapPaths check(root, root + QStringLiteral("/docs/MAP.md"));
    QVERIFY2(check.readable(), "docs/MAP.md cannot be read");
    QVERIFY2(check.paths().size() >= 60, qPrintable(QString::number(check.paths().size())));
    QVERIFY2(check.missing().isEmpty(), qPrintable(listed(check.missing())));
    const QStringList product{"app", "model", "packets", "sync", "entities", "history", "ui", "belvo"};
    // The reach is asked of more folders than the pairs: resources, tests, benchmarks, fuzz
    // targets and tools must be reached by a row too, while files of the same name have to be
    // listed only within the product folders.
    const QStringList unreached = check.unreached(product + QStringList{"resources", "tests", "bench", "fuzz", "tools"});
    QVERIFY2(unreached.isEmpty(), qPrintable(listed(unreached)));
    const QStringList unlisted = check.unlistedPairs(product);
    QVERIFY2(unlisted.isEmpty(), qPrintable(listed(unlisted)));
    // Uses the layer order that the include rules enforce, so the sections of the map and the
    // includes are held to the same names.
    const QStringList misplaced = check.misplaced(IncludeCheck::layerOrder());
    QVERIFY2(misplaced.isEmpty(), qPrintable(listed(misplaced)));
}

// Defines main() with a QCoreApplication, so the test runs without a display. Because the Q_OBJECT
// class is declared in this .cpp, its meta-object code comes in through the .moc include after it,
// where the class is already complete.
QTEST_GUILESS_MAIN(tst_Layering)
#include "tst_layering.moc"
