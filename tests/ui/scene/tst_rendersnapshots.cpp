#include <QtTest>

class tst_Placeholderrendersnapshots : public QObject
{
    Q_OBJECT
};

QTEST_APPLESS_MAIN(tst_Placeholderrendersnapshots)
#include "tst_rendersnapshots.moc"
