// The answers of the services the program asks: the cloud's sign-in, user, project and
// permission answers, and an application server's information (its discovery datagram and its
// properties bundle).
#include "fuzz/FuzzBodies.h"

#include "app/json/JsonText.h"
#include "app/values/SopraInfo.h"
#include "model/auth/ConnectionParams.h"
#include "model/auth/Hash.h"
#include "model/auth/Linker.h"
#include "model/auth/ProjectInfo.h"
#include "model/auth/Root.h"
#include "model/auth/Token.h"
#include "model/auth/UserInfo.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace BelvoFuzz {

using namespace Vesk::Orvel;

namespace {

template<typename Record>
void fillOnly(const QJsonObject& object)
{
    Record record;
    record.fill(object);
}

} // namespace

void cloudAnswers(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    const QJsonObject object = parseJson(bytes.mid(1)).object();
    switch (quint8(bytes.at(0)) % 7) {
    case 0: fillOnly<Auth::Token>(object); break;
    case 1: fillOnly<Auth::UserInfo>(object); break;
    case 2: fillOnly<Auth::ProjectInfo>(object); break;
    case 3: fillOnly<Auth::CloudConnectionParams>(object); break;
    case 4: fillOnly<Auth::FerroConnectionParams>(object); break;
    case 5: fillOnly<Auth::Hash>(object); break;
    default: {
        // A permission answer and the index the rights are looked up in.
        QSharedDataPointer<Auth::Root> tree(new Auth::Root);
        tree->fill(object);
        Auth::Linker index(tree);
        break;
    }
    }
}

void serverInfo(const QByteArray& bytes)
{
    // A datagram ends at its first zero byte, as the finder reads it.
    const int zero = bytes.indexOf('\0');
    const QJsonDocument document = parseJson(zero < 0 ? bytes : bytes.left(zero));
    if (!document.isObject())
        return;
    SopraInfo info;
    info.fill(document.object());
    if (info.server) {
        QJsonArray servers;
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1767225600000);
        // Entered as the finder enters them: the record's part made once for the answer.
        const QJsonObject base = info.entryBase();
        for (int i = 0; i < info.server->listen.size(); ++i) {
            bool changed = false;
            info.appendNewEntry(now, i, servers, &changed, base);
        }
        for (int i = 0; i < servers.size(); ++i) {
            QJsonObject entry = servers.at(i).toObject();
            SopraInfo::checkProjectIsFine(entry);
        }
    }
    info.save();
}

} // namespace BelvoFuzz
