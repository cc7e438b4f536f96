/*
 * Turns the bookings of a date range into one column of hours per employee and lays these columns
 * out on a sheet. arbeitszeituebersicht reads the bookings in one pass, sums them per person by
 * day group, then derives target hours, overtime and payout and sorts by name. uebersichtSchreiben
 * takes the finished columns and adds only the conversion into days and the totals. Both depend on
 * the order of kFehl, which gives the index into the absence sums as well as the rows of the
 * statistic.
 */
#include "time/lists/Arbeitszeituebersicht.h"

#include "frame/core/GlobalSettings.h"
#include "platform/office/Arbeitsmappe.h"
#include "output/Tabellenmappe.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>

namespace mivo::time::lists {

namespace ist = fields::istzeit;
namespace per = fields::person;
namespace azi = fields::arbeitszeitist;
namespace kos = fields::kostst;
namespace ztu = fields::zeituebertrag;

namespace {

// The absence kinds (`kos_ntyp`) of the statistic in row order, their texts and payroll codes;
// the doctor's visit is not converted into days.
struct Fehlart {
    int typ;
    const char* text;
    const char* code;
    // False leaves the kind out of the day rows, for the labels and the values alike.
    bool tage;
};
// The position is the index into fehl, and position 2 is read directly as the overtime taken off,
// so reordering the table changes that figure too. The sheet appends the month name to type 2,
// which is why its text ends in a space.
constexpr Fehlart kFehl[kFehlarten] = {{4, "Krankzeiten", "10301", true},        {2, "Urlaub ", "10302", true},
                                       {3, "Überstundenabbau", "10303", true},   {5, "Arztbesuch", "10304", false},
                                       {8, "Sonderurlaub", "10310", true},       {9, "Bildungsurlaub ", "10311", true},
                                       {7, "unbezahlter Urlaub", "10312", true}};

// Both tests are false for a day type in Tagesgruppe::Keine, so bookings on such a day count
// nowhere.
bool werktag(int art) { return tagesgruppe(art) == Tagesgruppe::Werktag; }
bool wochenende(int art) { return tagesgruppe(art) == Tagesgruppe::Wochenende; }

// When the value does not convert to a date, its first ten characters are read as an ISO date:
// "2024-03-05 07:30" gives 5 March 2024. If that fails too, the result is an invalid date.
QDate alsDatum(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Running sums of one person, kept unrounded; rounding comes once at the end, so rounding errors
// do not add up over the bookings.
struct Summen {
    bool werktage = false;  // a row of the weekday sums exists
    QString name, vorname;
    qint64 modell = 0;
    double vertrag = 0;
    bool sammeln = false;
    double werktagStunden = 0, wochenendStunden = 0;
    std::array<double, kFehlarten> fehl{};
};

}  // namespace

// Maps day types to the two groups the sums know: 3, 8 and 12 are weekdays, 0, 7 and 10 belong to
// the weekend, 13 to neither. Negative types would fall into Keine, so arbeitszeituebersicht
// passes the absolute value.
Tagesgruppe tagesgruppe(int art) {
    if ((art >= 1 && art <= 5) || art == 8 || art == 12)
        return Tagesgruppe::Werktag;
    if (art == 0 || art == 6 || art == 7 || (art >= 9 && art <= 11))
        return Tagesgruppe::Wochenende;
    return Tagesgruppe::Keine;
}

// Invalid dates or a reversed range give an empty result without a query. Only persons with at
// least one counted weekday booking get a column.
std::vector<Uebersichtsspalte> arbeitszeituebersicht(db::Database& db, const Uebersichtsauftrag& a) {
    std::vector<Uebersichtsspalte> spalten;
    if (!a.von.isValid() || !a.bis.isValid() || a.von > a.bis)
        return spalten;
    const QString live = db.falseLiteral();
    // The upper bound is the day after bis, compared with less than, so bookings at any time on
    // the last day count. The two bounds come first because their placeholders stand before the
    // condition appended below.
    QVariantList params{stempel(a.von), stempel(a.bis.addDays(1))};
    QString sql = db::sqlText(u"SELECT i.{}, i.{}, i.{}, k1.{}, k2.{}, k2.{}, p.{}, p.{}, p.{}, p.{}, p.{} FROM {} i "
                              u"JOIN {} p ON p.{} = i.{} AND p.\"row_deleted\" = %1 "
                              u"JOIN {} t ON t.{} = i.{} AND t.\"row_deleted\" = %1 "
                              u"LEFT JOIN {} k1 ON k1.{} = i.{} AND k1.\"row_deleted\" = %1 "
                              u"LEFT JOIN {} k2 ON k2.{} = i.{} AND k2.\"row_deleted\" = %1 "
                              u"WHERE i.\"row_deleted\" = %1 AND i.{} >= ? AND i.{} < ?",
                              ist::ist_nperid, ist::ist_ddatum, ist::ist_nte, kos::kos_nid, kos::kos_nid, kos::kos_ntyp,
                              per::per_cnachname, per::per_cvorname, per::per_nazeid, per::per_nstueber, per::per_lsammel,
                              ist::kTable, per::kTable, per::per_nid, ist::ist_nperid, azi::kTable, azi::azi_nid, ist::ist_naziid,
                              kos::kTable, kos::kos_nid, ist::ist_nkosid, kos::kTable, kos::kos_nid, ist::ist_nkosid2, ist::ist_ddatum,
                              ist::ist_ddatum)
                      .arg(live);
    // The group narrows both sums; the single employee narrows the weekday sums unless the
    // feature switch lifts it, and always the weekend sums.
    sql += personenBedingung(db, {0, a.kreis.gruppe}, QStringLiteral("i.\"%1\"").arg(QString::fromLatin1(ist::ist_nperid)), params);
    sql += db::sqlText(u" ORDER BY i.{}", ist::ist_nid);
    const bool alleWerktage = frame::gettestsetting(QStringLiteral("arbeitszeit"), QStringLiteral("0")).trimmed() == QLatin1String("1");

    Modellabfrage abfrage(db);
    // Day types per person and date, looked up once. The booking loop and the target hours loop
    // share them, so both see the same type for a day.
    QHash<QPair<qint64, QDate>, int> tagesart;
    const auto art = [&](qint64 person, const QDate& d) {
        const auto key = qMakePair(person, d);
        auto it = tagesart.find(key);
        if (it == tagesart.end())
            it = tagesart.insert(key, std::abs(abfrage.wotag(d, {}, person).art));
        return *it;
    };
    // Ordered by person number, which later settles the order of employees with equal names.
    std::map<qint64, Summen> summen;
    db.read(sql, params, [&](QSqlQuery& q) {
        while (q.next()) {
            const qint64 person = q.value(0).toLongLong();
            const int tag = art(person, alsDatum(q.value(1)));
            const double stunden = q.value(2).toDouble();
            const bool kosten = !q.value(3).isNull(), fehlzeit = !q.value(4).isNull();
            // Person 0 means everybody. The choice is tested here and not in the SQL, because the
            // weekday sums may have to include the others.
            const bool gewaehlt = a.kreis.person == 0 || a.kreis.person == person;
            // Creates an entry even for a booking that is then not counted; the werktage flag
            // decides later whether the person gets a column.
            Summen& s = summen[person];
            s.name = q.value(6).toString().trimmed();
            s.vorname = q.value(7).toString().trimmed();
            s.modell = q.value(8).toLongLong();
            s.vertrag = q.value(9).toDouble();
            s.sammeln = q.value(10).toBool();
            // Worked hours count by their cost centre, absences by their absence centre: a
            // booking counts when either exists.
            if (werktag(tag) && (kosten || fehlzeit) && (gewaehlt || alleWerktage)) {
                s.werktage = true;
                s.werktagStunden += stunden;
                // An absence counts in the weekday hours and in its own kind. With 8 hours of type
                // 2 both werktagStunden and fehl[1] grow by 8; a type not in kFehl raises only the
                // weekday hours.
                if (fehlzeit) {
                    const int typ = q.value(5).toInt();
                    for (int k = 0; k < kFehlarten; ++k)
                        if (kFehl[k].typ == typ)
                            s.fehl[std::size_t(k)] += stunden;
                }
            } else if (wochenende(tag) && kosten && gewaehlt) {
                s.wochenendStunden += stunden;
            }
        }
        return 0;
    });

    // Going to the first of the month before stepping back also handles the turn of the year: 15
    // January 2024 leads to December 2023.
    const QDate vormonat = QDate(a.von.year(), a.von.month(), 1).addMonths(-1);
    const QString uebertragSql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                             ztu::ztu_nueber, ztu::kTable, ztu::ztu_nperid, ztu::ztu_njahr, ztu::ztu_nmonat, ztu::ztu_nid)
                                     .arg(live);
    for (const auto& [person, s] : summen) {
        if (!s.werktage)
            continue;  // weekend bookings alone bring no column
        Uebersichtsspalte c;
        c.person = person;
        c.name = s.name;
        c.vorname = s.vorname;
        const Arbeitsmodell& modell = abfrage.modell(s.modell);
        // Target hours cover every calendar day of the range, booked or not. Each day adds the
        // hours of the first model row with its day type; a day type without a row, or a person
        // without a model, adds nothing.
        for (QDate d = a.von; d <= a.bis; d = d.addDays(1)) {
            const int tag = art(person, d);
            const auto zeile = std::find_if(modell.zeilen.begin(), modell.zeilen.end(), [&](const Tagzeile& z) { return z.art == tag; });
            if (s.modell > 0 && zeile != modell.zeilen.end())
                c.sollzeit += zeile->stunden;
        }
        c.sollzeit = runden2(c.sollzeit);
        c.istzeit = runden2(s.werktagStunden);
        c.uebertrag = db.scalar(uebertragSql, {person, vormonat.year(), vormonat.month()}).toDouble();
        c.wochenende = runden2(s.wochenendStunden);
        c.fehl = s.fehl;
        for (double& f : c.fehl)
            f = runden2(f);
        // Index 2 is type 3 in kFehl.
        c.abgefeiert = c.fehl[2];
        c.vertrag = s.vertrag;
        c.ueberstunden = runden2(c.istzeit - c.sollzeit);
        // For these employees the weekday overtime moves into the weekend hours, and a shortfall
        // reduces them: 12 weekend hours and -5 overtime give 7. Overtime must be cleared before
        // the next step, which would otherwise count it a second time.
        if (s.sammeln) {
            c.wochenende = runden2(c.wochenende + c.ueberstunden);
            c.ueberstunden = 0;
        }
        // With 170 hours worked, 160 due and 4 covered by contract, overtime is 10 and both the
        // creditable hours and the payout are 6. With 162 worked the creditable hours are -2 and
        // the payout is 0.
        c.anrechenbar = runden2(c.ueberstunden - c.vertrag);
        c.auszahlung = !s.sammeln && c.anrechenbar > 0 ? c.anrechenbar : 0;
        spalten.push_back(c);
    }
    QCollator deutsch{QLocale(QLocale::German, QLocale::Germany)};
    // Stable, so equal names stay in order of person number; the German collation places umlauts
    // with their base letters.
    std::stable_sort(spalten.begin(), spalten.end(), [&](const Uebersichtsspalte& x, const Uebersichtsspalte& y) {
        return deutsch.compare(x.name, y.name) < 0;
    });
    return spalten;
}

// Expects the columns already sorted and writes them left to right. Month texts follow von alone,
// even if the range runs into another month.
void uebersichtSchreiben(output::Tabellenblatt& blatt, const std::vector<Uebersichtsspalte>& spalten, const QDate& von,
                         const QDate& bis, const QDate& heute) {
    using output::Bereich;
    const int n = int(spalten.size());
    // Three employees take C to E, F stays empty and the totals stand in G, index 6.
    const int gesamt = 2 + n + 1;  // employees from C, one empty column, then the totals
    const QString monat = monatsname(von.month());
    // Rows as the sheet counts them (from 1); columns from 0.
    const auto text = [&](int zeile, int spalte, const QString& t) { blatt.text(zeile - 1, spalte, t); };
    text(1, 0, QStringLiteral("Übersicht Arbeitszeiten ") + cbereich(von, bis));
    blatt.fett({0, 0, 0, 0});
    blatt.schriftgroesse({0, 0, 0, 0}, 14);
    text(4, 0, QStringLiteral("Vorname"));
    text(5, 0, QStringLiteral("Name"));
    blatt.fett({3, 0, 4, 0});
    text(5, gesamt, QStringLiteral("Gesamt"));
    const std::vector<std::pair<int, QString>> labels = {
        {7, QStringLiteral("Sollzeit")},
        {8, QStringLiteral("Istzeit (innerhalb der Woche)")},
        {9, QStringLiteral("Überstunden (innerhalb der Woche)")},
        {10, QStringLiteral("12 Std. Regelung/lt. Vertrag abgegolten")},
        {11, QStringLiteral("Anrechenbare Überstunden")},
        {12, QStringLiteral("tatsächl. Auszahlung Überstunden")},
        {15, QStringLiteral("Wochenend Überstunden")},
        {16, QStringLiteral("Übertrag Vormonate")},
        {17, QStringLiteral("Wochenend ÜbStd ") + monat},
        {18, QStringLiteral("abgefeierte ÜbStd ") + monat},
        {19, QStringLiteral("abgegolten ÜbStd lt. Vertrag")},
        {20, QStringLiteral("Bestand Überstunden (WE)")},
        {22, QStringLiteral("Statistik")},
        {33, QStringLiteral("Umrechnung in Tagen")}};
    for (const auto& [z, t] : labels)
        text(z, 0, t);
    for (int z : {15, 22, 33}) {
        blatt.fett({z - 1, 0, z - 1, 0});
        blatt.unterstrichen({z - 1, 0, z - 1, 0});
    }
    // The day rows close up where a kind has no conversion: the fourth kind is skipped, so the
    // fifth has its hours in row 28 and its days in row 37. The value loop below counts with tz in
    // the same way; both must skip the same kinds or labels and numbers drift apart.
    int tageszeile = 34;
    for (int k = 0; k < kFehlarten; ++k) {
        const QString t = QString::fromUtf8(kFehl[k].text) + (kFehl[k].typ == 2 ? monat : QString());
        text(24 + k, 0, t);
        text(24 + k, 1, QString::fromUtf8(kFehl[k].code));
        if (kFehl[k].tage) {
            text(tageszeile, 0, t);
            text(tageszeile, 1, QString::fromUtf8(kFehl[k].code));
            ++tageszeile;
        }
    }
    std::map<int, std::vector<double>> werte;  // row -> the employees' values, for the totals
    for (int i = 0; i < n; ++i) {
        const Uebersichtsspalte& c = spalten[std::size_t(i)];
        const int s = 2 + i;
        text(4, s, c.vorname);
        text(5, s, c.name);
        // Writes the number and records it for the total, so a value written past this helper
        // would be missing from the sum handed over with the formula.
        const auto zahl = [&](int zeile, double w) {
            blatt.zahl(zeile - 1, s, w);
            werte[zeile].push_back(w);
        };
        zahl(7, c.sollzeit);
        zahl(8, c.istzeit);
        zahl(9, c.ueberstunden);
        // Negative, so that rows 9 and 10 add up to row 11: 10 and -4 give 6.
        zahl(10, -c.vertrag);
        zahl(11, c.anrechenbar);
        zahl(12, c.auszahlung);
        zahl(16, c.uebertrag);
        zahl(17, c.wochenende);
        zahl(18, c.abgefeiert);
        zahl(20, runden2(c.bestand()));
        text(23, s, QStringLiteral("in Stunden"));
        int tz = 34;
        for (int k = 0; k < kFehlarten; ++k) {
            zahl(24 + k, c.fehl[std::size_t(k)]);
            if (kFehl[k].tage)
                zahl(tz++, c.fehl[std::size_t(k)] / 8);
        }
    }
    // spaltenname counts from 1 while gesamt counts from 0, so the same number names the column
    // before the totals. With three employees the range is C to F; a column inserted before the
    // empty F still falls inside the sum.
    const QString erste = officefile::spaltenname(3), letzte = officefile::spaltenname(gesamt);  // C to the empty column
    // Row 39 is the last of the six day rows, so another kind with day conversion needs a higher
    // bound. Rows without values get an empty entry from werte and a total of 0.
    for (int z = 6; z <= 39; ++z) {
        double summe = 0;
        for (double w : werte[z])
            summe += w;
        blatt.formel(z - 1, gesamt, QStringLiteral("SUM(%1%2:%3%2)").arg(erste).arg(z).arg(letzte), summe);
    }
    // Sheet rows from 1 again, turned into the zero-based ranges the sheet object takes.
    for (int z : {4, 5, 9, 12, 20})
        blatt.fuellen({z - 1, 0, z - 1, gesamt}, 0xC0C0C0);
    blatt.zahlformat({5, 2, 32, gesamt}, QStringLiteral("0.00"));
    blatt.breiteAnpassen(0, gesamt);
    seiteEinrichten(blatt, heute);
    blatt.querformat();
    blatt.fixieren(5, 2);
}

}  // namespace mivo::time::lists
