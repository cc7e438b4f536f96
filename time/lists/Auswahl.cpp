/*
 * Settles what the four evaluations share before they calculate: who is evaluated, over which
 * period, and how both appear in the SQL and on the sheet. `anfangswahl` gives the choice a form
 * opens with, and `pickerUebernehmen` replaces it once the picker has answered. Both return a
 * `Wahl` in which a person, a group or neither is set. `personenBedingung` turns the same three
 * cases into an SQL condition, with a group taking precedence over a person. The remaining
 * functions supply default periods, date texts, sheet frames and file names, and hold no state
 * between calls.
 */
#include "time/lists/Auswahl.h"

#include "frame/core/AppContext.h"
#include "output/Tabellenmappe.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QDir>

namespace mivo::time::lists {

namespace per = fields::person;
namespace kat = fields::kategorien;
namespace akt = fields::katzuordnung;

namespace {

// Runs a one-value query whose text has %1 for the false literal and a single ? for the id. An id
// of 0 or below, like a query without a row, gives an empty text.
QString feld(db::Database& db, const QString& sql, qint64 id) {
    if (id <= 0)
        return {};
    const QVariant v = db.scalar(sql.arg(db.falseLiteral()), {id});
    return v.isValid() ? v.toString().trimmed() : QString();
}

QString personName(db::Database& db, qint64 id) {
    return feld(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", per::per_cname, per::kTable, per::per_nid), id);
}

bool personDa(db::Database& db, qint64 id) {
    return id > 0 && db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", per::kTable, per::per_nid)
                                   .arg(db.falseLiteral()),
                               {id})
                             .toInt() > 0;
}

QString gruppenName(db::Database& db, qint64 id) {
    return feld(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", kat::kat_ctext, kat::kTable, kat::kat_nid), id);
}

}  // namespace

QString formname(Auswertung a) {
    switch (a) {
    case Auswertung::Uebersicht: return QStringLiteral("ausw_druck4");
    case Auswertung::Stempelzeiten: return QStringLiteral("ausw_druck9");
    case Auswertung::Urlaubsplanung: return QStringLiteral("ausw_druck3");
    case Auswertung::Kostenstellen: break;
    }
    return QStringLiteral("ausw_druck");
}

bool gruppenErlaubt(Auswertung a) { return a != Auswertung::Urlaubsplanung; }

namespace {
// Everybody for a user who may see everybody, else the user alone.
Wahl jederOderSelbst(bool jeder, const Angemeldeter& wer) {
    Wahl w;
    if (jeder) {
        w.text = QStringLiteral("Jeder");
    } else {
        w.nuser = wer.nuserlogin;
        w.text = wer.cuserlogin;
    }
    return w;
}
}  // namespace

// For the overview and the cost centres, a filter naming no live person leaves the choice empty,
// which stands for everybody.
Wahl anfangswahl(db::Database& db, Auswertung a, qint64 aktNuser, const Angemeldeter& wer) {
    Wahl w;
    switch (a) {
    case Auswertung::Stempelzeiten:
        w = jederOderSelbst(wer.darfAlle(), wer);
        break;
    case Auswertung::Urlaubsplanung:
        w.nuser = aktNuser;
        w.text = personName(db, aktNuser);
        break;
    case Auswertung::Uebersicht:
    case Auswertung::Kostenstellen:
        if (personDa(db, aktNuser)) {
            w.nuser = aktNuser;
            w.text = personName(db, aktNuser);
        }
        break;
    }
    return w;
}

// A person is tested before a group, so an answer carrying both counts as the person. With
// neither, the result depends on the evaluation and the rights of `wer`.
Wahl pickerUebernehmen(db::Database& db, Auswertung a, const Wahl& bisher, const Pickerantwort& antwort, const Angemeldeter& wer,
                       QString* meldung) {
    Wahl w;
    if (antwort.person > 0) {
        w.nuser = antwort.person;
        w.text = personName(db, antwort.person);
        return w;
    }
    if (antwort.gruppe > 0) {
        if (!gruppenErlaubt(a)) {
            if (meldung)
                *meldung = QString::fromUtf8(kKeineGruppen);
            w.text = bisher.text;  // the box keeps showing the previous choice, no one is chosen
            return w;
        }
        w.nuserg = antwort.gruppe;
        w.text = gruppenName(db, antwort.gruppe);
        return w;
    }
    switch (a) {
    case Auswertung::Stempelzeiten:
        return jederOderSelbst(wer.darfAlle(), wer);
    case Auswertung::Urlaubsplanung:
        break;
    case Auswertung::Uebersicht:
    case Auswertung::Kostenstellen:
        // Only user 1 gets everybody by choosing nobody; anyone else is evaluated alone.
        return jederOderSelbst(wer.nuserlogin == 1, wer);
    }
    return w;
}

// For 15.03.2024 the overview gets 01.02. to 29.02.2024, the stamp times 14.03. alone, the cost
// centres 01.03. to 31.03. and the vacation planning the whole year 2024.
Zeitraum vorgabeZeitraum(Auswertung a, const QDate& heute) {
    const QDate erster(heute.year(), heute.month(), 1);
    switch (a) {
    case Auswertung::Uebersicht: {
        const QDate vor = erster.addMonths(-1);
        return {vor, erster.addDays(-1)};
    }
    case Auswertung::Stempelzeiten: return {heute.addDays(-1), heute.addDays(-1)};
    case Auswertung::Kostenstellen: return {erster, erster.addMonths(1).addDays(-1)};
    case Auswertung::Urlaubsplanung: break;
    }
    return {QDate(heute.year(), 1, 1), QDate(heute.year(), 12, 31)};
}

QString datumText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

QString cbereich(const QDate& von, const QDate& bis) {
    // The short form needs both ends in the same month, the first day and the true last day:
    // 01.02.2024 to 29.02.2024 gives "2/2024", while an end on 28.02. gives both dates.
    if (von.isValid() && bis.isValid() && von.day() == 1 && bis.year() == von.year() && bis.month() == von.month() &&
        bis.day() == bis.daysInMonth())
        return QStringLiteral("%1/%2").arg(von.month()).arg(von.year(), 4, 10, QLatin1Char('0'));
    return datumText(von) + QStringLiteral(" - ") + datumText(bis);
}

QString monatsname(int monat) {
    static const char* const namen[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return monat >= 1 && monat <= 12 ? QString::fromUtf8(namen[monat - 1]) : QString();
}

// The value is appended to `params`, so the returned text must follow all placeholders already in
// the statement. `spalte` goes into the SQL unquoted and must arrive ready for use.
QString personenBedingung(db::Database& db, const Personenkreis& k, const QString& spalte, QVariantList& params) {
    if (k.gruppe > 0) {
        params << k.gruppe;
        return QStringLiteral(" AND %1 IN (").arg(spalte) +
               db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1)", akt::akt_nzuord, akt::kTable, akt::akt_nkatid)
                   .arg(db.falseLiteral());
    }
    if (k.person > 0) {
        params << k.person;
        return QStringLiteral(" AND %1 = ?").arg(spalte);
    }
    return {};
}

// Kind 3 has no case of its own and is drawn like kind 1.
void rahmenArt(output::Tabellenblatt& blatt, const output::Bereich& b, int art) {
    switch (art) {
    case 0:
    case 2:
    case 4:
    case 5: blatt.rahmen(b, art); return;
    case 6: blatt.rahmen(b, 6, true); return;
    default: blatt.rahmen(b, 1); return;
    }
}

void seiteEinrichten(output::Tabellenblatt& blatt, const QDate& heute) {
    blatt.kopfzeileRechts(datumText(heute));
    blatt.aufEineSeite();
}

// Only builds the path. The time down to the millisecond keeps successive names apart, and the
// system's temporary folder steps in when none is configured.
QString auswertungsDatei(const QString& name) {
    QString ordner = frame::appContext().paths.ctempdir;
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    return QDir(ordner).filePath(
        QStringLiteral("%1_%2.xlsx").arg(name, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmsszzz"))));
}

}  // namespace mivo::time::lists
