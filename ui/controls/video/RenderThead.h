#pragma once

#include <QThread>

namespace Vesk::Orvel::Engine::FFmpeg {

// The thread one player's stream decodes on: a plain event loop.
class RenderThead : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;
};

} // namespace Vesk::Orvel::Engine::FFmpeg
