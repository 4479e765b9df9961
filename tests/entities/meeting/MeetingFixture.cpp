/*
 * Supplies the records, handler and settings that meeting tests start from. Records are filled
 * from JSON objects, the handler logs its calls into lists, and accounts go to the settings file
 * at the path CoreOptions gives.
 */
#include "MeetingFixture.h"

#include "app/settings/CoreOptions.h"

#include <QSettings>

namespace MeetingTest {

std::unique_ptr<Vesk::Orvel::Zir::Manager> managerRecord(const QJsonValue& attributes)
{
    QJsonObject object{{"id", 4},
                       {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {"name", "mail"},
                       {"type", "Ews"},
                       {"serverID", 1}};
    // Undefined leaves the key out, while an explicit null is still inserted, so tests can tell
    // the two cases apart.
    if (!attributes.isUndefined())
        object.insert("attributes", attributes);
    auto out = std::make_unique<Vesk::Orvel::Zir::Manager>();
    out->fill(object);
    return out;
}

std::unique_ptr<Vesk::Orvel::Zir::Provider> providerRecord(int id, const char* type, const QUuid& key,
                                                           const QJsonValue& attributes)
{
    QJsonObject object{{"id", id},
                       {"key", key.toString(QUuid::WithoutBraces)},
                       {"name", QStringLiteral("provider %1").arg(id)},
                       {"type", QLatin1String(type)},
                       {"managerID", 4}};
    if (!attributes.isUndefined())
        object.insert("attributes", attributes);
    auto out = std::make_unique<Vesk::Orvel::Zir::Provider>();
    out->fill(object);
    return out;
}

void RecordingHandler::fillProcessing(bool usePrivate, bool reset)
{
    // The flags are written as digits, so (true, false) is logged as "fillProcessing(1, 0)".
    calls << QStringLiteral("fillProcessing(%1, %2)").arg(usePrivate).arg(reset);
}

void RecordingHandler::fillData(bool valid, QJsonObject p, QJsonObject r, QSet<QString> k)
{
    calls << QStringLiteral("fillData(%1)").arg(valid);
    personal << p;
    resource << r;
    keys << k;
    // Called last, so the callback already finds this call's data at the end of each list.
    if (onData)
        onData();
}

void writeAccounts(const QJsonArray& accounts, const QString& current)
{
    QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
    settings.clear();
    // Passing the size stores it even for an empty array, which then reads back as zero accounts.
    settings.beginWriteArray("EWSAccounts", accounts.size());
    for (int i = 0; i < accounts.size(); ++i) {
        settings.setArrayIndex(i);
        const QJsonObject account = accounts.at(i).toObject();
        for (auto field = account.begin(); field != account.end(); ++field)
            settings.setValue(field.key(), field.value().toVariant());
    }
    settings.endArray();
    settings.setValue("EWSCurrentAccount", current);
    // Writes the values to the file now, so a settings object created afterwards reads them.
    settings.sync();
}

} // namespace MeetingTest
