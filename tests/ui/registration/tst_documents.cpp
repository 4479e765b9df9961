// Every QML document and script that the .qrc files under resources/ put in the program compiles
// against the module "Orvel" 1.0 as the executable registers it, and every resource path that the
// product's code and the documents spell out is in the program, or is a document still to come
// (ui/registration/documents-pending.txt). Documents are compiled only: none is created.
#include "ui/registration/Composition.h"

#include "CommittedFiles.h"

#include "support/QrcFiles.h"
#include "support/ResourcePaths.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QQmlComponent>
#include <QQmlEngine>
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

void collectLiterals(const QString& file, bool inCode, QVector<Literal>& into)
{
    QFile text(sourceDir() + QLatin1Char('/') + file);
    if (!text.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(file));
    int number = 0;
    while (!text.atEnd()) {
        const QString line = QString::fromUtf8(text.readLine());
        ++number;
        for (const QString& found : BelvoTest::pathLiterals(line, inCode))
            into.append({file + QLatin1Char(':') + QString::number(number), found, inCode});
    }
}

// Every string of path characters in the product's C++ and in the documents; which of them are
// resource paths is for resourceOf to say.
const QVector<Literal>& literals()
{
    static const QVector<Literal> all = [] {
        QVector<Literal> found;
        for (const char* folder : kCodeFolders) {
            QDirIterator walk(sourceDir() + QLatin1Char('/') + QLatin1String(folder),
                              {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                              QDirIterator::Subdirectories);
            QStringList files;
            while (walk.hasNext())
                files << relativeSource(walk.next());
            files.sort();
            for (const QString& file : files)
                collectLiterals(file, true, found);
        }
        for (const Resource& document : documents())
            collectLiterals(document.source, false, found);
        return found;
    }();
    return all;
}

using BelvoTest::PathForm;
using Named = BelvoTest::ResourcePath;

Named resourceOf(const Literal& literal)
{
    static const BelvoTest::ResourceTops tops = [] {
        BelvoTest::ResourceTops found;
        for (const Resource& resource : resources())
            found.add(resource.path);
        return found;
    }();
    return tops.resourceOf(literal.text, literal.inCode);
}

// Whether the program holds what the literal names, as linked into this test.
bool linked(const Named& named)
{
    const QString path = QStringLiteral(":/") + named.path;
    switch (named.form) {
    case PathForm::File:
    case PathForm::Document:
        return QFileInfo(path).isFile();
    case PathForm::Folder:
        return QFileInfo(path).isDir();
    case PathForm::Start: {
        if (QFileInfo::exists(path))
            return true;
        const QFileInfo start(path);
        return !QDir(start.path()).entryList({start.fileName() + QLatin1Char('*')}).isEmpty();
    }
    case PathForm::None:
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
        if (named.form == PathForm::None || linked(named))
            continue;
        if ((named.form == PathForm::File || named.form == PathForm::Document) && isDocument(named.path)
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
        if (resource.form == PathForm::File || resource.form == PathForm::Document)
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
