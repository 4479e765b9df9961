/*
 * Returns the editor's forms as one QJsonValue, which may be of any JSON type, so check it before
 * converting.
 */
#pragma once

#include <QJsonValue>
#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkGenericEditor
{
public:
    virtual QJsonValue forms() const = 0;
    virtual ~JILbkGenericEditor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkGenericEditor, "Rozodu::JILbkGenericEditor")
