/*
 * Reads a scanner on a serial port and emits gescannt() once per finished line, collecting the
 * bytes in rest_ until a line end arrives.
 */
#include "time/imports/ScanQuelle.h"

#include <QSerialPort>

namespace mivo::time::imports {

SerielleScanQuelle::SerielleScanQuelle(QObject* parent) : ScanQuelle(parent), port_(new QSerialPort(this)) {
    connect(port_, &QSerialPort::readyRead, this, [this] { aufnehmen(port_->readAll()); });
}

SerielleScanQuelle::~SerielleScanQuelle() = default;

bool SerielleScanQuelle::oeffnen(const QString& port, int baud) {
    port_->setPortName(port);
    port_->setBaudRate(baud);
    if (port_->open(QIODevice::ReadOnly))
        return true;
    fehler_ = QStringLiteral("Der Scanner an %1 kann nicht geöffnet werden: %2").arg(port, port_->errorString());
    return false;
}

void SerielleScanQuelle::aufnehmen(const QByteArray& bytes) {
    rest_ += bytes;
    for (;;) {
        // Takes whichever of CR and LF comes first. From "123\r\n45" this emits "123", drops the
        // empty piece between CR and LF, and keeps "45" in rest_ until its own line end comes.
        const qsizetype ende = rest_.indexOf('\r') >= 0 && (rest_.indexOf('\n') < 0 || rest_.indexOf('\r') < rest_.indexOf('\n'))
                                   ? rest_.indexOf('\r')
                                   : rest_.indexOf('\n');
        if (ende < 0)
            break;
        const QString code = QString::fromLatin1(rest_.left(ende)).trimmed();
        rest_.remove(0, ende + 1);
        if (!code.isEmpty())
            emit gescannt(code);
    }
}

}  // namespace mivo::time::imports
