// The log of a demo start, line for line as the program's own handler writes it: the built-in
// demo project through the UI session and the in-process gateway, in both protocols of demo
// mode, compared with the committed lines once the parts that change from run to run (times,
// keys, ports, paths, addresses) are replaced by a placeholder.
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/log/OrvelLog.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/registration/EntityRegistration.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

// Every line the handler hands to its sinks while it lives.
class LineSink : public ILogSink
{
public:
    LineSink() { addLogSink(this); }
    ~LineSink() override { removeLogSink(this); }
    LineSink(const LineSink&) = delete;
    LineSink& operator=(const LineSink&) = delete;

    void logLine(QtMsgType, const QString& line) override
    {
        QMutexLocker lock(&m_mutex);
        if (!m_stopped)
            m_lines << line;
    }
    // The lines from here on are left out.
    void stop()
    {
        QMutexLocker lock(&m_mutex);
        m_stopped = true;
    }
    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
    bool m_stopped = false;
};

// The line with what differs between runs replaced: the test's home, date-times and clock
// times, braced keys, pointer values, port numbers and the packets' sequence numbers.
QString normalised(QString line)
{
    static const QString home = BelvoTest::testHome().path();
    static const struct
    {
        QRegularExpression pattern;
        QString with;
    } rules[] = {
        {QRegularExpression(QStringLiteral("\\{[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\\}")),
         QStringLiteral("{KEY}")},
        {QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?(Z|[+-]\\d\\d:\\d\\d)?")),
         QStringLiteral("DATETIME")},
        {QRegularExpression(QStringLiteral("\\b\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?\\b")), QStringLiteral("TIME")},
        {QRegularExpression(QStringLiteral("\\b0x[0-9a-fA-F]+\\b")), QStringLiteral("0xPTR")},
        {QRegularExpression(QStringLiteral("(127\\.0\\.0\\.1|localhost|\\]):\\d+")), QStringLiteral("\\1:PORT")},
        {QRegularExpression(QStringLiteral("\"seq\":\\d+")), QStringLiteral("\"seq\":SEQ")},
    };
    line.replace(home, QStringLiteral("HOME"));
    for (const auto& rule : rules)
        line.replace(rule.pattern, rule.with);
    return line;
}

// The demo's sensors walk a step a second from the gateway's start, so a start carries one of
// their state packets more or less depending on how long the load took: the trace of an incoming
// state packet is the one kind of line that may come between the committed ones.
bool walkTrace(const QString& line)
{
    static const QRegularExpression trace(QStringLiteral(
        "^\\(II\\)  (DATETIME incoming|Header: \\{.*\"type\":\"(STATE_IND|ROZODU_SYN)\"\\}|Data: [\\[{].*)$"));
    return trace.match(line).hasMatch();
}

// Where this run's lines first leave the committed ones, in order, past the walks' packets;
// empty when they hold every committed line and nothing else.
QString firstDifference(const QStringList& got, const QStringList& want)
{
    int w = 0;
    for (int g = 0; g < got.size(); ++g) {
        if (w < want.size() && got.at(g) == want.at(w))
            ++w;
        else if (!walkTrace(got.at(g)))
            return QStringLiteral("line %1 of this run:\n   got %2\n  want %3")
                .arg(g + 1)
                .arg(got.at(g), want.value(w, QStringLiteral("<no more lines>")));
    }
    if (w < want.size())
        return QStringLiteral("this run ends before committed line %1: %2").arg(w + 1).arg(want.at(w));
    return {};
}

QStringList expectedLines(const QString& name)
{
    QFile file(QStringLiteral(BELVO_LOG_EXPECTED_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("cannot read %1").arg(file.fileName())};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestUiSessionLog : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    QtMessageHandler m_testHandler = nullptr;

private slots:
    void initTestCase()
    {
        // QTest's own handler is in place since the run began: the program's goes over it.
        m_testHandler = qInstallMessageHandler(nullptr);
        installLogHandler();
        m_options = UiSessionTest::registerDemoClasses();
    }

    void cleanupTestCase()
    {
        E::clearSimulatedRegistry();
        qInstallMessageHandler(m_testHandler);
    }

    void cleanup()
    {
        reset();
        m_options->setUseJSONPacketsInDemo(true);
    }

    void demoStart_data()
    {
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("expected");
        QTest::newRow("items") << true << QStringLiteral("demo-start-items.log");
        QTest::newRow("legacy variables") << false << QStringLiteral("demo-start-variables.log");
    }

    // From the start until the project turns active: what follows depends on how long the
    // twins have run, the walks of their sensors first.
    void demoStart()
    {
        QFETCH(bool, items);
        QFETCH(QString, expected);
        m_options->setUseJSONPacketsInDemo(items);
        QStringList lines;
        {
            LineSink sink;
            QObject context;
            connect(&session(), &Logic::LNavoUISession::projectStatusChanged, &context, [&sink](Logic::ProjectStatus::Enum status) {
                if (status == Logic::ProjectStatus::Active)
                    sink.stop();
            });
            startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
            QVERIFY(waitForProject(1001));
            lines = sink.lines();
        }
        for (QString& line : lines)
            line = normalised(line);

        const QString difference = firstDifference(lines, expectedLines(expected));
        if (!difference.isEmpty()) {
            // This run's lines beside the binary, to compare or to record.
            QFile actual(QCoreApplication::applicationDirPath() + QLatin1Char('/') + expected);
            if (actual.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                actual.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
            QFAIL(qPrintable(difference + QStringLiteral("\n(this run's lines are in %1)").arg(actual.fileName())));
        }
    }
};

BELVO_TEST_MAIN(TestUiSessionLog)
#include "tst_uisessionlog.moc"
