// The scene's label rows over the program's composition: a row with a label control class and no
// maker yet is on the committed list labels-pending.txt, and nothing else is; a type whose row
// names no label control takes no maker.
#include "ui/registration/Composition.h"

#include "CommittedFiles.h"

#include "app/settings/CoreOptions.h"
#include "support/TestMain.h"
#include "ui/scene/labels/LabelMakers.h"
#include "ui/scene/labels/LabelTable.h"

#include <QHash>
#include <QSet>
#include <QtTest>

#include <memory>

using BelvoTest::committedLines;
using BelvoTest::noFaults;

namespace {

namespace E = Vesk::Orvel::Engine;
namespace Zir = Vesk::Orvel::Zir;

Zir::EngineryType::Enum typeOf(const E::LabelRow& row)
{
    return Zir::EngineryType::Enum(row.type);
}

QStringList pendingLines()
{
    return committedLines(QStringLiteral("labels-pending.txt"));
}

QStringList pendingFaults()
{
    QStringList faults;
    QHash<QString, const E::LabelRow*> rows;
    for (const E::LabelRow& row : E::labelTable())
        rows.insert(QString::fromLatin1(row.typeName), &row);
    QSet<QString> listed;
    for (const QString& name : pendingLines()) {
        if (listed.contains(name))
            faults << name + QStringLiteral(" is listed twice");
        listed.insert(name);
        const E::LabelRow* row = rows.value(name);
        if (!row)
            faults << name + QStringLiteral(" is listed but is no device type of the label table");
        else if (!row->hasLabel())
            faults << name + QStringLiteral(" is listed but its row has no label control");
    }
    for (const E::LabelRow& row : E::labelTable()) {
        const QString name = QString::fromLatin1(row.typeName);
        const bool made = E::hasLabelControlMaker(typeOf(row));
        if (!row.hasLabel()) {
            if (made)
                faults << name + QStringLiteral(" has a maker but its row has no label control");
            continue;
        }
        if (made && listed.contains(name))
            faults << name + QStringLiteral(" has its maker: take it off labels-pending.txt");
        else if (!made && !listed.contains(name))
            faults << name + QStringLiteral(" has a label control but no maker, and is not in labels-pending.txt");
    }
    faults.sort();
    return faults;
}

} // namespace

class tst_LabelRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<Vesk::Orvel::System::CoreOptions>();
        Vesk::Orvel::composeBelvo();
    }

    void unregisteredRowsArePending()
    {
        QVERIFY2(noFaults(pendingFaults()), "faults above");
    }

    // Every row with a label control has its maker now; the list stays for a family to come.
    void pendingCount()
    {
        QCOMPARE(int(pendingLines().size()), 0);
    }

    // The types that never get a label refuse a maker.
    void neverLabelled_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("DynamicLight") << int(Zir::EngineryType::DynamicLight);
        QTest::newRow("Camera") << int(Zir::EngineryType::Camera);
        QTest::newRow("Editor") << int(Zir::EngineryType::Editor);
        QTest::newRow("Unknown") << -1;
    }

    void neverLabelled()
    {
        QFETCH(int, type);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("no label control for device type %1").arg(type)));
        E::setLabelControlMaker(Zir::EngineryType::Enum(type),
                                [](E::DadodLabelsArea*, E::DadodControl*) -> E::DadodLabelControl* { return nullptr; });
        QVERIFY(!E::hasLabelControlMaker(Zir::EngineryType::Enum(type)));
    }

    // A row's maker, whatever it is today, is saved, replaced and put back: the pending check finds
    // a maker on a row still waiting for its family (none is today), and a served row left
    // without one.
    void checksFindAWrongMaker_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("meeting room") << int(Zir::EngineryType::MeetingRoom);
        QTest::newRow("made") << int(Zir::EngineryType::DimmingLight);
    }

    void checksFindAWrongMaker()
    {
        QFETCH(int, type);
        const Zir::EngineryType::Enum kind = Zir::EngineryType::Enum(type);
        const QString name = QString::fromLatin1(E::labelTable().at(size_t(type)).typeName);
        const bool listed = pendingLines().contains(name);
        const E::LabelControlMaker saved = E::labelControlMaker(kind);

        E::setLabelControlMaker(kind, [](E::DadodLabelsArea*, E::DadodControl*) -> E::DadodLabelControl* {
            return nullptr;
        });
        const QStringList made = pendingFaults();
        E::setLabelControlMaker(kind, {});
        const QStringList dropped = pendingFaults();
        E::setLabelControlMaker(kind, saved);

        QCOMPARE(made, listed ? QStringList({name + QStringLiteral(" has its maker: take it off labels-pending.txt")})
                              : QStringList());
        QCOMPARE(dropped, listed ? QStringList()
                                 : QStringList({name + QStringLiteral(" has a label control but no maker, and is not "
                                                                      "in labels-pending.txt")}));
        QCOMPARE(E::hasLabelControlMaker(kind), bool(saved));
        QVERIFY(noFaults(pendingFaults()));
    }

private:
    std::unique_ptr<Vesk::Orvel::System::CoreOptions> m_options;
};

BELVO_TEST_MAIN(tst_LabelRows)
#include "tst_labelrows.moc"
