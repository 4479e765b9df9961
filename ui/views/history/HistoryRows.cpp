/*
 * Builds the grid row for one journal record by joining it with the current project, which
 * supplies names, locations, types and titles. buildRowData() takes a record with an enginery id
 * first, then one with a location id, and treats the rest as unexpected. Most things that do not
 * fit go through __dropUnexpected(), where the user's option decides whether the row is dropped,
 * kept hidden or kept visible. The value text starts from the JSON type and may then be replaced
 * by the project's rules or by alarm wording.
 */
#include "ui/views/history/HistoryRows.h"

#include "app/settings/CoreOptions.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "model/ZirFunctions.h"
#include "model/attributes/ButtonAttributes.h"
#include "model/attributes/EditorAttributes.h"
#include "model/attributes/IndicatorAttributes.h"
#include "model/journal/JournalRecord.h"
#include "packets/alerts/AlertCommand.h"
#include "packets/classid/ClassId.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/shell/language/MessageController.h"
#include "ui/views/history/HistoryGrid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace Vesk::Orvel {

// An unknown text gives -1 cast to the enum, so callers must test ok before they switch on the
// result.
template<>
Rozodu::AlertStatus::Enum strToEnumB<Rozodu::AlertStatus::Enum>(const QString& text, bool* ok)
{
    bool found = false;
    const int v = JsonDetail::enumTable<Rozodu::AlertStatus::Enum>().value(text, &found);
    if (ok)
        *ok = found;
    return static_cast<Rozodu::AlertStatus::Enum>(found ? v : -1);
}

} // namespace Vesk::Orvel

namespace Vesk::Orvel::Engine {

namespace {

QString valueText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // Six significant digits: 21.5 stays "21.5", but 1234567 becomes "1.23457e+06".
        return QString::number(value.toDouble(), 'g', 6);
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("unknown");
}

QString langString(const char* key)
{
    const MessageController* controller = MessageController::m_current;
    // Without a message controller the key itself is shown in place of a translation.
    return controller ? controller->langString(key) : QString::fromLatin1(key);
}

// The class id named "<type key>_<function>", 0 when there is none.
template<typename TypeHolder, typename Type>
int classIdOf(Type type, const QString& function, bool* found)
{
    const QString name = enumToStr<TypeHolder>(type) + QLatin1Char('_') + function;
    return static_cast<int>(strToEnumB<Rozodu::ClassId>(name, found));
}

// The first match wins and null entries are skipped. The pointer is borrowed from the list, so it
// must not outlive it.
template<typename Params>
const Params* findByName(const QVector<QSharedDataPointer<Params>>& list, const QString& name)
{
    for (const QSharedDataPointer<Params>& p : list)
        if (p && p->get_name() == name)
            return p.constData();
    return nullptr;
}

// An absent flag counts as not set.
template<typename Shell>
bool isSet(const Shell& shell)
{
    return shell.constData() && shell->value();
}

} // namespace

// True means the caller must give the row up. Hide also marks the row, so in a compound condition
// this call has to stand last: evaluated early, it would hide rows that are in order. It never
// clears the mark, so a row once hidden stays hidden through later checks.
bool __dropUnexpected(bool& hidden)
{
    switch (GetCoreOptions()->unexpectedRowView()) {
    case UnexpectedRowView::Hide:
        hidden = true;
        return false;
    case UnexpectedRowView::Show:
        return false;
    case UnexpectedRowView::Drop:
        break;
    }
    return true;
}

// Accepts two shapes, a string naming a command or an object with a "status" string. Whatever is
// not recognised leaves text alone, so the plain value remains visible.
void overrideAlarm(const QJsonValue& value, QString& text)
{
    if (value.isString()) {
        bool ok = false;
        const Rozodu::AlertCommand::Enum command = strToEnumB<Rozodu::AlertCommand>(value.toString(), &ok);
        if (!ok)
            return;
        switch (command) {
        case Rozodu::AlertCommand::Alarm:
            text = langString("enumAlertCommandAlarm");
            break;
        case Rozodu::AlertCommand::Accept:
            text = langString("enumAlertCommandAccept");
            break;
        case Rozodu::AlertCommand::Reset:
            text = langString("enumAlertCommandReset");
            break;
        }
        return;
    }
    if (!value.isObject())
        return;
    const QJsonValue status = value.toObject().value(QStringLiteral("status"));
    if (!status.isString())
        return;
    bool ok = false;
    const Rozodu::AlertStatus::Enum s = strToEnumB<Rozodu::AlertStatus::Enum>(status.toString(), &ok);
    if (!ok)
        return;
    switch (s) {
    case Rozodu::AlertStatus::Alarmed:
        text = langString("enumAlertStatusAlarmed");
        break;
    case Rozodu::AlertStatus::Normal:
        text = langString("enumAlertStatusNormal");
        break;
    case Rozodu::AlertStatus::Accepted:
        text = langString("enumAlertStatusAccepted");
        break;
    case Rozodu::AlertStatus::Unaccepted:
        text = langString("enumAlertStatusUnaccepted");
        break;
    }
}

bool __isDuvovodazColumnHidden()
{
    return duvovodazColumnHidden(GetCoreOptions()->duvovodazColumnView(), GridValuesResolver::currentProject().linker);
}

// Null means the record gets no row; otherwise the row is newly allocated.
HistoryGridRow* HistoryGrid::buildRowData(const QSharedDataPointer<Zir::JournalRecord>& record)
{
    const auto* d = record ? dynamic_cast<const Zir::JournalEquipmentRecordData*>(record->get_data()) : nullptr;
    if (!d)
        return nullptr;
    const System::CoreOptions* options = GetCoreOptions();
    const bool ignoreLoggable = options->ignoreLoggable();
    const bool engineryDefaultType = options->enableEngineryDefaultType();
    const CurrentProject project = GridValuesResolver::currentProject();
    // Both parts are needed. Without them the index lookups below yield -1, and the row falls back
    // to a bare id if it is kept.
    const bool haveProject = project.root && project.linker;

    HistoryGridRowPrivate row;
    row.timestamp = record->time;
    // A negative id is stored as its complement, for example -5 as 4, the same mapping the sort
    // uses.
    row.id = d->id < 0 ? ~d->id : d->id;
    row.eventType = d->type;

    // Takes a copy of row as it stands at the call, so all fields must be set before. The fallback
    // rows for unresolved ids bypass it and do not look up the sender.
    const auto finish = [&]() {
        Auth::fillDisplayName(d->get_sender(), row.displayName);
        return new HistoryGridRow(row, this);
    };

    // Only -2, -1, 1 and 2 are expected. Under Show or Hide a type 3 record still goes through all
    // the steps below.
    if (row.eventType != -2 && row.eventType != -1 && row.eventType != 1 && row.eventType != 2 &&
        __dropUnexpected(row.isHidden))
        return nullptr;
    row.unit = d->unit;
    row.invalid = d->invalid;
    const QString valueKey = QStringLiteral("value");
    const bool hasValue = d->data.contains(valueKey);
    const QJsonValue value = d->data.value(valueKey);
    // An invalid record keeps its value field unset even if it carries a value, and the overrides
    // below are skipped as well.
    const bool usable = hasValue && !row.invalid;
    if (usable)
        row.value = valueText(value);
    // The first part is the function used for the class id, the second the parameter's name: "a/b"
    // gives "a" and "b".
    const QStringList parts = d->unit.split(QLatin1Char('/'));

    // Every path in this branch returns, so a record with both ids is treated as an enginery.
    if (const QValueShell<int>* engineryId = d->get_engineryID()) {
        const int id = engineryId->value();
        row.entityId = id;
        // The record's own unit is passed, since row.unit may be replaced by a title further down.
        if (usable && haveProject)
            Zir::overrideValue(id, d->unit, value, row.value, *project.root, *project.linker);
        const int index = haveProject ? project.linker->findEngineryIndex(id) : -1;
        // With no project the index is -1, so the test ends before project.root is dereferenced.
        // The upper bound protects at() below.
        if (index < 0 || index >= project.root->engineries().size()) {
            if (__dropUnexpected(row.isHidden))
                return nullptr;
            // An id of 42 that the project does not know shows as "EID:42".
            row.entityName = QStringLiteral("EID:%1").arg(id);
            return new HistoryGridRow(row, this);
        }
        const Zir::Enginery& enginery = *project.root->engineries().at(index);
        Zir::fillEngLocationName(id, row.location, row.locationIds, *project.root, *project.linker);
        row.entityName = enginery.entityName();
        const int customType = Zir::getCustomType(id, *project.root, *project.linker);
        // A custom type, 0 or higher, takes precedence. The enginery's own type is used only if
        // the option allows it; otherwise the field keeps its default.
        if (customType >= 0)
            row.engineryType = customType;
        else if (engineryDefaultType)
            row.engineryType = static_cast<int>(enginery.get_type());
        row.duvovodazType = static_cast<int>(enginery.duvovodazType(true));

        bool known = false;
        const int classId = classIdOf<Zir::EngineryType>(enginery.get_type(), parts.value(0), &known);
        if (!known && __dropUnexpected(row.isHidden))
            return nullptr;
        // Loggable: a parameter found, and marked loggable unless every record is expected.
        const auto loggable = [&](const auto* params) {
            // Under Hide and Show a missing parameter still gives true, which is why callers test
            // the pointer again before reading a title.
            if (!params)
                return !__dropUnexpected(row.isHidden);
            if (!ignoreLoggable && !isSet(params->get_loggable()) && __dropUnexpected(row.isHidden))
                return false;
            return true;
        };
        // Collected in the switch and settled once after it, so that each case need not consult
        // the option itself.
        bool unexpected = false;
        switch (enginery.get_type()) {
        case Zir::EngineryType::Indicator: {
            const auto* attributes = enginery.attributesAs<Zir::IndicatorAttributes>();
            // The size test has to come before parts.at(1), which requires a second part.
            if (!attributes || parts.size() < 2) {
                unexpected = true;
            } else if (classId == Rozodu::ClassId::Indicator_Metrics) {
                const Zir::MetricParams* metric = findByName(attributes->get_metrics(), parts.at(1));
                if (!loggable(metric))
                    return nullptr;
                // The title replaces the raw unit path in the row; without one the path stays.
                if (metric && metric->has_title())
                    row.unit = metric->get_title()->value();
            } else if (classId == Rozodu::ClassId::Indicator_Alarms) {
                if (usable)
                    overrideAlarm(value, row.value);
                const Zir::AlarmParams* alarm = findByName(attributes->get_alarms(), parts.at(1));
                if (alarm && alarm->has_title())
                    row.unit = alarm->get_title()->value();
                // Alarms are expected as soon as they are found by name; no loggable flag is
                // consulted, unlike for metrics and forms.
                unexpected = !alarm;
            } else {
                unexpected = true;
            }
            break;
        }
        case Zir::EngineryType::Editor: {
            const auto* attributes = enginery.attributesAs<Zir::EditorAttributes>();
            if (!attributes || parts.size() < 2 || classId != Rozodu::ClassId::Editor_Forms ||
                attributes->get_forms().isEmpty()) {
                unexpected = true;
            } else {
                const Zir::FormParams* form = findByName(attributes->get_forms(), parts.at(1));
                if (!loggable(form))
                    return nullptr;
                // A form's title is a plain string, so empty stands for no title here.
                if (form && !form->get_title().isEmpty())
                    row.unit = form->get_title();
            }
            break;
        }
        case Zir::EngineryType::Button: {
            const auto* attributes = enginery.attributesAs<Zir::ButtonAttributes>();
            // The switch state selects the title, so a button needs no second unit part.
            if (!attributes || classId != Rozodu::ClassId::Button_On) {
                unexpected = true;
            } else if (!hasValue) {
                unexpected = true;
            } else {
                if (!value.isBool() && __dropUnexpected(row.isHidden))
                    return nullptr;
                // A value that is not a bool but is kept counts as off: the number 1 picks the off
                // title.
                const bool on = value.toBool(false);
                const QSharedDataPointer<Zir::ValueParams>& params = on ? attributes->get_on() : attributes->get_off();
                if (params && params->has_title())
                    row.unit = params->get_title()->value();
            }
            break;
        }
        default:
            // Types without a case of their own are accepted only if the loggable marks are
            // ignored.
            unexpected = !ignoreLoggable;
            break;
        }
        if (unexpected && __dropUnexpected(row.isHidden))
            return nullptr;
        return finish();
    }

    if (const QValueShell<int>* locationId = d->get_locationID()) {
        row.isDuvovodaz = true;
        int groupId = locationId->value();
        // With this option the record holds a location and a type, which together lead to the
        // group id. Otherwise the number in the record is already the group id.
        if (options->useTokenLocationID()) {
            const QValueShell<Zir::DuvovodazType::Enum>* type = d->get_duvovodazType();
            // Without a type the group cannot be found, and the record is dropped whatever the row
            // view option says.
            if (!type)
                return nullptr;
            groupId = haveProject ? project.linker->findDuvovodaz(locationId->value(), type->value()) : -1;
            if (groupId < 0) {
                if (__dropUnexpected(row.isHidden))
                    return nullptr;
                // "LID:" carries the location number because no group id was found, while "SID:"
                // below carries a group id the project has no entry for.
                row.entityName = QStringLiteral("LID:%1").arg(locationId->value());
                return new HistoryGridRow(row, this);
            }
        }
        row.entityId = groupId;
        if (usable && haveProject)
            Zir::overrideValue(groupId, d->unit, value, row.value, *project.root, *project.linker);
        const int index = haveProject ? project.linker->findDuvovodazIndex(groupId) : -1;
        if (index < 0 || index >= project.root->subgineries().size()) {
            if (__dropUnexpected(row.isHidden))
                return nullptr;
            row.entityName = QStringLiteral("SID:%1").arg(groupId);
            return new HistoryGridRow(row, this);
        }
        const Zir::Duvovodaz& group = *project.root->subgineries().at(index);
        // The location comes from the group itself, not from the record, whose number may be a
        // group id.
        Zir::fillSubgLocationName(group.get_locationID(), row.location, row.locationIds, *project.root,
                                  *project.linker);
        row.entityName = group.entityName();
        row.duvovodazType = static_cast<int>(group.get_type());
        bool known = false;
        // Only whether the class id exists matters for a group; the id itself is not used.
        classIdOf<Zir::DuvovodazType>(group.get_type(), parts.value(0), &known);
        if (!known && __dropUnexpected(row.isHidden))
            return nullptr;
        // No parameter is looked up for a group, so there is no mark to check and its records
        // count as unexpected unless the marks are ignored.
        if (!ignoreLoggable && __dropUnexpected(row.isHidden))
            return nullptr;
        return finish();
    }

    // With neither id, a row that is kept shows unit, value and sender but no entity.
    if (__dropUnexpected(row.isHidden))
        return nullptr;
    return finish();
}

} // namespace Vesk::Orvel::Engine
