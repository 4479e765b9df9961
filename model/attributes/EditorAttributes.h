/*
 * Adds a list of forms to the inherited generic and icon descriptions.
 */
#pragma once

#include <QSet>
#include <QSharedDataPointer>
#include <QVector>

#include "model/attributes/Attributes.h"
#include "model/attributes/FormParams.h"
#include "model/attributes/GenericDesc.h"
#include "model/attributes/IconDesc.h"

namespace Vesk::Orvel::Zir {

class EditorAttributes : public XAttributes<EditorAttributes>, public GenericDesc, public IconDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QVector<QSharedDataPointer<FormParams>>& get_forms() const { return m_forms; }
    // Derived from m_forms on each call, so call it after fill; as the result is a set, forms with
    // equal tags give one entry.
    QSet<QString> formTags() const;

private:
    QVector<QSharedDataPointer<FormParams>> m_forms;
};

} // namespace Vesk::Orvel::Zir
