/*
 * Builds the overtime and vacation list as a workbook in one of three layouts. The entry function
 * picks and orders the persons, lets the chosen layout fill a sheet, then writes the file and
 * returns message, person count and duplicate dates. The standard layout first computes every
 * value from day models, day records, bookings and carry-over records and only then lays out the
 * result. The two compact layouts read master data and carry-overs and write cells directly,
 * sharing one head. Person data and carry-overs are loaded up front into hashes, so row order
 * comes from the id list and not from the queries.
 */
#include "time/lists/Ueberstundenliste.h"

#include "frame/core/AppContext.h"
#include "output/Services.h"
#include "output/Tabellenmappe.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Urlaubstage.h"
#include "time/Zeittext.h"
#include "time/absences/Fehlzeitbuchung.h"
#include "time/accounts/Blockzeilen.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

namespace mivo::time::lists {

namespace per = fields::person;
namespace kos = fields::kostst;
namespace azi = fields::arbeitszeitist;
namespace ist = fields::istzeit;
namespace ztu = fields::zeituebertrag;
namespace loh = fields::lohnart;
namespace adr = fields::adresse;

namespace {

using output::Bereich;

// Accepts a date column as date-time, date or text, because the value's type decides how it has to
// be read. Without a usable date the result is an invalid QDate.
QDate alsDatum(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QDate d = v.toDate();
    // Text that does not convert directly gets a second try with its first ten characters:
    // "2024-03-05 00:00:00" is read as 2024-03-05.
    return d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Runs `lesen` over the persons in blocks of bound ids: `in` is "(?, ?, ...)".
void jeBlock(const QList<qint64>& personen, const std::function<void(const QString& in, const QVariantList& ids)>& lesen) {
    // Caps the ids bound in one statement: 1200 persons give blocks of 500, 500 and 200. An empty
    // list runs no query at all, so an empty "IN ()" cannot arise.
    constexpr qsizetype kBlock = 500;
    for (qsizetype i = 0; i < personen.size(); i += kBlock) {
        QVariantList ids;
        for (qsizetype j = i; j < std::min(personen.size(), i + kBlock); ++j)
            ids << personen[j];
        lesen(QLatin1Char('(') + db::placeholders(ids.size()) + QLatin1Char(')'), ids);
    }
}

// Puts the fixed parameters in front of the block's ids. Binding goes by position, so the IN list
// has to hold the last placeholders of a statement that uses this.
QVariantList mit(QVariantList vorne, const QVariantList& ids) {
    vorne.append(ids);
    return vorne;
}

// The defaults matter: looking up an id that was not read yields this empty record, with zero
// hours and `aushilfe` false. A `minstd` of 0 means that no fixed target applies.
struct Personendaten {
    QString nummer, nachname, vorname, kurzname, kostenstelle;
    double minstd = 0, jurlaub = 0, stlohn = 0;
    bool aushilfe = false;
};

// Deleted or unknown persons have no entry in the result. Callers test with contains() and leave
// such ids out of their rows.
QHash<qint64, Personendaten> personenLesen(db::Database& db, const QList<qint64>& personen) {
    QHash<qint64, Personendaten> out;
    const QString nein = db.falseLiteral();
    jeBlock(personen, [&](const QString& in, const QVariantList& ids) {
        // The deleted test on the cost centre stands in the ON clause. In the WHERE clause it
        // would drop persons without a live cost centre; here they stay, with an empty name for
        // it.
        QSqlQuery q = db.exec(
            db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, p.{}, k.{}, p.{}, p.{}, p.{}, p.{} FROM {} p LEFT JOIN {} k ON k.{} = p.{} "
                        u"AND k.\"row_deleted\" = %1 WHERE p.\"row_deleted\" = %1 AND p.{} IN ",
                        per::per_nid, per::per_cnummer, per::per_cnachname, per::per_cvorname, per::per_cname, kos::kos_cbez,
                        per::per_nminstd, per::per_njurlaub, per::per_nstlohn, per::per_laushilfe, per::kTable, kos::kTable,
                        kos::kos_nid, per::per_nkosid, per::per_nid)
                    .arg(nein) +
                in,
            ids);
        while (q.next()) {
            Personendaten p;
            p.nummer = q.value(1).toString().trimmed();
            p.nachname = q.value(2).toString().trimmed();
            p.vorname = q.value(3).toString().trimmed();
            p.kurzname = q.value(4).toString().trimmed();
            p.kostenstelle = q.value(5).toString().trimmed();
            p.minstd = q.value(6).toDouble();
            p.jurlaub = q.value(7).toDouble();
            p.stlohn = q.value(8).toDouble();
            p.aushilfe = q.value(9).toBool();
            out.insert(q.value(0).toLongLong(), p);
        }
    });
    return out;
}

QString anzeigename(const Personendaten& p) { return p.nachname + QStringLiteral(", ") + p.vorname; }

// The carry-over records of the months asked for, the first one (lowest key) of each.
struct Uebertrag {
    // A record full of zeros is not the same as no record: the lookup returns null for a missing
    // month, and some callers treat the two differently.
    double resturl = 0, ueber = 0, zusch = 0, ueberakt = 0, verfall = 0, uausbez = 0, anspruch = 0;
};
using Uebertraege = QHash<qint64, QMap<int, Uebertrag>>;  // person -> year * 100 + month
// Gives one sortable number per month: March 2024 becomes 202403, and December 2023 (202312) sorts
// before January 2024 (202401).
int schluessel(int jahr, int monat) { return jahr * 100 + monat; }

// Loads whole years, both ends included; the month is picked later at lookup. Callers include the
// previous year because January's previous month, and the year's opening vacation balance, lie in
// its December.
Uebertraege uebertraegeLesen(db::Database& db, const QList<qint64>& personen, int vonJahr, int bisJahr) {
    Uebertraege out;
    jeBlock(personen, [&](const QString& in, const QVariantList& ids) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} >= ? AND {} <= ? "
                                          u"AND \"row_deleted\" = %1 AND {} IN ",
                                          ztu::ztu_nperid, ztu::ztu_njahr, ztu::ztu_nmonat, ztu::ztu_nresturl, ztu::ztu_nueber,
                                          ztu::ztu_nzusch, ztu::ztu_nueberakt, ztu::ztu_nverfall, ztu::ztu_nuausbez,
                                          ztu::ztu_anspruch, ztu::kTable, ztu::ztu_njahr, ztu::ztu_njahr, ztu::ztu_nperid)
                                      .arg(db.falseLiteral()) +
                                  in + db::sqlText(u" ORDER BY {}", ztu::ztu_nid),
                              mit({vonJahr, bisJahr}, ids));
        while (q.next()) {
            QMap<int, Uebertrag>& m = out[q.value(0).toLongLong()];
            const int k = schluessel(q.value(1).toInt(), q.value(2).toInt());
            // Works together with the ORDER BY on the key: the first record seen is kept. Without
            // this test insert() would overwrite it with the one of the highest key.
            if (m.contains(k))
                continue;
            m.insert(k, {q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble(),
                         q.value(7).toDouble(), q.value(8).toDouble(), q.value(9).toDouble()});
        }
    });
    return out;
}

// Returns null when the person or the month has no record. The pointer refers into the hash, so
// `u` must stay alive and unchanged while it is used.
const Uebertrag* uebertrag(const Uebertraege& u, qint64 person, int jahr, int monat) {
    const auto p = u.constFind(person);
    if (p == u.cend())
        return nullptr;
    const auto m = p->constFind(schluessel(jahr, monat));
    return m == p->cend() ? nullptr : &*m;
}

// Decodes a message constant held as UTF-8 bytes, so that umlauts survive.
QString n(const char* text) { return QString::fromUtf8(text); }

// The head of the two compact layouts (rows and columns from 0).
void kompaktkopf(db::Database& db, output::Tabellenblatt& b, const Ueberstundenauftrag& a, int monat) {
    // The month comes as a parameter because the layouts differ: the accounts sheet passes the
    // month ordered, the planning sheet one derived from the current date.
    const QString nein = db.falseLiteral();
    b.text(1, 0, QStringLiteral("Benutzer:"));
    // The user's name is taken from the address linked to the person record. Without such an
    // address the cell beside "Benutzer:" stays empty.
    if (const auto r = db.firstRow(db::sqlText(u"SELECT d.{}, d.{} FROM {} p JOIN {} d ON d.{} = p.{} WHERE p.{} = ?", adr::adr_canrede,
                                               adr::adr_cname, per::kTable, adr::kTable, adr::adr_nid, per::per_nadrid, per::per_nid),
                                   {a.benutzer}))
        b.text(1, 1, (r->value(0).toString().trimmed() + QLatin1Char(' ') + r->value(1).toString().trimmed()).trimmed());
    // A fixed German locale keeps the weekday independent of the machine's settings; "Montag" is
    // cut to "Mo".
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    b.text(2, 0, deutsch.dayName(a.jetzt.date().dayOfWeek()).left(2) + QLatin1Char(' ') +
                     a.jetzt.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    b.text(3, 0, QStringLiteral("Stand von ") + accounts::monatsname(monat));
    // Of several addresses carrying this flag the one with the lowest key supplies the heading.
    // With none, the top cell is left blank and the list is still produced.
    if (const auto r = db.firstRow(db::sqlText(u"SELECT {} FROM {} WHERE {} = %1 AND \"row_deleted\" = %2 ORDER BY {}", adr::adr_cvname,
                                               adr::kTable, adr::adr_leigen, adr::adr_nid)
                                       .arg(db.trueLiteral(), nein),
                                   {})) {
        b.text(0, 2, r->value(0).toString().trimmed());
        b.fett({0, 2, 0, 2});
    }
    b.text(1, 2, QStringLiteral("Urlaubs- und Überstundenliste"));
    b.fett({1, 2, 1, 2});
}

// The caption of the first non-deducting wage type of an overtime account, else "Überstunden".
QString kontotitel(db::Database& db, int konto) {
    // NULL in the deduction flag counts as not deducting. The fallback title applies only if no
    // wage type matches or its caption is NULL.
    const QVariant v = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ({} = %1 OR {} IS NULL) AND \"row_deleted\" = %1 ORDER BY {}",
                                             loh::loh_ckbez, loh::kTable, loh::loh_nkonto, loh::loh_labziehen, loh::loh_labziehen,
                                             loh::loh_nid)
                                     .arg(db.falseLiteral()),
                                 {konto});
    return v.isValid() && !v.isNull() ? v.toString().trimmed() : QStringLiteral("Überstunden");
}

// Shows stored carry-over values only; nothing is recalculated here. A person without a record for
// the month gets zeros, not empty cells.
void kontenblatt(db::Database& db, output::Tabellenblatt& b, const QList<qint64>& personen, const Ueberstundenauftrag& a) {
    const int monat = a.monat.month(), jahr = a.monat.year();
    // January steps back into the previous year: 1/2024 gives 12/2023, while 5/2024 gives 4/2024.
    const int vmonat = monat == 1 ? 12 : monat - 1, vjahr = monat == 1 ? jahr - 1 : jahr;
    kompaktkopf(db, b, a, monat);
    const QStringList titel{QStringLiteral("PersNr"), QStringLiteral("Name, Vorname"), QStringLiteral("AZK 100%"),
                            QStringLiteral("AZK 125%"), QStringLiteral("Urlaub"), QStringLiteral("Urlaub")};
    for (int s = 0; s < titel.size(); ++s)
        b.text(5, s, titel[s]);
    b.text(6, 4, QStringLiteral("Vormonat"));
    b.text(6, 5, QStringLiteral("Aktuell"));
    const QHash<qint64, Personendaten> p = personenLesen(db, personen);
    const Uebertraege u = uebertraegeLesen(db, personen, vjahr, jahr);
    int zeile = 7;
    for (qint64 id : personen) {
        // `zeile` advances only for persons actually written, so a skipped id leaves no gap in the
        // table.
        if (!p.contains(id))
            continue;
        const Personendaten& d = p[id];
        const Uebertrag* jetzt = uebertrag(u, id, jahr, monat);
        const Uebertrag* vorher = uebertrag(u, id, vjahr, vmonat);
        b.text(zeile, 0, d.nummer);
        b.text(zeile, 1, anzeigename(d));
        b.zahl(zeile, 2, jetzt ? jetzt->ueber : 0);
        b.zahl(zeile, 3, jetzt ? jetzt->zusch : 0);
        b.zahl(zeile, 4, vorher ? vorher->resturl : 0);
        b.zahl(zeile, 5, jetzt ? jetzt->resturl : 0);
        ++zeile;
    }
    // `zeile` now points at the row after the last person, so the closing line is set off by one
    // blank row.
    b.text(zeile + 1, 0, QStringLiteral("*** Ende Urlaubs- und Überstundenliste ***"));
    const double breiten[] = {10, 30, 12.5, 10, 10, 10, 10};
    for (int s = 0; s < 7; ++s)
        b.breite(s, breiten[s]);
    // The lower bound keeps the range valid without persons. With three persons `zeile` ends at 10
    // and rows 7 to 9 are formatted; with none, row 7 alone.
    b.zahlformat({7, 2, std::max(7, zeile - 1), 5}, QStringLiteral("0.00"));
    b.rahmen({6, 0, 6, 5}, 5);
    b.rahmen({5, 0, std::max(6, zeile - 1), 6}, 0);
}

// False with the message when the installation has no vacation cost centre.
bool planungsblatt(db::Database& db, output::Tabellenblatt& b, const QList<qint64>& personen, const Ueberstundenauftrag& a,
                   QString& fehler) {
    // The month shown follows from the current date, not from the month ordered: a run on 8 March
    // reports February, a run on 11 March reports March.
    const QDate stand = a.jetzt.date().addDays(-10);
    const int monat = stand.month(), jahr = stand.year();
    const QVariant urlaub = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = %1 AND \"row_deleted\" = %2 ORDER BY {}", kos::kos_nid,
                                                  kos::kTable, kos::kos_lurlaub, kos::kos_nid)
                                          .arg(db.trueLiteral(), db.falseLiteral()));
    // Checked before anything is written to the sheet. The caller returns on false without saving,
    // so no half-filled file is left behind.
    if (!urlaub.isValid() || urlaub.isNull()) {
        fehler = n(kKeineUrlaubskostenstelle);
        return false;
    }
    // Absences on these cost centres are added to the planned days further down, but not to the
    // days already taken.
    std::vector<qint64> ausgleich;
    QSqlQuery k = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = 14 AND \"row_deleted\" = %1 ORDER BY {}", kos::kos_nid, kos::kTable,
                                      kos::kos_ntyp, kos::kos_nid)
                              .arg(db.falseLiteral()));
    while (k.next())
        ausgleich.push_back(k.value(0).toLongLong());
    kompaktkopf(db, b, a, monat);
    const QStringList oben{QStringLiteral("PersNr"),      QStringLiteral("Name, Vorname"), kontotitel(db, 2),
                           kontotitel(db, 3),             QStringLiteral("Urlaub"),        QStringLiteral("Genommener"),
                           QStringLiteral("Ausbezahlter"), QStringLiteral("Resturlaub"),    QStringLiteral("Davon"),
                           QStringLiteral("Ungeplant")};
    for (int s = 0; s < oben.size(); ++s)
        b.text(5, s, oben[s]);
    b.text(6, 4, QStringLiteral("Jahresanfang"));
    b.text(6, 5, QStringLiteral("Urlaub"));
    b.text(6, 6, QStringLiteral("Urlaub"));
    b.text(6, 8, QStringLiteral("geplant"));
    const QHash<qint64, Personendaten> p = personenLesen(db, personen);
    // The accounts stand at the month of ten days ago; the vacation is planned for the year of
    // today, so that a run in early January plans the new year instead of the year just ended.
    const QDate heute = a.jetzt.date(), morgen = heute.addDays(1);
    const int urlaubsjahr = heute.year();
    const QDate neujahr(urlaubsjahr, 1, 1), silvester(urlaubsjahr, 12, 31);
    // Payouts are summed within the vacation year. On 5 March 2025 the accounts stand at February,
    // so months 1 to 2 count. On 5 January 2025 they stand at December 2024, and only month 1 of
    // 2025 counts, not all twelve.
    const int bezahltBis = urlaubsjahr == jahr ? monat : heute.month();
    // The range has to cover the December before the vacation year as well as the month the
    // accounts stand at, which in early January lies in the old year.
    const Uebertraege u = uebertraegeLesen(db, personen, std::min(jahr, urlaubsjahr - 1), std::max(jahr, urlaubsjahr));
    const qint64 urlaubId = urlaub.toLongLong();
    int zeile = 7;
    for (qint64 id : personen) {
        if (!p.contains(id))
            continue;
        const Personendaten& d = p[id];
        double anspruch = d.jurlaub, uebertragen = 0;
        if (const Uebertrag* dez = uebertrag(u, id, urlaubsjahr - 1, 12)) {
            // An entitlement of 0 in the December record means none was stored, so the yearly
            // figure from the person record stays in force. The remaining days are carried over in
            // either case.
            if (dez->anspruch != 0)
                anspruch = dez->anspruch;
            uebertragen = dez->resturl;
        }
        const double start = anspruch + uebertragen;
        const Uebertrag* jetzt = uebertrag(u, id, jahr, monat);
        const double genommen = absences::absence(db, id, urlaubId, neujahr, heute);
        double ausbezahlt = 0;
        for (int m = 1; m <= bezahltBis; ++m)
            if (const Uebertrag* x = uebertrag(u, id, urlaubsjahr, m))
                ausbezahlt += x->uausbez;
        double geplant = absences::absence(db, id, urlaubId, morgen, silvester);
        for (qint64 k14 : ausgleich)
            geplant += absences::absence(db, id, k14, morgen, silvester);
        b.text(zeile, 0, d.nummer);
        b.text(zeile, 1, anzeigename(d));
        b.zahl(zeile, 2, jetzt ? jetzt->ueber : 0);
        b.zahl(zeile, 3, jetzt ? jetzt->zusch : 0);
        b.zahl(zeile, 4, start);
        b.zahl(zeile, 5, genommen);
        b.zahl(zeile, 6, ausbezahlt);
        // Example: entitlement 30 plus 4 carried over gives 34 at the start of the year. With 10
        // taken and 2 paid out, 22 remain; with 8 more planned, the last column shows 14
        // unplanned.
        b.zahl(zeile, 7, runden2(start - genommen - ausbezahlt));
        b.zahl(zeile, 8, geplant);
        b.zahl(zeile, 9, runden2(start - genommen - geplant - ausbezahlt));
        ++zeile;
    }
    const double breiten[] = {8, 23, 16, 16, 16, 16, 12, 12, 12};
    for (int s = 0; s < 9; ++s)
        b.breite(s, breiten[s]);
    b.zahlformat({7, 2, std::max(7, zeile - 1), 9}, QStringLiteral("0.00"));
    b.rahmen({6, 0, 6, 9}, 5);
    b.rahmen({5, 0, std::max(6, zeile - 1), 10}, 0);
    return true;
}

}  // namespace

// Collects target, actual hours, overtime taken, carry-overs and leave for all persons first, then
// combines them person by person in the order of `personen`. `nurMonat` changes only the leave
// figures, not the hours.
Ueberstundenrechnung ueberstundenRechnen(db::Database& db, const QList<qint64>& personen, int monat, int jahr, bool nurMonat) {
    Ueberstundenrechnung r;
    // `bis` uses `von`, which works because declarators are initialised from left to right; the
    // month's length thus covers leap years.
    const QDate von(jahr, monat, 1), bis(jahr, monat, von.daysInMonth());
    const int vmonat = monat == 1 ? 12 : monat - 1, vjahr = monat == 1 ? jahr - 1 : jahr;
    const QString nein = db.falseLiteral();
    const QHash<qint64, Personendaten> p = personenLesen(db, personen);

    // Target and holiday credit, the model asked once per day for all persons.
    Modellabfrage abfrage(db);
    QHash<qint64, double> soll, feiertag;
    for (QDate d = von; d <= bis; d = d.addDays(1)) {
        abfrage.personenVorrat(personen, d);
        const bool werktag = d.dayOfWeek() <= 5;
        for (qint64 id : personen) {
            const Tagesmodell m = abfrage.wotag(d, {}, id);
            // A holiday from Monday to Friday is credited separately instead of adding to the
            // target. One that falls on a weekend goes through the other branch with the hours of
            // its model.
            if (istFeiertagsart(m.art) && werktag) {
                const Tagzeile* fehltage = m.zeileDerArt(kFehltage);
                // Temporary staff (`aushilfe`) get no holiday credit. Others get the hours of the
                // model's absence line, or 8 if the model has no such line.
                feiertag[id] += p.value(id).aushilfe ? 0 : (fehltage ? fehltage->stunden : 8);
            } else {
                soll[id] += m.zeile().stunden;
            }
        }
    }

    // The working days of the month: every day record counts; dates held twice are named.
    struct Tage {
        double stunden = 0, spesen = 0;
        QMap<QDate, int> anzahl;
    };
    QHash<qint64, Tage> tage;
    QHash<qint64, double> genommen;
    jeBlock(personen, [&](const QString& in, const QVariantList& ids) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} >= ? AND {} <= ? AND \"row_deleted\" = %1 AND {} IN ",
                                          azi::azi_nperid, azi::azi_ddatum, azi::azi_nstd, azi::azi_nspesen, azi::kTable,
                                          azi::azi_ddatum, azi::azi_ddatum, azi::azi_nperid)
                                      .arg(nein) +
                                  in,
                              mit({von, bis}, ids));
        while (q.next()) {
            Tage& t = tage[q.value(0).toLongLong()];
            t.stunden += q.value(2).toDouble();
            t.spesen += q.value(3).toDouble();
            // Records are added up here rather than in SQL so that each date can be counted as
            // well. A date held twice contributes its hours twice and is reported later.
            ++t.anzahl[alsDatum(q.value(1))];
        }
        // Overtime taken: bookings on cost centres of kind 3 filed on the month's working days.
        QSqlQuery g = db.exec(db::sqlText(u"SELECT a.{}, SUM(i.{}) FROM {} i JOIN {} a ON a.{} = i.{} AND a.\"row_deleted\" = %1 "
                                          u"JOIN {} k ON k.{} = i.{} AND k.\"row_deleted\" = %1 WHERE k.{} = 3 AND i.\"row_deleted\" = %1 "
                                          u"AND a.{} >= ? AND a.{} <= ? AND a.{} IN ",
                                          azi::azi_nperid, ist::ist_nte, ist::kTable, azi::kTable, azi::azi_nid, ist::ist_naziid,
                                          kos::kTable, kos::kos_nid, ist::ist_nkosid2, kos::kos_ntyp, azi::azi_ddatum, azi::azi_ddatum,
                                          azi::azi_nperid)
                                      .arg(nein) +
                                  in + db::sqlText(u" GROUP BY a.{}", azi::azi_nperid),
                              mit({von, bis}, ids));
        // The grouping yields one row per person, so plain assignment is enough. Persons without
        // such bookings get no entry and later read as 0.
        while (g.next())
            genommen[g.value(0).toLongLong()] = g.value(1).toDouble();
    });
    const Uebertraege u = uebertraegeLesen(db, personen, jahr - 1, jahr);
    // The span counted must match the starting balance chosen below: the single month, or the year
    // from 1 January to the end of the month.
    const auto urlaub = urlaubstage(db, abfrage, personen, nurMonat ? von : QDate(jahr, 1, 1), bis, {false, true});

    for (qint64 id : personen) {
        if (!p.contains(id))
            continue;
        const Personendaten& d = p[id];
        Ueberstundenwerte w;
        w.person = id;
        w.name = anzeigename(d);
        w.nummer = d.nummer;
        w.kostenstelle = d.kostenstelle;
        // The credit goes into both target and actual hours, so it cancels out in the month's
        // overtime unless a fixed target replaces the sum. Example: target 160 + 8 = 168, actual
        // 165 + 8 = 173, 2 hours taken: the overtime is 3.
        const double frei = feiertag.value(id);
        w.soll = runden2(soll.value(id) + frei);
        // A fixed target replaces the model's sum including the holiday credit, while the actual
        // hours keep that credit. In the example above, a fixed 150 gives 173 - 150 - 2 = 21.
        if (d.minstd != 0)
            w.soll = d.minstd;
        // operator[] adds an empty entry for a person without day records, so all sums read as 0.
        // The reference stays valid because nothing else is inserted until the loop moves on.
        const Tage& t = tage[id];
        w.ist = runden2(t.stunden + frei);
        w.genommen = runden2(genommen.value(id));
        w.monat = runden2(w.ist - w.soll - w.genommen);
        const Uebertrag* jetzt = uebertrag(u, id, jahr, monat);
        const Uebertrag* vorher = uebertrag(u, id, vjahr, vmonat);
        w.bezahlt = jetzt ? jetzt->ueberakt : 0;
        // Without a record for the previous month both values stay unset, and the sheet leaves
        // their cells empty instead of showing 0. Example: month 3, previous 12.5, paid 5 gives a
        // total of 10.5.
        if (vorher) {
            w.vormonat = vorher->ueber;
            w.gesamt = runden2(w.monat + vorher->ueber - w.bezahlt);
        }
        w.urlaubstage = summeTage(urlaub.value(id));
        const double verfall = jetzt ? jetzt->verfall : 0, ausbez = jetzt ? jetzt->uausbez : 0;
        // A single month continues from the previous month's balance: 12 left minus 2 taken gives
        // 10. The year view starts from the yearly entitlement plus December's balance: 28 + 3
        // minus 6 taken gives 25. Swapping the bases would count leave twice or not at all.
        if (nurMonat) {
            w.resturlaub = runden2((vorher ? vorher->resturl : 0) - w.urlaubstage - verfall - ausbez);
        } else {
            const Uebertrag* dez = uebertrag(u, id, jahr - 1, 12);
            w.resturlaub = runden2(d.jurlaub - w.urlaubstage - verfall - ausbez + (dez ? dez->resturl : 0));
        }
        w.spesen = runden2(t.spesen);
        w.lohn = d.stlohn;
        // The map is sorted by date, so a person's duplicate dates are reported in calendar order.
        for (auto it = t.anzahl.cbegin(); it != t.anzahl.cend(); ++it)
            if (it.value() > 1)
                r.doppelt.push_back({id, d.kurzname, it.key(), it.value()});
        r.zeilen.push_back(std::move(w));
    }
    return r;
}

// Columns have fixed positions: an option switched off leaves its columns blank instead of moving
// the later ones. Persons start at row 8, the titles stand in row 6.
void standardblatt(output::Tabellenblatt& b, const Ueberstundenrechnung& r, const Ueberstundenauftrag& a) {
    int zeile = 8;
    for (const Ueberstundenwerte& w : r.zeilen) {
        b.text(zeile, 0, w.name);
        b.text(zeile, 1, w.nummer);
        b.text(zeile, 2, w.kostenstelle);
        b.zahl(zeile, 3, w.soll);
        b.zahl(zeile, 4, w.ist);
        b.zahl(zeile, 5, w.monat);
        b.zahl(zeile, 6, w.bezahlt);
        if (a.gesamt) {
            // Unset means that the previous month has no carry-over record; the cell is then
            // skipped so that it cannot be mistaken for a balance of 0.
            if (w.vormonat)
                b.zahl(zeile, 7, *w.vormonat);
            if (w.gesamt)
                b.zahl(zeile, 8, *w.gesamt);
            b.zahl(zeile, 9, w.resturlaub);
        }
        if (a.spesen)
            b.zahl(zeile, 10, w.spesen);
        if (a.lohn)
            b.zahl(zeile, 11, w.lohn);
        ++zeile;
    }
    QStringList titel{QStringLiteral("Mitarbeiter"), QStringLiteral("Personal-Nr."), QStringLiteral("Kostenstelle"),
                      QStringLiteral("Soll-Stunden"), QStringLiteral("Ist-Stunden"), QStringLiteral("Überstunden "),
                      QStringLiteral("bez.Überstunden ")};
    for (int s = 0; s < titel.size(); ++s)
        b.text(6, s, titel[s]);
    if (a.gesamt) {
        b.text(6, 7, QStringLiteral("Übertrag Vormonat"));
        b.text(6, 8, QStringLiteral("Gesamt-Überstunden"));
        b.text(6, 9, QStringLiteral("Resturlaub"));
    }
    if (a.spesen)
        b.text(6, 10, QStringLiteral("Spesen"));
    if (a.lohn)
        b.text(6, 11, QStringLiteral("Lohn"));
    // With no persons the formatted ranges still end at row 8, so they never run backwards.
    const int letzte = std::max(8, zeile - 1);
    b.fett({6, 0, 6, 11});
    b.fett({0, 7, letzte, 7});
    b.zahlformat({8, 3, letzte, 11}, QStringLiteral("0.00"));
    b.text(0, 0, (QStringLiteral("Überstundenliste ") + a.ordner.trimmed()).trimmed());
    b.fett({0, 0, 0, 0});
    b.schriftgroesse({0, 0, 0, 0}, 14);
    b.text(2, 1, QStringLiteral("Zeitraum :"));
    // Stored as a real date, the first of the month, and shown as month and year by the number
    // format, so the cell keeps a date value.
    b.datum(2, 2, QDate(a.monat.year(), a.monat.month(), 1));
    b.zahlformat({2, 2, 2, 2}, QStringLiteral("mmmm yyyy"));
    b.ausrichten({2, 2, 2, 2}, output::Zellformat::Ausrichtung::Links);
    b.fett({2, 2, 2, 2});
    b.breiteAnpassen(0, 7);
    b.kopfzeileRechts(a.jetzt.date().toString(QStringLiteral("dd.MM.yyyy")));
    b.aufEineSeite();
}

// The standard layout keeps the order of the list passed in; the compact layouts are sorted by
// personnel number.
QList<qint64> ueberstundenPersonen(db::Database& db, const Ueberstundenauftrag& a) {
    QList<qint64> ids;
    for (const Listenperson& p : a.liste)
        if (!a.nurAusgewaehlte || p.markiert)
            ids << p.id;
    if (a.layout == Ueberstundenlayout::Standard)
        return ids;
    const QHash<qint64, Personendaten> p = personenLesen(db, ids);
    // Numbers compare by value, so "9" comes before "10", and a text such as "A7" follows all
    // numbers. Equal values with different spelling, "007" and "7", are decided by text; identical
    // numbers keep their list order.
    std::stable_sort(ids.begin(), ids.end(), [&](qint64 x, qint64 y) {
        const QString nx = p.value(x).nummer, ny = p.value(y).nummer;
        bool okX = false, okY = false;
        const qlonglong vx = nx.toLongLong(&okX), vy = ny.toLongLong(&okY);
        if (okX && okY && vx != vy)
            return vx < vy;
        if (okX != okY)
            return okX;  // numbers before texts
        return nx < ny;
    });
    return ids;
}

// Gives one line per duplicate date, for example "MM: Der 05.03.2024 wurde 2 mal erfasst". No
// duplicates give an empty string.
QString doppeltText(const std::vector<Doppelerfassung>& doppelt) {
    QStringList zeilen;
    for (const Doppelerfassung& d : doppelt)
        zeilen << QStringLiteral("%1: Der %2 wurde %3 mal erfasst").arg(d.name, d.datum.toString(QStringLiteral("dd.MM.yyyy"))).arg(d.anzahl);
    return zeilen.join(QLatin1Char('\n'));
}

// Only composes the path and creates nothing. The configured temporary directory has priority over
// the system's, and the time stamp down to milliseconds keeps successive lists apart.
QString ueberstundenlisteDatei() {
    QString ordner = frame::appContext().paths.ctempdir;
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    return QDir(ordner).filePath(QStringLiteral("Ueberstundenliste_%1.xlsx")
                                     .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmsszzz"))));
}

Ueberstundenergebnis ueberstundenliste(db::Database& db, const Ueberstundenauftrag& a, const QString& datei) {
    Ueberstundenergebnis e;
    // Held in the outer scope so that the progress object lives until the function returns, early
    // return included. Without a registered factory the list is built with no display.
    std::unique_ptr<output::Progress> warten;
    if (a.layout != Ueberstundenlayout::Standard)
        if (output::ProgressFactory* f = output::progressFactory())
            warten = f->open(QStringLiteral("Dokument wird erstellt..."), 1);
    const QList<qint64> personen = ueberstundenPersonen(db, a);
    output::Tabellenmappe mappe;
    switch (a.layout) {
    case Ueberstundenlayout::Standard: {
        const Ueberstundenrechnung r = ueberstundenRechnen(db, personen, a.monat.month(), a.monat.year(), a.nurMonat);
        standardblatt(mappe.blattHinten(QStringLiteral("Überstunden")), r, a);
        e.doppelt = r.doppelt;
        // Counts the rows computed, so ids without a person record are not included.
        e.personen = int(r.zeilen.size());
        break;
    }
    case Ueberstundenlayout::Konten:
        kontenblatt(db, mappe.blattHinten(QStringLiteral("Tabelle1")), personen, a);
        e.personen = int(personen.size());
        break;
    case Ueberstundenlayout::Planung:
        // The message is already in `e.fehler`; returning here skips the save, so no file is
        // written.
        if (!planungsblatt(db, mappe.blattHinten(QStringLiteral("Tabelle1")), personen, a, e.fehler))
            return e;
        e.personen = int(personen.size());
        break;
    }
    // A failed save resets the count, so the result does not claim persons for a file that was not
    // written. Duplicates found earlier stay in the result.
    if (!mappe.schreiben(datei, e.fehler))
        e.personen = 0;
    return e;
}

}  // namespace mivo::time::lists
