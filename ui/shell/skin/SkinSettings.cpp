#include "ui/shell/skin/SkinSettings.h"

#include <QPointer>

#include "ui/shell/skin/Skin.h"

namespace Vesk::Orvel::Engine {

// Guarded, so that a skin deleted before its successor is published reads as none.
QPointer<Logic::Skin> gSkinSettings;

Logic::Skin* skinSettings()
{
    return gSkinSettings.data();
}

void setSkinSettings(Logic::Skin* skin)
{
    gSkinSettings = skin;
}

} // namespace Vesk::Orvel::Engine
