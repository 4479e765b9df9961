/*
 * Converts loosely typed command values into what a device command needs, decides whether a
 * command may go out, and routes received values to device channels. Each converter reports Ok,
 * Refused or WrongShape, and accepted() weighs those reports together with the access right. For
 * reception, a FunctionTable subscribes its functions by class id and, outside item mode, by
 * variable index as well; take() then finds the function for an index, stores the value and
 * announces the device. watch() does the announcing for channels that signal by themselves.
 */
#include "entities/core/registry/DeviceCommands.h"

#include "app/channels/IStoredValueWeak.h"
#include "entities/core/EntitiesCoreLog.h"
#include "entities/core/base/IEntity.h"
#include "entities/core/registry/ProtocolSelectors.h"
#include "entities/core/shells/EquipmentShell.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace Vesk::Orvel::Logic::Entities::DeviceCommands {

namespace {

// Bool is not counted here, so callers that accept it test for it themselves.
bool isNumberType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isFloatType(int type)
{
    return type == QMetaType::Double || type == QMetaType::Float;
}

// JSON text has no form for infinity or NaN: a serializer would write null in their place, and
// so does Qt's conversion of a variant.
bool hasJsonForm(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return std::isfinite(value.toDouble());
    case QJsonValue::Array:
        // The check goes down to the innermost element: one infinite number deep inside makes the
        // whole value unfit.
        for (const QJsonValue& element : value.toArray())
            if (!hasJsonForm(element))
                return false;
        return true;
    case QJsonValue::Object:
        for (const QJsonValue& member : value.toObject())
            if (!hasJsonForm(member))
                return false;
        return true;
    default:
        return true;
    }
}

// JSON types inside a variant are handed to the overload above, so mixed trees are checked to the
// bottom. A type without a case of its own, such as text, passes.
bool hasJsonForm(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return std::isfinite(value.toDouble());
    case QMetaType::QVariantList:
        for (const QVariant& element : value.toList())
            if (!hasJsonForm(element))
                return false;
        return true;
    case QMetaType::QVariantMap:
        for (const QVariant& member : value.toMap())
            if (!hasJsonForm(member))
                return false;
        return true;
    case QMetaType::QVariantHash:
        for (const QVariant& member : value.toHash())
            if (!hasJsonForm(member))
                return false;
        return true;
    case QMetaType::QJsonValue:
        return hasJsonForm(value.toJsonValue());
    case QMetaType::QJsonObject:
        return hasJsonForm(QJsonValue(value.toJsonObject()));
    case QMetaType::QJsonArray:
        return hasJsonForm(QJsonValue(value.toJsonArray()));
    case QMetaType::QJsonDocument: {
        const QJsonDocument document = value.toJsonDocument();
        // A document that is not an array is taken as an object, so an empty one passes as an
        // object without members.
        return hasJsonForm(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
    }
    default:
        return true;
    }
}

// The containers a script's lists and objects arrive as, and Qt's JSON types.
bool isJsonContainer(int type)
{
    switch (type) {
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonDocument:
        return true;
    default:
        return false;
    }
}

} // namespace

// Numbers follow the zero test, so 5 and 0.5 are true, while text must be one of four words: "
// TRUE " is true, but "2" and "yes" are refused. The output is written only with Ok.
Parsed flagOf(const QVariant& v, bool& out)
{
    const int type = v.userType();
    if (type == QMetaType::Bool || isNumberType(type)) {
        out = v.toBool();
        return Parsed::Ok;
    }
    if (isFloatType(type)) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return Parsed::Refused;
        out = d != 0.0;
        return Parsed::Ok;
    }
    if (type == QMetaType::QString) {
        const QString text = v.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1")) {
            out = true;
            return Parsed::Ok;
        }
        if (text == QLatin1String("false") || text == QLatin1String("0")) {
            out = false;
            return Parsed::Ok;
        }
        return Parsed::Refused;
    }
    return Parsed::WrongShape;
}

// Whole numbers outside 0..high are clamped, not refused. With high 100, -3 gives 0, 250 gives 100
// and "42" gives 42, but 2.5 is refused.
Parsed numberOf(const QVariant& v, quint32 high, quint32& out)
{
    const int type = v.userType();
    double d = 0.0;
    if (type == QMetaType::Bool) {
        d = v.toBool() ? 1.0 : 0.0;
    } else if (isNumberType(type)) {
        // Unsigned types are read unsigned: a 64-bit value above the signed maximum would turn
        // negative in toLongLong() and be clamped to 0 instead of high.
        if (type == QMetaType::ULongLong || type == QMetaType::ULong || type == QMetaType::UInt) {
            const qulonglong u = v.toULongLong();
            out = u > high ? high : quint32(u);
            return Parsed::Ok;
        }
        const qlonglong n = v.toLongLong();
        out = n < 0 ? 0u : (n > qlonglong(high) ? high : quint32(n));
        return Parsed::Ok;
    } else if (isFloatType(type)) {
        d = v.toDouble();
    } else if (type == QMetaType::QString) {
        bool ok = false;
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            return Parsed::Refused;
    } else {
        return Parsed::WrongShape;
    }
    // Bool, floating and text input meet here: 2.0 and "1e3" pass as whole numbers, while a
    // fraction, infinity or NaN does not.
    if (!std::isfinite(d) || d != std::floor(d))
        return Parsed::Refused;
    // Clamped before the cast, because converting a double outside the range of quint32 is
    // undefined.
    out = d < 0.0 ? 0u : (d > double(high) ? high : quint32(d));
    return Parsed::Ok;
}

// Unlike numberOf(), this treats a bool as the wrong shape. The output may be written even when
// the value is refused, so callers must go by the result.
Parsed realOf(const QVariant& v, double& out)
{
    const int type = v.userType();
    if (isNumberType(type) || isFloatType(type)) {
        out = v.toDouble();
        return std::isfinite(out) ? Parsed::Ok : Parsed::Refused;
    }
    if (type == QMetaType::QString) {
        bool ok = false;
        out = v.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(out) ? Parsed::Ok : Parsed::Refused;
    }
    return Parsed::WrongShape;
}

Parsed enumeratorOf(const QVariant& v, const QMetaEnum& enumeration, int& out)
{
    const int type = v.userType();
    double number = 0.0;
    if (type == QMetaType::QString) {
        const QByteArray text = v.toString().trimmed().toLatin1();
        bool ok = false;
        // A key name is tried first, then the text as a number, so "3" passes when the enumeration
        // has an enumerator with value 3.
        const int value = enumeration.keyToValue(text.constData(), &ok);
        if (ok) {
            out = value;
            return Parsed::Ok;
        }
        number = text.toDouble(&ok);
        if (!ok)
            return Parsed::Refused;
    } else if (isNumberType(type) || isFloatType(type)) {
        number = v.toDouble();
    } else {
        return Parsed::WrongShape;
    }
    // The range is tested before the cast to int, which would otherwise be undefined for large
    // values. A whole number that no enumerator has is refused.
    if (!std::isfinite(number) || number != std::floor(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max() || !enumeration.valueToKey(int(number)))
        return Parsed::Refused;
    out = int(number);
    return Parsed::Ok;
}

Parsed textOf(const QVariant& v, QString& out)
{
    const int type = v.userType();
    if (type == QMetaType::QString) {
        // Taken as it stands: spaces around the text are kept, unlike in the other converters.
        out = v.toString();
        return Parsed::Ok;
    }
    if (type == QMetaType::Bool || isNumberType(type) || isFloatType(type)) {
        if (isFloatType(type) && !std::isfinite(v.toDouble()))
            return Parsed::Refused;
        out = v.toString();
        return Parsed::Ok;
    }
    if (type == QMetaType::QJsonValue) {
        const QJsonValue json = v.toJsonValue();
        // A JSON value must already be text; a JSON number is refused, though a plain number in a
        // variant is converted.
        if (!json.isString())
            return Parsed::Refused;
        out = json.toString();
        return Parsed::Ok;
    }
    return Parsed::WrongShape;
}

Parsed jsonOf(const QVariant& v, QJsonValue& out)
{
    const int type = v.userType();
    const bool json = type == QMetaType::QJsonValue;
    // An undefined value has no JSON counterpart and is reported as the wrong shape, while a JSON
    // null goes through.
    if (json && v.toJsonValue().isUndefined())
        return Parsed::WrongShape;
    // Types outside this list are turned away before the conversion, which might otherwise make
    // text or null of them.
    if (!json && type != QMetaType::Nullptr && type != QMetaType::QString && type != QMetaType::Bool
        && !isNumberType(type) && !isFloatType(type) && !isJsonContainer(type))
        return Parsed::WrongShape;
    if (!hasJsonForm(v))
        return Parsed::Refused;
    // Text stays text here: "5" becomes a JSON string, not a number. A null pointer becomes JSON
    // null.
    if (json)
        out = v.toJsonValue();
    else
        out = type == QMetaType::Nullptr ? QJsonValue(QJsonValue::Null) : QJsonValue::fromVariant(v);
    return Parsed::Ok;
}

bool accepted(const IEntity& entity, Auth::AccessRights::Enum rights, std::initializer_list<Parsed> parts,
              const QVariant& input)
{
    bool refused = false;
    for (Parsed part : parts) {
        // The wrong shape in one part ends the matter without a log line, even when an earlier
        // part was refused.
        if (part == Parsed::WrongShape)
            return false;
        refused = refused || part == Parsed::Refused;
    }
    // The device's name is put together only for a refusal: an accepted command is the hot path.
    const auto who = [&entity] { return QStringLiteral("%1 (%2)").arg(entity.name()).arg(entity.devId()); };
    // Conversion is judged before rights, so a bad value from a user without the editor right is
    // logged as a bad value.
    if (refused) {
        qCWarning(lcEntitiesCore).noquote() << QStringLiteral("command to %1 not sent: the value does not convert:").arg(who())
                                            << input;
        return false;
    }
    if (rights != Auth::AccessRights::Editor) {
        qCWarning(lcEntitiesCore).noquote() << QStringLiteral("command to %1 not sent: no editor right").arg(who());
        return false;
    }
    return true;
}

// True in either mode, which makes subscribe() leave out the indexed variables and use only the
// class-id listeners.
bool itemMode()
{
    return demoAndUseJSONPackets() || mqttAndUseFerroProto();
}

// Order counts when two entries share an index, since take() stops at the first. An index of 0 or
// less means the function has no variable. The reader is kept as a plain pointer and handed to the
// device on subscribing, so it must still exist then.
void FunctionTable::add(int legacyIndex, ClassId cls, Rozodu::JIItemReader* reader, Store store, bool subscribed)
{
    m_functions.append({legacyIndex, cls, reader, std::move(store), subscribed});
}

void FunctionTable::subscribe(EquipmentShell& device) const
{
    if (!itemMode()) {
        for (const Function& f : m_functions)
            if (f.subscribed && f.legacyIndex > 0)
                device.listenVariable(f.legacyIndex);
    }
    for (const Function& f : m_functions)
        if (f.subscribed)
            device.listen(int(f.cls), f.reader);
}

void FunctionTable::unsubscribe(EquipmentShell& device) const
{
    for (const Function& f : m_functions)
        if (f.subscribed)
            device.shutdown(int(f.cls));
    // The source may have changed since subscribe(); the shell only drops what it holds.
    for (const Function& f : m_functions)
        if (f.subscribed && f.legacyIndex > 0)
            device.shutdownVariable(f.legacyIndex);
}

void FunctionTable::take(EquipmentShell& device, unsigned int index, const Synchronizer::Value& value, bool valid,
                         const QDateTime& timestamp, QtMsgType faultLevel) const
{
    for (const Function& f : m_functions) {
        // The sign is tested before the cast: -1 would become 4294967295 and could match a real
        // index. The subscribed flag plays no part here.
        if (f.legacyIndex <= 0 || unsigned(f.legacyIndex) != index)
            continue;
        // A value of another type (or a colour of the wrong size) leaves the channel as it was.
        try {
            // Only a TypeError is caught; another exception from the store function reaches the
            // caller.
            f.store(value, valid, timestamp);
        } catch (const Synchronizer::Value::TypeError& fault) {
            reportWrongType(faultLevel, fault.actual);
        }
        // Reached after a value of the wrong type too, so the device is announced although its
        // channel did not change.
        announce(device);
        return;
    }
}

bool readBool(const Synchronizer::Value& value)
{
    return value.GetBool();
}

int readInt(const Synchronizer::Value& value)
{
    return value.GetInt();
}

unsigned char readByte(const Synchronizer::Value& value)
{
    // Keeps the low 8 bits without clamping: 300 gives 44 and -1 gives 255.
    return static_cast<unsigned char>(value.GetInt() & 0xff);
}

unsigned short readWord(const Synchronizer::Value& value)
{
    // Keeps the low 16 bits: 65537 gives 1 and -1 gives 65535.
    return static_cast<unsigned short>(value.GetInt() & 0xffff);
}

void reportWrongType(QtMsgType level, int typeCode)
{
    const QString text = QStringLiteral("Wrong value type: %1").arg(typeCode);
    // Any level other than a warning is logged as critical.
    if (level == QtWarningMsg)
        qCWarning(lcEntitiesCore).noquote() << text;
    else
        qCCritical(lcEntitiesCore).noquote() << text;
}

void announce(EquipmentShell& device)
{
    emit device.stateChanged(&device, QByteArray());
}

// The channel is both sender and context, so the connection ends with it. The device is captured
// by reference and must outlive the channel. Each call adds a connection, so watching a channel
// twice announces each change twice.
void watch(EquipmentShell& device, IStoredChannel& channel, int entry)
{
    QObject::connect(
        &channel, &IStoredChannel::permanent, &channel,
        [&device, &channel, entry](bool, const QDateTime&) {
            // Validity is updated before the announcement, so listeners already read the new
            // state. With the direct connection both happen in the emitting thread before the
            // channel's signal returns.
            device.setValid(entry, channel.storedValue()->isValid());
            announce(device);
        },
        Qt::DirectConnection);
}

} // namespace Vesk::Orvel::Logic::Entities::DeviceCommands
