#include "entities/core/shells/EquipmentShell.h"

#include "sync/session/LNavoSession.h"

#include "support/NavoStandIn.h"
#include "support/TestMain.h"

#include <QColor>

using namespace Vesk::Orvel;
using BelvoTest::NavoStandIn;

namespace {

class Lamp : public Logic::Entities::EquipmentShell
{
    Q_OBJECT
public:
    Lamp(int id, Synchronizer::INavoManager* manager) : EquipmentShell(id, QUuid::createUuid(), QString(), manager) {}
    int entityType() const override { return 8; }
    int group() const override { return 0; }
};

} // namespace

// Legacy variables of an equipment as the real session writes them to a server.
class TestEquipmentWire : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void coloursOnTheWire()
    {
        NavoStandIn server;
        // Handshake, then two command packets (type 3, no attribute) of one variable each:
        // id 17 * 256 + 3, the validity flag only, a struct of int percentages.
        server.addScript(QStringLiteral(
            "expect 4E564F33 ???????? 01000000 00000000 01000000\n"
            "send 4E564F33 00000000 02000000 00000000 00000000\n"
            "expect 4E564F33 ???????? 03000000 00000000 01000000"
            " 03110000 01 06 03000000 01 64000000 01 00000000 01 00000000\n"
            "expect 4E564F33 ???????? 03000000 00000000 01000000"
            " 03110000 01 06 04000000 01 32000000 01 19000000 01 00000000 01 4D000000\n"
            "expect-close"));
        QVERIFY(server.listen());

        Synchronizer::LNavoSession session;
        QVERIFY(server.startSession(session));

        Lamp lamp(17, &session);
        lamp.sendColor(3, Qt::red);
        lamp.sendColor(3, QColor(128, 64, 0), 77);
        // The handshake request (20 bytes) and the two commands (45 and 50 bytes).
        QTRY_COMPARE(server.received(0).size(), 20 + 45 + 50);
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
    }
};

BELVO_TEST_MAIN(TestEquipmentWire)
#include "tst_equipmentwire.moc"
