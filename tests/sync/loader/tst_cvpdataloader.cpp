/*
 * Drives the archive loader with archives built in memory and checks three results: the root it
 * fills, the messages it logs and the files it leaves in the session directory. Most tests build a
 * member list, zip it, pass the bytes through runLoader and inspect the returned Run. The last
 * argument of runLoader picks the side: true for a client, which mirrors unread members to disk,
 * false for the gateway, which writes nothing. The session directory, the settings file and the
 * demo counters are shared by the tests, so cleanup() empties the first after each row.
 */
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QMetaEnum>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include "app/settings/CoreOptions.h"
#include "app/log/OrvelLog.h"
#include "sync/loader/CvpDataLoader.h"
#include "sync/loader/IInitializable.h"
#include "sync/loader/Initializer.h"
#include "support/MessageCapture.h"
#include "support/SyntheticProject.h"
#include "support/TestMain.h"
#include "support/ZipArchive.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;
using BelvoTest::MessageCapture;
using BelvoTest::ZipMember;
using Parts = FirmwareParts::Flags;
using Members = QVector<ZipMember>;

namespace {

// The expected vectors in partsSelectRecordKinds_data() repeat these numbers, so a change here
// must be made there too. Servers are not set, so the one server expected there comes from the
// generator's default.
BelvoTest::ProjectSize smallSize()
{
    BelvoTest::ProjectSize size;
    size.engineries = 3;
    size.providers = 4;
    size.managers = 1;
    size.subgineries = 2;
    size.locations = 2;
    size.models = 5;
    size.users = 2;
    return size;
}

// Exactly one user, whose id 7 and login "pad" are asserted below. Tests tell from them whether
// this list or the one in users.json came out first.
const QByteArray kProjectUsers = R"({"users": [{"id": 7, "login": "pad", "passwordEncoding": "None", "password": "1"}]})";

// Every record member of a small generated project, the two buffers, the project users first
// (so that users.json, when read, adds to them) and the two members that are never read, given
// bytes that would not parse.
Members fullArchive()
{
    const QMap<QString, QByteArray> project = BelvoTest::syntheticProject(smallSize());
    // Order matters: resources/Auth/users.json replaces whatever users were read before it, so
    // placed after users.json it would leave 1 user instead of 1 + 2 = 3. The header is put in by
    // hand here and therefore skipped in the loop, which would otherwise add it twice.
    Members members{{"header.json", project.value("header.json")}, {"resources/Auth/users.json", kProjectUsers}};
    for (auto it = project.cbegin(); it != project.cend(); ++it)
        if (it.key() != QLatin1String("header.json"))
            members.append({it.key().toUtf8(), it.value()});
    members.append({"vertices.Default", QByteArray("\x01\x02\x03\x04", 4)});
    members.append({"indices.Default", QByteArray("\x05\x06", 2)});
    members.append(ZipMember("modules.json", "{"));
    members.append(ZipMember("devices.json", "{"));
    return members;
}

// The field order is a contract: counts() fills the struct by position, and the vectors of
// expected values list the same nine numbers in the same sequence.
struct Counts
{
    int servers, managers, providers, engineries, subgineries, models, locations, users, buffers;
};

// The record kinds are counted in entries, but the last number adds the bytes of the two buffers:
// fullArchive() gives 4 + 2 = 6.
Counts counts(const Zir::Root& root)
{
    return {int(root.servers().size()), int(root.managers().size()), int(root.providers().size()),
            int(root.engineries().size()), int(root.subgineries().size()), int(root.models().size()),
            int(root.locations().size()), int(root.users().size()),
            int(root.vertices().size() + root.indices().size())};
}

// Runs a loader the way its callers do: on a loader thread, the caller waiting in its loop.
struct Run
{
    // What exec() returned; the tests expect false even when the archive cannot be read, and look
    // at failed for that.
    bool broken;
    bool failed;
    QSharedDataPointer<Zir::Root> root;
};

// The loop and the loader live only for this call, so the root is taken out before they go. The
// braces evaluate left to right, which reads failed() before takeRoot().
Run runLoader(const QByteArray& archive, Parts parts, bool client)
{
    QEventLoop loop;
    CvpDataLoader loader(&loop, archive, parts, client);
    const bool broken = loader.exec(0);
    return {broken, loader.failed(), loader.takeRoot()};
}

// Lists folders as well as files, relative to dir, so a stray empty folder also breaks a
// comparison. Hidden and system entries are included for the same reason. QDirIterator promises no
// order, hence the sort; it is case-sensitive, which puts "Images" before "message_0.log".
QStringList listTree(const QDir& dir)
{
    QStringList names;
    QDirIterator it(dir.absolutePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(dir.relativeFilePath(it.next()));
    names.sort();
    return names;
}

// Creates the missing parent folders first, since QFile::open() does not.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with contents that are not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes that do not deflate.
QByteArray noise(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) {
        // A linear congruential step modulo 2^32, relying on unsigned wrap-around. The top byte is
        // used because the low bits of such a generator repeat after short periods. The same seed
        // gives the same bytes on each run.
        seed = seed * 1664525u + 1013904223u;
        byte = char(seed >> 24);
    }
    return bytes;
}

// Written on the loader's thread and read by the test after runLoader() has returned. The count is
// never reset, so tests compare it with a value taken before the load.
QAtomicInt demoLoads;
QThread* demoThread = nullptr;
void countDemoLoad()
{
    demoLoads.fetchAndAddOrdered(1);
    demoThread = QThread::currentThread();
}

// Stands in for an object that is built on a loader thread but used on the owner's. It records
// which thread init() ran on and which owner it was given.
class RecordingTarget : public IInitializable
{
public:
    void init(QThread* owner) override
    {
        this->owner = owner;
        ranOn = QThread::currentThread();
        object = new QObject;
        // moveToThread() can only push an object away from the thread it lives in, so this has to
        // happen here, on the thread that created it.
        object->moveToThread(owner);
    }
    // The tests read these after the job has finished. The object has no parent, so whoever runs
    // the job must delete it.
    QThread* owner = nullptr;
    QThread* ranOn = nullptr;
    QObject* object = nullptr;
};

} // namespace

// Lets the flags type be a test data column and be fetched by QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Parts)

class tst_CvpDataLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Registered twice on purpose of the count below: partsSelectRecordKinds() expects one
        // call per load, so a repeated registration must not add a second.
        CvpDataLoader::registerDemoSeriesLoader(&countDemoLoad);
        CvpDataLoader::registerDemoSeriesLoader(&countDemoLoad);
    }

    // Runs after each data row too. Several tests assert that the session directory does not
    // exist, which holds only if the previous row's files are gone.
    void cleanup()
    {
        QDir(getSessionLocation()).removeRecursively();
    }

    void partsSelectRecordKinds_data()
    {
        // The mask column is the bit set that entityMask() derives from the parts. Equipment is
        // bits 3 and 4 (0x18) and Hardware bits 0 to 2 (0x7), so both give 0x1F. Adding Other,
        // 0x1BE0, gives 0x1BFF, in which bit 10 stays clear.
        QTest::addColumn<Parts>("parts");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QVector<int>>("expected");
        // servers, managers, providers, engineries, subgineries, models, locations, users, buffer bytes
        QTest::newRow("none") << Parts() << 0 << QVector<int>{0, 0, 0, 0, 0, 0, 0, 1, 0};
        QTest::newRow("Equipment") << Parts(FirmwareParts::Equipment) << 0x18 << QVector<int>{0, 0, 0, 3, 2, 0, 0, 1, 0};
        QTest::newRow("Hardware") << Parts(FirmwareParts::Hardware) << 0x7 << QVector<int>{1, 1, 4, 0, 0, 0, 0, 1, 0};
        QTest::newRow("Equipment|Hardware") << Parts(FirmwareParts::Equipment | FirmwareParts::Hardware) << 0x1F
                                            << QVector<int>{1, 1, 4, 3, 2, 0, 0, 1, 0};
        QTest::newRow("Other") << Parts(FirmwareParts::Other) << 0x1BE0 << QVector<int>{0, 0, 0, 0, 0, 5, 2, 3, 6};
        QTest::newRow("all") << Parts(FirmwareParts::Equipment | FirmwareParts::Hardware | FirmwareParts::Other)
                             << 0x1BFF << QVector<int>{1, 1, 4, 3, 2, 5, 2, 3, 6};
    }

    void partsSelectRecordKinds()
    {
        QFETCH(Parts, parts);
        QFETCH(int, mask);
        QFETCH(QVector<int>, expected);
        QCOMPARE(int(FirmwareParts::entityMask(parts)), mask);

        MessageCapture cap;
        const int loadsBefore = demoLoads.loadAcquire();
        const Run run = runLoader(BelvoTest::zipArchive(fullArchive()), parts, false);
        QVERIFY(!run.broken);
        QVERIFY(!run.failed);
        const Counts c = counts(*run.root);
        QCOMPARE((QVector<int>{c.servers, c.managers, c.providers, c.engineries, c.subgineries, c.models,
                               c.locations, c.users, c.buffers}),
                 expected);
        // The header and the project users are read whatever the parts.
        QCOMPARE(run.root->projectID(), 1);
        QCOMPARE(run.root->caption(), QStringLiteral("Synthetic site"));
        QCOMPARE(run.root->users().first()->get_id(), 7);
        // modules.json and devices.json would log a parse error if anything read them.
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
        // The gateway side writes nothing.
        QVERIFY(!getSessionLocation().exists());
        // The registered demo loader runs once for a successful load, and on the loader's thread
        // instead of the caller's.
        QCOMPARE(demoLoads.loadAcquire(), loadsBefore + 1);
        QVERIFY(demoThread != QThread::currentThread());
        // The summed size above cannot tell the buffers apart, as 4 + 2 and 2 + 4 both give 6, so
        // the contents are compared too.
        if (parts & FirmwareParts::Other) {
            QCOMPARE(run.root->vertices(), QByteArray("\x01\x02\x03\x04", 4));
            QCOMPARE(run.root->indices(), QByteArray("\x05\x06", 2));
        }
    }

    void projectUsersReplaceEarlierUsers()
    {
        const Members members{{"users.json", R"({"users": [{"id": 1}, {"id": 2}]})"},
                              {"resources/Auth/users.json", kProjectUsers}};
        const QByteArray archive = BelvoTest::zipArchive(members);
        // loadCvp() is called directly on the test's thread, with no loop and no exec(), so the
        // loader needs no owner to wait for it.
        CvpDataLoader loader(nullptr, archive, FirmwareParts::Other, false);
        QVERIFY(loader.loadCvp());
        QCOMPARE(loader.root()->users().size(), 1);
        QCOMPARE(loader.root()->users().first()->get_login(), QStringLiteral("pad"));
    }

    void malformedMemberDoesNotFailTheLoad()
    {
        MessageCapture cap;
        // The broken member comes first, so the one subginery shows that loading went on past the
        // error.
        const Members members{{"engineries.json", "{"}, {"subgineries.json", R"({"subgineries": [{"id": 4, "key": "{00000000-0000-0000-0000-000000000004}", "type": "Lighting"}]})"}};
        const Run run = runLoader(BelvoTest::zipArchive(members), FirmwareParts::Equipment, false);
        QVERIFY(!run.failed);
        QCOMPARE(run.root->engineries().size(), 0);
        QCOMPARE(run.root->subgineries().size(), 1);
        QCOMPARE(cap.texts(QtCriticalMsg).size(), 1);
        QVERIFY(cap.texts(QtCriticalMsg).first().startsWith(QStringLiteral("error loading entry type: Enginery")));
    }

    // A member whose compressed data is damaged reads as empty bytes; the others still load.
    void damagedMemberReadsEmpty()
    {
        const QByteArray engineries = BelvoTest::syntheticProject(smallSize()).value("engineries.json");
        const Members members{
            {"servers.json", R"({"servers": [{"id": 1, "key": "{00000000-0000-0000-0000-000000000001}", "type": "Ferro"}]})"},
            {"engineries.json", engineries}};
        QByteArray archive = BelvoTest::zipArchive(members);
        // The local header of the member (its name's first occurrence): 30 fixed bytes, the
        // name, then the extra field.
        const int header = archive.indexOf("engineries.json") - 30;
        QVERIFY(header > 0);
        QCOMPARE(archive.mid(header, 4), QByteArray("PK\x03\x04", 4));
        // The length of the extra field is stored low byte first: bytes 0x1C 0x00 would give 28.
        // The data then begins at header + 45 + extra.
        const int extra = quint8(archive[header + 28]) | quint8(archive[header + 29]) << 8;
        const int data = header + 30 + 15 + extra;
        // Flips bytes 4 to 11 of the compressed data and leaves the headers intact, so the archive
        // still opens and only this member fails to unpack.
        for (int i = 0; i < 8; ++i)
            archive[data + 4 + i] = char(~archive[data + 4 + i]);

        MessageCapture cap;
        const Run run = runLoader(archive, Parts(FirmwareParts::Equipment | FirmwareParts::Hardware), false);
        QVERIFY(!run.failed);
        QCOMPARE(run.root->servers().size(), 1);
        QCOMPARE(run.root->engineries().size(), 0);
        // Two messages for one cause: the extraction fails, and the empty bytes it leaves are then
        // not valid JSON for the record reader.
        QVERIFY(cap.contains(QStringLiteral("cannot extract archive member engineries.json")));
        QVERIFY(cap.contains(QStringLiteral("error loading entry type: Enginery")));
    }

    void notAnArchive_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray real = BelvoTest::zipArchive(fullArchive());
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("{\"header\": {}}");
        // A zip's central directory sits at its end, so this half has genuine members but no index
        // to them. The 30-byte row below keeps just the fixed part of the first local header.
        QTest::newRow("first half of an archive") << real.left(real.size() / 2);
        QTest::newRow("local header only") << real.left(30);
        QTest::newRow("zeros") << QByteArray(4096, '\0');
    }

    void notAnArchive()
    {
        QFETCH(QByteArray, bytes);
        MessageCapture cap;
        const int loadsBefore = demoLoads.loadAcquire();
        // Loaded as a client, the side that writes files; as a gateway the check on the session
        // directory would prove nothing.
        const Run run = runLoader(bytes, Parts(FirmwareParts::Equipment | FirmwareParts::Hardware), true);
        QVERIFY(!run.broken);
        QVERIFY(run.failed);
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("Failed to read as archive")), 1);
        QCOMPARE(run.root->projectID(), 0);
        QCOMPARE(run.root->engineries().size(), 0);
        QCOMPARE(run.root->servers().size(), 0);
        // The demo loader is not called for an archive that cannot be read.
        QCOMPARE(demoLoads.loadAcquire(), loadsBefore);
        // A failed client load leaves the session directory alone.
        QVERIFY(!getSessionLocation().exists());
    }

    void clientMirrorsOtherMembers()
    {
        const QDir session = getSessionLocation();
        // Leftovers from an earlier session: the log must survive the load, while notes.txt and
        // the previous folder must be gone from the listing below.
        writeFile(session.filePath("message_0.log"), "log line");
        writeFile(session.filePath("notes.txt"), "old");
        writeFile(session.filePath("previous/Images/old.png"), "old");
        const QByteArray longName = "Images/textures/a-member-name-well-over-sixteen-bytes.png";
        // The position counts: members[4] is compared with the mirrored x/servers.json further
        // down.
        const Members members{
            {"Images/", {}},
            {"Empty/Nested/", {}},
            {"header.json", R"({"header": {"project": {"id": 42, "name": "Mirror"}}})"},
            {"servers.json", R"({"servers": [{"id": 1, "key": "{00000000-0000-0000-0000-000000000001}", "type": "Ferro"}]})"},
            {"x/servers.json", R"({"servers": [{"id": 2, "key": "{00000000-0000-0000-0000-000000000002}", "type": "Ferro"}]})"},
            {"resources/Auth/users.json", kProjectUsers},
            {longName, "png bytes"},
            {"modules.json", "{}"},
            {"vertices.Default", "vvvv"},
        };
        const Run run = runLoader(BelvoTest::zipArchive(members),
                                  Parts(FirmwareParts::Equipment | FirmwareParts::Hardware), true);
        QVERIFY(!run.failed);
        QCOMPARE(run.root->projectID(), 42);
        QCOMPARE(run.root->servers().size(), 1);
        QCOMPARE(run.root->servers().first()->get_id(), 1);
        QCOMPARE(run.root->users().size(), 1);
        // Vertices are Other, which was not asked for: skipped, and as a table member not mirrored.
        QVERIFY(run.root->vertices().isEmpty());

        // The exact tree. Missing from it are header.json, servers.json, modules.json and
        // vertices.Default, known names that are not mirrored, and the old leftovers.
        // resources/Auth/users.json is both read as records and mirrored. A known name counts only
        // at the top level, so x/servers.json is an ordinary file.
        QCOMPARE(listTree(session), (QStringList{"Empty", "Empty/Nested", "Images", "Images/textures",
                                                 QString::fromLatin1(longName), "message_0.log", "resources",
                                                 "resources/Auth", "resources/Auth/users.json", "x",
                                                 "x/servers.json"}));
        QCOMPARE(readFile(session.filePath("message_0.log")), QByteArray("log line"));
        QCOMPARE(readFile(session.filePath(QString::fromLatin1(longName))), QByteArray("png bytes"));
        QCOMPARE(readFile(session.filePath("resources/Auth/users.json")), kProjectUsers);
        QCOMPARE(readFile(session.filePath("x/servers.json")), members[4].second);

        // The same archive in the gateway: x/servers.json is no record member, and nothing is written.
        QDir(session).removeRecursively();
        const Run gateway = runLoader(BelvoTest::zipArchive(members), FirmwareParts::Hardware, false);
        QCOMPARE(gateway.root->servers().size(), 1);
        QVERIFY(!session.exists());
    }

    // Names that would lead out of the session directory are refused; the rest still loads.
    void unsafeNamesRefused_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("parent") << QByteArray("../escaped.txt");
        // Climbs two levels after descending one, so it ends beside the session directory although
        // it starts with a harmless folder.
        QTest::newRow("parent inside") << QByteArray("Images/../../escaped.txt");
        QTest::newRow("absolute") << QByteArray("/tmp/escaped.txt");
        QTest::newRow("drive letter") << QByteArray("C:escaped.txt");
        // Refused on every platform, including those where a backslash is an ordinary character in
        // a file name.
        QTest::newRow("backslash") << QByteArray("..\\escaped.txt");
        QTest::newRow("parent folder") << QByteArray("../escaped/");
    }

    void unsafeNamesRefused()
    {
        QFETCH(QByteArray, name);
        const QDir session = getSessionLocation();
        QTemporaryDir outside;
        const Members members{{name, "bad"}, {"ok/kept.txt", "good"}};
        MessageCapture cap;
        const Run run = runLoader(BelvoTest::zipArchive(members), Parts(), true);
        QVERIFY(!run.failed);
        QCOMPARE(cap.count(QtWarningMsg, QStringLiteral("archive member name refused: ") + QString::fromLatin1(name)), 1);
        // Compares the whole tree, so a refused name must leave nothing behind inside the session
        // either, such as an "Images" folder or a file literally called "C:escaped.txt".
        QCOMPARE(listTree(session), (QStringList{"ok", "ok/kept.txt"}));
        QDir up(session);
        QVERIFY(up.cdUp());
        QVERIFY(!up.exists("escaped.txt"));
        QVERIFY(!up.exists("escaped"));
        QVERIFY(!QFile::exists("/tmp/escaped.txt"));
    }

    // A symbolic link survives the clean-up, but no member is written through it.
    void noWriteThroughLink()
    {
        const QDir session = getSessionLocation();
        QTemporaryDir outside;
        // The link needs an existing directory to be placed in, and nothing has created the
        // session yet.
        QVERIFY(session.mkpath("."));
        QVERIFY(QFile::link(outside.path(), session.filePath("link")));
        MessageCapture cap;
        // Covers the ways a link could be followed: a folder member with the link's own name, a
        // folder below it and a file below it. The load itself still succeeds.
        const Members members{{"link/", {}}, {"link/inner/", {}}, {"link/escaped.txt", "bad"}};
        const Run run = runLoader(BelvoTest::zipArchive(members), Parts(), true);
        QVERIFY(!run.failed);
        QVERIFY(QFileInfo(session.filePath("link")).isSymLink());
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(cap.contains(QStringLiteral("link/escaped.txt not written")));
    }

    // The archive cap applies to the archive and to each member's declared size.
    void archiveCap_data()
    {
        QTest::addColumn<Members>("members");
        QTest::addColumn<bool>("loads");
        QTest::newRow("under the cap") << Members{{"a.txt", QByteArray(900, 'a')}} << true;
        // Zeros deflate to a few bytes, so only the declared size can catch this one.
        QTest::newRow("member over the cap")
            << Members{{"a.txt", QByteArray(900, 'a')}, {"b.txt", QByteArray(4000, '\0')}} << false;
        QTest::newRow("archive over the cap")
            << Members{{"a.txt", QByteArray(900, 'a')}, {"b.bin", noise(1500, 1)}, {"c.bin", noise(1500, 2)}} << false;
    }

    void archiveCap()
    {
        QFETCH(Members, members);
        QFETCH(bool, loads);
        {
            // The inner scope destroys the QSettings, which writes the value to the file before
            // CoreOptions reads it.
            QSettings settings(System::CoreOptions::settingsPath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Limits/MaxArchiveSize"), 2000);
        }
        System::CoreOptions options;
        QCOMPARE(options.maxArchiveSize(), Q_INT64_C(2000));
        const Run run = runLoader(BelvoTest::zipArchive(members), Parts(), true);
        QCOMPARE(run.failed, !loads);
        // a.txt is valid and comes first in each row, so its absence shows that the limits are
        // checked before any member is written.
        QCOMPARE(QFile::exists(getSessionLocation().filePath("a.txt")), loads);
        // The settings file outlives this test, so a cap left in it would apply to the loads that
        // follow.
        QSettings(System::CoreOptions::settingsPath(), QSettings::IniFormat).remove(QStringLiteral("Limits/MaxArchiveSize"));
    }

    // A member whose declared size its compressed bytes cannot hold is refused before anything
    // of that size is allocated (a 700-byte archive declaring 256 MiB took seconds).
    void forgedMemberSizeRefused_data()
    {
        QTest::addColumn<int>("forged");
        QTest::addColumn<bool>("loads");
        QTest::newRow("true sizes") << 0 << true;
        QTest::newRow("256 MiB from a few bytes") << 1 << false;
        QTest::newRow("compressed size beyond the archive") << 2 << false;
    }
    void forgedMemberSizeRefused()
    {
        QFETCH(int, forged);
        QFETCH(bool, loads);
        QByteArray archive = BelvoTest::zipArchive(Members{{"a.txt", QByteArray(900, 'a')}});
        // Both the local and the central header: uncompressed size at 22 and 26, compressed
        // size at 18 and 20 bytes after their signatures.
        const auto patch = [&](const QByteArray& signature, int offset, quint32 value) {
            // Finds the first occurrence, which is the right one because the archive has a single
            // member. The value is written low byte first: 1u << 28 becomes 00 00 00 10.
            const int header = archive.indexOf(signature);
            QVERIFY(header >= 0);
            const int at = header + offset;
            for (int i = 0; i < 4; ++i)
                archive[at + i] = char(value >> (8 * i));
        };
        // The local header and the central directory are changed alike, so the refusal cannot come
        // from the two disagreeing. Deflate expands at most about 1032 to 1, so 256 MiB would need
        // roughly 260,000 compressed bytes. Row 0 changes nothing and shows that the untouched
        // archive loads.
        if (forged == 1) {
            patch(QByteArray("PK\x03\x04", 4), 22, 1u << 28);
            patch(QByteArray("PK\x01\x02", 4), 24, 1u << 28);
        } else if (forged == 2) {
            patch(QByteArray("PK\x03\x04", 4), 18, 1u << 30);
            patch(QByteArray("PK\x01\x02", 4), 20, 1u << 30);
        }
        MessageCapture cap;
        const Run run = runLoader(archive, Parts(), true);
        QCOMPARE(run.failed, !loads);
        QCOMPARE(cap.contains(QStringLiteral("compressed bytes can hold")), !loads);
        QCOMPARE(QFile::exists(getSessionLocation().filePath("a.txt")), loads);
    }

    // Follows one job through both threads: init() runs on the loader's thread, receives the
    // thread that created the job as owner, and leaves its object living there. That last point is
    // what allows the test to delete the object directly.
    void initializerRunsOnLoaderThread()
    {
        RecordingTarget target;
        QEventLoop loop;
        Initializer job(&loop, &target);
        QCOMPARE(job.owner(), QThread::currentThread());
        QVERIFY(!job.exec(0));
        QVERIFY(!job.failed());
        QCOMPARE(target.owner, QThread::currentThread());
        QVERIFY(target.ranOn && target.ranOn != QThread::currentThread());
        QCOMPARE(target.object->thread(), QThread::currentThread());
        delete target.object;
    }

    // Pins what the meta-object reports, so that moving the enumeration to another scope, adding a
    // key or renumbering Other fails here.
    void enumerationScope()
    {
        const QMetaEnum parts = QMetaEnum::fromType<FirmwareParts::Enum>();
        QCOMPARE(QByteArray(parts.scope()), QByteArray("Vesk::Orvel::Synchronizer::FirmwareParts"));
        QCOMPARE(parts.keyCount(), 3);
        QCOMPARE(parts.keyToValue("Other"), 4);
    }
};

BELVO_TEST_MAIN(tst_CvpDataLoader)
#include "tst_cvpdataloader.moc"
