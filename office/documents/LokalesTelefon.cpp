/*
 * Talks to a phone device over a local socket in single text lines. verbinden() opens the socket
 * and waits for the device's lines; from then on readyRead drives lesen(), which sorts incoming
 * messages into the line list, the ready flag or the call callback, while senden() carries the
 * commands out. telefongeraet() hands the rest of the program the device set by setTelefongeraet
 * or else one shared adapter.
 */
#include "office/documents/LokalesTelefon.h"

#include "frame/core/LocalSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>

namespace mivo::office::documents {

LokalesTelefon::LokalesTelefon(QString serverName, QObject* parent) : QObject(parent), serverName_(std::move(serverName)) {}

LokalesTelefon::~LokalesTelefon() = default;

QString LokalesTelefon::verbinden() {
    const QString name = serverName_.isEmpty() ? telefonSocketName() : serverName_;
    // A live connection to the same name is reused. The name is determined on each call, so a
    // changed setting leads to a new connection here.
    if (socket_ && socket_->state() == QLocalSocket::ConnectedState && socket_->serverName() == name)
        return {};
    delete socket_;
    socket_ = new QLocalSocket(this);
    // lesen() only appends, so the lines of the earlier connection must go before the new device
    // sends its own.
    lines_.clear();
    current_ = 0;
    bereit_ = false;
    connect(socket_, &QLocalSocket::readyRead, this, &LokalesTelefon::lesen);
    socket_->connectToServer(name);
    if (!socket_->waitForConnected(3000))
        return QStringLiteral("Das Telefoniegerät \"%1\" antwortet nicht: %2").arg(name, socket_->errorString());
    // The lines come first; the events keep running meanwhile (the device may live in this process).
    QElapsedTimer timer;
    timer.start();
    // Ends at READY, after two seconds or on a disconnect. Running out of time is no error: the
    // caller goes on with the lines received so far.
    while (!bereit_ && timer.elapsed() < 2000 && socket_->state() == QLocalSocket::ConnectedState)
        if (!socket_->waitForReadyRead(50))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    return {};
}

void LokalesTelefon::setCurrentlineid(int line) {
    // Before the lines have arrived the list is empty, so any number is ignored.
    if (line < 0 || line >= lines_.size())
        return;
    current_ = line;
    senden(QStringLiteral("SELECT ") + QString::number(line));
}

QString LokalesTelefon::linename() const {
    const int line = currentlineid();
    return line < 0 ? QString() : lines_.at(line);
}

bool LokalesTelefon::makeCallAsynch(const QString& number) {
    // Connects when needed, so a caller can dial without calling verbinden() first.
    if (!verbinden().isEmpty())
        return false;
    // A line break in the number would start a second command.
    QString n = number;
    n.replace(u'\r', u' ').replace(u'\n', u' ');
    return senden(QStringLiteral("DIAL ") + n.trimmed());
}

bool LokalesTelefon::senden(const QString& zeile) {
    if (!socket_ || socket_->state() != QLocalSocket::ConnectedState)
        return false;
    socket_->write((zeile + u'\n').toUtf8());
    // flush() also returns false when nothing was left to write, so an empty buffer counts as
    // sent.
    return socket_->flush() || socket_->bytesToWrite() == 0;
}

void LokalesTelefon::lesen() {
    // A message that has arrived in part stays in the buffer until a later readyRead brings its
    // line end.
    while (socket_->canReadLine()) {
        const QString zeile = QString::fromUtf8(socket_->readLine()).trimmed();
        if (zeile == u"READY")
            bereit_ = true;
        else if (zeile.startsWith(QStringLiteral("LINE ")))
            lines_ << zeile.mid(5).trimmed();
        else if (zeile.startsWith(QStringLiteral("CALL")) && onCall_)
            onCall_(zeile.mid(4).trimmed());
    }
}

QString telefonSocketName() {
    return frame::getsetting(QStringLiteral("telefon_socket"), QStringLiteral("mivo-telefon")).toString().trimmed();
}

namespace {
Telefongeraet*& gesetzt() {
    static Telefongeraet* g = nullptr;
    return g;
}
}  // namespace

Telefongeraet& telefongeraet() {
    if (gesetzt())
        return *gesetzt();
    // Lives as long as the program: its socket may still report a call while the program ends.
    static auto* adapter = new LokalesTelefon(QString());
    return *adapter;
}

// The pointer is not owned: the caller keeps the device alive while it is set. nullptr brings back
// the shared adapter.
void setTelefongeraet(Telefongeraet* geraet) { gesetzt() = geraet; }

}  // namespace mivo::office::documents
