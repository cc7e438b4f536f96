/*
 * Guards a document's number in three ways: it tells whether the number field may be edited,
 * refuses a number that another live document already has, and draws a new one when an invoice's
 * or credit note's booking date moves into another year. All steps read the header buffer
 * `doc.auftrag()`. The renumbering trusts that buffer only for its early exits and reads the
 * stored row again inside an immediate transaction before it touches the counter. The new number
 * then goes into the buffer only, whereas a typed number is stored at once through `speichern`.
 */
#include "sales/documents/editor/Kopfnummer.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/Belegnummer.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

qint64 belegId(SalesDocument& doc) { return doc.auftrag().value(n(A::auf_nid)).toInt(); }

// Another live document of the kind and revision with exactly this number.
bool andererBelegHat(db::Database& database, qint64 naufid, int art, int rev, const QString& nummer) {
    // `sqlText` fills the names, and `%1` then takes the database's own literal for false. The
    // stored number is stripped of trailing blanks and the argument is trimmed, so "R100  " and
    // "R100" are the same number. Leaving out the own id lets an unchanged number pass when it is
    // checked again.
    const QString sql = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE RTRIM({}) = ? AND {} = ? AND {} = ? AND {} <> ? AND "
                                    u"\"row_deleted\" = %1",
                                    A::kTable, A::auf_cfaufnr, A::auf_nstatus, A::auf_nrev, A::auf_nid)
                            .arg(database.falseLiteral());
    return database.scalar(sql, {nummer.trimmed(), art, rev, naufid}).toInt() > 0;
}

// Gathers what the number draw depends on. `datum` comes from the caller and not from the buffer,
// since the renumbering draws for the booking date.
BelegNummer belegNummer(SalesDocument& doc, const QDate& datum) {
    db::Cursor& a = doc.auftrag();
    BelegNummer b;
    // The key of the form's state wins; the document's own `akt_ckey` serves only while that is
    // empty.
    b.ckey = doc.stand.ckey.isEmpty() ? doc.akt_ckey : doc.stand.ckey;
    b.datum = datum;
    b.nstatus = int(a.value(n(A::auf_nstatus)).toInt());
    b.nrev = int(a.value(n(A::auf_nrev)).toInt());
    b.naufid = belegId(doc);
    b.ndach = a.value(n(A::auf_ndach)).toInt();
    b.kdnr = doc.stand.kdnr;
    const QString vorgang = a.value(n(A::auf_cvorgang)).toString().trimmed();
    // A filled `auf_cvorgang` replaces the project number. One holding only blanks is empty after
    // trimming and leaves `auf_cprojnr` in force.
    b.projekt = vorgang.isEmpty() ? a.value(n(A::auf_cprojnr)).toString().trimmed() : vorgang;
    b.sparte = a.value(n(A::auf_csparte)).toString();
    return b;
}

// The defaults describe a document that has no stored row: not printed, not booked, no number.
// Such a document passes the lock test and has nothing to give back.
struct Gespeicherter {
    bool vorhanden = false;  // the document row is stored
    bool gedruckt = false;
    bool gebucht = false;
    QString nummer;          // its stored number
};

// The stored row as it is now, not as the buffer read it.
Gespeicherter gespeicherterStand(db::Database& database, qint64 naufid) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1",
                                            A::auf_lan, A::auf_lab, A::auf_lau, A::auf_tgebucht, A::auf_cfaufnr, A::kTable,
                                            A::auf_nid)
                                    .arg(database.falseLiteral()),
                                {naufid});
    Gespeicherter g;
    if (!q.next())
        return g;
    g.vorhanden = true;
    const auto wahr = [](const QVariant& v) { return v.toBool() || v.toString().trimmed() == u"1" || v.toString() == u"t"; };
    // One set flag of the three is enough to count as printed.
    g.gedruckt = wahr(q.value(0)) || wahr(q.value(1)) || wahr(q.value(2));
    // The empty date-time is stored as the year 1.
    const QVariant t = q.value(3);
    // The booking time can arrive as a date-time or as text. Of a text only the first ten
    // characters are parsed, so "2024-03-05 14:20:00" gives 2024-03-05. "0001-01-01" is a valid
    // date but fails the year test, and a null gives an invalid date; both mean not booked.
    const QDate tag = t.typeId() == QMetaType::QDateTime ? t.toDateTime().date()
                                                         : QDate::fromString(t.toString().left(10), Qt::ISODate);
    g.gebucht = tag.isValid() && tag.year() > 1;
    g.nummer = q.value(4).toString().trimmed();
    return g;
}

}  // namespace

bool nummerEditierbar(SalesDocument& doc) {
    // This test stands before the rights, so it binds administrators too.
    if (doc.auftrag().value(n(A::auf_lber)).toBool())
        return false;
    return frame::appContext().user.luseradmin ||
           frame::getglobsetting(QStringLiteral("Auftragnr"), QStringLiteral("0")).trimmed() == u"1";
}

bool nummerVerlassen(SalesDocument& doc, bool getippt) {
    frame::setStatusText(QStringLiteral("Prüfe ob Nr. vorhanden"));
    db::Cursor& a = doc.auftrag();
    const QString nummer = a.value(n(A::auf_cfaufnr)).toString().trimmed();
    bool ok = true;
    if (!nummer.isEmpty()) {
        // The check runs before the save, so a duplicate is never written by this path. It also
        // runs when the user typed nothing, in which case a free number is accepted without
        // saving.
        if (andererBelegHat(doc.database(), belegId(doc), int(a.value(n(A::auf_nstatus)).toInt()),
                            int(a.value(n(A::auf_nrev)).toInt()), nummer)) {
            frame::basemsgbox(QStringLiteral("Nr. bereits vergeben"), frame::ButtonsOk | frame::IconExclamation,
                              QStringLiteral("Achtung"));
            ok = false;
        } else if (getippt) {
            // The form's id has to be set before the save, because that is what makes `speichern`
            // keep the number in the buffer.
            doc.stand.nid = belegId(doc);
            ok = speichern(doc.session(), a, doc.stand);
        }
    }
    frame::setStatusText(QString());
    return ok;
}

// Runs in two stages. The buffer checks and the question come before the transaction, so the
// counter is not locked while the user thinks. The flags `gesperrt`, `zurueck` and
// `rueckgabeVersucht` carry the outcome out of the transaction, so the messages too appear after
// it has ended.
Neunummerierung buchungsdatumVerlassen(SalesDocument& doc, bool geaendert, const QDate& heute) {
    db::Cursor& a = doc.auftrag();
    const int art = int(a.value(n(A::auf_nstatus)).toInt());
    const QDate buchung = a.value(n(A::auf_dbudat)).toDate();
    // With `heute` 2025-01-10 a booking date of 2025-03-01 ends here, while 2024-12-30 goes on.
    // Setting "dateprüfen" "1" switches the whole step off.
    if (frame::getsetting(QStringLiteral("dateprüfen"), QStringLiteral("0")).toString().trimmed() == u"1" || !geaendert ||
        (art != belegart::kRechnung && art != belegart::kGutschrift) || !buchung.isValid() || buchung.year() == heute.year())
        return Neunummerierung::Keine;
    db::Database& database = doc.database();
    const qint64 naufid = belegId(doc);
    const auto verweigert = [] {
        frame::basemsgbox(QStringLiteral("Der Beleg wurde bereits gedruckt oder gebucht; seine Nummer kann nicht mehr geändert "
                                         "werden."),
                          frame::IconExclamation, QStringLiteral("Neue Nummer"));
        return Neunummerierung::Verweigert;
    };
    // What the buffer already knows spares the user a question whose answer could not be followed.
    // It does not replace the test on the stored row below.
    const bool imPuffer = a.value(n(A::auf_lan)).toBool() || a.value(n(A::auf_lab)).toBool() ||
                          a.value(n(A::auf_lau)).toBool() || a.value(n(A::auf_tgebucht)).toDateTime().isValid();
    if (imPuffer)
        return verweigert();
    if (frame::basemsgbox(QStringLiteral("Möchten Sie eine neue Nr. vergeben"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Neue Nummer")) != frame::ResultYes)
        return Neunummerierung::Keine;

    const QString alt = a.value(n(A::auf_cfaufnr)).toString().trimmed();
    bool zurueck = false, rueckgabeVersucht = false, gesperrt = false;
    Ziehung neu;
    try {
        // Print or booking on another workstation and a number drawn meanwhile are seen here:
        // the check, the give-back and the draw hold the counter until the end.
        db::Transaction tx(database, db::Database::TxMode::Immediate);
        const Gespeicherter g = gespeicherterStand(database, naufid);
        if (g.gedruckt || g.gebucht) {
            gesperrt = true;
        } else {
            const BelegNummer b = belegNummer(doc, buchung);
            // Only a number that is really stored goes back. If the buffer says "R10" and the row
            // "R11", or the document has no row yet, nothing is returned, and the result is `Neu`
            // without the notice.
            if (g.vorhanden && !alt.isEmpty() && g.nummer == alt) {
                rueckgabeVersucht = true;
                frame::NeueNummer args;
                args.ckey = b.ckey;
                // The give-back works with today's date, while `b` carries the booking date for
                // the draw, so the two calls can concern different periods.
                args.ddatum = heute;
                args.nzentrale = b.kdnr;
                args.cprojekt = b.projekt;
                args.csparte = b.sparte;
                zurueck = frame::nummer_zurueckgeben(database, args, alt);
            }
            neu = endgueltigeNummer(database, b);
            // Leaving by exception skips the commit, so a give-back made just before is undone
            // together with the failed draw.
            if (!neu.ok())
                throw db::DbError(db::DbErrorKind::Other, neu.fehler);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        frame::basemsgbox(e.message().isEmpty() ? QStringLiteral("Es konnte keine neue Nummer vergeben werden.") : e.message(),
                          frame::IconStop, QStringLiteral("Neue Nummer"));
        return Neunummerierung::Fehlgeschlagen;
    }
    if (gesperrt)
        return verweigert();
    // A refused give-back does not stop the renumbering; the user only learns that the old number
    // stays used.
    if (rueckgabeVersucht && !zurueck)
        frame::basemsgbox(QStringLiteral("Die bisherige Rechnungs-Nr.") + alt +
                              QStringLiteral(" ist bereits endgültig vergeben worden, sie müssen den Zähler manuell "
                                             "zurücksetzen, damit diese Nummer erneut verwendet werden kann"),
                          frame::IconExclamation, QStringLiteral("Information"));
    // The buffer changes only after the commit, so every earlier exit leaves the old number in the
    // header. `changed` marks the form as still to be saved.
    a.setValue(n(A::auf_cfaufnr), db::Value(neu.nummer));
    doc.stand.nid = naufid;
    doc.changed = true;
    return rueckgabeVersucht && !zurueck ? Neunummerierung::NeuOhneRueckgabe : Neunummerierung::Neu;
}

}  // namespace mivo::sales
