/*
 * Sums booked hours into a cross table of cost centres by employees and writes it to a workbook.
 * `kostenstellenstunden` reads the bookings once, adds them up in memory under the pair of number
 * and person, then completes the employees with department and firm and sorts both axes.
 * `zusammenfassungSchreiben` takes that finished table without touching the database and produces
 * the cross table, a list ranked by hours and a chart drawn from that list. Both sides rely on
 * `stunden` holding just the pairs that have bookings.
 */
#include "time/lists/Kostenstellenstunden.h"

#include "platform/office/Arbeitsmappe.h"
#include "output/Tabellenmappe.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::time::lists {

namespace ist = fields::istzeit;
namespace per = fields::person;
namespace azi = fields::arbeitszeitist;
namespace kos = fields::kostst;
namespace kat = fields::kategorien;
namespace akt = fields::katzuordnung;

namespace {

constexpr int kGruppenordner = 8;  // `kat_ntyp` of user-group folders and `akt_nstatus` of their assignments
// Values of `kat_nart` that tell a firm's folder from a department's.
constexpr int kFirma = 1, kAbteilung = 2;

}  // namespace

// Walks the whole map at each call and gives 0 for a number without hours.
double Kostentabelle::zeile(const QString& nr) const {
    double s = 0;
    for (const auto& [k, h] : stunden)
        if (k.first == nr)
            s += h;
    return runden2(s);
}

double Kostentabelle::spalte(qint64 person) const {
    double s = 0;
    for (const auto& [k, h] : stunden)
        if (k.second == person)
            s += h;
    return runden2(s);
}

// Reads just the numeric start: "12.5a" gives 12.5, "100-200" gives 100, and "A7" gives 0. A comma
// ends the number, so "1,5" gives 1.
double kostenstellenwert(const QString& nr) {
    static const QRegularExpression zahl(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = zahl.match(nr);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

Kostentabelle kostenstellenstunden(db::Database& db, const Kostenauftrag& a) {
    Kostentabelle t;
    if (!a.von.isValid() || !a.bis.isValid())
        return t;
    const QString live = db.falseLiteral();
    // The upper bound is the day after `bis` and is compared with <, so bookings at any hour of
    // the last day count. These two values come first because their placeholders precede the one
    // of the person condition.
    QVariantList p{stempel(a.von), stempel(a.bis.addDays(1))};
    // The inner joins drop a booking whose cost centre, employee or day record is missing or
    // deleted.
    QString sql = db::sqlText(u"SELECT k.{}, k.{}, i.{}, i.{}, p.{}, p.{}, p.{} FROM {} i "
                              u"JOIN {} k ON k.{} = i.{} AND k.\"row_deleted\" = %1 "
                              u"JOIN {} p ON p.{} = i.{} AND p.\"row_deleted\" = %1 "
                              u"JOIN {} t ON t.{} = i.{} AND t.\"row_deleted\" = %1 "
                              u"WHERE i.\"row_deleted\" = %1 AND i.{} >= ? AND i.{} < ?",
                              kos::kos_nr, kos::kos_cbez, ist::ist_nperid, ist::ist_nte, per::per_cnachname, per::per_cvorname,
                              per::per_ckz, ist::kTable, kos::kTable, kos::kos_nid, ist::ist_nkosid, per::kTable, per::per_nid,
                              ist::ist_nperid, azi::kTable, azi::azi_nid, ist::ist_naziid, ist::ist_ddatum, ist::ist_ddatum)
                      .arg(live);
    sql += personenBedingung(db, a.kreis, QStringLiteral("i.\"%1\"").arg(QString::fromLatin1(ist::ist_nperid)), p);
    if (a.weiterbelastung == 1)
        sql += db::sqlText(u" AND i.{} = %1", ist::ist_lwber).arg(live);
    else if (a.weiterbelastung == 2)
        sql += db::sqlText(u" AND i.{} = %1", ist::ist_lwber).arg(db.trueLiteral());
    sql += db::sqlText(u" ORDER BY i.{}", ist::ist_nid);
    // An empty upper box narrows the range to the lower number alone. Since leading numbers are
    // compared, a range of "100" also takes in "100a".
    const bool bereich = !a.kostVon.trimmed().isEmpty();
    const double unten = kostenstellenwert(a.kostVon);
    const double oben = kostenstellenwert(a.kostBis.trimmed().isEmpty() ? a.kostVon : a.kostBis);
    QHash<QString, QString> namen;
    QHash<qint64, Kostenspalte> personen;
    db.read(sql, p, [&](QSqlQuery& q) {
        while (q.next()) {
            const QString nr = q.value(0).toString().trimmed();
            // The range is tested here and not in the SQL because it needs `kostenstellenwert`. A
            // number without leading digits counts as 0 and is kept if the range includes 0.
            if (bereich) {
                const double w = kostenstellenwert(nr);
                if (w < unten || w > oben)
                    continue;
            }
            // The rows arrive by booking id, so the designation of the earliest stored booking
            // wins when several cost centres share a number. Their hours fall into one row.
            if (!namen.contains(nr))
                namen.insert(nr, q.value(1).toString().trimmed());
            const qint64 person = q.value(2).toLongLong();
            t.stunden[{nr, person}] += q.value(3).toDouble();
            if (!personen.contains(person))
                personen.insert(person, {person, q.value(4).toString().trimmed(), q.value(5).toString().trimmed(),
                                         q.value(6).toString().trimmed(), {}, {}});
        }
        return 0;
    });
    // Rounding waits until each cell is complete, so the roundings of single bookings cannot add
    // up.
    for (auto& [k, h] : t.stunden)
        h = runden2(h);
    for (auto it = namen.cbegin(); it != namen.cend(); ++it)
        t.zeilen.push_back({it.key(), it.value()});
    // Numbers are ordered as text, so "100" comes before "20", unlike the numeric comparison of
    // the range.
    std::sort(t.zeilen.begin(), t.zeilen.end(), [](const Kostenzeile& x, const Kostenzeile& y) { return x.nr < y.nr; });

    // Firm and department from the employee's department folder; of several, the last
    // assignment that names a department (an assignment to another group leaves them as they are).
    QHash<QString, QString> firmen;
    // Firms are collected by their key because a department folder names its firm through
    // `kat_cparent`.
    db.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", kat::kat_ckey, kat::kat_ctext,
                        kat::kTable, kat::kat_ntyp, kat::kat_nart)
                .arg(live),
            {kGruppenordner, kFirma}, [&](QSqlQuery& q) {
                while (q.next())
                    firmen.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
                return 0;
            });
    // The values follow the placeholders in the text: folder type and department kind belong to
    // the join, the assignment status to the WHERE.
    db.read(db::sqlText(u"SELECT z.{}, d.{}, d.{} FROM {} z JOIN {} d ON d.{} = z.{} AND d.{} = ? AND d.{} = ? AND d.\"row_deleted\" = %1 "
                        u"WHERE z.{} = ? AND z.\"row_deleted\" = %1 ORDER BY z.{}",
                        akt::akt_nzuord, kat::kat_ctext, kat::kat_cparent, akt::kTable, kat::kTable, kat::kat_nid, akt::akt_nkatid,
                        kat::kat_ntyp, kat::kat_nart, akt::akt_nstatus, akt::akt_nid)
                .arg(live),
            {kGruppenordner, kAbteilung, kGruppenordner}, [&](QSqlQuery& q) {
                while (q.next()) {
                    const auto it = personen.find(q.value(0).toLongLong());
                    // Department members without a booking in the table get no column.
                    if (it == personen.end())
                        continue;
                    it->abteilung = q.value(1).toString().trimmed();
                    // A parent that is no known firm key gives an empty firm, replacing one set by
                    // an earlier assignment.
                    it->firma = firmen.value(q.value(2).toString().trimmed());
                }
                return 0;
            });
    for (const Kostenspalte& s : personen)
        t.spalten.push_back(s);
    QCollator deutsch{QLocale(QLocale::German, QLocale::Germany)};
    // The hash delivers the employees in no fixed order. The id as second criterion gives people
    // with the same surname a repeatable sequence.
    std::sort(t.spalten.begin(), t.spalten.end(), [&](const Kostenspalte& x, const Kostenspalte& y) {
        if (const int c = deutsch.compare(x.name, y.name); c != 0)
            return c < 0;
        return x.person < y.person;
    });
    return t;
}

void zusammenfassungSchreiben(output::Tabellenmappe& mappe, const Kostentabelle& t, const QDate& von, const QDate& bis,
                              const QDate& heute) {
    using officefile::spaltenname;
    output::Tabellenblatt& b = mappe.blattHinten(QStringLiteral("Zusammenfassung"));
    const int n = int(t.spalten.size()), k = int(t.zeilen.size());
    // 0-based: employees in columns 1..n, cost centres in rows 8..7+k, the sums in row 9+k.
    const int trenner = n + 1, summe = n + 2, letzte = n + 4, summenzeile = 9 + k;
    b.text(0, 0, QStringLiteral("Zusammenfassung ") + cbereich(von, bis));
    b.unterstrichen({0, 0, 0, 0});
    for (int i = 0; i < n; ++i) {
        const Kostenspalte& s = t.spalten[std::size_t(i)];
        b.text(2, 1 + i, s.firma);
        b.text(3, 1 + i, s.abteilung);
        b.text(5, 1 + i, s.kuerzel);
        b.text(6, 1 + i, s.name);
        b.text(7, 1 + i, s.vorname);
    }
    b.text(6, 0, QStringLiteral("Mitarbeiter"));
    b.text(7, 0, QStringLiteral("Kostenstelle"));
    b.text(6, summe, QStringLiteral("Summe"));
    b.text(7, summe, QStringLiteral("Ko.-stelle"));
    const QString letzteSpalte = spaltenname(n + 1);  // the last employee column, 1-based letters
    for (int r = 0; r < k; ++r) {
        const Kostenzeile& z = t.zeilen[std::size_t(r)];
        const int zeile = 8 + r;
        b.text(zeile, 0, z.nr);
        for (int i = 0; i < n; ++i) {
            // A pair without bookings leaves its cell empty instead of showing 0.
            const auto it = t.stunden.find({z.nr, t.spalten[std::size_t(i)].person});
            if (it != t.stunden.end())
                b.zahl(zeile, 1 + i, it->second);
        }
        // Cell positions are 0-based but the formula counts from 1. With three employees the first
        // cost centre, in row index 8, gets SUM(B9:D9). The sum from memory is passed along with
        // the formula.
        b.formel(zeile, summe, QStringLiteral("SUM(B%1:%2%1)").arg(zeile + 1).arg(letzteSpalte), t.zeile(z.nr));
        b.text(zeile, summe + 1, z.nr);
        b.text(zeile, summe + 2, z.bez);
    }
    double gesamt = 0;
    for (int i = 0; i < n; ++i) {
        const double s = t.spalte(t.spalten[std::size_t(i)].person);
        gesamt += s;
        const QString sp = spaltenname(2 + i);
        // The range takes in the blank row above the sums: two cost centres give SUM(B9:B11), and
        // the result stands in sheet row 12.
        b.formel(summenzeile, 1 + i, QStringLiteral("SUM(%1%2:%1%3)").arg(sp).arg(9).arg(9 + k), s);
    }
    b.formel(summenzeile, summe, QStringLiteral("SUM(B%1:%2%1)").arg(summenzeile + 1).arg(letzteSpalte), runden2(gesamt));

    rahmenArt(b, {0, 0, summenzeile, letzte}, 4);
    b.fett({0, 0, summenzeile, letzte});
    b.schriftgroesse({0, 0, summenzeile, letzte}, 14);
    b.kursiv({6, 0, 7, 0});
    b.ausrichten({6, 0, 6, 0}, output::Zellformat::Ausrichtung::Rechts);
    // Without cost centres or employees the range would end before it starts.
    if (k > 0 && n > 0)
        b.fuellen({8, 1, 7 + k, n}, 0xDCFFDC);
    if (n > 0) {
        b.fuellen({2, 1, 2, n}, 0x808080);
        b.fuellen({3, 1, 3, n}, 0xC0C0C0);
        b.fuellen({6, 1, 7, n}, 0x80FFFF);
    }
    if (k > 0) {
        b.fuellen({8, 0, 7 + k, 0}, 0x80FFFF);
        b.fuellen({8, summe + 1, 7 + k, letzte}, 0x80FFFF);
    }
    b.fuellen({6, trenner, 8 + k, trenner}, 0x000000);
    b.fuellen({6, summe, 8 + k, summe}, 0x8080FF);
    b.breiteAnpassen(0, letzte);
    // Set after the fitting over all columns, so that the separator keeps its narrow width.
    b.breite(trenner, 3);
    seiteEinrichten(b, heute);
    b.fixieren(8, 1);

    output::Tabellenblatt& kompress = mappe.blattHinten(QStringLiteral("Kompress"));
    kompress.text(0, 0, QStringLiteral("Stunden"));
    kompress.text(0, 1, QStringLiteral("Bezeichnung"));
    std::vector<std::pair<double, const Kostenzeile*>> folge;
    for (const Kostenzeile& z : t.zeilen)
        folge.emplace_back(t.zeile(z.nr), &z);
    // Most hours first. The stable sort leaves cost centres with equal hours in number order. The
    // pointers refer to `t.zeilen`, which stays unchanged here.
    std::stable_sort(folge.begin(), folge.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    int zeile = 1;
    for (const auto& [h, z] : folge) {
        kompress.zahl(zeile, 0, h);
        kompress.text(zeile, 1, z->bez);
        ++zeile;
    }
    // The loop leaves `zeile` on the row below the last cost centre, which takes the total.
    kompress.zahl(zeile, 0, runden2(gesamt));
    kompress.zahlformat({1, 0, zeile, 0}, QStringLiteral("0.00"));
    kompress.fett({0, 0, zeile, 1});
    kompress.schriftgroesse({0, 0, zeile, 1}, 12);
    kompress.breiteAnpassen(0, 1);

    if (folge.empty())
        return;  // no cost centre: nothing to chart
    output::Saeulendiagramm d;
    d.titel = QStringLiteral("Zusammenfassung");
    d.wertachse = QStringLiteral("Stunden");
    d.blatt = kompress.name();
    d.reihenname = {0, 0, 0, 0};
    // The chart ranges stop at the last cost centre. Including the total row would add a column as
    // high as all the others together.
    d.werte = {1, 0, int(folge.size()), 0};
    d.kategorien = {1, 1, int(folge.size()), 1};
    d.name = QStringLiteral("Stunden");
    for (const auto& [h, z] : folge) {
        d.zahlen.push_back(h);
        d.texte.push_back(z->bez);
    }
    mappe.diagrammHinten(QStringLiteral("Diagramm"), std::move(d));
}

}  // namespace mivo::time::lists
