#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;

namespace mivo::time::imports {

// Where the clock's codes come from besides the keyboard: a reader that works as a keyboard
// types into the entry field itself; a reader on a serial line and the loopback that tests
// feed hand each code over as one line.
class ScanQuelle : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void gescannt(const QString& code);
};

class LoopbackScanQuelle : public ScanQuelle {
    Q_OBJECT
public:
    using ScanQuelle::ScanQuelle;
    void einspeisen(const QString& code) { emit gescannt(code.trimmed()); }
};

// Codes ended by CR or LF on a serial line (port name and baud rate from the workstation).
class SerielleScanQuelle : public ScanQuelle {
    Q_OBJECT
public:
    explicit SerielleScanQuelle(QObject* parent = nullptr);
    ~SerielleScanQuelle() override;
    bool oeffnen(const QString& port, int baud = 9600);
    QString fehler() const { return fehler_; }
    // Splits bytes into codes; public for the line handling's own use and tests.
    void aufnehmen(const QByteArray& bytes);

private:
    QSerialPort* port_ = nullptr;
    QByteArray rest_;
    QString fehler_;
};

}  // namespace mivo::time::imports
