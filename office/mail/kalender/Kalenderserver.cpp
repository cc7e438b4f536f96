/*
 * Stores calendar items as messages in IMAP folders and removes them again. Storing and removing
 * both go through `vorhanden`, which accepts a UID only when the folder still lists it and its
 * message names the given task in the header as well as in the calendar text. Storing creates the
 * folder, removing does not. Server errors travel back as text, and an empty text means success.
 */
#include "office/mail/kalender/Kalenderserver.h"

#include "frame/core/LocalSettings.h"
#include "platform/mail/MimeEncoding.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace mivo::office::mail::kalender {

namespace {

// Written by `nachricht` and searched for by `gespeichert`; items already on the server are
// recognised by exactly this text, so a changed mark would make them count as foreign.
const QByteArray kMarke = "X-Mivo-Aufgabe: ";

QByteArray nachricht(const Kalendereintrag& e, const Identitaet& id, const QString& messageId) {
    QByteArray m;
    m += "From: mivo <mivo@localhost>\r\n";
    // A line break in the subject would end the header: it becomes a blank.
    const QString betreff = QString(e.betreff).replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
    m += "Subject: " + ::mivo::mail::encodedWords(betreff, 9) + "\r\n";
    m += "Date: " + ::mivo::mail::rfc5322Date(QDateTime::currentDateTime()) + "\r\n";
    m += "Message-ID: <" + messageId.toLatin1() + ">\r\n";
    m += kMarke + QByteArray::number(e.aufgabe) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += QByteArray("Content-Type: text/calendar; charset=utf-8; method=PUBLISH; component=") + (e.termin ? "VEVENT" : "VTODO") + "\r\n";
    // The second line break makes the blank line that ends the header; `gespeichert` splits the
    // message there.
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += ::mivo::mail::base64Lines(icsText(e, id));
    return m;
}

// The identity of the stored item when it is this entry's; uid empty otherwise.
Identitaet gespeichert(const QByteArray& item, qint64 aufgabe) {
    const qsizetype leer = item.indexOf("\r\n\r\n");
    const QByteArray kopf = item.left(leer);
    // The line breaks on both sides keep task 12 from matching 123. They also require a header
    // line after the mark, which `nachricht` provides.
    if (leer < 0 || !kopf.contains("\r\n" + kMarke + QByteArray::number(aufgabe) + "\r\n"))
        return {};
    Identitaet id = icsIdentitaet(QByteArray::fromBase64(item.mid(leer + 4)));
    return id.aufgabe == aufgabe ? id : Identitaet{};
}

// The item `id` of the entry in `ordner` when it is there; `fehler` set when the server failed.
Identitaet vorhanden(ImapKonto& konto, const QString& ordner, qint64 aufgabe, qint64 id, QString& fehler) {
    // No UID means nothing was stored before, so the server is not asked.
    if (id <= 0)
        return {};
    const auto uids = konto.eintraege(ordner);
    if (!uids.ok()) {
        fehler = uids.fehler;
        return {};
    }
    // An item that is gone is no error: the empty identity makes `aufDenServer` store a new one
    // and `vomServerLoeschen` do nothing.
    if (!uids.wert.contains(id))
        return {};
    const auto item = konto.lesen(ordner, id);
    if (!item.ok()) {
        fehler = item.fehler;
        return {};
    }
    return gespeichert(item.wert, aufgabe);
}

QString keinServer(const ImapZugang& z) {
    return z.server.trimmed().isEmpty() ? QStringLiteral("Es ist kein Mailserver eingerichtet.") : QString();
}

}  // namespace

Serverordner serverordner() {
    const QString pfad = QStringLiteral("imap");
    const auto text = [&](const char* name, const char* standard) {
        const QString v = frame::getsetting(QString::fromLatin1(name), QString::fromUtf8(standard), pfad).toString().trimmed();
        return v.isEmpty() ? QString::fromUtf8(standard) : v;
    };
    return {text("Calendar", "Kalender"), text("Tasks", "Aufgaben")};
}

Serverergebnis aufDenServer(const ImapZugang& zugang, const QString& ordner, const Kalendereintrag& e, qint64 bisher) {
    Serverergebnis r;
    if (r.fehler = keinServer(zugang); !r.fehler.isEmpty())
        return r;
    ImapZugang z = zugang;
    // `ablegen` gets no folder argument; the target is set in this copy, so the caller's account
    // data stays unchanged.
    z.postausgang = ordner;
    ImapKonto konto(z);
    if (r.fehler = konto.ordnerAnlegen(ordner); !r.fehler.isEmpty())
        return r;
    Identitaet id = vorhanden(konto, ordner, e.aufgabe, bisher, r.fehler);
    // A failed lookup also returns an empty identity. Without this test it would pass for "not
    // there" and a second item would be stored.
    if (!r.fehler.isEmpty())
        return r;
    const bool ersetzen = !id.uid.isEmpty();
    if (ersetzen)
        ++id.sequenz;
    else
        id = neueIdentitaet(e.aufgabe);
    // Each stored message gets its own id from the clock and a random number, even when the
    // calendar uid inside stays the same.
    const QString messageId =
        QStringLiteral("%1.%2@mivo").arg(QDateTime::currentMSecsSinceEpoch()).arg(QRandomGenerator::global()->generate64(), 0, 36);
    const auto abgelegt = konto.ablegen(nachricht(e, id, messageId), messageId, false);
    if (!abgelegt.ok()) {
        r.fehler = abgelegt.fehler;
        return r;
    }
    // Taken before the old item is removed, so the caller learns the new UID even if the removal
    // fails.
    r.id = abgelegt.wert;
    if (ersetzen)
        if (const QString f = konto.loeschen(ordner, bisher); !f.isEmpty())
            r.hinweis = QStringLiteral("Der bisherige Eintrag konnte nicht entfernt werden: ") + f;
    return r;
}

QString vomServerLoeschen(const ImapZugang& zugang, const QString& ordner, qint64 aufgabe, qint64 id) {
    if (QString f = keinServer(zugang); !f.isEmpty())
        return f;
    ImapKonto konto(zugang);
    const auto liste = konto.ordner();
    if (!liste.ok())
        return liste.fehler;
    // Without the folder the item cannot exist either, which counts as done.
    if (!liste.wert.contains(ordner))
        return {};
    QString fehler;
    const Identitaet item = vorhanden(konto, ordner, aufgabe, id, fehler);
    if (!fehler.isEmpty() || item.uid.isEmpty())
        return fehler;
    return konto.loeschen(ordner, id);
}

}  // namespace mivo::office::mail::kalender
