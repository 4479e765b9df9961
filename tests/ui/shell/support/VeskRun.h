#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QQmlAbstractUrlInterceptor>
#include <QUrl>

#include <functional>
#include <memory>

class QObject;

namespace Vesk::Orvel::Engine {
class VeskView;
}

namespace BelvoShellTest {

// Serves test files in place of QML documents the program asks for by URL ("qrc:/Classic/main.qml",
// a bar's file): the program's own code loads them as if they were its own.
class DocumentRedirect : public QQmlAbstractUrlInterceptor
{
public:
    void serve(const QUrl& asked, const QUrl& served) { m_documents.insert(asked, served); }
    QUrl intercept(const QUrl& url, DataType type) override;

private:
    QHash<QUrl, QUrl> m_documents;
};

struct VeskRunSetup
{
    // (asked, served) pairs for the redirect, in place before the main window loads.
    QList<QPair<QUrl, QUrl>> documents;
    // Runs in the temporary home before the application object exists and after the program's
    // composition, to write its settings or to put a maker of its own in place of the program's.
    std::function<void()> beforeApplication;
};

// The program's own engine host in the running application, and how often it has announced that
// its main window exists.
Vesk::Orvel::Engine::VeskView* veskView();
int startListenCount();

// What a run needs before its application object: the temporary home and log port, the cloud
// storage addresses at a closed loopback port (no load can leave the machine), then the program's
// own composition (every entity class, the demo and the layers' resources, every QML type), then
// the setup's changes.
void prepareVeskRun(const VeskRunSetup& setup);

// Settings for a run that starts on no project, without the intro and the file-version question;
// a setup's beforeApplication.
void quietStart();

// A whole test run inside the real application object with the program's own engine host,
// prepared as above: the redirect on the host before the main window loads, the test made once
// everything exists, the run's deferred deletions before the application goes.
int runVeskTest(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest,
                const VeskRunSetup& setup);

// The same application, prepared the same way, running its own event loop until it exits; its
// exit code.
int runVeskApplication(int argc, char** argv, const VeskRunSetup& setup);

} // namespace BelvoShellTest
