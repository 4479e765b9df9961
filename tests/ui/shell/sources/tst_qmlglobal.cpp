// The project-source settings over real client settings in a temporary home: what a stored
// source reads as, what choosing and storing a source do to belvo.conf, the recent lists'
// announcements, and the cloud code on the real clipboard.
#include "app/settings/CoreOptions.h"
#include "support/FileDialogAnswer.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/loader/DemoResources.h"
#include "ui/shell/sources/QmlGlobal.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace O = Vesk::Orvel;
using O::Engine::QmlGlobal;
using Call = std::function<void(QmlGlobal&)>;
// QTest stores column values as QVariant, so a std::function needs its metatype declared before it
// can be a column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Call)

namespace {

// Secrets and clipboard texts the log must never show.
const QString kBrokerPass = QStringLiteral("MARKER-broker-pw");
// The three passwords differ, so a failed comparison shows whether the value came from the single
// broker, a broker entry or a server entry.
const QString kEntryPass = QStringLiteral("MARKER-entry-pw");
const QString kServerPass = QStringLiteral("MARKER-server-pw");
const QString kClipText = QStringLiteral("MARKER-clip");
// The digits of "9071-5328-4615" without the dashes. The clipboard tests expect this form from
// either spelling.
const QString kClipCode = QStringLiteral("907153284615");

// The stored single broker and two entries of each list, as the settings file holds them.
QString storedLists()
{
    // Arrays in the settings file count from one, while the current indexes count from zero:
    // CurrentIotProject=1 means entry 2, Cellar, and CurrentServer=1 means entry 2, South. The
    // text sets no ProjectType, so each test appends its own. %2 fills the password of both broker
    // entries.
    return QStringLiteral("ProjectBrokerHost=127.0.0.1\n"
                          "ProjectBrokerPort=1884\n"
                          "ProjectBrokerUserName=op\n"
                          "ProjectBrokerPassword=%1\n"
                          "ProjectBrokerSSL=true\n"
                          "CurrentIotProject=1\n"
                          "IotRecent\\size=2\n"
                          "IotRecent\\1\\name=Roof\n"
                          "IotRecent\\1\\host=127.0.0.2\n"
                          "IotRecent\\1\\port=1883\n"
                          "IotRecent\\1\\webport=80\n"
                          "IotRecent\\1\\user=roof\n"
                          "IotRecent\\1\\pass=%2\n"
                          "IotRecent\\1\\ssl=false\n"
                          "IotRecent\\2\\name=Cellar\n"
                          "IotRecent\\2\\host=127.0.0.3\n"
                          "IotRecent\\2\\port=8883\n"
                          "IotRecent\\2\\webport=8080\n"
                          "IotRecent\\2\\user=cellar\n"
                          "IotRecent\\2\\pass=%2\n"
                          "IotRecent\\2\\ssl=true\n"
                          "CurrentServer=1\n"
                          "ServersRecent\\size=2\n"
                          "ServersRecent\\1\\name=North\n"
                          "ServersRecent\\1\\ip=127.0.0.4\n"
                          "ServersRecent\\1\\port=7000\n"
                          "ServersRecent\\1\\pass=\n"
                          "ServersRecent\\1\\checkPass=true\n"
                          "ServersRecent\\2\\name=South\n"
                          "ServersRecent\\2\\ip=127.0.0.5\n"
                          "ServersRecent\\2\\port=7001\n"
                          "ServersRecent\\2\\pass=%3\n"
                          "ServersRecent\\2\\checkPass=false\n"
                          "CurrentFileProject=0\n"
                          "FilesRecent\\size=1\n"
                          "FilesRecent\\1\\name=Hall\n"
                          "FilesRecent\\1\\path=/srv/hall.cvp\n"
                          "AuthRecent\\size=1\n"
                          "AuthRecent\\1\\name=Sign-in\n"
                          "AuthRecent\\1\\url=http://127.0.0.1:9/\n"
                          "CurrentAuthUrl=http://127.0.0.1:9/\n"
                          "CurrentCloudKey=111111111111\n")
        .arg(kBrokerPass, kEntryPass, kServerPass);
}

QJsonObject json(const char* text)
{
    // Text that does not parse gives an empty object, so a typo in a row's JSON looks like an
    // expected empty description.
    return QJsonDocument::fromJson(text).object();
}

QByteArray fileBytes()
{
    QFile file(O::System::CoreOptions::settingsPath());
    // A file that cannot be opened reads as empty. The tests take these bytes before and after a
    // call to show that it wrote nothing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariant stored(const QString& key)
{
    // Array values are addressed as "ServersRecent/1/name", counted from one. An INI file keeps no
    // number or bool type, so callers compare the text of the value.
    return QSettings(O::System::CoreOptions::settingsPath(), QSettings::IniFormat).value(key);
}

// Every signal of the source object, by name, in the order it came.
class SignalLog : public QObject
{
    Q_OBJECT
public:
    explicit SignalLog(QObject* source)
    {
        const QMetaObject* meta = source->metaObject();
        // Connecting by QMetaMethod needs the receiver's method in that form too, so hit() must
        // stay a declared slot that the meta-object can find.
        const QMetaMethod hit = metaObject()->method(metaObject()->indexOfSlot("hit()"));
        // Starting at the first method of O::QmlGlobal leaves out the signals of QObject, such as
        // destroyed().
        for (int i = O::QmlGlobal::staticMetaObject.methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(source, meta->method(i), this, hit);
    }
    QStringList names;

private slots:
    // sender() and senderSignalIndex() are valid only inside a slot called directly by a signal.
    // The index counts from the start of the sender's whole meta-object, so it needs no offset
    // here.
    void hit() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }
};

} // namespace

// Each test first calls storeAndRead(), which replaces the whole settings file and makes fresh
// client options, and only then creates its QmlGlobal, so the object starts from known settings.
// The data rows carry the action as a Call, which lets one test body check the signals, the
// description and the file for many operations.
class tst_QmlGlobal : public QObject
{
    Q_OBJECT

    std::unique_ptr<O::System::CoreOptions> m_options;
    // Lives from initTestCase() to cleanupTestCase(), so the final search covers the messages of
    // every test in between.
    std::unique_ptr<BelvoTest::MessageCapture> m_log;

    // Client settings read from this file text, the [General] group of belvo.conf.
    void storeAndRead(const QString& general)
    {
        // The old options are destroyed before the file is replaced, and the new ones are made
        // after it is closed. Two option objects thus do not overlap, and the new one finds the
        // complete text.
        m_options.reset();
        const QString path = O::System::CoreOptions::settingsPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the settings file");
        // QSettings reads the keys of the [General] group without a prefix, so a test can ask for
        // "ProjectType" or "IotRecent/size" directly.
        file.write("[General]\n" + general.toUtf8());
        file.close();
        m_options = std::make_unique<O::System::CoreOptions>();
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void signalsInOrder();
    void construction_data();
    void construction();
    void choosing_data();
    void choosing();
    void saving_data();
    void saving();
    void listOperations_data();
    void listOperations();
    void serverPasswords_data();
    void serverPasswords();
    void clipboard_data();
    void clipboard();
    void clipboardKeyWritten();
    void fileExists_data();
    void fileExists();
    void selectProjectFilePath_data();
    void selectProjectFilePath();
    void instanceIsTheHostsOnly();
};

void tst_QmlGlobal::initTestCase()
{
    // The capture starts before the demo resources are set up, so messages from that step are
    // searched too.
    m_log = std::make_unique<BelvoTest::MessageCapture>();
    O::Synchronizer::initDemoResources();
}

void tst_QmlGlobal::cleanupTestCase()
{
    // Destroying the options while the log still runs brings any message from that step into the
    // search below.
    m_options.reset();
    for (const QString& secret : {kBrokerPass, kEntryPass, kServerPass, kClipText, kClipCode})
        QVERIFY2(!m_log->contains(secret), qPrintable(secret));
    m_log.reset();
}

void tst_QmlGlobal::signalsInOrder()
{
    storeAndRead(QString());
    QmlGlobal global;
    QStringList names;
    const QMetaObject* meta = global.metaObject();
    // moc lists signals in the order of their declaration, so this fixes both names and order.
    // Adding, renaming or moving a signal in the class changes the list.
    for (int i = O::QmlGlobal::staticMetaObject.methodOffset(); i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            names << QString::fromLatin1(meta->method(i).name());
    QCOMPARE(names, QStringList({"projectSettingsChanged", "filesRecentChanged", "currentFileProjectChanged",
                                 "cloudRecentChanged", "currentCloudKeyChanged", "iotRecentChanged",
                                 "currentIotProjectChanged", "serversRecentChanged", "currentServerChanged",
                                 "clipBoardCloudKeyChanged", "authRecentChanged", "currentAuthUrlChanged",
                                 "authParamsChanged"}));
}

void tst_QmlGlobal::construction_data()
{
    QTest::addColumn<QString>("general");
    QTest::addColumn<QJsonObject>("expected");
    // The same lists precede nearly every row, so each description must pick its own values out of
    // settings that hold all the other kinds of source as well.
    const QString lists = storedLists();
    QTest::newRow("embedded") << lists + "ProjectType=embedded\nEmbeddedProject=://Project3\n"
                              << json(R"({"type":"embedded","path":"://Project3"})");
    QTest::newRow("nothing stored: the first demo") << QString() << json(R"({"type":"embedded","path":"://Project1"})");
    QTest::newRow("file") << lists + "ProjectType=file\nProjectFile=/home/u/a.cvp\n"
                          << json(R"({"type":"file","path":"/home/u/a.cvp"})");
    QTest::newRow("cloud: the current key") << lists + "ProjectType=cloud\n"
                                            << json(R"({"type":"cloud","path":"111111111111"})");
    // Index 1 picks the second entry, with that entry's password. The single ProjectBroker keys in
    // the same file, with port 1884, play no part in this description.
    QTest::newRow("broker: the current entry")
        << lists + "ProjectType=broker\n"
        << QJsonObject{{"type", "broker"}, {"name", "Cellar"}, {"host", "127.0.0.3"}, {"port", 8883},
                       {"webport", 8080},  {"user", "cellar"}, {"pass", kEntryPass}, {"ssl", true}};
    // The appended key repeats one from storedLists() and the later line counts. Index 7 lies
    // beyond the two entries: the description keeps all its keys but sets them to null, which does
    // not compare equal to leaving them out.
    QTest::newRow("broker: no such entry")
        << lists + "ProjectType=broker\nCurrentIotProject=7\n"
        << json(R"({"type":"broker","name":null,"host":null,"port":null,"webport":null,"user":null,"pass":null,
                    "ssl":null})");
    QTest::newRow("server: the current entry")
        << lists + "ProjectType=server\n"
        << QJsonObject{{"type", "server"}, {"ip", "127.0.0.5"}, {"port", 7001}, {"pass", kServerPass}, {"checkPass", false}};
    // -1 means that no server is current. The type is still reported, again with null for each
    // field.
    QTest::newRow("server: none current")
        << lists + "ProjectType=server\nCurrentServer=-1\n"
        << json(R"({"type":"server","ip":null,"port":null,"pass":null,"checkPass":null})");
    // The address comes from CurrentAuthUrl. There is no "data" key, unlike after
    // loadAuthProject() in choosing_data().
    QTest::newRow("auth: the url only") << lists + "ProjectType=auth\n"
                                        << json(R"({"type":"auth","url":"http://127.0.0.1:9/"})");
    // A stored "empty" type reads as an object without any key, whereas unsetProject() in a
    // running program leaves {"type":"empty"}.
    QTest::newRow("empty") << lists + "ProjectType=empty\n" << QJsonObject();
    QTest::newRow("unknown") << lists + "ProjectType=bogus\n" << QJsonObject();
}

void tst_QmlGlobal::construction()
{
    QFETCH(QString, general);
    QFETCH(QJsonObject, expected);
    storeAndRead(general);
    QmlGlobal global;
    QCOMPARE(global.loadProjectData(), expected);
    // These getters follow the stored options in every row, whichever type is current.
    QCOMPARE(global.projectType(), m_options->ProjectType());
    QCOMPARE(global.projectEmbedded(), m_options->EmbeddedProject());
    QCOMPARE(global.projectFile(), m_options->ProjectFile());
    QCOMPARE(global.projectCloud(), m_options->currentCloudKey());
    // Stays empty even in the auth row, where the description does contain the stored address.
    QCOMPARE(global.authUrl(), QString());
    // The broker values below come from storedLists(), which the row with nothing stored does not
    // have.
    if (general.isEmpty())
        return;
    QCOMPARE(global.projectBrokerHost(), QStringLiteral("127.0.0.1"));
    QCOMPARE(global.projectBrokerPort(), 1884u);
    QCOMPARE(global.projectBrokerUserName(), QStringLiteral("op"));
    QCOMPARE(global.projectBrokerPassword(), kBrokerPass);
    QCOMPARE(global.projectBrokerSSL(), true);
}

void tst_QmlGlobal::choosing_data()
{
    QTest::addColumn<Call>("choose");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QJsonObject>("expected");
    QTest::newRow("unset") << Call([](QmlGlobal& g) { g.unsetProject(); }) << "empty" << json(R"({"type":"empty"})");
    QTest::newRow("embedded") << Call([](QmlGlobal& g) { g.setProjectEmbedded("://Project2"); }) << "embedded"
                              << json(R"({"type":"embedded","path":"://Project2"})");
    QTest::newRow("file url") << Call([](QmlGlobal& g) { g.setProjectFile("file:///home/u/a.cvp"); }) << "file"
                              << json(R"({"type":"file","path":"/home/u/a.cvp"})");
    // The prefix is matched with its case, so this text is kept whole as a path.
    QTest::newRow("file url, other case") << Call([](QmlGlobal& g) { g.setProjectFile("File:///a.cvp"); }) << "file"
                                          << json(R"({"type":"file","path":"File:///a.cvp"})");
    QTest::newRow("file path") << Call([](QmlGlobal& g) { g.setProjectFile("/srv/b.cvp"); }) << "file"
                               << json(R"({"type":"file","path":"/srv/b.cvp"})");
    QTest::newRow("cloud") << Call([](QmlGlobal& g) { g.setProjectCloud("222222222222"); }) << "cloud"
                           << json(R"({"type":"cloud","path":"222222222222"})");
    // The argument decides, not the stored current index: 0 gives Roof although CurrentIotProject
    // is 1.
    QTest::newRow("broker entry") << Call([](QmlGlobal& g) { g.setProjectBroker(0); }) << "broker"
                                  << QJsonObject{{"type", "broker"}, {"name", "Roof"},  {"host", "127.0.0.2"},
                                                 {"port", 1883},     {"webport", 80},   {"user", "roof"},
                                                 {"pass", kEntryPass}, {"ssl", false}};
    // Two entries have the indexes 0 and 1, so 2 is the first one out of range. The type still
    // changes to broker, with null for each field.
    QTest::newRow("broker out of range")
        << Call([](QmlGlobal& g) { g.setProjectBroker(2); }) << "broker"
        << json(R"({"type":"broker","name":null,"host":null,"port":null,"webport":null,"user":null,"pass":null,
                    "ssl":null})");
    // This address is in no stored entry, so the description can only come from the arguments.
    QTest::newRow("server") << Call([](QmlGlobal& g) { g.setProjectServer("127.0.0.9", 7005, kServerPass, false); })
                            << "server"
                            << QJsonObject{{"type", "server"}, {"ip", "127.0.0.9"}, {"port", 7005},
                                           {"pass", kServerPass}, {"checkPass", false}};
    // The data object passed in becomes part of the description, next to the address.
    QTest::newRow("auth") << Call([](QmlGlobal& g) { g.loadAuthProject("http://127.0.0.1:9/", json(R"({"id":4})")); })
                          << "auth" << json(R"({"type":"auth","url":"http://127.0.0.1:9/","data":{"id":4}})");
}

void tst_QmlGlobal::choosing()
{
    QFETCH(Call, choose);
    QFETCH(QString, type);
    QFETCH(QJsonObject, expected);
    storeAndRead(storedLists() + "ProjectType=embedded\n");
    QmlGlobal global;
    const QByteArray before = fileBytes();
    // Connected after construction, so only signals caused by the choice are recorded.
    SignalLog log(&global);
    choose(global);
    // One signal for each choice, even where several fields change at once.
    QCOMPARE(log.names, QStringList{"projectSettingsChanged"});
    QCOMPARE(global.projectType(), type);
    QCOMPARE(global.loadProjectData(), expected);
    // Choosing a source changes only the object. Writing it to the file is left to saveSettings().
    QCOMPARE(fileBytes(), before);
}

void tst_QmlGlobal::saving_data()
{
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<Call>("choose");
    // Key and value pairs of belvo.conf afterwards; empty: the file is unchanged.
    QTest::addColumn<QVariantMap>("expected");
    // Whether a new start on that file reads the chosen description again.
    QTest::addColumn<bool>("sameOnRestart");
    QTest::newRow("embedded") << "embedded" << Call([](QmlGlobal& g) { g.setProjectEmbedded("://Project5"); })
                              << QVariantMap{{"ProjectType", "embedded"}, {"EmbeddedProject", "://Project5"}} << true;
    QTest::newRow("file") << "embedded" << Call([](QmlGlobal& g) { g.setProjectFile("file:///srv/c.cvp"); })
                          << QVariantMap{{"ProjectType", "file"}, {"ProjectFile", "/srv/c.cvp"}} << true;
    QTest::newRow("cloud") << "embedded" << Call([](QmlGlobal& g) { g.setProjectCloud("210987654321"); })
                           << QVariantMap{{"ProjectType", "cloud"}, {"CurrentCloudKey", "210987654321"}} << true;
    // The single broker read at start, not the chosen entry.
    QTest::newRow("broker") << "embedded" << Call([](QmlGlobal& g) { g.setProjectBroker(0); })
                            << QVariantMap{{"ProjectType", "broker"},       {"ProjectBrokerHost", "127.0.0.1"},
                                           {"ProjectBrokerPort", "1884"},   {"ProjectBrokerUserName", "op"},
                                           {"ProjectBrokerPassword", kBrokerPass}} << false;
    // The address and port match South, the second entry. It becomes current under the index 1,
    // its keys stay under ServersRecent/2, and the size stays 2 because no duplicate is added.
    QTest::newRow("server") << "embedded"
                            << Call([](QmlGlobal& g) { g.setProjectServer("127.0.0.5", 7001, kServerPass, false); })
                            << QVariantMap{{"ProjectType", "server"}, {"CurrentServer", "1"},
                                           {"ServersRecent/2/ip", "127.0.0.5"}, {"ServersRecent/size", "2"}} << true;
    QTest::newRow("auth") << "embedded" << Call([](QmlGlobal& g) { g.loadAuthProject("http://127.0.0.1:8/", {}); })
                          << QVariantMap{{"ProjectType", "auth"}, {"CurrentAuthUrl", "http://127.0.0.1:8/"}} << false;
    // Nothing is written for an unset project, so the file goes on naming the embedded one.
    QTest::newRow("empty") << "embedded" << Call([](QmlGlobal& g) { g.unsetProject(); }) << QVariantMap() << false;
    // Call() is an empty function, which saving() skips. The save then runs directly on a stored
    // type that describes no source.
    QTest::newRow("stored empty") << "empty" << Call() << QVariantMap() << false;
    QTest::newRow("stored unknown") << "bogus" << Call() << QVariantMap() << false;
}

void tst_QmlGlobal::saving()
{
    QFETCH(QString, storedType);
    QFETCH(Call, choose);
    QFETCH(QVariantMap, expected);
    QFETCH(bool, sameOnRestart);
    storeAndRead(storedLists() + "ProjectType=" + storedType + "\n");
    QmlGlobal global;
    if (choose)
        choose(global);
    // Taken after the choice, so a difference could only come from saveSettings().
    const QByteArray before = fileBytes();
    global.saveSettings();
    if (expected.isEmpty()) {
        QCOMPARE(fileBytes(), before);
        return;
    }
    // Numbers are compared as text too, for example the port as "1884".
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(stored(it.key()).toString(), it.value().toString());
    // A new start on the broker row would read the entry that CurrentIotProject names, Cellar, and
    // not the chosen Roof. For an auth source it reads the address without the data.
    if (!sameOnRestart)
        return;
    // What was stored is what a new start reads.
    const QJsonObject chosen = global.loadProjectData();
    // The options are destroyed and made again to stand for a new start. The description was taken
    // beforehand, so it is independent of this exchange.
    m_options.reset();
    m_options = std::make_unique<O::System::CoreOptions>();
    QCOMPARE(QmlGlobal().loadProjectData(), chosen);
}

void tst_QmlGlobal::listOperations_data()
{
    QTest::addColumn<Call>("operate");
    QTest::addColumn<QStringList>("announced");
    // A key of belvo.conf and its value afterwards; no key: the file is unchanged.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // In each pair the list is announced before its current entry. The rows compare the whole
    // sequence, so a swapped order fails.
    const QStringList cloud{"cloudRecentChanged", "currentCloudKeyChanged"};
    const QStringList servers{"serversRecentChanged", "currentServerChanged"};
    const QStringList files{"filesRecentChanged", "currentFileProjectChanged"};
    const QStringList iot{"iotRecentChanged", "currentIotProjectChanged"};
    const QStringList auth{"authRecentChanged"};
    // The added key also becomes the current one.
    QTest::newRow("addCloudProject") << Call([](QmlGlobal& g) { g.addCloudProject("333333333333"); }) << cloud
                                     << "CurrentCloudKey" << "333333333333";
    // The key is already current and listOperations() has put it in the list, so neither a signal
    // nor a write may follow.
    QTest::newRow("addCloudProject, current key") << Call([](QmlGlobal& g) { g.addCloudProject("111111111111"); })
                                                  << QStringList() << QString() << QString();
    // Two operations in one row, hence the pair of signals twice. The change needs the key that
    // the first call adds.
    QTest::newRow("changeCloudProject")
        << Call([](QmlGlobal& g) {
               g.addCloudProject("333333333333");
               g.changeCloudProject("333333333333", "444444444444");
           })
        << cloud + cloud << QString() << QString();
    QTest::newRow("delCloudProject") << Call([](QmlGlobal& g) { g.delCloudProject("111111111111"); }) << cloud
                                     << QString() << QString();
    // A new entry goes to the front of the list, so East is read back as entry 1 and the older
    // ones move down.
    QTest::newRow("addServerProject")
        << Call([](QmlGlobal& g) { g.addServerProject("127.0.0.6", 7002, kServerPass, "East", false); }) << servers
        << "ServersRecent/1/name" << "East";
    QTest::newRow("delServerProject") << Call([](QmlGlobal& g) { g.delServerProject("127.0.0.4", 7000); }) << servers
                                      << "ServersRecent/size" << "1";
    // The entry is found by its old address and port and keeps its place, so the new address
    // appears in entry 1, where North was.
    QTest::newRow("changeServerProject")
        << Call([](QmlGlobal& g) { g.changeServerProject("127.0.0.4", 7000, "127.0.0.7", 7003, kServerPass, false); })
        << servers << "ServersRecent/1/ip" << "127.0.0.7";
    QTest::newRow("addFileProject") << Call([](QmlGlobal& g) { g.addFileProject("/srv/d.cvp"); }) << files
                                    << "FilesRecent/1/path" << "/srv/d.cvp";
    QTest::newRow("changeFileProject") << Call([](QmlGlobal& g) { g.changeFileProject(0, "/srv/e.cvp"); }) << files
                                       << "FilesRecent/1/path" << "/srv/e.cvp";
    // With the only file gone no entry can be current, and the index becomes -1.
    QTest::newRow("delFileProject") << Call([](QmlGlobal& g) { g.delFileProject(0); }) << files << "CurrentFileProject"
                                    << "-1";
    QTest::newRow("addIotProject")
        << Call([](QmlGlobal& g) { g.addIotProject("127.0.0.8", 1885, 81, "new", kEntryPass, false); }) << iot
        << "IotRecent/1/host" << "127.0.0.8";
    // Index 1 in the call is entry 2 in the file.
    QTest::newRow("changeIotProject")
        << Call([](QmlGlobal& g) { g.changeIotProject(1, "127.0.0.9", 1886, 82, "c", kEntryPass, true); }) << iot
        << "IotRecent/2/host" << "127.0.0.9";
    QTest::newRow("delIotProject") << Call([](QmlGlobal& g) { g.delIotProject(0); }) << iot << "IotRecent/size"
                                   << "1";
    QTest::newRow("addAuthUrl") << Call([](QmlGlobal& g) { g.addAuthUrl("http://127.0.0.1:10/"); }) << auth
                                << "AuthRecent/1/url" << "http://127.0.0.1:10/";
    QTest::newRow("delAuthUrl") << Call([](QmlGlobal& g) { g.delAuthUrl(0); }) << auth << "AuthRecent/size" << "0";
    QTest::newRow("setAuthName") << Call([](QmlGlobal& g) { g.setAuthName("Other", "http://127.0.0.1:9/"); }) << auth
                                 << "AuthRecent/1/name" << "Other";
    // Written back after a load: never a change of the current source.
    QTest::newRow("setServerName") << Call([](QmlGlobal& g) { g.setServerName("Site", "127.0.0.5", 7001); })
                                   << QStringList{"serversRecentChanged"} << "ServersRecent/1/name" << "Site";
    QTest::newRow("setCloudName") << Call([](QmlGlobal& g) { g.setCloudName("Site", "111111111111"); })
                                  << QStringList{"cloudRecentChanged"} << QString() << QString();
    QTest::newRow("setCurrentFileProject")
        << Call([](QmlGlobal& g) { g.setCurrentFileProject("Site", "/srv/hall.cvp"); }) << QStringList()
        << "FilesRecent/1/name" << "Site";
    // Host and port identify Cellar, which was stored as entry 2. Its new name is expected in
    // entry 1, so this call also brings the entry to the front, and it does so without a signal.
    QTest::newRow("setCurrentIotProject")
        << Call([](QmlGlobal& g) { g.setCurrentIotProject("Site", "127.0.0.3", 8883); }) << QStringList()
        << "IotRecent/1/name" << "Site";
    QTest::newRow("setCurrentAuthUrl") << Call([](QmlGlobal& g) { g.setCurrentAuthUrl("http://127.0.0.1:11/"); })
                                       << QStringList{"currentAuthUrlChanged"} << "CurrentAuthUrl"
                                       << "http://127.0.0.1:11/";
    // The object is stored as compact JSON text, without spaces or line breaks.
    QTest::newRow("setAuthParams") << Call([](QmlGlobal& g) { g.setAuthParams(json(R"({"type":"auth"})")); })
                                   << QStringList{"authParamsChanged"} << "AuthParams" << R"({"type":"auth"})";
    // Writing the property must do the same as calling the setter: one signal and the same stored
    // form.
    QTest::newRow("authParams property")
        << Call([](QmlGlobal& g) { g.setProperty("authParams", json(R"({"url":"u"})")); })
        << QStringList{"authParamsChanged"} << "AuthParams" << R"({"url":"u"})";
    // The index is written to the file but not announced, unlike the current cloud key in the next
    // row.
    QTest::newRow("setCurrentServer") << Call([](QmlGlobal& g) { g.setProperty("currentServer", 0); }) << QStringList()
                                      << "CurrentServer" << "0";
    QTest::newRow("setCurrentCloudKey") << Call([](QmlGlobal& g) { g.setProperty("currentCloudKey", "555555555555"); })
                                        << QStringList{"currentCloudKeyChanged"} << "CurrentCloudKey"
                                        << "555555555555";
    // Setting the value already held neither signals nor touches the file.
    QTest::newRow("setCurrentCloudKey, same key")
        << Call([](QmlGlobal& g) { g.setCurrentCloudKey("111111111111"); }) << QStringList() << QString() << QString();
}

void tst_QmlGlobal::listOperations()
{
    QFETCH(Call, operate);
    QFETCH(QStringList, announced);
    QFETCH(QString, key);
    QFETCH(QString, value);
    storeAndRead(storedLists() + "ProjectType=embedded\n");
    // storedLists() names a current cloud key but has no list of cloud projects. This adds the
    // entry that the rename and delete rows work on, and it comes before the object and the file
    // bytes are taken so that it is not counted as a change.
    m_options->addCloudProject(QStringLiteral("111111111111"));
    QmlGlobal global;
    // None of these operations may switch the source in use: the description is compared again
    // afterwards, even for rows that delete or replace a current entry.
    const QJsonObject source = global.loadProjectData();
    const QByteArray before = fileBytes();
    SignalLog log(&global);
    operate(global);
    QCOMPARE(log.names, announced);
    QCOMPARE(global.loadProjectData(), source);
    // Only rows without both a signal and a key claim an untouched file. A row that announces
    // something but names no key leaves the file unchecked.
    if (announced.isEmpty() && key.isEmpty())
        QCOMPARE(fileBytes(), before);
    if (!key.isEmpty())
        QCOMPARE(stored(key).toString(), value);
}

void tst_QmlGlobal::serverPasswords_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("checkPass");
    QTest::addColumn<QString>("stored");
    // When the password is to be asked each time, the one passed in is dropped and an empty text
    // is stored in its place.
    QTest::newRow("add, asked each time") << false << true << QString();
    QTest::newRow("add, kept") << false << false << kServerPass;
    QTest::newRow("change, asked each time") << true << true << QString();
    QTest::newRow("change, kept") << true << false << kServerPass;
}

void tst_QmlGlobal::serverPasswords()
{
    QFETCH(bool, change);
    QFETCH(bool, checkPass);
    QFETCH(QString, stored);
    storeAndRead(QStringLiteral("ProjectType=embedded\n"));
    QmlGlobal global;
    // In the change rows the entry starts with no password and with checkPass off. A password
    // found later can then only come from the change call, and so can a flag that is set.
    global.addServerProject(QStringLiteral("127.0.0.6"), 7002, change ? QString() : kServerPass, "East",
                            change ? false : checkPass);
    if (change)
        global.changeServerProject(QStringLiteral("127.0.0.6"), 7002, QStringLiteral("127.0.0.6"), 7002, kServerPass,
                                   checkPass);
    const QJsonObject entry = global.serversRecent().at(0).toObject();
    QCOMPARE(entry.value("pass").toString(), stored);
    QCOMPARE(entry.value("checkPass").toBool(), checkPass);
    // The column variable "stored" hides the helper of the same name, so the call needs the
    // leading "::". Entry 1 in the file is index 0 in the list above.
    QCOMPARE(::stored(QStringLiteral("ServersRecent/1/pass")).toString(), stored);
}

void tst_QmlGlobal::clipboard_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    // The dashes are removed, so this row and the next one give the same key.
    QTest::newRow("dashed groups") << "9071-5328-4615" << kClipCode;
    QTest::newRow("twelve digits") << kClipCode << kClipCode;
    // Fourteen digits are taken as they are, while the thirteen in the next row are refused.
    QTest::newRow("fourteen digits") << "90715328461599" << "90715328461599";
    QTest::newRow("thirteen characters") << "9071532846159" << QString();
    QTest::newRow("a letter") << "90715328461a" << QString();
    QTest::newRow("dashed, a letter") << "9071-5328-461a" << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("other text") << kClipText << QString();
    // The same twelve digits as kClipCode in another script. Any Unicode decimal digit counts as a
    // digit, and the text is returned unconverted.
    const QString arabicIndic = QString::fromUtf8("٩٠٧١٥٣٢٨٤٦١٥");
    QTest::newRow("Arabic-Indic digits") << arabicIndic << arabicIndic;
}

void tst_QmlGlobal::clipboard()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    storeAndRead(QString());
    QClipboard* board = QGuiApplication::clipboard();
    // A new object reads what is already on the clipboard, so a code left by the previous row
    // would give it a key from the start.
    board->setText(QStringLiteral("none"));
    QmlGlobal global;
    QCOMPARE(global.clipBoardCloudKey(), QString());
    QSignalSpy changed(&global, &QmlGlobal::clipBoardCloudKeyChanged);
    board->setText(text);
    // Checked right after setText() without running the event loop, so the object has to follow
    // the clipboard within that call.
    QCOMPARE(global.clipBoardCloudKey(), key);
    QCOMPARE(global.property("clipBoardCloudKey").toString(), key);
    // A text that is no code leaves the empty key as it was, and that is not announced.
    QCOMPARE(changed.count(), key.isEmpty() ? 0 : 1);
    // The same text again is no change.
    board->setText(text);
    QCOMPARE(changed.count(), key.isEmpty() ? 0 : 1);
}

void tst_QmlGlobal::clipboardKeyWritten()
{
    storeAndRead(QString());
    QClipboard* board = QGuiApplication::clipboard();
    board->setText(QStringLiteral("none"));
    QmlGlobal global;
    QSignalSpy changed(&global, &QmlGlobal::clipBoardCloudKeyChanged);
    QVERIFY(global.setProperty("clipBoardCloudKey", "9071-5328-4615"));
    // The clipboard receives the text exactly as written, dashes included. Only the key read from
    // it loses them.
    QCOMPARE(board->text(), QStringLiteral("9071-5328-4615"));
    QCOMPARE(global.clipBoardCloudKey(), kClipCode);
    // One signal, although the write goes to the clipboard and the key follows from there.
    QCOMPARE(changed.count(), 1);
    // A text that is no code clears the key through the clipboard as well.
    global.setClipBoardKey(kClipText);
    QCOMPARE(board->text(), kClipText);
    QCOMPARE(global.clipBoardCloudKey(), QString());
    QCOMPARE(changed.count(), 2);
    // A second object sees the code already on the clipboard.
    board->setText(kClipCode);
    QmlGlobal second;
    QCOMPARE(second.clipBoardCloudKey(), kClipCode);
}

void tst_QmlGlobal::fileExists_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("exists");
    QTest::newRow("first demo") << "://Project1" << true;
    QTest::newRow("sixth demo") << "://Project6" << true;
    QTest::newRow("no seventh demo") << "://Project7" << false;
    // The path exists when the row runs because fileExists() calls storeAndRead() first, which
    // writes this file.
    QTest::newRow("a file") << O::System::CoreOptions::settingsPath() << true;
    QTest::newRow("no file") << "/nonexistent/a.cvp" << false;
}

void tst_QmlGlobal::fileExists()
{
    QFETCH(QString, path);
    QFETCH(bool, exists);
    storeAndRead(QString());
    QmlGlobal global;
    QCOMPARE(global.fileExists(path), exists);
}

void tst_QmlGlobal::selectProjectFilePath_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void tst_QmlGlobal::selectProjectFilePath()
{
    QFETCH(bool, accept);
    storeAndRead(QString());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("site.cvp"));
    {
        // The inner block closes the file before the dialog opens. It must exist because the
        // dialog accepts existing files only.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QmlGlobal global;
    QStringList filters;
    // Starts with a mode other than the expected one, so the check below fails if the dialog was
    // never seen.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    // Must be set up before selectProjectFilePath() is called, since that call returns only after
    // the dialog has been answered. The captured variables carry what the dialog looked like out
    // to the checks.
    const BelvoTest::FileDialogAnswer answer([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        mode = dialog->fileMode();
        if (!accept) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base class still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    const QString chosen = global.selectProjectFilePath();
    QCOMPARE(filters, QStringList{"Vesk project files (*.cvp)"});
    QCOMPARE(mode, QFileDialog::ExistingFile);
    if (accept) {
        // Both sides are made absolute, so a different spelling of the same path does not matter.
        QCOMPARE(QFileInfo(chosen).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    } else {
        QCOMPARE(chosen, QString(""));
        // QCOMPARE treats a null string and an empty one as equal, so the difference needs its own
        // check: a cancelled dialog gives an empty string that is not null.
        QVERIFY(!chosen.isNull());
    }
}

void tst_QmlGlobal::instanceIsTheHostsOnly()
{
    // Only the engine host's object is the instance; another one made elsewhere never is.
    storeAndRead(QString());
    // Holds after all the objects that earlier tests created, since none of them was passed to
    // setInstance().
    QVERIFY(!QmlGlobal::instance());
    {
        QmlGlobal host;
        QmlGlobal::setInstance(&host);
        // Constructing a second object while the first is registered must not take its place.
        QmlGlobal other;
        QCOMPARE(QmlGlobal::instance(), &host);
    }
    // At the end of the block the host is destroyed, and the instance pointer has to be cleared
    // with it rather than left pointing at a dead object.
    QVERIFY(!QmlGlobal::instance());
}

BELVO_TEST_MAIN(tst_QmlGlobal)
#include "tst_qmlglobal.moc"
