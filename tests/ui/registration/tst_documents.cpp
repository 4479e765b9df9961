// Every QML document and script that the .qrc files under resources/ put in the program compiles
// against the module "Orvel" 1.0 as the executable registers it, and every resource path that the
// product's code and the documents spell out is in the program, or is a document still to come
// (ui/registration/documents-pending.txt). Documents are compiled only: none is created.
#include "ui/registration/Composition.h"

#include "CommittedFiles.h"

#include "support/QrcFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>

#include <memory>

using BelvoTest::noFaults;

namespace {

QString sourceDir()
{
    return qEnvironmentVariable("BELVO_TEST_SOURCE_DIR");
}

// One file a .qrc puts in the program: where it is at run time (without the leading slash) and
// where its source is, relative to the source tree.
struct Resource
{
    QString path;
    QString source;
};

QString relativeSource(const QString& file)
{
    return QDir(sourceDir()).relativeFilePath(file);
}

void readQrc(const QString& qrc, QVector<Resource>& into)
{
    QVector<BelvoTest::QrcFile> files;
    QString error;
    if (!BelvoTest::readQrcFiles(qrc, files, &error))
        qFatal("%s: %s", qPrintable(qrc), qPrintable(error));
    for (const BelvoTest::QrcFile& file : qAsConst(files))
        into.append({file.path, relativeSource(file.source)});
}

// Every file of every .qrc under resources/, a .qrc added later included, in path order.
const QVector<Resource>& resources()
{
    static const QVector<Resource> all = [] {
        QStringList qrcs;
        QDirIterator walk(sourceDir() + QStringLiteral("/resources"), {QStringLiteral("*.qrc")}, QDir::Files,
                          QDirIterator::Subdirectories);
        while (walk.hasNext())
            qrcs << walk.next();
        qrcs.sort();
        QVector<Resource> read;
        for (const QString& qrc : qrcs)
            readQrc(qrc, read);
        std::sort(read.begin(), read.end(), [](const Resource& a, const Resource& b) { return a.path < b.path; });
        return read;
    }();
    return all;
}

bool isDocument(const QString& path)
{
    return path.endsWith(QLatin1String(".qml")) || path.endsWith(QLatin1String(".js"));
}

QVector<Resource> documents()
{
    QVector<Resource> found;
    for (const Resource& resource : resources())
        if (isDocument(resource.path))
            found.append(resource);
    return found;
}

// The lines of a committed list beside the module's table, trimmed, without its comments.
QStringList trimmedLines(const QString& file)
{
    QStringList lines;
    for (const QString& line : BelvoTest::committedLines(file)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')))
            lines << trimmed;
    }
    return lines;
}

// What a document's compilation says: nothing when it compiles. A script compiles as the import
// of a probe document, as it would in any document that imports it.
QStringList compileErrors(QQmlEngine& engine, const QString& path)
{
    QQmlComponent component(&engine);
    const QUrl url(QStringLiteral("qrc:/") + path);
    if (path.endsWith(QLatin1String(".js")))
        component.setData(QStringLiteral("import QtQml 2.15\nimport \"%1\" as Probe\nQtObject {}\n")
                              .arg(url.toString())
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/scriptprobe.qml")));
    else
        component.loadUrl(url, QQmlComponent::PreferSynchronous);
    while (component.isLoading())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QStringList errors;
    for (const QQmlError& error : component.errors())
        errors << error.toString();
    if (errors.isEmpty() && !component.isReady())
        errors << QStringLiteral("not ready, no error given");
    return errors;
}

// A resource path as the code spells it out: where it stands and what it says.
struct Literal
{
    QString where;   // file:line
    QString text;
    bool inCode;     // C++, where ":/" starts a resource path too
};

// The folders of the product's code.
const char* const kCodeFolders[] = {"app", "model", "packets", "sync", "entities", "history", "ui", "belvo"};

void collectLiterals(const QString& file, const QRegularExpression& pattern, int group, bool inCode,
                     QVector<Literal>& into)
{
    QFile text(sourceDir() + QLatin1Char('/') + file);
    if (!text.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(file));
    int number = 0;
    while (!text.atEnd()) {
        const QString line = QString::fromUtf8(text.readLine());
        ++number;
        auto matches = pattern.globalMatch(line);
        while (matches.hasNext())
            into.append({file + QLatin1Char(':') + QString::number(number), matches.next().captured(group), inCode});
    }
}

// Every string of path characters in the product's C++ (double quotes) and in the documents
// (either quote); which of them are resource paths is for resourceOf to say.
const QVector<Literal>& literals()
{
    static const QVector<Literal> all = [] {
        QVector<Literal> found;
        const QRegularExpression inCode(QStringLiteral("\"([A-Za-z0-9_.:/-]+)\""));
        for (const char* folder : kCodeFolders) {
            QDirIterator walk(sourceDir() + QLatin1Char('/') + QLatin1String(folder),
                              {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                              QDirIterator::Subdirectories);
            QStringList files;
            while (walk.hasNext())
                files << relativeSource(walk.next());
            files.sort();
            for (const QString& file : files)
                collectLiterals(file, inCode, 1, true, found);
        }
        const QRegularExpression inDocument(QStringLiteral("([\"'])([A-Za-z0-9_.:/-]+)\\1"));
        for (const Resource& document : documents())
            collectLiterals(document.source, inDocument, 2, false, found);
        return found;
    }();
    return all;
}

// How a literal names a resource.
enum class Form {
    None,       // not a resource path
    File,       // a file: its path ends in a name with an extension
    Document,   // a document by its name without ".qml", as the root control creates bars and items
    Folder,     // ends in "/": the start of paths built on
    Start,      // "qrc:" or ":/" without an extension: a file, a folder (an import), or the start
                // of the names a document builds on it
};

struct Named
{
    Form form = Form::None;
    QString path;   // the runtime path, ".qml" added to a document's name
};

// Where the runtime paths start: their top folders, and with them the files at the top (the demo
// archives). A literal without "qrc:" is taken for a resource path only when it starts there:
// ":/etc/localtime" is a time-zone setting, and a bare "Project1" is a project's name.
struct Tops
{
    QSet<QString> folders;
    QSet<QString> all;
};

const Tops& tops()
{
    static const Tops names = [] {
        Tops found;
        for (const Resource& resource : resources()) {
            const QString top = resource.path.section(QLatin1Char('/'), 0, 0);
            found.all.insert(top);
            if (top != resource.path)
                found.folders.insert(top);
        }
        return found;
    }();
    return names;
}

Named resourceOf(const Literal& literal)
{
    QString text = literal.text;
    bool bare = false;
    if (text.startsWith(QLatin1String("qrc:/"))) {
        text = text.mid(4);
    } else if (literal.inCode && text.startsWith(QLatin1String(":/"))) {
        text = text.mid(1);
    } else if (text.contains(QLatin1Char(':')) || text.startsWith(QLatin1Char('/'))) {
        return {};
    } else {
        bare = true;
    }
    while (text.startsWith(QLatin1Char('/')))
        text = text.mid(1);
    const QString top = text.section(QLatin1Char('/'), 0, 0);
    const QSet<QString>& starts = bare ? tops().folders : tops().all;
    if (top.isEmpty() || (!literal.text.startsWith(QLatin1String("qrc:")) && !starts.contains(top)))
        return {};
    if (bare && !text.contains(QLatin1Char('/')))
        return {};
    if (text.endsWith(QLatin1Char('/')))
        return {Form::Folder, text};
    if (text.section(QLatin1Char('/'), -1).contains(QLatin1Char('.')))
        return {Form::File, text};
    if (bare)
        return {Form::Document, text + QStringLiteral(".qml")};
    return {Form::Start, text};
}

// Whether the program holds what the literal names, as linked into this test.
bool linked(const Named& named)
{
    const QString path = QStringLiteral(":/") + named.path;
    switch (named.form) {
    case Form::File:
    case Form::Document:
        return QFileInfo(path).isFile();
    case Form::Folder:
        return QFileInfo(path).isDir();
    case Form::Start: {
        if (QFileInfo::exists(path))
            return true;
        const QFileInfo start(path);
        return !QDir(start.path()).entryList({start.fileName() + QLatin1Char('*')}).isEmpty();
    }
    case Form::None:
        break;
    }
    return false;
}

} // namespace

class tst_Documents : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void resourcesAreLinked();
    void documentCompiles_data();
    void documentCompiles();
    void namedResourcesExist();
    void pendingDocumentsAreNamedAndMissing();

private:
    std::unique_ptr<QQmlEngine> m_engine;
};

void tst_Documents::initTestCase()
{
    // Every layer's resources and the module, as the executable puts them together.
    Vesk::Orvel::composeBelvo();
    m_engine = std::make_unique<QQmlEngine>();
    QVERIFY2(!documents().isEmpty(), "no document in the .qrc files under resources/");
}

// A .qrc under resources/ that no layer builds in would leave its documents out of the program.
void tst_Documents::resourcesAreLinked()
{
    QStringList faults;
    for (const Resource& resource : resources())
        if (!QFileInfo::exists(QStringLiteral(":/") + resource.path))
            faults << QStringLiteral("%1 (%2) is not in the program").arg(resource.path, resource.source);
    QVERIFY2(noFaults(faults), "faults above");
}

void tst_Documents::documentCompiles_data()
{
    QTest::addColumn<QString>("path");
    for (const Resource& document : documents())
        QTest::newRow(qPrintable(document.path)) << document.path;
}

void tst_Documents::documentCompiles()
{
    QFETCH(QString, path);
    QVERIFY2(noFaults(compileErrors(*m_engine, path)), "errors above");
}

void tst_Documents::namedResourcesExist()
{
    const QStringList pendingLines = trimmedLines(QStringLiteral("documents-pending.txt"));
    const QSet<QString> pending(pendingLines.begin(), pendingLines.end());
    QStringList faults;
    for (const Literal& literal : literals()) {
        const Named named = resourceOf(literal);
        if (named.form == Form::None || linked(named))
            continue;
        if ((named.form == Form::File || named.form == Form::Document) && isDocument(named.path)
            && pending.contains(named.path))
            continue;
        faults << QStringLiteral("%1: \"%2\" names %3, which is not in the program")
                      .arg(literal.where, literal.text, named.path);
    }
    QVERIFY2(noFaults(faults), "faults above");
}

// Who adds a document takes its line off: a line stays only while the document is missing and
// something still names it.
void tst_Documents::pendingDocumentsAreNamedAndMissing()
{
    QSet<QString> named;
    for (const Literal& literal : literals()) {
        const Named resource = resourceOf(literal);
        if (resource.form == Form::File || resource.form == Form::Document)
            named.insert(resource.path);
    }
    QStringList faults;
    for (const QString& line : trimmedLines(QStringLiteral("documents-pending.txt"))) {
        if (!isDocument(line))
            faults << line + QStringLiteral(" is pending but is no document path (.qml, .js)");
        else if (QFileInfo::exists(QStringLiteral(":/") + line))
            faults << line + QStringLiteral(" is in the program: take it off documents-pending.txt");
        else if (!named.contains(line))
            faults << line + QStringLiteral(" is pending but nothing names it any more");
    }
    QVERIFY2(noFaults(faults), "faults above");
}

BELVO_TEST_MAIN(tst_Documents)
#include "tst_documents.moc"
