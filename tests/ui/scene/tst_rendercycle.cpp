#include <QtTest>

class tst_Placeholderrendercycle : public QObject
{
    Q_OBJECT
};

QTEST_APPLESS_MAIN(tst_Placeholderrendercycle)
#include "tst_rendercycle.moc"
