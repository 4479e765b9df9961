/*
 * Keeps the project source being chosen apart from the stored client settings, and lets QML read
 * and change both. The constructor copies the stored source into members; a new choice replaces
 * type and description through choose(), and only saveSettings() writes the source in force back.
 * The recent lists are not held here: reads go straight to CoreOptions, and edits are made there
 * first and announced afterwards, mostly through change(). Separately, the clipboard is watched
 * for text shaped like a cloud code. Settings may be absent, in which case reads give empty values
 * and edits do nothing.
 */
#include "ui/shell/sources/QmlGlobal.h"

#include "app/ErrorBoundary.h"
#include "app/settings/CoreOptions.h"
#include "app/values/Conversions.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

namespace Vesk::Orvel::Engine {

namespace {

// Not owned: setInstance() stores the pointer without deleting the one before it.
QmlGlobal* g_instance = nullptr;

const QString kType = QStringLiteral("type");
const QString kPath = QStringLiteral("path");
const QString kEmbedded = QStringLiteral("embedded");
const QString kFile = QStringLiteral("file");
const QString kCloud = QStringLiteral("cloud");
const QString kBroker = QStringLiteral("broker");
const QString kServer = QStringLiteral("server");
const QString kAuth = QStringLiteral("auth");
const QString kEmpty = QStringLiteral("empty");

// Asked for anew at each use and possibly null, so a caller has to test the result before using
// it.
System::CoreOptions* options()
{
    return GetCoreOptions();
}

// The named keys of one entry of a recent list, in the given order; an index off the list reads
// as an empty entry, and a key the entry lacks is copied as null, so the description always
// carries every key its type has.
QJsonObject entryKeys(const QJsonArray& list, int idx, const QString& type, std::initializer_list<const char*> keys)
{
    // at() gives an undefined value for -1 or an index past the end, and toObject() turns that
    // into an empty object. A server index of -1 thus yields type "server" with ip, port, pass and
    // checkPass all null.
    const QJsonObject entry = list.at(idx).toObject();
    QJsonObject data{{kType, type}};
    for (const char* key : keys) {
        const QString name = QLatin1String(key);
        const QJsonValue value = entry.value(name);
        // QJsonObject drops a key when an undefined value is inserted for it, so the null has to
        // be explicit for the key to stay.
        data.insert(name, value.isUndefined() ? QJsonValue(QJsonValue::Null) : value);
    }
    return data;
}

QJsonObject brokerData(int idx)
{
    const System::CoreOptions* o = options();
    // Without settings the list is empty, and the result is the broker type with its seven keys
    // null.
    return entryKeys(o ? o->iotRecent() : QJsonArray(), idx, kBroker,
                     {"name", "host", "port", "webport", "user", "pass", "ssl"});
}

// A code for a cloud project: twelve decimal digits, or three groups of four joined by dashes.
// Any digit of the decimal-digit category counts, as a keyboard of another script types them.
// The length is tested before the dashes go, so fourteen digits without dashes pass as well.
QString cloudCodeOf(QString text)
{
    // Kept from before the dashes are removed: "1234-5678-9012" is 14 long and shrinks to 12, and
    // the second test must still see 14. Nothing is trimmed, so the same text with a trailing
    // space is 15 long and is refused.
    const int length = text.size();
    if (length == 14)
        text.remove(QLatin1Char('-'));
    if (length != 14 && length != 12)
        return QString();
    // qAsConst keeps the loop from detaching the string. A dash left in a 12-character text fails
    // here, since dashes are removed only at length 14.
    for (const QChar c : qAsConst(text))
        if (!c.isDigit())
            return QString();
    return text;
}

} // namespace

QmlGlobal::QmlGlobal(QObject* parent)
    : Vesk::Orvel::QmlGlobal(parent)
{
    // Without settings the members keep their initial values, and the clipboard is still set up
    // below.
    if (const System::CoreOptions* o = options()) {
        m_projectType = o->ProjectType();
        m_embeddedPath = o->EmbeddedProject();
        m_projectFile = o->ProjectFile();
        m_cloudCode = o->currentCloudKey();
        m_brokerHost = o->ProjectBrokerHost();
        m_brokerPort = o->ProjectBrokerPort();
        m_brokerSsl = o->ProjectBrokerSSL();
        m_brokerUser = o->ProjectBrokerUserName();
        m_brokerPassword = o->ProjectBrokerPassword();

        // Rebuilds the description in the form the choosing methods give it, so loadProjectData()
        // can answer before anything is chosen in this run. The members are set directly, not
        // through choose(), as no one can be connected to the signal yet. An auth source restored
        // here has no "data" key; loadAuthProject() adds that one.
        if (m_projectType == kEmbedded)
            m_projectData = QJsonObject{{kType, kEmbedded}, {kPath, m_embeddedPath}};
        else if (m_projectType == kFile)
            m_projectData = QJsonObject{{kType, kFile}, {kPath, m_projectFile}};
        else if (m_projectType == kCloud)
            m_projectData = QJsonObject{{kType, kCloud}, {kPath, m_cloudCode}};
        else if (m_projectType == kBroker)
            m_projectData = brokerData(o->currentIotProject());
        else if (m_projectType == kServer)
            m_projectData = entryKeys(o->serversRecent(), o->currentServer(), kServer,
                                      {"ip", "port", "pass", "checkPass"});
        else if (m_projectType == kAuth)
            m_projectData = QJsonObject{{kType, kAuth}, {QStringLiteral("url"), o->currentAuthUrl()}};
    }

    // Without a GUI application (a console run) there is no clipboard to watch.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_clipboard = QGuiApplication::clipboard();
        connect(m_clipboard, &QClipboard::dataChanged, this, &QmlGlobal::clipBoardChanged);
        // dataChanged reports later changes only, so a code already on the clipboard at start has
        // to be read once by hand.
        clipBoardChanged();
    }
}

QmlGlobal::~QmlGlobal()
{
    // The test matters when another object has been published in the meantime: destroying the
    // older one must not clear the pointer to the newer.
    if (g_instance == this)
        g_instance = nullptr;
}

QmlGlobal* QmlGlobal::instance()
{
    return g_instance;
}

void QmlGlobal::setInstance(QmlGlobal* global)
{
    g_instance = global;
}

// ---- the settings it shows ----

namespace {

// A value of the client settings, or the empty one while there are none.
template <typename T>
T fromOptions(T (System::CoreOptions::*getter)() const, T none = T())
{
    // The value type is deduced from the getter, which must be const and take no arguments; the
    // fallback must then be of exactly that type.
    const System::CoreOptions* o = options();
    return o ? (o->*getter)() : none;
}

} // namespace

QJsonArray QmlGlobal::cloudRecent() const { return fromOptions(&System::CoreOptions::cloudRecent); }
QJsonArray QmlGlobal::serversRecent() const { return fromOptions(&System::CoreOptions::serversRecent); }
QJsonArray QmlGlobal::filesRecent() const { return fromOptions(&System::CoreOptions::filesRecent); }
QJsonArray QmlGlobal::iotRecent() const { return fromOptions(&System::CoreOptions::iotRecent); }
QJsonArray QmlGlobal::authRecent() const { return fromOptions(&System::CoreOptions::authRecent); }
QString QmlGlobal::currentAuthUrl() const { return fromOptions(&System::CoreOptions::currentAuthUrl); }
QString QmlGlobal::currentCloudKey() const { return fromOptions(&System::CoreOptions::currentCloudKey); }
// The index getters pass -1 as their fallback, because the default int of 0 would name the first
// entry of a list.
int QmlGlobal::currentServer() const { return fromOptions(&System::CoreOptions::currentServer, -1); }
int QmlGlobal::currentFileProject() const { return fromOptions(&System::CoreOptions::currentFileProject, -1); }
int QmlGlobal::currentIotProject() const { return fromOptions(&System::CoreOptions::currentIotProject, -1); }
QJsonObject QmlGlobal::authParams() const { return fromOptions(&System::CoreOptions::authParams); }

// ---- choosing a source ----

void QmlGlobal::choose(const QString& type, const QJsonObject& data)
{
    // Both members are set before the signal, so a handler that calls loadProjectData() gets the
    // new description. Nothing is compared: choosing the same source again signals again. The
    // client settings stay untouched until saveSettings().
    m_projectType = type;
    m_projectData = data;
    emit projectSettingsChanged();
}

QJsonObject QmlGlobal::loadProjectData() const
{
    return m_projectData;
}

void QmlGlobal::unsetProject()
{
    // saveSettings() has no branch for this type, so saving after this call leaves the stored
    // source as it was.
    choose(kEmpty, QJsonObject{{kType, kEmpty}});
}

void QmlGlobal::setProjectEmbedded(const QString& path)
{
    // The path is kept in a member besides the description, because saveSettings() writes from the
    // member.
    m_embeddedPath = path;
    choose(kEmbedded, QJsonObject{{kType, kEmbedded}, {kPath, path}});
}

void QmlGlobal::setProjectFile(const QString& path)
{
    // The file dialog of QML hands out URLs; only the exact prefix is one.
    const QLatin1String url("file:///");
    m_projectFile = path.startsWith(url) ? QString(path).replace(url, QLatin1String("/")) : path;
    choose(kFile, QJsonObject{{kType, kFile}, {kPath, m_projectFile}});
}

void QmlGlobal::setProjectCloud(const QString& code)
{
    m_cloudCode = code;
    choose(kCloud, QJsonObject{{kType, kCloud}, {kPath, code}});
}

void QmlGlobal::setProjectBroker(int idx)
{
    // The entry is copied at this moment, so later edits of the broker list do not reach the
    // chosen description. An index off the list still makes the type "broker", with null values.
    choose(kBroker, brokerData(idx));
}

void QmlGlobal::setProjectServer(const QString& ip, int selectedPort, const QString& selectedPass, bool checkPass)
{
    // The values come from the caller and not from the recent list, so a server that is not listed
    // can be chosen too. The key names must match those the constructor reads from a list entry.
    choose(kServer, QJsonObject{{kType, kServer},
                                {QStringLiteral("ip"), ip},
                                {QStringLiteral("port"), selectedPort},
                                {QStringLiteral("pass"), selectedPass},
                                {QStringLiteral("checkPass"), checkPass}});
}

void QmlGlobal::loadAuthProject(const QString& url, const QJsonObject& data)
{
    // The URL goes to a member for saveSettings(); data lives only in the description and is not
    // stored.
    m_authUrl = url;
    choose(kAuth, QJsonObject{{kType, kAuth}, {QStringLiteral("url"), url}, {QStringLiteral("data"), data}});
}

// ---- files ----

QString QmlGlobal::selectProjectFilePath()
{
    return selectFile(&m_fileDialogDir, tr("Vesk project files (*.cvp)"), QString());
}

bool QmlGlobal::fileExists(const QString& path) const
{
    return QFile::exists(path);
}

// ---- the recent lists ----

template <typename Op, typename... Announcements>
void QmlGlobal::change(Op op, Announcements... announce)
{
    // The edit runs before the signals, so a handler that reads a list again sees the new content.
    // The signals then go out in argument order, whether or not the edit altered anything; without
    // settings neither step happens. The announcements may be left out altogether.
    System::CoreOptions* o = options();
    if (!o)
        return;
    op(*o);
    ((this->*announce)(), ...);
}

void QmlGlobal::addCloudProject(const QString& key)
{
    // Written out instead of using change(), since a key that is already the current one must
    // cause neither an edit nor a signal.
    System::CoreOptions* o = options();
    if (!o || key == o->currentCloudKey())
        return;
    o->addCloudProject(key);
    emit cloudRecentChanged();
    emit currentCloudKeyChanged();
}

void QmlGlobal::changeCloudProject(const QString& oldKey, const QString& newKey)
{
    // List and current key are announced together, so QML reads both again whichever of them the
    // settings altered.
    change([&](System::CoreOptions& o) { o.changeCloudProject(oldKey, newKey); }, &QmlGlobal::cloudRecentChanged,
        &QmlGlobal::currentCloudKeyChanged);
}

void QmlGlobal::delCloudProject(const QString& key)
{
    change([&](System::CoreOptions& o) { o.delCloudRecent(key); }, &QmlGlobal::cloudRecentChanged,
        &QmlGlobal::currentCloudKeyChanged);
}

// A server whose password is asked at every connection keeps none.
void QmlGlobal::addServerProject(
    const QString& host, int port, const QString& pass, const QString& name, bool checkPass)
{
    change(
        [&](System::CoreOptions& o) {
            o.addServerProject(host, port, checkPass ? QString("") : pass, name, checkPass);
        },
        &QmlGlobal::serversRecentChanged, &QmlGlobal::currentServerChanged);
}

void QmlGlobal::delServerProject(const QString& host, int port)
{
    change([&](System::CoreOptions& o) { o.delServerRecent(host, port); }, &QmlGlobal::serversRecentChanged,
        &QmlGlobal::currentServerChanged);
}

void QmlGlobal::changeServerProject(
    const QString& host, int port, const QString& newHost, int newPort, const QString& newPass, bool checkPass)
{
    // The entry is addressed by its old host and port, and the new ones replace them. Turning
    // checkPass on passes an empty password on, whatever newPass holds.
    change(
        [&](System::CoreOptions& o) {
            o.changeServerProject(host, port, newHost, newPort, checkPass ? QString("") : newPass, checkPass);
        },
        &QmlGlobal::serversRecentChanged, &QmlGlobal::currentServerChanged);
}

void QmlGlobal::addFileProject(const QString& path)
{
    change([&](System::CoreOptions& o) { o.addFileProject(path); }, &QmlGlobal::filesRecentChanged,
        &QmlGlobal::currentFileProjectChanged);
}

void QmlGlobal::changeFileProject(int idx, const QString& path)
{
    change([&](System::CoreOptions& o) { o.changeFileProject(idx, path); }, &QmlGlobal::filesRecentChanged,
        &QmlGlobal::currentFileProjectChanged);
}

void QmlGlobal::delFileProject(int idx)
{
    change([&](System::CoreOptions& o) { o.delFileProject(idx); }, &QmlGlobal::filesRecentChanged,
        &QmlGlobal::currentFileProjectChanged);
}

void QmlGlobal::addIotProject(
    const QString& host, int port, int webport, const QString& user, const QString& pass, bool useSSL)
{
    change([&](System::CoreOptions& o) { o.addIotProject(host, port, webport, user, pass, useSSL); },
        &QmlGlobal::iotRecentChanged, &QmlGlobal::currentIotProjectChanged);
}

void QmlGlobal::changeIotProject(
    int idx, const QString& host, int port, int webport, const QString& user, const QString& pass, bool useSSL)
{
    change([&](System::CoreOptions& o) { o.changeIotProject(idx, host, port, webport, user, pass, useSSL); },
        &QmlGlobal::iotRecentChanged, &QmlGlobal::currentIotProjectChanged);
}

void QmlGlobal::delIotProject(int idx)
{
    change([&](System::CoreOptions& o) { o.delIotProject(idx); }, &QmlGlobal::iotRecentChanged,
        &QmlGlobal::currentIotProjectChanged);
}

void QmlGlobal::addAuthUrl(const QString& url)
{
    // Edits of the auth list announce the list alone; the current URL has a setter and a signal of
    // its own.
    change([&](System::CoreOptions& o) { o.addAuthUrl(url); }, &QmlGlobal::authRecentChanged);
}

void QmlGlobal::delAuthUrl(int idx)
{
    change([&](System::CoreOptions& o) { o.delAuthUrl(idx); }, &QmlGlobal::authRecentChanged);
}

void QmlGlobal::setAuthName(const QString& name, const QString& url)
{
    change([&](System::CoreOptions& o) { o.setAuthName(name, url); }, &QmlGlobal::authRecentChanged);
}

// ---- written back after a load ----

void QmlGlobal::setServerName(const QString& caption, const QString& ip, int port)
{
    change([&](System::CoreOptions& o) { o.setServerName(caption, ip, port); }, &QmlGlobal::serversRecentChanged);
}

void QmlGlobal::setCloudName(const QString& caption, const QString& code)
{
    change([&](System::CoreOptions& o) { o.setCloudName(caption, code); }, &QmlGlobal::cloudRecentChanged);
}

void QmlGlobal::setCurrentFileProject(const QString& caption, const QString& path)
{
    // With no announcement the edit is silent: QML bindings on the file list or the current index
    // are not evaluated again because of it.
    change([&](System::CoreOptions& o) { o.setCurrentFileProject(caption, path); });
}

void QmlGlobal::setCurrentIotProject(const QString& caption, const QString& host, int port)
{
    change([&](System::CoreOptions& o) { o.setCurrentIotProject(caption, host, port); });
}

void QmlGlobal::setCurrentAuthUrl(const QString& url)
{
    change([&](System::CoreOptions& o) { o.setCurrentAuthUrl(url); }, &QmlGlobal::currentAuthUrlChanged);
}

void QmlGlobal::setAuthParams(const QJsonObject& params)
{
    change([&](System::CoreOptions& o) { o.setAuthParams(params); }, &QmlGlobal::authParamsChanged);
}

void QmlGlobal::setCurrentServer(int idx)
{
    change([&](System::CoreOptions& o) { o.setCurentServer(idx); });
}

void QmlGlobal::setCurrentCloudKey(const QString& key)
{
    // Signals only a real change, which also keeps a QML handler that writes the same key back
    // from starting a loop.
    System::CoreOptions* o = options();
    if (!o || key == o->currentCloudKey())
        return;
    o->setCurentCloudKey(key);
    emit currentCloudKeyChanged();
}

// ---- storing the source ----

void QmlGlobal::saveSettings()
{
    // Only the branch of the type in force writes, so values of the other types survive: saving a
    // file source leaves the stored embedded path alone, ready for a later return to it. A type
    // without a branch stores nothing.
    System::CoreOptions* o = options();
    if (!o)
        return;
    if (m_projectType == kEmbedded) {
        o->setEmbeddedProject(m_embeddedPath);
        o->setProjectType(kEmbedded);
    } else if (m_projectType == kFile) {
        o->setProjectFile(m_projectFile);
        o->setProjectType(kFile);
    } else if (m_projectType == kCloud) {
        o->setCurentCloudKey(m_cloudCode);
        o->setProjectType(kCloud);
    } else if (m_projectType == kBroker) {
        // The single-broker values read at start; the chosen list entry becomes the current one
        // through the write-back after its load.
        o->setProjectBrokerHost(m_brokerHost);
        o->setProjectBrokerPort(m_brokerPort);
        o->setProjectBrokerUserName(m_brokerUser);
        o->setProjectBrokerPassword(m_brokerPassword);
        o->setProjectType(kBroker);
    } else if (m_projectType == kServer) {
        // The chosen server's values exist only in the description, which is not written here; the
        // recent servers and the type are what gets saved.
        o->saveRecentServers();
        o->setProjectType(kServer);
    } else if (m_projectType == kAuth) {
        o->setProjectType(kAuth);
        o->setCurrentAuthUrl(m_authUrl);
    }
}

// ---- the clipboard ----

void QmlGlobal::setClipBoardKey(const QString& text)
{
    // m_clipBoardCloudKey is not set here: the new text makes the clipboard emit dataChanged, and
    // clipBoardChanged() takes the code from there. Without a clipboard the call does nothing.
    runGuarded(QStringLiteral("putting a cloud code on the clipboard"), [&] {
        if (m_clipboard)
            m_clipboard->setText(text, QClipboard::Clipboard);
    });
}

void QmlGlobal::clipBoardChanged()
{
    // Text that is no code reads as an empty string, so copying something else withdraws the code
    // offered before.
    runGuarded(QStringLiteral("reading the clipboard"), [&] {
        if (m_clipboard)
            setClipBoardCode(cloudCodeOf(m_clipboard->text(QClipboard::Clipboard)));
    });
}

void QmlGlobal::setClipBoardCode(const QString& code)
{
    // The comparison is on the normalised form: after "1234-5678-9012", copying "123456789012"
    // gives the same code and no second signal. Copying one unrelated text after another likewise
    // stays quiet, as each reads as empty.
    if (m_clipBoardCloudKey == code)
        return;
    m_clipBoardCloudKey = code;
    emit clipBoardCloudKeyChanged();
}

} // namespace Vesk::Orvel::Engine
