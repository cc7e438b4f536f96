/*
 * Fills one worksheet with a person's attendance for a period. tageszeilenSchreiben writes the
 * head, a row per day, the weekly closings and the column titles, and returns the first row below
 * the days. rahmenSchreiben then adds borders, number format and page setup. Both derive the last
 * day row from the number of days, so they must be given the same Monatskonto.
 */
#include "output/Tabellenmappe.h"
#include "time/accounts/Anwesenheitsliste.h"

#include <QLocale>

namespace mivo::time::accounts {

namespace {

enum Spalte { A, B, C, D, E, F, G, H, I };

// Builds the A1-style name a formula needs from zero-based indices, hence the +1 on the row:
// zelle(D, 9) gives "D10". Adding to the letter A holds for single-letter columns.
QString zelle(int spalte, int zeile) { return QString(QChar(u'A' + spalte)) + QString::number(zeile + 1); }

// Keeps month and day names German whatever locale the machine uses.
const QLocale& deutsch() {
    static const QLocale de(QLocale::German, QLocale::Germany);
    return de;
}

}  // namespace

int tageszeilenSchreiben(output::Tabellenblatt& b, const Monatskonto& k, const Optionen& o) {
    using output::Bereich;
    const QDate von = k.zeitraum.von, bis = k.zeitraum.bis;
    b.text(0, A, QStringLiteral("Anwesenheitsliste"));
    b.text(2, B, QStringLiteral("Zeitraum :"));
    // A period inside one calendar month shows as "März 2024", one that crosses months as
    // "16.02.2024-15.03.2024".
    if (von.month() == bis.month() && von.year() == bis.year())
        b.text(2, C, deutsch().standaloneMonthName(bis.month()) + QLatin1Char(' ') + QString::number(bis.year()));
    else
        b.text(2, C, von.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-') + bis.toString(QStringLiteral("dd.MM.yyyy")));
    b.zahlformat({2, C, 2, C}, QStringLiteral("mmmm yyyy"));
    b.ausrichten({2, C, 2, C}, output::Zellformat::Ausrichtung::Links);
    b.fett({2, C, 2, C});
    b.text(2, G, QStringLiteral("Name: ") + k.nachname + QStringLiteral(", ") + k.vorname);
    b.text(3, G, QStringLiteral("Personal-Nr.: ") + k.personalNr);

    const bool taeglich = k.abrechnung == Abrechnung::Tag;
    // Inclusive row index. Without days it lies one above kErsteTageszeile, which is why the
    // column C styling below is guarded and the return value is still the first day row.
    const int letzte = kErsteTageszeile + int(k.tage.size()) - 1;
    for (std::size_t i = 0; i < k.tage.size(); ++i) {
        const Tageszeile& t = k.tage[i];
        const int r = kErsteTageszeile + int(i);
        if (t.wochenlinie)
            b.rahmen({r, A, r, I}, 5);
        b.datum(r, A, t.datum);
        b.text(r, B, deutsch().dayName(t.datum.dayOfWeek(), QLocale::LongFormat));
        if (!t.text.isEmpty())
            b.text(r, C, t.text);
        b.zahl(r, D, t.ist);
        if (o.projektIstzeiten) {
            b.zahl(r, E, t.gebucht);
            // The formula goes in together with its value computed here, so both must express the
            // same difference.
            b.formel(r, F, zelle(D, r) + QLatin1Char('-') + zelle(E, r), t.ist - t.gebucht);
            if (t.abweichung)
                b.fuellen({r, F, r, F}, 0xFFFF00);
        } else if (o.stempelzeiten) {
            b.text(r, E, t.stempel);
            b.text(r, F, t.modellName);
        }
        if (taeglich) {
            b.zahl(r, G, t.ist);
            b.zahl(r, H, t.soll);
            b.zahl(r, I, t.ueber);
        }
    }
    // A closing shares the row of the day at tagIndex and is written after the day loop.
    for (const Wochenabschluss& w : k.wochen) {
        const int r = kErsteTageszeile + w.tagIndex;
        b.zahl(r, G, w.ist);
        if (w.sollGezeigt)
            b.zahl(r, H, w.soll);
        if (w.laufendeSumme)
            b.zahl(r, I, w.istSumme);
        else
            b.formel(r, I, zelle(G, r) + QLatin1Char('-') + zelle(H, r), w.ist - (w.sollGezeigt ? w.soll : 0));
    }
    if (!k.tage.empty()) {
        b.fuellen({kErsteTageszeile, C, letzte, C}, 0xFFFF80);
        b.ausrichten({kErsteTageszeile, C, letzte, C}, output::Zellformat::Ausrichtung::Mitte);
    }

    const int t0 = kTitelzeile;
    b.text(t0, A, QStringLiteral("Datum"));
    b.text(t0, B, QStringLiteral("Wo.-Tag"));
    b.text(t0, C, QStringLiteral("Beginn - Ende Pause "));
    b.text(t0, D, QStringLiteral("Ist-Stunden"));
    if (o.projektIstzeiten) {
        b.text(t0, E, QStringLiteral("Ausgabe"));
        b.text(t0, F, QStringLiteral("Fehler/Diff."));
    } else if (o.stempelzeiten) {
        b.text(t0, E, QStringLiteral("Kommt/Geht"));
    }
    b.text(t0, G, QStringLiteral("Ist-Woche"));
    // A non-zero sollzeit decides the titles before daily settlement does. The daily branch also
    // replaces the title just written to G.
    if (k.sollzeit != 0) {
        b.text(t0, H, QStringLiteral("Soll-Monat"));
        b.text(t0, I, QStringLiteral("Ist-Summe"));
    } else if (taeglich) {
        b.text(t0, G, QStringLiteral("Istzeit"));
        b.text(t0, H, QStringLiteral("Sollzeit"));
        b.text(t0, I, QStringLiteral("Differenz"));
    } else {
        b.text(t0, H, QStringLiteral("Soll-Woche"));
        b.text(t0, I, QStringLiteral("Differenz"));
    }
    return letzte + 1;
}

void rahmenSchreiben(output::Tabellenblatt& b, const Monatskonto& k, const QDate& heute) {
    const int letzte = kErsteTageszeile + int(k.tage.size()) - 1;
    b.breiteAnpassen(A, I);
    b.rahmen({kTitelzeile, A, letzte, I}, 1, true);
    // Reaches twelve rows past the last day, so figures placed below the day rows show two
    // decimals too.
    b.zahlformat({kTitelzeile, D, letzte + 12, I}, QStringLiteral("0.00"));
    b.kopfzeileRechts(heute.toString(QStringLiteral("dd.MM.yyyy")));
    b.aufEineSeite();
}

}  // namespace mivo::time::accounts
