#include <QtTest>

class tst_Placeholderrenderthreaded : public QObject
{
    Q_OBJECT
};

QTEST_APPLESS_MAIN(tst_Placeholderrenderthreaded)
#include "tst_renderthreaded.moc"
