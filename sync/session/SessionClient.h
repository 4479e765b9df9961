#pragma once

#include "sync/session/ProjectType.h"

class QDataStream;
class QString;

namespace Vesk::Orvel::Synchronizer {

class ClientBase;

// The client a session talks through for each project type: a TCP client for an application
// server, the in-process gateway's client for every other source. Declared here and defined with
// the clients (gateway/SessionClient.cpp), so that the session itself names no client class.

// A new client for a session of that type, not yet started.
ClientBase* makeSessionClient(ProjectType::Enum type, int reconnectPauseMs);
// Reads the type's start parameters from `in` and starts `client`, made for that type.
void startSessionClient(ClientBase& client, ProjectType::Enum type, QDataStream& in, const QString& password);

} // namespace Vesk::Orvel::Synchronizer
