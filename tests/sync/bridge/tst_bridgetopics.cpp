// The topic grammar and topic forms of the broker bridge.
#include "sync/bridge/BridgeTopics.h"

#include "support/TestMain.h"

#include <QUuid>
#include <QtTest>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;
using Rozodu::ClassId;

namespace {

// The same UUID twice: as a value for the parser and the builders, and as the braced lower-case
// text that stands in topics. kOtherKey differs from it in the first group alone, so it is a valid
// UUID that still must not match the session.
const QUuid kKey(QStringLiteral("{12345678-1234-5678-9abc-def012345678}"));
const QString kKeyText = QStringLiteral("{12345678-1234-5678-9abc-def012345678}");
const QString kOtherKey = QStringLiteral("{87654321-1234-5678-9abc-def012345678}");
constexpr int kPid = 5;

} // namespace

// The parser is driven by a table of accepted and refused topics; the builders are compared with
// whole literal strings, so a change in level order or in a separator shows at once.
class TestBridgeTopics : public QObject
{
    Q_OBJECT

private slots:
    void grammar_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("head");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("tag");
        const int none = -1;
        // The defaults let a refused row stop after its `false`, as grammar() reads nothing more
        // for it. On an accepted row a `cls` left at -1 means the class is not compared, while 0
        // is a real expectation.
        const auto row = [](const char* name, const QString& topic, bool ok, int head = -1, int group = -1, int id = -1,
                            int index = -1, int cls = -1, const QString& tag = QString()) {
            QTest::newRow(name) << topic << ok << head << group << id << index << cls << tag;
        };
        const int eq = GroupToken::Equipment, hw = GroupToken::Hardware, loc = GroupToken::Location,
                  hist = GroupToken::History, unk = GroupToken::Unknown;
        // The class is put together from the parts on both sides of the id: DimmingLight, 17, On
        // gives id 17 and DimmingLight_On.
        row("rozodu device state", "Rozodu/State/5/Equipment/DimmingLight/17/On", true, HeadToken::Rozodu, eq, 17, none,
            ClassId::DimmingLight_On);
        // In a location the id comes before the type, so 3/Lighting/On gives id 3 and Lighting_On.
        row("rozodu location", "Rozodu/State/5/Location/3/Lighting/On", true, HeadToken::Rozodu, loc, 3, none,
            ClassId::Lighting_On);
        // A provider topic holds two ids, the manager's 12 and the provider's 34, and the last one
        // is reported. When the topic ends at the manager's own function, as with Bus below, the
        // id is 12.
        row("ferro provider", "Ferro/State/5/Hardware/Dali/12/DaliDimmer/34/On", true, HeadToken::Ferro, hw, 34, none,
            ClassId::DaliDimmer_On);
        // The AppServer/1 pair depends on the head: Rozodu hardware topics must have it, Ferro
        // ones must not.
        row("rozodu provider needs the server", "Rozodu/State/5/Hardware/Dali/12/DaliDimmer/34/On", false);
        row("rozodu provider with server", "Rozodu/State/5/Hardware/AppServer/1/Dali/12/DaliDimmer/34/On", true,
            HeadToken::Rozodu, hw, 34, none, ClassId::DaliDimmer_On);
        row("ferro provider with server refused", "Ferro/State/5/Hardware/AppServer/1/Dali/12/DaliDimmer/34/On", false);
        row("ferro manager", "Ferro/State/5/Hardware/Dali/12/Bus", true, HeadToken::Ferro, hw, 12, none,
            ClassId::Dali_Bus);
        row("rozodu manager with server", "Rozodu/State/5/Hardware/AppServer/1/Dali/12/Bus", true, HeadToken::Rozodu,
            hw, 12, none, ClassId::Dali_Bus);
        row("provider under a foreign manager", "Ferro/State/5/Hardware/KestraDali/12/DaliDimmer/34/On", false);
        // A Navo3 topic ends in a variable index where the other dialects have a function. The
        // class is therefore the bare device type, and 17/3 splits into id 17 and index 3.
        row("navo3 variable", "Navo3/State/5/Equipment/DimmingLight/17/3", true, HeadToken::Navo3, eq, 17, 3,
            ClassId::DimmingLight);
        row("navo3 reply", "Navo3/Reply/5/" + kKeyText + "/Equipment/DimmingLight/17/3", true, HeadToken::Navo3, eq, 17,
            3, ClassId::DimmingLight);
        row("navo3 function is no device", "Navo3/State/5/Equipment/DimmingLight_On/17/3", false);
        row("navo3 index not a number", "Navo3/State/5/Equipment/DimmingLight/17/x", false);
        row("other project", "Rozodu/State/6/Equipment/DimmingLight/17/On", false);
        row("project not a number", "Rozodu/State/five/Equipment/DimmingLight/17/On", false);
        row("reply of this session", "Rozodu/Reply/5/" + kKeyText + "/Equipment/DimmingLight/17/On", true,
            HeadToken::Rozodu, eq, 17, none, ClassId::DimmingLight_On);
        row("reply of another session", "Rozodu/Reply/5/" + kOtherKey + "/Equipment/DimmingLight/17/On", false);
        row("reply without a uuid", "Rozodu/Reply/5/key/Equipment/DimmingLight/17/On", false);
        // A bare reply has no address levels, so group stays Unknown and id and index stay -1.
        // Navo3 has no such form, as the next rows show.
        row("bare rozodu reply", "Rozodu/Reply/5/" + kKeyText, true, HeadToken::Rozodu, unk);
        row("bare ferro reply", "Ferro/Reply/5/" + kKeyText, true, HeadToken::Ferro, unk);
        row("bare navo3 reply", "Navo3/Reply/5/" + kKeyText, false);
        row("renew is no input", "Rozodu/Renew/5/Equipment/DimmingLight/17/On", false);
        row("set input", "Rozodu/Set/5/Equipment/DimmingLight/17/On", true, HeadToken::Rozodu, eq, 17, none,
            ClassId::DimmingLight_On);
        // Whether a tag level is allowed follows from the class: Indicator_Alarms requires one,
        // DimmingLight_On refuses one.
        row("tagged with tag", "Rozodu/State/5/Equipment/Indicator/8/Alarms/a1", true, HeadToken::Rozodu, eq, 8, none,
            ClassId::Indicator_Alarms, "a1");
        row("tagged without tag", "Rozodu/State/5/Equipment/Indicator/8/Alarms", false);
        row("untagged with tag", "Rozodu/State/5/Equipment/DimmingLight/17/On/x", false);
        row("subsystem function under rozodu equipment", "Rozodu/State/5/Equipment/Lighting/3/On", true,
            HeadToken::Rozodu, eq, 3, none, ClassId::Lighting_On);
        row("subsystem function under ferro equipment", "Ferro/State/5/Equipment/Lighting/3/On", false);
        row("location of a device function", "Rozodu/State/5/Location/3/DimmingLight/On", false);
        // History topics carry no id level; the project number, here 5, is reported as the id.
        row("history current", "Rozodu/State/5/History/Current", true, HeadToken::Rozodu, hist, kPid, none,
            ClassId::History_Current);
        row("history journal", "Ferro/State/5/History/Journal", true, HeadToken::Ferro, hist, kPid, none,
            ClassId::History_Journal);
        row("history unknown", "Ferro/State/5/History/Other", false);
        row("unknown group", "Rozodu/State/5/Unknown/1/2/3", false);
        row("case matters", "rozodu/State/5/Equipment/DimmingLight/17/On", false);
        // Project topics are not held to the session's project: 7 passes although kPid is 5, and
        // becomes the id. A last part other than Hash gives class 0 and is still accepted.
        row("project hash", "Project/7/Hash", true, HeadToken::Project, unk, 7, none, ClassId::AppServer_Hash);
        row("project other", "Project/5/Other", true, HeadToken::Project, unk, 5, none, 0);
        row("project preset", "Project/5/Local/Preset/ButtonPreset/1", true, HeadToken::Project, unk, 5, none, 0);
        row("project too short", "Project/5", false);
        row("project id not a number", "Project/x/Hash", false);
        row("application", "Application/Dashboard/WebToken", true, HeadToken::Application, unk, none, none, 0);
        row("application alone", "Application", true, HeadToken::Application, unk, none, none, 0);
        row("unknown head", "Unknown/State/5", false);
        row("empty", "", false);
    }

    void grammar()
    {
        QFETCH(QString, topic);
        QFETCH(bool, ok);
        BridgeTokens tokens;
        QString parsedTag;
        QCOMPARE(parseBridgeTopic(topic, kPid, kKey, tokens, parsedTag), ok);
        if (!ok)
            return;
        QFETCH(int, head);
        QFETCH(int, group);
        QFETCH(int, id);
        QFETCH(int, index);
        QFETCH(int, cls);
        QFETCH(QString, tag);
        QCOMPARE(int(tokens.head), head);
        QCOMPARE(int(tokens.group), group);
        QCOMPARE(tokens.id, id);
        QCOMPARE(tokens.index, index);
        // Checked for 0 and above, so rows expecting class 0 are compared too.
        if (cls >= 0)
            QCOMPARE(int(tokens.cls), cls);
        QCOMPARE(parsedTag, tag);
    }

    // The lists are compared in order. The flag selects the dialect: false gives Navo3 together
    // with Rozodu, true gives Ferro alone, and both end with the preset topic.
    void subscriptions()
    {
        QCOMPARE(bridgeSubscriptions(kPid, kKey, false),
                 QStringList({"Navo3/State/5/Equipment/#", "Navo3/Reply/5/" + kKeyText + "/#",
                              "Rozodu/State/5/Equipment/#", "Rozodu/Reply/5/" + kKeyText + "/#",
                              "Project/5/Local/Preset/#"}));
        QCOMPARE(bridgeSubscriptions(kPid, kKey, true),
                 QStringList({"Ferro/State/5/Equipment/#", "Ferro/Reply/5/" + kKeyText + "/#",
                              "Project/5/Local/Preset/#"}));
    }

    void commandTopics()
    {
        // A null key pointer leaves the session level out; with a key, it goes between the project
        // number and the group.
        QCOMPARE(navoCommandTopic(kPid, nullptr, "DimmingLight", 17, 3),
                 QStringLiteral("Navo3/Command/5/Equipment/DimmingLight/17/3"));
        QCOMPARE(navoCommandTopic(kPid, &kKey, "DimmingLight", 17, 3),
                 "Navo3/Command/5/" + kKeyText + "/Equipment/DimmingLight/17/3");
        // The tail starts with its own slash, so the builders join it without adding one. A null
        // tag adds nothing, while "a1" becomes one more level at the end.
        const QString tail = QStringLiteral("/Equipment/DimmingLight/17/On");
        QCOMPARE(rozoduCommandTopic(kPid, kKey, tail), "Rozodu/Command/5/" + kKeyText + tail);
        QCOMPARE(ferroCommandTopic(InputToken::Set, kPid, tail, QString()),
                 QStringLiteral("Ferro/Set/5/Equipment/DimmingLight/17/On"));
        QCOMPARE(ferroCommandTopic(InputToken::Renew, kPid, "/Equipment/Indicator/8/Alarms", "a1"),
                 QStringLiteral("Ferro/Renew/5/Equipment/Indicator/8/Alarms/a1"));
    }
};

BELVO_TEST_MAIN(TestBridgeTopics)
#include "tst_bridgetopics.moc"
