/*
 * Runs a UDP search with one timer and one socket. Construction reads the settings, fills the
 * target list, binds the socket and, if a target was usable, starts searching target 0. After that
 * each timer tick probes the current target and drops entries that have grown too old, while
 * arriving datagrams pass through takeAnswer() into the list. m_servers and m_machines run in
 * parallel, so an insertion or removal in one needs the same at the same index in the other.
 * m_interfaces and m_targets are paired likewise, which makes an index into the published texts a
 * valid argument for startSearch().
 */
#include "ui/shell/sources/ServerFinder.h"

#include "app/json/JsonText.h"
#include "app/ErrorBoundary.h"
#include "app/settings/CoreOptions.h"
#include "app/values/SopraInfo.h"
#include "ui/shell/ShellLog.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QSettings>

#include <algorithm>

namespace Vesk::Orvel::Engine {

namespace {

const char kTargetsKey[] = "Discovery/Targets";
const char kPortKey[] = "Discovery/Port";
const QByteArray kProbe = QByteArrayLiteral("VDP1");

// A port of a setting or a target text: 1..65535.
bool readPort(const QString& text, quint16* port)
{
    // *port is written only on success, so a caller's default survives a bad text: "0", "65536"
    // and "abc" all return false and leave it alone.
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value == 0 || value > 65535)
        return false;
    *port = static_cast<quint16>(value);
    return true;
}

// "a.b.c.d", "a.b.c.d:port", "[v6]:port" or a bare IPv6 address.
bool readTarget(const QString& text, QHostAddress* address, quint16* port)
{
    // Splits host from port by the colons. "a.b.c.d:700" has exactly one, so it gives host
    // "a.b.c.d" and port text "700". A bare IPv6 address has several and is taken whole, which is
    // why one with a port needs the brackets.
    QString host = text;
    QString portText;
    if (text.startsWith(QLatin1Char('['))) {
        const int close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return false;
            portText = rest.mid(1);
        }
    } else if (text.count(QLatin1Char(':')) == 1) {
        const int colon = text.indexOf(QLatin1Char(':'));
        host = text.left(colon);
        portText = text.mid(colon + 1);
    }
    if (!address->setAddress(host))
        return false;
    // A null portText means that no port was written; *port then keeps what the caller put there,
    // and the target stays usable.
    return portText.isNull() || readPort(portText, port);
}

QList<QNetworkAddressEntry> machineAddressEntries()
{
    QList<QNetworkAddressEntry> entries;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : all)
        entries += networkInterface.addressEntries();
    return entries;
}

} // namespace

ServerFinder::ServerFinder(QObject* parent)
    : ServerFinder(kProbeInterval, kAgeLimit, parent)
{
}

// The timer and the socket are children as well as members, so that they go with the object
// and a caller holding the finder can see them.
ServerFinder::ServerFinder(std::chrono::milliseconds probeInterval, std::chrono::milliseconds ageLimit,
                           QObject* parent)
    : QObject(parent)
    , m_ageLimit(ageLimit)
    , m_timer(this)
    , m_socket(this)
{
    // The interval and both connections are in place before readTargets() binds the socket and
    // startSearch() sends the first probe, so an early answer already finds its slot connected.
    m_timer.setInterval(probeInterval);
    connect(&m_socket, &QUdpSocket::readyRead, this, &ServerFinder::readPendingDatagrams);
    connect(&m_timer, &QTimer::timeout, this, &ServerFinder::sendBroadcast);
    readTargets();
    if (!m_targets.isEmpty())
        startSearch(0);
}

// Both members have this object as parent, yet are not deleted twice: members are destroyed before
// the QObject base, and each leaves its parent's child list as it goes.
ServerFinder::~ServerFinder()
{
    m_timer.stop();
    m_socket.close();
}

QStringList ServerFinder::broadcastTargets(const QList<QNetworkAddressEntry>& entries)
{
    QStringList targets;
    for (const QNetworkAddressEntry& entry : entries) {
        const QHostAddress broadcast = entry.broadcast();
        // An entry without a broadcast address yields a null QHostAddress, whose text is empty;
        // the test below drops it.
        const QString text = broadcast.toString();
        if (!text.isEmpty() && !broadcast.isLoopback() && !entry.ip().isLoopback())
            targets << text;
    }
    return targets;
}

// Fills m_targets and m_interfaces, then binds. The port read here is the one the socket listens
// on; a target without a port of its own is still probed on kDiscoveryPort, the default in Target.
void ServerFinder::readTargets()
{
    const QSettings settings(System::CoreOptions::settingsPath(), QSettings::IniFormat);
    quint16 port = kDiscoveryPort;
    const QVariant portValue = settings.value(QLatin1String(kPortKey));
    if (portValue.isValid() && !readPort(portValue.toString().trimmed(), &port)) {
        qCWarning(lcShell, "discovery: %s is no port (%s), using %u", kPortKey, qUtf8Printable(portValue.toString()),
                  unsigned(kDiscoveryPort));
        port = kDiscoveryPort;
    }

    QStringList configured;
    // A single value in the settings arrives as a plain string, which toStringList() turns into a
    // list of one. Blank items are dropped below, so a list of blanks counts as empty and falls
    // back to the broadcast addresses.
    const QStringList raw = settings.value(QLatin1String(kTargetsKey)).toStringList();
    for (const QString& text : raw) {
        if (!text.trimmed().isEmpty())
            configured << text.trimmed();
    }
    const QStringList texts = configured.isEmpty() ? broadcastTargets(machineAddressEntries()) : configured;
    for (const QString& text : texts) {
        Target target;
        if (!readTarget(text, &target.address, &target.port)) {
            qCWarning(lcShell, "discovery: %s holds %s, which is no address[:port]; left out", kTargetsKey,
                      qUtf8Printable(text));
            continue;
        }
        // Text and target are appended together, and a rejected text enters neither list, so their
        // indexes keep matching.
        m_interfaces << text;
        m_targets << target;
    }
    bindSocket(port);
}

// Answers to probes of loopback targets can only come over loopback, so then the finder listens
// there alone; otherwise on every address of the families it probes.
void ServerFinder::bindSocket(quint16 port)
{
    if (m_targets.isEmpty())
        return;
    // The loopback test includes the IPv4 test, so an IPv6 loopback target leads to the general
    // Any address. With IPv4 targets alone, one that is not loopback is enough to widen the socket
    // from LocalHost to AnyIPv4.
    const auto ipv4 = [](const Target& t) { return t.address.protocol() == QAbstractSocket::IPv4Protocol; };
    const auto loopback = [&](const Target& t) { return ipv4(t) && t.address.isLoopback(); };
    QHostAddress where(QHostAddress::Any);
    if (std::all_of(m_targets.cbegin(), m_targets.cend(), loopback))
        where = QHostAddress(QHostAddress::LocalHost);
    else if (std::all_of(m_targets.cbegin(), m_targets.cend(), ipv4))
        where = QHostAddress(QHostAddress::AnyIPv4);
    // m_bound stays false when binding fails; sendBroadcast() then sends no probes, as no answer
    // could arrive.
    m_bound = m_socket.bind(where, port, QAbstractSocket::ShareAddress);
    if (!m_bound)
        qCWarning(lcShell, "discovery: cannot listen on UDP port %u: %s; no servers will be found", unsigned(port),
                  qUtf8Printable(m_socket.errorString()));
}

void ServerFinder::startSearch(int index)
{
    runGuarded(QStringLiteral("discovery search"), [&] {
        // An index out of range returns before anything is touched: the list, the current target
        // and the timer stay as they were.
        if (index < 0 || index >= m_targets.size()) {
            qCWarning(lcShell, "discovery: no target %d among %d; the search goes on unchanged", index,
                      int(m_targets.size()));
            return;
        }
        // Entries found through the previous target are dropped, together with their machine keys,
        // before the new target is probed.
        m_servers = QJsonArray();
        m_machines.clear();
        emit serversChanged();
        m_target = m_targets.at(index);
        m_searching = true;
        // The first probe goes out at once; start() then begins a full interval, also when the
        // timer was already running.
        sendBroadcast();
        m_timer.start();
    });
}

void ServerFinder::sendBroadcast()
{
    runGuarded(QStringLiteral("discovery probe"), [&] {
        // The order of the tests matters: without a search or a bound socket nothing is written. A
        // failure is logged once in the finder's lifetime, not at every tick, and probing goes on.
        if (m_searching && m_bound && m_socket.writeDatagram(kProbe, m_target.address, m_target.port) < 0
            && !m_sendFailureLogged) {
            m_sendFailureLogged = true;
            qCWarning(lcShell, "discovery: the probe to %s port %u failed: %s", qUtf8Printable(m_target.address.toString()),
                      unsigned(m_target.port), qUtf8Printable(m_socket.errorString()));
        }
        expireEntries();
    });
}

void ServerFinder::expireEntries()
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 limit = m_ageLimit.count();
    bool removed = false;
    // Runs backwards so that a removal does not shift entries still to be checked. Ages are
    // compared only when a probe is due: with the default 10 s interval and 15 s limit, a machine
    // that last answered at 0 s is kept at 10 s and removed at 20 s.
    for (int i = m_servers.size() - 1; i >= 0; --i) {
        const QString dt = m_servers.at(i).toObject().value(QLatin1String("dt")).toString();
        if (QDateTime::fromString(dt, Qt::ISODateWithMs).msecsTo(now) > limit) {
            m_servers.removeAt(i);
            m_machines.removeAt(i);
            removed = true;
        }
    }
    if (removed)
        emit serversChanged();
}

void ServerFinder::readPendingDatagrams()
{
    runGuarded(QStringLiteral("discovery answers"), [&] {
        // Drains the socket completely, because QUdpSocket does not emit readyRead again while an
        // earlier datagram is left unread.
        while (m_socket.hasPendingDatagrams()) {
            const QByteArray datagram = m_socket.receiveDatagram().data();
            runGuarded(QStringLiteral("discovery answer"), [&] { takeAnswer(datagram); });
        }
        emit serversChanged();
    });
}

void ServerFinder::takeAnswer(const QByteArray& datagram)
{
    // The text ends at the first zero byte, if there is one; the JSON parser would otherwise be
    // handed the bytes after it.
    const int zero = datagram.indexOf('\0');
    const QByteArray text = zero < 0 ? datagram : datagram.left(zero);
    // By default the finder listens on the same port it broadcasts to, so its own probe can come
    // back to it.
    if (text == kProbe)
        return;
    const QJsonDocument document = parseJson(text);
    if (!document.isObject())
        return;
    SopraInfo info;
    info.fill(document.object());
    // Testing info.server before its listen list keeps a record without a server part from being
    // dereferenced.
    if (info.vdp != QLatin1String("1.0") || !info.server || info.server->listen.isEmpty())
        return;

    // The list holds one entry per machine, so the entry the record would look for is the one
    // of this machine's key; handing it that entry alone spares it comparing every machine's
    // hardware, which a site with many servers answering at once would pay for each answer.
    const QByteArray machine =
        info.hardware ? QJsonDocument(info.hardware->save()).toJson(QJsonDocument::Compact) : QByteArray();
    // The index is -1 for a machine not listed yet. Answers without hardware all have the empty
    // key and so share one entry.
    int known = m_machines.indexOf(machine);
    const QDateTime now = QDateTime::currentDateTime();
    bool changed = false;
    const QJsonObject base = info.entryBase();
    for (int i = 0; i < info.server->listen.size(); ++i) {
        // Only session endpoints over TCP are listed; the record would build the others' entries
        // and then drop them.
        const SopraListen& endpoint = info.server->listen.at(i);
        if (endpoint.service != Service::navo3 || endpoint.protocol != Protocol::tcp)
            continue;
        QJsonArray own;
        if (known >= 0)
            own.append(m_servers.at(known));
        bool entered = false;
        info.appendNewEntry(now, i, own, &entered, base);
        if (!entered)
            continue;
        // A known machine is replaced in place and keeps its position. This branch comes before
        // the limit, so a full list still refreshes the machines it holds.
        if (known >= 0) {
            m_servers.replace(known, own.first());
        } else if (m_servers.size() >= kMaxMachines) {
            if (!m_capLogged) {
                m_capLogged = true;
                qCWarning(lcShell, "discovery: more than %d server machines answer; the others are not listed",
                          kMaxMachines);
            }
            continue;
        } else {
            m_servers.prepend(own.first());
            m_machines.prepend(machine);
            // Later endpoints of the same answer must find the entry just prepended. With two
            // matching endpoints on a new machine, the first creates entry 0 and the second is
            // handed that entry instead of adding another.
            known = 0;
        }
        changed = true;
    }
    if (changed)
        emit serversChanged();
}

} // namespace Vesk::Orvel::Engine
