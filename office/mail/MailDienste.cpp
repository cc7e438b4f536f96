#include "office/mail/MailDienste.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/mail/MailDatei.h"
#include "office/mail/SmtpVersand.h"
#include "platform/hooks/HookCatalog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace mivo::office::mail {

namespace {

const hooks::Declaration kDeclaration("office::mail::mailDienste",
                                      {MIVO_HOOK(mailDienste(), dateiOeffnen), MIVO_HOOK(mailDienste(), mailserver),
                                       MIVO_HOOK(mailDienste(), smtp), MIVO_HOOK(mailDienste(), verfassen)});

// `was` begins the sentence ("Der Mailserver ist"); `hook` is the empty member of mailDienste().
QString nichtVerfuegbar(const char* hook, const char* was) {
    return frame::nichtVerfuegbarText(hook, QStringLiteral("%1 nicht verfügbar").arg(QString::fromUtf8(was)));
}

void alteEntwuerfeEntfernen(const QDir& d) {
    const QDateTime grenze = QDateTime::currentDateTime().addDays(-1);
    for (const QFileInfo& f : d.entryInfoList({QStringLiteral("*.eml")}, QDir::Files))
        if (f.lastModified() < grenze)
            QFile::remove(f.absoluteFilePath());
}

Uebergabe ausDatei(const mivo::mail::EmlErgebnis& e) {
    Uebergabe u;
    u.fehler = e.fehler;
    for (const auto& h : e.hinweise)
        u.hinweise << h.text;
    return u;
}

}  // namespace

MailDienste& mailDienste() {
    static MailDienste d;
    return d;
}

QString entwurfsordner() { return QDir::temp().filePath(QStringLiteral("mivo-mail")); }

Uebergabe imMailprogramm(const MailNachricht& n, const Absender& von) {
    if (!mailDienste().dateiOeffnen)
        return {false, nichtVerfuegbar("dateiOeffnen", "Das Mailprogramm ist")};
    const auto e = mailDatei(n, von, true);
    Uebergabe u = ausDatei(e);
    if (!e.ok())
        return u;
    QDir d(entwurfsordner());
    if (!d.mkpath(QStringLiteral("."))) {
        u.fehler = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(d.path());
        return u;
    }
    alteEntwuerfeEntfernen(d);
    u.datei = d.filePath(QStringLiteral("mail-%1.eml").arg(QRandomGenerator::global()->generate64(), 0, 36));
    QSaveFile f(u.datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(e.daten) != e.daten.size() || !f.commit()) {
        u.fehler = QStringLiteral("Die Mail-Datei %1 konnte nicht geschrieben werden.").arg(u.datei);
        return u;
    }
    if (!mailDienste().dateiOeffnen(u.datei)) {
        u.fehler = QStringLiteral("Das Mailprogramm konnte die Mail nicht öffnen.");
        QFile::remove(u.datei);
        return u;
    }
    u.uebergeben = true;
    return u;
}

Uebergabe inDenPostausgang(const MailNachricht& n, const Absender& von, bool gehalten) {
    if (!mailDienste().mailserver)
        return {false, nichtVerfuegbar("mailserver", "Der Mailserver ist")};
    if (const QString m = adressFehler(n.empfaenger); !m.isEmpty())
        return {false, m};
    const ImapZugang z = mailDienste().mailserver();
    if (z.server.trimmed().isEmpty())
        return {false, QStringLiteral("Es ist kein Mailserver eingerichtet.")};
    const QString id = QStringLiteral("%1.%2@mivo").arg(QDateTime::currentMSecsSinceEpoch()).arg(QRandomGenerator::global()->generate64(), 0, 36);
    // A fixed id finds the item again after APPEND.
    const auto e = mailDatei(n, von, false, id);
    Uebergabe u = ausDatei(e);
    if (!e.ok())
        return u;
    ImapKonto konto(z);
    const auto r = konto.ablegen(e.daten, id, gehalten);
    u.fehler = r.fehler;
    u.uid = r.wert;
    u.uebergeben = r.ok();
    return u;
}

Uebergabe perSmtp(const MailNachricht& n) {
    if (!mailDienste().smtp)
        return {false, nichtVerfuegbar("smtp", "Der SMTP-Versand ist")};
    SmtpVersand v(mailDienste().smtp());
    if (const QString f = v.verbinden(); !f.isEmpty())
        return {false, f};
    const VersandErgebnis r = v.senden(n);
    return {r.gesendet, r.fehler, r.hinweise};
}

}  // namespace mivo::office::mail
