#pragma once

#include "exchange/statistics/StatistikKategorien.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::statistics {

// The four series of the turnover chart, in drawing order.
enum Reihe { Rechnungsausgang = 0, Auftragseingang = 1, Angebote = 2, Rechnungseingang = 3 };
inline constexpr int kReihen = 4;

// What one computation of the turnover chart reads.
struct StatistikAuswahl {
    int jahr = 0;
    Zeitraum zeitraum = Zeitraum::Monat;
    QDate von, bis;            // the entered period, both days included
    int bisOffset = 0;         // the year offsets 0 to this are computed (the years value, or 0)
    qint64 kunde = 0;          // customer and supplier address; 0 = all
    QString ordnertext;        // the navigator's current folder text
    bool ohneErsteAbschlag = false;
    bool nachLieferdatum = false;
    bool nachBuchungsdatum = true;
};

// Net figures per series: invoices less credit notes, orders, offers, incoming invoices less
// incoming credit notes. In the entered period the period's total stands in offset 0, month 1.
using StatistikWerte = std::array<Monatswerte, kReihen>;

// Computes the figures; `status` gets the steps' texts (may be empty). Changes nothing.
StatistikWerte statistikRechnen(db::Database& database, const StatistikAuswahl& auswahl,
                                const std::function<void(const QString&)>& status = {});

}  // namespace mivo::exchange::statistics
