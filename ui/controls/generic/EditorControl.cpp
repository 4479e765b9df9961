/*
 * Answers a tap by writing one fixed banner object to the device's forms channel, after choosing
 * the target form. Nothing is kept between taps, so each sends the same content.
 */
#include "ui/controls/generic/EditorControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/generic/live/EditorObject.h"

#include <QJsonObject>
#include <QJsonValue>

namespace Vesk::Orvel::Engine::Controls {

EditorControl::EditorControl(Logic::Entities::EditorObject* entity)
    : BaseGenericsControlTemplate(entity)
{
}

EditorControl::~EditorControl() = default;

void EditorControl::OnClick(int)
{
    Logic::Entities::EditorObject* editor = object();
    if (!editor)
        return;
    // The form is named first: a write with no form named sends nothing.
    editor->setTarget(QStringLiteral("Banner1"));
    const QJsonObject banner{{QStringLiteral("action"), QStringLiteral("Banner Changed")},
                             {QStringLiteral("banner"), true},
                             {QStringLiteral("comment"), QStringLiteral("Banner!!!!")}};
    // The object is wrapped as a QJsonValue inside the QVariant, so a reader must ask for that
    // type, not for a QJsonObject.
    editor->forms()->setValue(QVariant::fromValue(QJsonValue(banner)));
}

} // namespace Vesk::Orvel::Engine::Controls
