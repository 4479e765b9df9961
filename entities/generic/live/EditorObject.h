#pragma once

#include "entities/generic/live/FormsParams.h"
#include "entities/generic/live/GGenericObject.h"
#include "model/attributes/EditorAttributes.h"
#include "packets/interfaces/live/generic/JIOVLGenericEditor.h"

#include <QJsonValue>
#include <QString>

#include <vector>

class QVariant;

namespace Vesk::Orvel::Logic::Entities {

// A user-defined set of named forms, each holding a JSON value that the building reports and the
// user may change. A write names its form through `target` and goes out as one set item tagged
// with it; the form shows the new value once the device answers for that name.
class EditorObject : public GGenericObject<Zir::EditorAttributes>, public Rozodu::JIOVLGenericEditor
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLGenericEditor)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* forms READ formsChannel CONSTANT FINAL)
    Q_PROPERTY(QString target READ target WRITE setTarget FINAL)

public:
    using FormsUnit = Rozodu::OVLKeyedValFUnit<QJsonValue, QString, Rozodu::NamedValue, 1>;

    EditorObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~EditorObject() override;

    FormsUnit* forms() override { return m_forms; }

    // The form the next write of the forms channel's value goes to; kept after the write.
    const QString& target() const { return m_target; }
    void setTarget(const QString& target);

    // Names the form, then writes its new value.
    Q_INVOKABLE void write(const QString& name, const QJsonValue& value);

    // Computed at every call from the project's "forms", in their order.
    std::vector<FormsParams> formsParams() const;

private:
    IStoredChannelProp* formsChannel() const { return m_forms; }
    void command(const QVariant& input);

    FormsUnit* m_forms = nullptr;
    QString m_target;
};

} // namespace Vesk::Orvel::Logic::Entities
