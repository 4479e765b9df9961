#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {
class ProviderObject;
}

namespace Vesk::Orvel::Logic::HardwareControls {

class DaliPvdCtrl;

// The identity of the DALI device behind a provider page: a small object the page makes at its
// completion, which adds the device's identity rows to the page and asks for their values
// whenever the page asks for its own. It is the page's QObject child and holds the provider only
// by a shared pointer of its own, so a page going away while a request is unanswered leaves
// nothing that points back into it.
class DaliAssistante : public QObject
{
public:
    explicit DaliAssistante(DaliPvdCtrl* page);
    ~DaliAssistante() override;

    // Decided at construction: the provider has the aspects this assistant shows. The pages ask
    // only an active one.
    bool isActive() const { return m_active; }
    virtual void get(bool initial);

protected:
    Entities::ProviderObject* provider() const { return m_provider.data(); }
    void setActive() { m_active = true; }
    // Adds or replaces the row on the page that made the assistant and tells the page's list
    // changed.
    void showRow(const char* key, const QVariant& value);

private:
    bool m_active = false;
    QSharedPointer<Entities::ProviderObject> m_provider;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
