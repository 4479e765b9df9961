#pragma once

#include <QtGlobal>

namespace BelvoTest {

// A TCP port on 127.0.0.1 that was free a moment ago (the kernel's pick for port 0).
quint16 freeLoopbackPort();

// The same for UDP.
quint16 freeLoopbackUdpPort();

} // namespace BelvoTest
