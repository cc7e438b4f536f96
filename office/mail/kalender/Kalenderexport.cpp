#include "office/mail/kalender/Kalenderexport.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "masters/exchange/Vcard.h"
#include "office/Aufgabe.h"
#include "office/mail/MailDienste.h"
#include "office/mail/kalender/Kalenderordner.h"
#include "office/mail/kalender/Kalenderserver.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::office::mail::kalender {

namespace T = mivo::fields::aufgaben;
namespace U = mivo::fields::aufuser;
namespace AD = mivo::fields::adresse;
namespace P = mivo::fields::person;
namespace K = mivo::fields::kategorien;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

struct Adresse {
    QString kurzname, strasse, plz, ort, telefon, mail;
};

Adresse adresse(db::Database& db, qint64 id) {
    Adresse a;
    if (id <= 0)
        return a;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", AD::adr_cmatch, AD::adr_cstrasse, AD::adr_cplz,
                                      AD::adr_cort, AD::adr_ctel1, AD::adr_cmail, AD::kTable, AD::adr_nid),
                          {id});
    if (q.next())
        a = {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
             q.value(3).toString().trimmed(), q.value(4).toString().trimmed(), q.value(5).toString().trimmed()};
    return a;
}

QString teilnehmerName(db::Database& db, qint64 id) {
    const QString sql = id > 0 ? db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid)
                               : db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kat_ctext, K::kTable, K::kat_nid);
    return db.scalar(sql, {qAbs(id)}).toString().trimmed();
}

QList<Teilnehmer> teilnehmer(db::DataSession& s) {
    QList<Teilnehmer> out;
    db::Cursor* zu = s.cursor(n(office::Aufgabe::kZuordnungen));
    if (!zu)
        return out;
    const int f = zu->fieldIndex(n(U::afu_nperid));
    for (int row = 0; row < zu->rowCount(); ++row)
        if (zu->isVisible(row))
            if (const qint64 id = zu->value(row, f).toInt(); id != 0)
                out.append({teilnehmerName(s.database(), id), id});
    return out;
}

// The entry as both targets share it.
Kalendereintrag eintrag(db::DataSession& s, const db::Cursor& c, qint64 aufgabe) {
    Kalendereintrag e;
    e.aufgabe = aufgabe;
    e.termin = c.value(n(T::auf_ntyp)).toInt() == 1;
    e.betreff = c.value(n(T::auf_cbetreff)).toString().trimmed();
    e.text = c.value(n(T::auf_mmemo)).toString().trimmed();
    e.ganztags = c.value(n(T::auf_lganztags)).toBool();
    const QTime zeit = QTime::fromString(c.value(n(T::auf_ctime)).toString().trimmed().left(5), QStringLiteral("HH:mm"));
    e.beginn = QDateTime(c.value(n(T::auf_ddate)).toDate(), e.ganztags || !zeit.isValid() ? QTime(0, 0) : zeit);
    e.ende = c.value(n(T::auf_tdateend)).toDateTime();
    e.erinnerung = c.value(n(T::auf_lnotify)).toBool();
    e.minutenVorher = minutenVorher(e.beginn, c.value(n(T::auf_tnotify)).toDateTime());
    e.erledigt = c.value(n(T::auf_lerledigt)).toBool();
    e.teilnehmer = teilnehmer(s);
    for (const QString& zeile : c.value(n(T::auf_manhang)).toString().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        e.anhaenge << zeile.trimmed();
    return e;
}

bool gefragt(bool termin, const QString& ziel) {
    if (frame::getsetting(QStringLiteral("outlookaufgab2"), QStringLiteral("0")).toString().trimmed() != u"1")
        return true;
    const QString frage = (termin ? QStringLiteral("Möchten Sie diesen Termin bei ") : QStringLiteral("Möchten Sie diese Aufgabe bei ")) + ziel +
                          QStringLiteral(" eintragen?");
    return frame::basemsgbox(frage, frame::ButtonsYesNo | frame::IconQuestion | frame::DefaultButton2, ziel) == frame::ResultYes;
}

void fehlgeschlagen(bool termin, const QString& ziel, const QString& grund) {
    frame::detailmsgbox((termin ? QStringLiteral("Der Termin wurde nicht bei %1 eingetragen.") : QStringLiteral("Die Aufgabe wurde nicht bei %1 eingetragen."))
                            .arg(ziel),
                        grund, frame::IconExclamation, ziel);
}

}  // namespace

void uebergeben(db::DataSession& s, qint64 aufgabe, bool outlook, bool tobit) {
    db::Cursor* c = s.cursor(n(T::kTable));
    if (!c || !c->locate([&](const db::Cursor& r) { return r.value(n(T::auf_nid)).toInt() == aufgabe; }))
        return;
    Kalendereintrag e = eintrag(s, *c, aufgabe);
    const Adresse a = adresse(s.database(), c->value(n(T::auf_nadrid)).toInt());
    const QString vcard = a.kurzname.isEmpty() ? QString() : masters::exchange::CreateVcfFile(s.database(), c->value(n(T::auf_nadrid)).toInt());
    if (!vcard.isEmpty())
        e.anhaenge << vcard;
    e.kontakt = a.kurzname;

    if (outlook && gefragt(e.termin, QStringLiteral("Outlook"))) {
        Kalendereintrag d = e;
        if (e.termin && !a.kurzname.isEmpty()) {
            // The desktop's appointment names the address in its subject and ends with its contact block.
            d.betreff = (e.betreff + QLatin1Char(' ') + a.kurzname).trimmed();
            d.text += QStringLiteral("\n") + a.kurzname + QStringLiteral("\n") + a.strasse + QStringLiteral("\n") + a.plz + QLatin1Char(' ') + a.ort +
                      QStringLiteral("\nTel.:") + a.telefon + QStringLiteral("\nEmail:") + a.mail;
        }
        const Ordnerergebnis r = inDenKalenderordner(kalenderordner(), d, c->value(n(T::auf_toutlook)).toDateTime());
        if (!r.fehler.isEmpty())
            fehlgeschlagen(e.termin, QStringLiteral("Outlook"), r.fehler);
        else
            c->setValue(n(T::auf_toutlook), db::Value(r.erstellt));
        if (!r.hinweis.isEmpty())
            frame::setStatusText(r.hinweis);
    }
    if (tobit && gefragt(e.termin, QStringLiteral("Tobit"))) {
        const auto& konto = mailDienste().mailserver;
        const Serverordner o = serverordner();
        const Serverergebnis r = konto ? aufDenServer(konto(), e.termin ? o.kalender : o.aufgaben, e, c->value(n(T::auf_ntobitid)).toInt())
                                       : Serverergebnis{frame::nichtVerfuegbarText("mailserver", QStringLiteral("Der Mailserver ist nicht verfügbar.")), 0, {}};
        if (!r.fehler.isEmpty())
            fehlgeschlagen(e.termin, QStringLiteral("Tobit"), r.fehler);
        else
            c->setValue(n(T::auf_ntobitid), db::Value(r.id));
        if (!r.hinweis.isEmpty())
            frame::setStatusText(r.hinweis);
    }
    if (!vcard.isEmpty())
        QFile::remove(vcard);
}

QString serverEintragLoeschen(db::Database& db, qint64 serverId) {
    if (serverId <= 0)
        return {};
    const auto& konto = mailDienste().mailserver;
    if (!konto)
        return frame::nichtVerfuegbarText("mailserver", QStringLiteral("Der Mailserver ist nicht verfügbar."));
    const Serverordner o = serverordner();
    // The row is marked deleted by now: every row with that item, deleted or not.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", T::auf_nid, T::auf_ntyp, T::kTable, T::auf_ntobitid), {serverId});
    const ImapZugang z = konto();
    while (q.next())
        if (QString f = vomServerLoeschen(z, q.value(1).toInt() == 1 ? o.kalender : o.aufgaben, q.value(0).toLongLong(), serverId); !f.isEmpty())
            return f;
    return {};
}

}  // namespace mivo::office::mail::kalender
