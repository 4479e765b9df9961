#include <QtTest>

class tst_Placeholderrenderer : public QObject
{
    Q_OBJECT
};

QTEST_APPLESS_MAIN(tst_Placeholderrenderer)
#include "tst_renderer.moc"
