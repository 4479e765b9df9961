#pragma once

#include "app/channels/IStoredValueBase.h"

namespace Vesk::Orvel {

// A stored value as its channel sees it without knowing the type: the pending mark of a sent
// command and the history that a preliminary value can be reverted from.
class IStoredValueWeak : public IStoredValueBase
{
public:
    void reset() override;

    void setActionPending() { m_actionPending = true; }
    void unsetActionPending() { m_actionPending = false; }
    bool isActionPending() const { return m_actionPending; }

    // Appends the current value to the history.
    virtual void push() = 0;
    // The value becomes history[i] when 0 <= i < size (0 is the oldest); the history is emptied
    // whatever i, so -1 only drops it.
    virtual void restore(int i) = 0;
    virtual int historySize() const = 0;

private:
    bool m_actionPending = false;
};

} // namespace Vesk::Orvel
