#pragma once

namespace Vesk::Orvel::Zir {

class JournalRequest;

// Something that sends journal requests to the history server.
class IJournalRequester
{
public:
    virtual void send(const JournalRequest& request) = 0;
    virtual ~IJournalRequester();
};

} // namespace Vesk::Orvel::Zir
