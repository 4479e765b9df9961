/*
 * A named unit with two independent, optional converters, one for reading and one for writing.
 */
#pragma once

#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>

#include "model/ZirJson.h"
#include "model/attributes/KestraIOConverter.h"

namespace Vesk::Orvel::Zir {

class KestraIOEngineryUnit : public JsonItem, public JsonObject<KestraIOEngineryUnit>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_name() const { return m_name; }
    const QSharedDataPointer<KestraIOConverter>& get_reader() const { return m_reader; }
    bool has_reader() const { return m_reader.constData() != nullptr; }
    const QSharedDataPointer<KestraIOConverter>& get_writer() const { return m_writer; }
    bool has_writer() const { return m_writer.constData() != nullptr; }

private:
    QString m_name;
    // Null means absent. With only the reader set, has_reader() is true and has_writer() is false,
    // so test each one before dereferencing it.
    QSharedDataPointer<KestraIOConverter> m_reader;
    QSharedDataPointer<KestraIOConverter> m_writer;
};

} // namespace Vesk::Orvel::Zir
