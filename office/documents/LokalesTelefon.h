#pragma once

#include "office/documents/Telefongeraet.h"

#include <QObject>
#include <QStringList>

class QLocalSocket;

namespace mivo::office::documents {

// A telephony device reached through a local socket (the phone system's adapter listens
// there). Lines of UTF-8 text, one message per line:
//   device -> program  "LINE <name>"   one per line of the device, in order, after connecting
//                      "READY"         after the lines
//                      "CALL <number>" an incoming call
//   program -> device  "SELECT <n>"    the current line (0-based)
//                      "DIAL <number>" an outgoing call on the current line
class LokalesTelefon : public QObject, public Telefongeraet {
    Q_OBJECT
public:
    // An empty name: the workstation's (telefonSocketName), read at each connect.
    explicit LokalesTelefon(QString serverName, QObject* parent = nullptr);
    ~LokalesTelefon() override;

    QString verbinden() override;
    int numlines() const override { return int(lines_.size()); }
    int currentlineid() const override { return lines_.isEmpty() ? -1 : current_; }
    void setCurrentlineid(int line) override;
    QString linename() const override;
    bool makeCallAsynch(const QString& number) override;
    void setOnCall(std::function<void(const QString& number)> onCall) override { onCall_ = std::move(onCall); }

private:
    void lesen();
    bool senden(const QString& zeile);

    QString serverName_;
    QLocalSocket* socket_ = nullptr;
    QStringList lines_;
    int current_ = 0;
    bool bereit_ = false;  // the device has told its lines
    std::function<void(const QString&)> onCall_;
};

// The socket name of the workstation's device: setting "telefon_socket", default "mivo-telefon".
QString telefonSocketName();

}  // namespace mivo::office::documents
