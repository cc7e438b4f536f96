#include "office/mail/MailserverEinstellungen.h"

#include "frame/core/LocalSettings.h"
#include "masters/settings/Passwortschutz.h"

namespace mivo::office::mail {

namespace {

const QString kPfad = QStringLiteral("imap");

QString text(const char* name, const QString& standard = {}) {
    return frame::getsetting(QString::fromUtf8(name), standard, kPfad).toString();
}

}  // namespace

ImapZugang mailserverLaden(db::Database* tenant) {
    ImapZugang z;
    z.server = text("Server");
    z.benutzer = text("Username");
    z.postausgang = text("Outbox", z.postausgang);
    const QString gespeichert = text("Password");
    if (tenant)
        z.kennwort = masters::settings::passwortKlartext(*tenant, gespeichert);
    else if (!masters::settings::istGeschuetzt(gespeichert))
        z.kennwort = gespeichert;
    return z;
}

bool mailserverSpeichern(db::Database* tenant, const ImapZugang& z, QString* fehler) {
    if (!z.kennwort.isEmpty() && !tenant) {
        if (fehler)
            *fehler = QStringLiteral("Das Kennwort kann ohne Mandantendatenbank nicht geschützt gespeichert werden.");
        return false;
    }
    const QString kennwort = z.kennwort.isEmpty() ? QString() : masters::settings::passwortSchuetzen(*tenant, z.kennwort);
    const bool ok = frame::savesetting(QStringLiteral("Server"), z.server.trimmed(), kPfad) &&
                    frame::savesetting(QStringLiteral("Username"), z.benutzer.trimmed(), kPfad) &&
                    frame::savesetting(QStringLiteral("Outbox"), z.postausgang.trimmed(), kPfad) &&
                    frame::savesetting(QStringLiteral("Password"), kennwort, kPfad);
    if (!ok && fehler)
        *fehler = QStringLiteral("Die Mailserver-Einstellungen konnten nicht gespeichert werden.");
    return ok;
}

}  // namespace mivo::office::mail
