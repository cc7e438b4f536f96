#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time::accounts {

// How a person's overtime is accounted (`per_nueart`; 0 counts as monthly).
enum class Abrechnung { Monat = 1, Woche = 2, Tag = 3 };

// The dialog's ticks that change what is computed (not only what is written).
struct Optionen {
    bool stempelzeiten = false;            // E/F: come-go stamps and model name
    bool projektIstzeiten = false;         // E/F: booked hours and difference; wins over stamps
    bool urlaubsstundenAusblenden = false; // absence texts without their hours
    bool keineSollwerte = false;           // month overtime 0, target sum 0
    bool festeSollwerte = false;           // unpaid days keep the monthly minimum hours
    bool ueberstundenDrucken = true;       // the overtime block is written (computed anyway)
    bool schichtzuschlaege = true;         // band surcharges and the shift-hours section
    bool kostenstellenBlatt = false;       // the booking sheet
};

// The evaluated period of one person and the month that keys the carry-over records.
struct Zeitraum {
    QDate von, bis;
    int monat = 0;  // of the month picker's date
    int jahr = 0;   // evaluation year; the year of `bis` when the period crosses into it
    int tage() const { return von.isValid() && bis.isValid() ? int(von.daysTo(bis)) + 1 : 0; }
};

// A working-day record of the period (one per date: several records of one date are summed
// into the first, hours and breaks added). Feeds the shift-hours section.
struct Arbeitstag {
    qint64 id = 0;             // the date's first record
    QList<qint64> alleIds;     // every record of the date
    QDate datum;
    QString von, bis;          // rounded come and go, hh:mm
    QString vonOriginal, bisOriginal;
    double pause = 0;
    double stueber = 0;        // `azi_nstueber`
    bool unbezahlt = false;    // `azi_lunbezahlt`
};

// One row of the day table (sheet row 8 + index).
struct Tageszeile {
    QDate datum;
    int tagesart = 0;          // |wotag|
    QString modellName;        // `aze_cbez` (F with stamps)
    QString text;              // C: times and break, holiday name or absence texts
    double ist = 0;            // D: attendance hours
    double gebucht = 0;        // E with project hours: the day's booked hours
    QString stempel;           // E with stamps: "hh:mm-hh:mm", " k.A." where missing
    double soll = 0;           // the day's target
    double gutschrift = 0;     // holiday credit
    double unbezahltStunden = 0;
    double ueber = 0;          // ist - soll
    bool unbezahlt = false;    // before entry or flagged unpaid: zeros
    bool feiertag = false;
    bool wochenlinie = false;  // Friday or Sunday: thin line under the row
    bool abweichung = false;   // project hours differ from D (F shaded)
    int eintraege = 0;         // working-day records of the date
};

// The close of a week (Sunday or the period's last day), written into the closing day's row.
struct Wochenabschluss {
    int tagIndex = 0;          // index into Monatskonto::tage
    double ist = 0;            // G
    double soll = 0;           // H (target of the week, minimum hours prorated)
    bool sollGezeigt = true;   // H written
    double istSumme = 0;       // I with monthly minimum hours: the running actual
    bool laufendeSumme = false;// I holds istSumme instead of G - H
    double ueber() const { return ist - soll; }
};

// A date with more than one working-day record.
struct Doppeltag {
    QDate datum;
    int anzahl = 0;
};

// What the day rows yield for one person and period; the overtime, vacation and booking
// blocks start from here.
struct Monatskonto {
    qint64 person = 0;
    QString kurzname, nachname, vorname, personalNr;
    Zeitraum zeitraum;
    QDate eintritt;            // invalid: no day counts as before entry
    Abrechnung abrechnung = Abrechnung::Monat;
    bool aushilfe = false;
    int schicht = 0;
    double stueberTaeglich = 0;   // `per_nstueber2`
    double sollzeit = 0;          // monthly minimum hours, lowered on unpaid days
    double sollzeitWoche = 0;     // weekly minimum hours

    std::vector<Arbeitstag> arbeitstage;  // by date
    std::vector<Tageszeile> tage;         // one per date of the period
    std::vector<Wochenabschluss> wochen;  // in date order
    std::vector<Doppeltag> doppelt;

    // Month sums the later blocks read.
    double istMonat = 0;          // sum_ist4
    double sollMonat = 0;         // sum_soll4
    double istLaufend = 0;        // sum_ist3
    double ueberSamstag = 0;      // sum_ueber_sam
    double ueberSonntag = 0;      // sum_ueber_we (Sunday and holiday kinds)
    double stueberGedeckt = 0;    // nsum_stueber
    double zuschlagsbasis = 0;    // nueberstund_zuschlag (weekly/daily accounting)
};

// The persons of a run: the marked ids when there are at least two (and the first is set),
// else the main window's person.
QList<qint64> personenDerAuswahl(const QList<qint64>& markiert, qint64 aktuellePerson);

// The period the month picker proposes for `monat` (any day of it), by the settings
// `letzttag`/`letztmonat` and the person's own carry-over records of the month before and of
// the month; `person` 0 reads no record.
Zeitraum zeitraumVorschlag(db::Database& db, const QDate& monat, qint64 person = 0);

// The day rows and week closes of one person for the period given (as the dialog holds it;
// weekly accounting widens it to whole weeks). Nothing when the person does not exist or has
// no working day in the period.
class Monatsrechnung {
public:
    explicit Monatsrechnung(db::Database& db);
    ~Monatsrechnung();
    std::optional<Monatskonto> rechnen(qint64 person, const QDate& von, const QDate& bis, const QDate& monat,
                                       const Optionen& optionen);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mivo::time::accounts
