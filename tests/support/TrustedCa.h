#pragma once

#include <QSslConfiguration>

namespace BelvoTest {

class TestCa;

// While alive, the default TLS configuration trusts the authority (as the system store would
// trust a real one); the previous configuration comes back afterwards.
class TrustedCa
{
public:
    explicit TrustedCa(const TestCa& ca);
    ~TrustedCa();
    TrustedCa(const TrustedCa&) = delete;
    TrustedCa& operator=(const TrustedCa&) = delete;

private:
    QSslConfiguration m_saved;
};

} // namespace BelvoTest
