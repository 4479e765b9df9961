/*
 * Fills small records, each fill moving the keys of one JSON object into members. Read::field
 * serves plain members, Read::box serves optional ones such as the shared pointers of AlarmParams,
 * and Read::record and Read::records serve nested data. The key strings name entries in the JSON,
 * so renaming a member must leave them unchanged. The last argument of Read::field differs from
 * key to key and belongs with its key when lines are moved or copied.
 */
#include <QJsonObject>

#include "model/attributes/ThermoTarget.h"
#include "model/attributes/ValueParams.h"
#include "model/attributes/ModeParams.h"
#include "model/attributes/MetricParams.h"
#include "model/attributes/AlarmParams.h"
#include "model/attributes/FormParams.h"
#include "model/attributes/Scenario.h"
#include "model/attributes/DtmfCommand.h"
#include "model/attributes/SipSource.h"
#include "model/attributes/SipTarget.h"
#include "model/attributes/Video.h"
#include "model/attributes/ModbusRegister.h"
#include "model/attributes/KestraIOConverter.h"
#include "model/attributes/KestraIOEngineryUnit.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

void ThermoTarget::fill(const QJsonObject& object)
{
    Read::field(object, "min", m_min, true);
    Read::field(object, "max", m_max, true);
    Read::field(object, "step", m_step, true);
}

void ValueParams::fill(const QJsonObject& object)
{
    Read::box(object, "title", m_title);
    Read::field(object, "color", m_color, false);
}

void ModeParams::fill(const QJsonObject& object)
{
    Read::box(object, "title", m_title);
    Read::field(object, "color", m_color, false);
    Read::field(object, "name", m_name, true);
    Read::box(object, "index", m_index);
}

void MetricParams::fill(const QJsonObject& object)
{
    Read::box(object, "title", m_title);
    Read::field(object, "color", m_color, false);
    Read::field(object, "name", m_name, true);
    Read::box(object, "index", m_index);
    Read::field(object, "units", m_units, false);
    Read::field(object, "template", m_template, false);
    Read::box(object, "loggable", m_loggable);
    Read::box(object, "trendable", m_trendable);
    Read::box(object, "labelable", m_labelable);
}

void AlarmParams::fill(const QJsonObject& object)
{
    // Boxed because m_title is a shared pointer to a QValueShell; the field calls below write to
    // the plain QColor and QString members.
    Read::box(object, "title", m_title);
    Read::field(object, "color", m_color, false);
    Read::field(object, "name", m_name, true);
    Read::box(object, "index", m_index);
    Read::box(object, "labelable", m_labelable);
    Read::box(object, "confirmable", m_confirmable);
    Read::box(object, "level", m_level);
}

void FormParams::fill(const QJsonObject& object)
{
    // Goes through field with the flag false, while ValueParams, ModeParams, MetricParams and
    // AlarmParams box their title.
    Read::field(object, "title", m_title, false);
    Read::field(object, "color", m_color, false);
    Read::field(object, "name", m_name, true);
    Read::box(object, "index", m_index);
    Read::box(object, "loggable", m_loggable);
    Read::box(object, "confirmable", m_confirmable);
}

void Scenario::fill(const QJsonObject& object)
{
    // Here index goes through field with the flag true, while the params records box it. The flags
    // of name and color are also the reverse of those in ModeParams: false for name, true for
    // color.
    Read::field(object, "index", m_index, true);
    Read::field(object, "number", m_number, true);
    Read::field(object, "name", m_name, false);
    Read::field(object, "color", m_color, true);
}

void DtmfCommand::fill(const QJsonObject& object)
{
    Read::field(object, "tag", m_tag, true);
    Read::field(object, "value", m_value, true);
}

void SipSource::fill(const QJsonObject& object)
{
    Read::field(object, "address", m_address, true);
    // Reads a list of nested records in one call, where Read::record, used further down, reads a
    // single one.
    Read::records(object, "dtmfCommands", m_dtmfCommands);
}

void SipTarget::fill(const QJsonObject& object)
{
    Read::field(object, "address", m_address, true);
    Read::field(object, "password", m_password, true);
}

void Video::fill(const QJsonObject& object)
{
    Read::field(object, "source", m_source, true);
    Read::box(object, "id", m_id);
}

void ModbusRegister::fill(const QJsonObject& object)
{
    Read::field(object, "register", m_register, true);
    Read::field(object, "type", m_type, true);
    Read::box(object, "valueType", m_valueType);
    Read::field(object, "conversion", m_conversion, false);
}

void KestraIOConverter::fill(const QJsonObject& object)
{
    Read::field(object, "conversion", m_conversion, false);
}

void KestraIOEngineryUnit::fill(const QJsonObject& object)
{
    Read::field(object, "name", m_name, true);
    // The reader and writer objects are passed on whole by key, not unpacked here.
    Read::record(object, "reader", m_reader);
    Read::record(object, "writer", m_writer);
}

} // namespace Vesk::Orvel::Zir
