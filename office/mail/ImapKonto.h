#pragma once

#include "office/mail/CurlSitzung.h"
#include "office/mail/MailNachricht.h"

#include <QList>
#include <QStringList>

namespace mivo::office::mail {

struct ImapZugang {
    QString server;  // host, optionally ":port"
    QString benutzer;
    QString kennwort;
    QString postausgang = QStringLiteral("Outbox");  // the folder items are stored in
};

// A result of the server; `fehler` German, empty on success.
template <typename T>
struct ImapAntwort {
    T wert{};
    QString fehler;
    bool ok() const { return fehler.isEmpty(); }
};

// The mail server's items by IMAP (libcurl): folders by name, items by UID. An item stored held
// carries the flag \Draft, which keeps it from being sent until released.
class ImapKonto {
public:
    explicit ImapKonto(ImapZugang z);

    // The folders' names.
    ImapAntwort<QStringList> ordner();
    // Creates the folder when it does not exist yet.
    QString ordnerAnlegen(const QString& name);
    // Stores the message file in the outbox (created when missing), held or released; its UID.
    ImapAntwort<qint64> ablegen(const QByteArray& eml, const QString& messageId, bool gehalten);
    // The UIDs of a folder's items, ascending.
    ImapAntwort<QList<qint64>> eintraege(const QString& ordner);
    // The item's message and its flags.
    ImapAntwort<QByteArray> lesen(const QString& ordner, qint64 uid);
    ImapAntwort<QStringList> flags(const QString& ordner, qint64 uid);
    // Held (\Draft set) or released.
    QString halten(const QString& ordner, qint64 uid, bool gehalten);
    QString loeschen(const QString& ordner, qint64 uid);

    const ImapZugang& zugang() const { return z_; }

private:
    // A command in the selected folder (empty: none); its untagged answer lines.
    ImapAntwort<QByteArray> befehl(const QString& ordner, const QByteArray& kommando);
    QByteArray url(const QString& ordner, const QByteArray& zusatz = {}) const;
    void setzen();

    ImapZugang z_;
    ServerAdresse a_;
    CurlHandle handle_;
};

}  // namespace mivo::office::mail
