#pragma once

#include "exchange/statistics/Bestandswert.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::exchange::statistics {

// The seven sections (orders, delivery notes, invoices, coating delivery notes, credit notes,
// incoming invoices, incoming credit notes) and the five periods (key date, the day before,
// the week, the month, the year).
inline constexpr int kAbschnitte = 7;
inline constexpr int kPerioden = 5;
inline constexpr char kPeriodenbuchstaben[kPerioden + 1] = "hgwmj";
// The type code of section k (1..7) in the navigator's registry.
int abschnittTyp(int k);

struct KennzahlAuswahl {
    QDate stichtag;
    bool ohneErsteAbschlag = false;
    int datumRechnung = 1;    // incoming invoices: 1 receipt date, 2 invoice date
    int datumGutschrift = 1;  // incoming credit notes: 1 receipt date, 2 credit-note date
};

// One document of a section: what its drill-down lists.
struct KennzahlBeleg {
    int abschnitt = 0;  // 1..7
    qint64 id = 0;
    QString nr, name;
    QDate datum;
    db::Decimal betrag;
};

struct Kennzahl {
    int anzahl = 0;
    db::Decimal summe;
};

struct Kennzahlen {
    QDate stichtag;
    std::array<std::array<Kennzahl, kPerioden>, kAbschnitte> werte{};  // [k - 1][period]
    std::vector<KennzahlBeleg> belege;  // the documents of the key date's year up to it
    std::vector<Lagerposten> lager;
    std::vector<Teilfertigposition> teilfertig;
    db::Decimal lagerwert, teilfertigwert;
};

// Whether `datum` falls into period `periode` (0..4) of the key date: the key date; the day
// before; Monday of the key date's ISO week to the key date; its month; its year; always within
// the key date's calendar year and not after it.
bool imZeitraum(int periode, const QDate& datum, const QDate& stichtag);

// Evaluates all figures, stock value and work in progress (valuation A) for the key date.
Kennzahlen kennzahlenRechnen(db::Database& database, const KennzahlAuswahl& auswahl);

// Builds the drill-down of figure (k, periode) as the session's list table `details` with the
// one-row totals table `cursummen`; returns the type code the result list gets (0 when empty).
int belegListe(db::DataSession& session, const Kennzahlen& kennzahlen, int k, int periode);
// The lot list and the position list as `details` (no totals row); type code 0.
int lagerListe(db::DataSession& session, const Kennzahlen& kennzahlen);
int teilfertigListe(db::DataSession& session, const Kennzahlen& kennzahlen);

}  // namespace mivo::exchange::statistics
