// The project-source settings as the real UI session's source, loading through the in-process
// gateway with the entity classes registered as the program registers them: the built-in
// projects chosen and stored, and a project file whose caption is written back.
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/registration/EntityRegistration.h"
#include "model/Root.h"
#include "entities/session/SessionDoubles.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/loader/DemoResources.h"
#include "ui/shell/sources/QmlGlobal.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace O = Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using O::Engine::QmlGlobal;
using O::Logic::ProjectStatus;

namespace {

QByteArray fileBytes()
{
    QFile file(O::System::CoreOptions::settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString stored(const QString& key)
{
    return QSettings(O::System::CoreOptions::settingsPath(), QSettings::IniFormat).value(key).toString();
}

QString problems(const BelvoTest::MessageCapture& cap)
{
    return (cap.texts(QtWarningMsg) + cap.texts(QtCriticalMsg)).join(QLatin1Char('\n'));
}

} // namespace

class tst_QmlGlobalSession : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<O::System::CoreOptions> m_options;

    bool active()
    {
        return session().projectStatus() == ProjectStatus::Active && !session().isDispatching();
    }

private slots:
    void initTestCase()
    {
        m_options = std::make_unique<O::System::CoreOptions>();
        O::Synchronizer::initDemoResources();
        E::registerEntityClasses(E::EntityFactory::live(), E::EntityFactory::simulated());
        E::registerSimulatedRegistry(E::EntityFactory::simulated());
    }

    void cleanupTestCase() { E::clearSimulatedRegistry(); }

    void cleanup() { reset(); }

    void embedded_data()
    {
        QTest::addColumn<QString>("path");
        for (int n = 1; n <= 6; ++n)
            QTest::addRow("Project%d", n) << QStringLiteral("://Project%1").arg(n);
    }

    void embedded()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(path), qPrintable(path + " is missing from the demo resources"));
        BelvoTest::MessageCapture cap;
        QmlGlobal global;
        global.setProjectEmbedded(path);
        const QByteArray before = fileBytes();
        session().start(&global);
        QTRY_VERIFY_WITH_TIMEOUT(active(), 30000);
        QCOMPARE(session().projectInfo(), (QJsonObject{{"type", "embedded"}, {"path", path}}));
        QVERIFY2(problems(cap).isEmpty(), qPrintable(problems(cap)));
        // A built-in project is in no recent list: its load writes nothing back.
        QCOMPARE(fileBytes(), before);

        global.saveSettings();
        reset();
        // The next start reads the same source from the file (a value equal to the default
        // may be left out of it).
        m_options.reset();
        m_options = std::make_unique<O::System::CoreOptions>();
        QCOMPARE(m_options->ProjectType(), QStringLiteral("embedded"));
        QCOMPARE(m_options->EmbeddedProject(), path);
        QCOMPARE(QmlGlobal().loadProjectData(), global.loadProjectData());
    }

    void chosenWhileRunning()
    {
        QmlGlobal global;
        global.setProjectEmbedded(QStringLiteral("://Project1"));
        session().start(&global);
        QTRY_VERIFY_WITH_TIMEOUT(active(), 30000);
        const QString first = session().root()->caption();
        global.setProjectEmbedded(QStringLiteral("://Project4"));
        QTRY_VERIFY_WITH_TIMEOUT(active() && session().projectInfo().value("path") == QLatin1String("://Project4"),
                                 30000);
        QVERIFY(session().root()->caption() != first);
        reset();
    }

    void fileCaptionWrittenBack()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("hall.cvp"));
        const QJsonArray locations{QJsonObject{{"id", 1}, {"name", "Hall"}, {"models", QJsonArray()}}};
        const QByteArray archive = UiSessionTest::projectArchive(
            QJsonObject{{"id", 88}, {"name", "hall"}, {"title", "Assembly hall"}}, locations, QJsonArray());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(archive), archive.size());
        }
        QmlGlobal global;
        global.addFileProject(QStringLiteral("/srv/other.cvp"));
        global.addFileProject(path);
        global.setProjectFile(QStringLiteral("file://") + path);
        QCOMPARE(global.loadProjectData(), (QJsonObject{{"type", "file"}, {"path", path}}));
        const QString storedType = stored("ProjectType");
        session().start(&global);
        QTRY_VERIFY_WITH_TIMEOUT(active(), 30000);
        QCOMPARE(session().getProjectId(), 88);

        QCOMPARE(stored("CurrentFileProject"), QStringLiteral("0"));
        QCOMPARE(stored("FilesRecent/1/path"), path);
        QCOMPARE(stored("FilesRecent/1/name"), QStringLiteral("Assembly hall"));
        QCOMPARE(global.filesRecent().at(0).toObject().value("name").toString(), QStringLiteral("Assembly hall"));
        // Writing the caption back is no new choice: the project is loaded once.
        QTest::qWait(200);
        QCOMPARE(ctl.calls.filter(QStringLiteral("loadingFinished")), QStringList{"loadingFinished 1"});
        // The stored source stays what it was until the load controller stores the new one.
        QCOMPARE(stored("ProjectType"), storedType);
        reset();
    }
};

BELVO_TEST_MAIN(tst_QmlGlobalSession)
#include "tst_qmlglobalsession.moc"
