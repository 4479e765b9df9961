#include <QtTest>

class tst_Placeholderdevgrid : public QObject
{
    Q_OBJECT
};

QTEST_APPLESS_MAIN(tst_Placeholderdevgrid)
#include "tst_devgrid.moc"
