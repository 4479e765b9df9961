/*
 * Turns a scan report from JSON into a ScanResult and back, and keeps the latest scan data for
 * each manager id. ScanResult::fill() picks the concrete scan data class from the manager type,
 * and save() writes the data only for those same types. Scan::insert() checks the object first,
 * fills a temporary ScanResult and then shares its data with the map.
 */
#include "packets/dali/ScanResult.h"

#include "app/json/JsonReaders.h"
#include "packets/PacketsLog.h"
#include "packets/holders/ValueJson.h"

namespace Vesk::Orvel::Rozodu {

namespace {

bool carriesDaliData(int type)
{
    return type == Zir::ManagerType::Dali || type == Zir::ManagerType::Vintra
        || type == Zir::ManagerType::KestraDali;
}

} // namespace

void ScanResult::fill(const QJsonObject& object)
{
    managerID = getField<int>(object, "managerID", true);
    managerType = static_cast<Zir::ManagerType::Enum>(
        strToEnum<Zir::ManagerType>(getField<QString>(object, "managerType", true)));
    scanIndex = getField<unsigned int>(object, "scanIndex", true);
    setJsonField(object, &scanName, "scanName", false);
    scanTime = getField<QDateTime>(object, "scanTime", true);
    // An early return below leaves the scan data already held in place, although the fields above
    // have been replaced.
    const auto it = object.constFind(QLatin1String("scanData"));
    if (it == object.constEnd())
        return;
    if (!it->isObject()) {
        qCWarning(lcPackets, "scanData is not object");
        return;
    }
    ScanDataBase* data = nullptr;
    // Dali and KestraDali share one data class; any type outside these three returns before its
    // data is read.
    if (managerType == Zir::ManagerType::Dali || managerType == Zir::ManagerType::KestraDali)
        data = new DefaultDaliScanData;
    else if (managerType == Zir::ManagerType::Vintra)
        data = new VintraScanData;
    else
        return;
    data->fill(it->toObject());
    set_scanData(data);
}

QJsonObject ScanResult::save() const
{
    QJsonObject o;
    o.insert(QStringLiteral("managerID"), managerID);
    const QString type = enumToStr(managerType);
    o.insert(QStringLiteral("managerType"), type.isEmpty() ? QStringLiteral("") : type);
    o.insert(QStringLiteral("scanIndex"), jsonValueOf(scanIndex));
    o.insert(QStringLiteral("scanName"), scanName);
    o.insert(QStringLiteral("scanTime"), jsonValueOf(scanTime));
    if (m_scanData && carriesDaliData(managerType))
        o.insert(QStringLiteral("scanData"), m_scanData->save());
    return o;
}

ScanDataBase* ScanResult::getScanDataBase(QSharedDataPointer<ScanDataBase>& data)
{
    return data ? data.data() : nullptr;
}

void Scan::insert(const QJsonObject& object)
{
    const auto id = object.constFind(QLatin1String("managerID"));
    const auto type = object.constFind(QLatin1String("managerType"));
    const auto scanData = object.constFind(QLatin1String("scanData"));
    bool typeKnown = false;
    if (type != object.constEnd() && type->isString())
        strToEnumB<Zir::ManagerType>(type->toString(), &typeKnown);
    // These checks come before fill() because fill() returns no failure that could stop the
    // insert.
    if (id == object.constEnd() || !id->isDouble() || !typeKnown
        || (scanData != object.constEnd() && !scanData->isObject())) {
        qCWarning(lcPackets, "scan state is no well-formed scan result, the last scan is kept");
        return;
    }
    ScanResult result;
    result.fill(object);
    // The reference count lives in the data object itself, so this second pointer shares ownership
    // and the data outlives the temporary. A known type outside the three stores null here, even
    // when "scanData" was an object.
    map.insert(result.managerID, QSharedDataPointer<ScanDataBase>(result.get_scanData()));
}

} // namespace Vesk::Orvel::Rozodu
