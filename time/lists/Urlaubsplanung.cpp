/*
 * Fills a worksheet with one person's vacation year: a grid of months by days, a column of month
 * totals, a summary and a colour legend. urlaubsplanungSchreiben classifies each date, adds up the
 * codes that are numbers and then takes the yearly sums from planungssummen. Month totals are
 * entered as negative numbers below the entitlement, so a plain sum down the column leaves the
 * remaining days. Rows and columns passed to the sheet count from 0, whereas the formula texts use
 * the sheet's own numbering from 1.
 */
#include "time/lists/Urlaubsplanung.h"

#include "platform/office/Arbeitsmappe.h"
#include "output/Tabellenmappe.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Abwesenheit.h"
#include "time/lists/Auswahl.h"

#include <QSqlQuery>
#include <optional>

namespace mivo::time::lists {

namespace per = fields::person;
namespace ztu = fields::zeituebertrag;
namespace auf = fields::aufgaben;

namespace {

constexpr int kPlanurlaub = 2;  // `auf_ntyp` of a planned absence
// The grid and the legend share these colours, so a change here keeps both in step.
constexpr quint32 kFeiertage = 0xFF343E;
constexpr quint32 kWochenende = 0xFFC0C0;
constexpr quint32 kSchwarz = 0x000000;

// A code that reads as a positive number is a day value ("1", "0,5"); anything else is text.
double tageswert(const QString& code) {
    bool ok = false;
    const double w = QString(code).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok && w > 0 ? w : 0;
}

}  // namespace

Planungssummen planungssummen(db::Database& db, qint64 person, int jahr) {
    Planungssummen s;
    const QString live = db.falseLiteral();
    // The carry-over for 2025 is read from the month-12 record of 2024, the one that resturlaub
    // makes sure exists. Sorting by id fixes which record comes first should there be several.
    s.vortrag = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = 12 AND \"row_deleted\" = %1 ORDER BY {}",
                                      ztu::ztu_nresturl, ztu::kTable, ztu::ztu_nperid, ztu::ztu_njahr, ztu::ztu_nmonat, ztu::ztu_nid)
                              .arg(live),
                          {person, jahr - 1})
                    .toDouble();
    s.anspruch = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", per::per_njurlaub, per::kTable, per::per_nid)
                               .arg(live),
                           {person})
                     .toDouble();
    // An absence counts wholly in the year of its first day.
    db.read(db::sqlText(u"SELECT {}, {}, SUM({}) FROM {} WHERE {} = ? AND {} = ? AND {} >= ? AND {} <= ? AND \"row_deleted\" = %1 "
                        u"GROUP BY {}, {}",
                        auf::auf_nprio, auf::auf_nadrid, auf::auf_nprozent, auf::kTable, auf::auf_ntyp, auf::auf_nuser, auf::auf_ddate,
                        auf::auf_ddate, auf::auf_nprio, auf::auf_nadrid)
                .arg(live),
            {kPlanurlaub, person, QDate(jahr, 1, 1), QDate(jahr, 12, 31)}, [&](QSqlQuery& q) {
                while (q.next()) {
                    const int prio = q.value(0).toInt(), grund = q.value(1).toInt();
                    const double tage = q.value(2).toDouble();
                    // Reasons 1 to 4 map to indexes 0 to 3, and the range test keeps any other
                    // reason from writing outside the array. Priorities 5 and 4 arrive as one row
                    // per reason, so their days have to be added up. Rows of other priorities
                    // enter no total.
                    if (prio == 2 && grund >= 1 && grund <= 4)
                        s.sonder[grund - 1] += tage;
                    else if (prio == 5)
                        s.ueberstunden += tage;
                    else if (prio == 4)
                        s.unbezahlt += tage;
                }
                return 0;
            });
    return s;
}

void urlaubsplanungSchreiben(db::Database& db, output::Tabellenblatt& blatt, qint64 person, int jahr, const QString& name,
                             const QDate& heute) {
    using output::Bereich;
    constexpr int kAG = 32;  // column AG, 0-based
    rahmenArt(blatt, {4, 1, 16, kAG}, 4);
    for (int d = 1; d <= 31; ++d)
        blatt.text(4, d, QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    Urlaubsabfrage abfrage(db);
    abfrage.vorrat({person}, QDate(jahr, 1, 1), QDate(jahr, 12, 31));
    double jahrSumme = 0;
    for (int m = 1; m <= 12; ++m) {
        const int zeile = 4 + m;  // row 6 for January
        blatt.text(zeile, 0, monatsname(m));
        double monat = 0;
        for (int d = 1; d <= 31; ++d) {
            const QDate tag(jahr, m, d);
            // Days the month lacks, such as 30 February, are blacked out and skipped before the
            // classification is asked.
            if (!QDate::isValid(jahr, m, d)) {
                blatt.fuellen({zeile, d, zeile, d}, kSchwarz);
                continue;
            }
            // The "XX" passed here is the mark tested for below on days without a code of their
            // own; both places must use the same text.
            const Tageszustand z = abfrage.tag(person, tag, 8, QStringLiteral("XX"));
            if (z.utype2 == QLatin1String("WE"))
                blatt.fuellen({zeile, d, zeile, d}, kWochenende);
            else if (z.utype2 == QLatin1String("FE"))
                blatt.fuellen({zeile, d, zeile, d}, kFeiertage);
            else if (z.utype2 == QLatin1String("XX")) {
                if (z.farbe != kFarbeNeutral)  // a plain day stays unfilled, so the grid shows
                    blatt.fuellen({zeile, d, zeile, d}, z.farbe);
            }
            else if (const double w = tageswert(z.utype2); w > 0) {
                // Only numeric codes enter the month total. Codes written as text are ignored by
                // SUM in the sheet as well, so the formula and the total computed here agree.
                blatt.zahl(zeile, d, w);
                monat += w;
            } else {
                blatt.text(zeile, d, z.utype2);
            }
        }
        jahrSumme += monat;
        // For January zeile is 5, so the formula reads -SUM(A6:AF6). Column A holds the month
        // name, which SUM skips, and AF is day 31.
        blatt.formel(zeile, kAG, QStringLiteral("-SUM(A%1:AF%1)").arg(zeile + 1), -monat);
        blatt.zahlformat({zeile, kAG, zeile, kAG}, QStringLiteral("0.0"));
    }
    blatt.breiteAnpassen(1, 31);
    seiteEinrichten(blatt, heute);
    blatt.fixieren(4, 1);
    blatt.text(0, 0, QStringLiteral("Urlaubsplanung %1 %2").arg(jahr).arg(name));
    blatt.fett({0, 0, 0, 0});
    blatt.schriftgroesse({0, 0, 0, 0}, 14);

    const Planungssummen s = planungssummen(db, person, jahr);
    // Takes the row as numbered in the sheet and subtracts 1. Without a value only the label is
    // written, as for the heading of the special leave block.
    const auto zeile = [&](int z, std::optional<double> wert, const QString& text, bool fett) {
        if (wert)
            blatt.zahl(z - 1, 0, *wert);
        blatt.text(z - 1, 1, text);
        if (fett)
            blatt.fett({z - 1, 1, z - 1, 1});
    };
    zeile(20, s.vortrag, QStringLiteral("Vortrag %1").arg(jahr - 1), false);
    zeile(22, s.anspruch, QStringLiteral("Anspruch %1").arg(jahr), false);
    zeile(24, std::nullopt, QStringLiteral("Sonderurlaub"), true);
    // The labels must stay in the order of the sonder array: reason 1 is index 0 and lands in row
    // 25, reason 4 in row 28.
    const char* const gruende[] = {"Umzug", "Heirat", "Kind", "Todesfall"};
    for (int g = 0; g < 4; ++g)
        zeile(25 + g, s.sonder[g], QString::fromUtf8(gruende[g]), false);
    zeile(30, s.ueberstunden, QStringLiteral("Überstunden (Tage)"), true);
    zeile(32, s.unbezahlt, QStringLiteral("unbezahlter Urlaub"), true);
    zeile(34, s.anspruch + s.vortrag, QStringLiteral("Urlaubsanspruch"), true);

    // This lands in AG5, directly above the month totals in AG6 to AG17, and so becomes the
    // positive part of the sum below.
    blatt.zahl(4, kAG, s.anspruch + s.vortrag);
    blatt.text(17, 29, QStringLiteral("Resturlaub"));
    // The formula stands in AG18, just outside the range it adds. With 30 days of entitlement, 2
    // carried over and 12 taken, it gives 32 - 12 = 20.
    blatt.formel(17, kAG, QStringLiteral("SUM(AG4:AG17)"), s.anspruch + s.vortrag - jahrSumme);
    blatt.zahlformat({17, kAG, 17, kAG}, QStringLiteral("0.0"));

    const std::pair<quint32, const char*> legende[] = {
        {kFeiertage, "Feiertage"}, {kWochenende, "Samstag und Sonntag"}, {kSchwarz, "nicht besetzte Tage"}};
    for (int i = 0; i < 3; ++i) {
        blatt.fuellen({23 + i, 11, 23 + i, 11}, legende[i].first);
        blatt.text(23 + i, 12, QString::fromUtf8(legende[i].second));
    }
    // Indexes 19 to 33 are sheet rows 20 to 34, the span of the summary lines; a line added beyond
    // row 34 needs the format and the frames extended.
    blatt.zahlformat({19, 0, 33, 0}, QStringLiteral("0.0"));
    rahmenArt(blatt, {19, 0, 33, 0}, 1);
    rahmenArt(blatt, {19, 1, 33, 8}, 1);
    rahmenArt(blatt, {33, 1, 33, 8}, 1);
}

}  // namespace mivo::time::lists
