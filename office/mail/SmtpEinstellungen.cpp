#include "office/mail/SmtpEinstellungen.h"

#include "frame/core/LocalSettings.h"
#include "masters/settings/Passwortschutz.h"

namespace mivo::office::mail {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QString text(const char* name) { return frame::getsetting(s(name), QString(), kSmtpPfad).toString(); }
bool schalter(const char* name) { return text(name) == QLatin1String("1"); }

}  // namespace

QString smtpPruefen(const SmtpEinstellungen& e) {
    if (e.server.trimmed().isEmpty())
        return s("Bitte geben Sie einen Server an");
    if (e.absender.trimmed().isEmpty())
        return s("Bitte geben Sie einen Absender an");
    if (e.popAnmeldung && e.pop3Server.trimmed().isEmpty())
        return s("Bitte geben Sie einen POP3-Server an");
    if (e.anmeldung && e.benutzer.trimmed().isEmpty())
        return s("Bitte geben Sie einen User an");
    return {};
}

SmtpEinstellungen smtpLaden(db::Database* tenant) {
    SmtpEinstellungen e;
    e.server = text("SMTPHost");
    e.absender = text("From");
    e.absenderName = text("FromDisplayName");
    e.anmeldung = schalter("UseAuthentication");
    e.popAnmeldung = schalter("UsePopAuthentication");
    e.pop3Server = text("POP3Host");
    e.benutzer = text("Username");
    const QString gespeichert = frame::getsetting(kSmtpKennwort, QString(), kSmtpPfad).toString();
    if (tenant)
        e.kennwort = masters::settings::passwortKlartext(*tenant, gespeichert);
    else if (!masters::settings::istGeschuetzt(gespeichert))
        e.kennwort = gespeichert;
    return e;
}

bool smtpSpeichern(db::Database* tenant, const SmtpEinstellungen& e, QString* fehler) {
    auto melden = [&](const QString& m) {
        if (fehler)
            *fehler = m;
        return false;
    };
    if (!e.kennwort.isEmpty() && !tenant)
        return melden(s("Das Kennwort kann ohne Mandantendatenbank nicht geschützt gespeichert werden."));
    const QString kennwort = e.kennwort.isEmpty() ? QString() : masters::settings::passwortSchuetzen(*tenant, e.kennwort);
    const std::pair<const char*, QString> werte[] = {
        {"SMTPHost", e.server.trimmed()},
        {"From", e.absender.trimmed()},
        {"FromDisplayName", e.absenderName.trimmed()},
        {"UseAuthentication", e.anmeldung ? s("1") : s("0")},
        {"UsePopAuthentication", e.popAnmeldung ? s("1") : s("0")},
        {"POP3Host", e.pop3Server.trimmed()},
        {"Username", e.benutzer.trimmed()},
        {"Password", kennwort},
    };
    for (const auto& [name, wert] : werte)
        if (!frame::savesetting(s(name), wert, kSmtpPfad))
            return melden(s("Die SMTP-Einstellungen konnten nicht gespeichert werden."));
    return true;
}

}  // namespace mivo::office::mail
