#pragma once

#include <QByteArray>
#include <QIODevice>

class QTapeBufferPrivate;

// A growable in-memory byte tape: writes append at the end, reads consume from the front, and
// the writes made before the event loop runs again are announced once, on its next turn.
class QTapeBuffer : public QIODevice
{
    Q_OBJECT
public:
    explicit QTapeBuffer(QObject* parent = nullptr);
    // The tape is `buffer` (not owned), or an own one when null.
    QTapeBuffer(QByteArray* buffer, QObject* parent = nullptr);
    ~QTapeBuffer() override;

    QByteArray& buffer();
    const QByteArray& buffer() const;
    const QByteArray& data() const;
    // Both only while closed.
    void setBuffer(QByteArray* buffer);
    void setData(const QByteArray& data);

    bool open(OpenMode mode) override;
    bool isSequential() const override;
    qint64 bytesAvailable() const override;
    bool canReadLine() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 len) override;
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    Q_DECLARE_PRIVATE(QTapeBuffer)
    Q_DISABLE_COPY(QTapeBuffer)
    Q_PRIVATE_SLOT(d_func(), void _q_emit())
};
