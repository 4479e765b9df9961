/*
 * Classifies class ids and turns them into text keys, topic paths and reply keys. An id is read in
 * two ways: its decimal digits give group, family, device and function, and the sorted
 * ClassIdTable tells whether a key exists for it. Path building and several of the entry tests
 * combine both, clearing the low digits to reach an ancestor and then looking it up. Reply keys
 * are built from the table's text and are parsed back through a hash of the same keys.
 */
#include "packets/classid/ClassIdRules.h"

#include "packets/classid/ClassIdTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

namespace {

constexpr int kGroup = 1000000;
constexpr int kFamily = 10000;
constexpr int kDevice = 100;

// The digits are read in pairs: 31020304 gives group 31, family 2, device 3 and function 4. The
// modulo drops anything above eight digits, so 101050000 also gives group 1; tests that must
// refuse such a value compare it with 100000000 themselves.
int groupOf(int cls) { return (cls % 100000000) / kGroup; }
int familyOf(int cls) { return (cls % kGroup) / kFamily; }
int deviceOf(int cls) { return (cls % kFamily) / kDevice; }
int functionOf(int cls) { return cls % kDevice; }

// First entry with the value (the table is sorted by value; equal values keep declaration order).
const ClassIdTable::Entry* findValue(int cls)
{
    const ClassIdTable::Entry* begin = ClassIdTable::entries;
    const ClassIdTable::Entry* end = begin + ClassIdTable::count;
    const ClassIdTable::Entry* it = std::lower_bound(
        begin, end, cls, [](const ClassIdTable::Entry& e, int v) { return e.value < v; });
    // The search stops at the first value not below cls, which may be a larger one or the end, so
    // both are checked before the entry is used.
    return (it != end && it->value == cls) ? it : nullptr;
}

const QHash<QString, int>& keyIndex()
{
    // Built on the first call and only read afterwards; C++ guarantees that concurrent first calls
    // build it once. Two keys with the same value both get an entry here, while classIdKey returns
    // just the first of them.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        h.reserve(ClassIdTable::count);
        for (int i = 0; i < ClassIdTable::count; ++i)
            h.insert(QString::fromLatin1(ClassIdTable::entries[i].key), ClassIdTable::entries[i].value);
        return h;
    }();
    return index;
}

// These four count as duvovodaz by name, whatever their digits say.
bool isSubsystemPosition(int cls)
{
    switch (cls) {
    case ClassId::Heating:
    case ClassId::Cooling:
    case ClassId::Electricity:
    case ClassId::Gas:
        return true;
    default:
        return false;
    }
}

} // namespace

QString classIdKey(ClassId::Enum cls)
{
    const ClassIdTable::Entry* e = findValue(cls);
    return e ? QString::fromLatin1(e->key) : QString();
}

ClassId::Enum classIdFromKey(const QString& key, bool* ok)
{
    const QHash<QString, int>& index = keyIndex();
    const auto it = index.constFind(key);
    const bool found = it != index.constEnd();
    // A caller that passes no flag has just the -1 to tell a missing key by.
    if (ok)
        *ok = found;
    return found ? ClassId::Enum(it.value()) : ClassId::Enum(-1);
}

bool hasClassIdKey(ClassId::Enum cls)
{
    return findValue(cls) != nullptr;
}

// Ancestors are made by clearing low digits. 1020304 gives Equipment, 1020300; 31020304 gives
// Hardware, AppServer, 31020000, 31020300, with AppServer left out in the ferro form. Each
// computed ancestor must have a key in the table, otherwise the path ends there with false.
bool getClassIdsPath(ClassId::Enum cls, QVector<ClassId::Enum>& path, bool ferroForm)
{
    const int dd = deviceOf(cls);
    const int ff = familyOf(cls);
    const int gg = groupOf(cls);
    switch (gg) {
    case 3:
        path.append(ClassId::History);
        return true;
    case 1: {
        path.append(ClassId::Equipment);
        const auto v = ClassId::Enum(kGroup + ff * kFamily + dd * kDevice);
        if (!hasClassIdKey(v))
            return false;
        path.append(v);
        // The broker's own topic tree hangs subsystems under the location.
        if (ferroForm && isDuvovodaz(v))
            path[0] = ClassId::Location;
        return true;
    }
    case 31:
    case 32: {
        path.append(ClassId::Hardware);
        if (!ferroForm)
            path.append(ClassId::AppServer);
        const auto f = ClassId::Enum(gg * kGroup + ff * kFamily);
        if (!hasClassIdKey(f))
            return false;
        path.append(f);
        // Without device digits, as in 31020004, the family is the direct parent and the path is
        // already complete.
        if (dd == 0)
            return true;
        const auto d = ClassId::Enum(f + dd * kDevice);
        if (!hasClassIdKey(d))
            return false;
        path.append(d);
        return true;
    }
    default:
        return false;
    }
}

// Besides the four named ids, this accepts group 1 with family 1 to 12 and nothing below: 1050000
// passes, 1050100 and 1130000 do not. The upper bound is needed because groupOf ignores higher
// digits.
bool isDuvovodaz(ClassId::Enum cls)
{
    if (isSubsystemPosition(cls))
        return true;
    return groupOf(cls) == 1 && cls % kFamily == 0 && familyOf(cls) >= 1 && familyOf(cls) <= 12
        && cls < 100000000 && cls > 0;
}

// A fixed list with no digit test behind it, so a new class answers false until it is added here.
bool isEnginery(ClassId::Enum cls)
{
    switch (cls) {
    case ClassId::SwitchingLight:
    case ClassId::DimmingLight:
    case ClassId::RgbLight:
    case ClassId::DynamicLight:
    case ClassId::LightSensor:
    case ClassId::PresenceSensor:
    case ClassId::LightingArea:
    case ClassId::TunableWhiteLight:
    case ClassId::RgbwLight:
    case ClassId::EmergencyUnit:
    case ClassId::TemperatureSensor:
    case ClassId::Thermoregulator:
    case ClassId::HeatedFloor:
    case ClassId::Fan:
    case ClassId::Scenario:
    case ClassId::IntruderSensor:
    case ClassId::FireSensor:
    case ClassId::LeakageSensor:
    case ClassId::Shutter:
    case ClassId::Curtain:
    case ClassId::Blind:
    case ClassId::Dashboard:
    case ClassId::Portal:
    case ClassId::Button:
    case ClassId::Selector:
    case ClassId::Indicator:
    case ClassId::Regulator:
    case ClassId::Editor:
        return true;
    default:
        return false;
    }
}

bool isServer(ClassId::Enum cls)
{
    return cls == ClassId::AppServer;
}

// isProvider builds on this list: an id that is missing here has no providers.
bool isManager(ClassId::Enum cls)
{
    return cls == ClassId::Dali || cls == ClassId::Ubro || cls == ClassId::Knx;
}

// A provider has device digits but no function digits, and clearing the device digits must give
// the manager: 31020300 fits manager 31020000. The table lookup then refuses numbers that fit the
// pattern but have no key.
bool isProvider(ClassId::Enum manager, ClassId::Enum provider)
{
    if (!isManager(manager) || functionOf(provider) != 0 || deviceOf(provider) == 0)
        return false;
    return provider - deviceOf(provider) * kDevice == manager && hasClassIdKey(provider);
}

// Takes group 1 ids with both device and function digits, such as 1020304. Panel_Location is
// excluded by name.
bool isEngineryEntry(ClassId::Enum cls)
{
    return groupOf(cls) == 1 && cls > 0 && cls < 100000000 && functionOf(cls) != 0
        && deviceOf(cls) != 0 && cls != ClassId::Panel_Location && hasClassIdKey(cls);
}

bool isEngineryTagEntry(ClassId::Enum cls)
{
    switch (cls) {
    case ClassId::Dashboard_Surfaces:
    case ClassId::Portal_Surfaces:
    case ClassId::Button_Surfaces:
    case ClassId::Selector_Surfaces:
    case ClassId::Indicator_Surfaces:
    case ClassId::Indicator_Metrics:
    case ClassId::Indicator_Alarms:
    case ClassId::Indicator_Charts:
    case ClassId::Regulator_Surfaces:
    case ClassId::Editor_Surfaces:
    case ClassId::Editor_Forms:
        return true;
    default:
        return false;
    }
}

// Clearing the function digits gives the owner, so 1020004 belongs to 1020000. Just the four
// owners compared below are accepted.
bool isDuvovodazEntry(ClassId::Enum cls)
{
    if (functionOf(cls) == 0 || !hasClassIdKey(cls))
        return false;
    const int owner = cls - functionOf(cls);
    return owner == ClassId::Lighting || owner == ClassId::Climate || owner == ClassId::Alarm
        || owner == ClassId::Shading;
}

bool isManagerEntry(ClassId::Enum manager, ClassId::Enum cls)
{
    return manager == ClassId::Dali && cls == ClassId::Dali_Bus;
}

// The manager is derived from the provider instead of being passed in: entry 31020304 needs
// provider 31020300, which isProvider then checks against 31020000.
bool isProviderEntry(ClassId::Enum provider, ClassId::Enum cls)
{
    if (functionOf(cls) == 0 || cls - functionOf(cls) != provider || !hasClassIdKey(cls))
        return false;
    const auto manager = ClassId::Enum(provider - deviceOf(provider) * kDevice);
    return isProvider(manager, provider);
}

// Id 7, a class with the key Dali_Bus and the tag "a" give "7:Dali/Bus/a". A class without a key
// leaves the name part empty, which decodeReplyKey refuses.
QString encodeReplyKey(int id, ClassId::Enum cls, const QString& tag)
{
    QString name = classIdKey(cls);
    name.replace(QLatin1Char('_'), QLatin1Char('/'));
    if (tag.isNull())
        return QStringLiteral("%1:%2").arg(id).arg(name);
    // Name and tag go in with one arg call, so a percent sequence inside the name is not taken for
    // a placeholder.
    return QStringLiteral("%1:%2/%3").arg(id).arg(name, tag);
}

// Splits on the colon first and on slashes second, so a tag that contains either character is
// refused: "7:Dali/Bus/a/b" has four names.
bool decodeReplyKey(const QString& key, int& id, ClassId::Enum& cls, QString& tag)
{
    const QStringList parts = key.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return false;
    bool ok = false;
    id = parts[0].toInt(&ok, 10);
    if (!ok)
        return false;
    const QStringList names = parts[1].split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (names.size() != 2 && names.size() != 3)
        return false;
    cls = classIdFromKey(names[0] + QLatin1Char('_') + names[1], &ok);
    if (!ok)
        return false;
    // With two names the caller's tag is left as it was, so it should come in null if absence has
    // to be recognised.
    if (names.size() == 3)
        tag = names[2];
    return true;
}

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
