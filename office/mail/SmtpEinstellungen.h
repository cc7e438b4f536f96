#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::office::mail {

// The workstation's SMTP settings (`smtpsettings`), kept in the per-workstation settings. The
// password is stored protected by the tenant's secret, never as clear text; a clear value of an
// earlier version is read as it stands and protected at the next save.
struct SmtpEinstellungen {
    QString server;        // host, optionally ":port"
    QString absender;      // sender address
    QString absenderName;
    bool anmeldung = false;     // SMTP authentication
    bool popAnmeldung = false;  // POP3 login before sending
    QString pop3Server;
    QString benutzer;
    QString kennwort;
};

// The first failed check of the dialog's OK, in its order; empty when all pass.
QString smtpPruefen(const SmtpEinstellungen& e);

// Reads the settings; the password only when the tenant database can open it.
SmtpEinstellungen smtpLaden(db::Database* tenant);
// Writes the settings; false with a German message in `fehler` when the password cannot be
// protected (no tenant database) or a write failed.
bool smtpSpeichern(db::Database* tenant, const SmtpEinstellungen& e, QString* fehler = nullptr);

// The names under which the settings stand (path "smtp"), for the tests.
inline const QString kSmtpPfad = QStringLiteral("smtp");
inline const QString kSmtpKennwort = QStringLiteral("Password");

}  // namespace mivo::office::mail
