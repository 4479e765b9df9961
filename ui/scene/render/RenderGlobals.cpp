/*
 * Holds the render side's shared globals; es3 is null until useCurrentContextFunctions() first
 * succeeds, and a failed call leaves it unchanged.
 */
#include "ui/scene/render/RenderGlobals.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

namespace Vesk::Orvel::Engine {

qint64 blinkTimer = 0;
QOpenGLExtraFunctions* es3 = nullptr;

bool useCurrentContextFunctions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return false;
    es3 = context->extraFunctions();
    return true;
}

} // namespace Vesk::Orvel::Engine
