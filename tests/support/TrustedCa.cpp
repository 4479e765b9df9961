/*
 * Replaces the process-wide default TLS configuration during its lifetime and restores the saved
 * copy afterwards, so nested objects must end in reverse order.
 */
#include "support/TrustedCa.h"

#include "support/TestCa.h"

namespace BelvoTest {

TrustedCa::TrustedCa(const TestCa& ca)
    : m_saved(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration trusting = m_saved;
    trusting.setCaCertificates(ca.caCertificates());
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TrustedCa::~TrustedCa()
{
    QSslConfiguration::setDefaultConfiguration(m_saved);
}

} // namespace BelvoTest
