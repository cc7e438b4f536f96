#pragma once

#include "exchange/statistics/StatistikKategorien.h"

#include <QDate>
#include <QString>
#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::accounting {

using statistics::Monatswerte;

struct LiquiditaetAuswahl {
    int jahr = 0;
    int bisOffset = 0;      // the year offsets 0 to this are computed
    qint64 kunde = 0;       // customer and supplier address; 0 = all
    QString ordnertext;     // the navigator's current folder text
    bool keinSkonto = false;  // payables in full at their net due date
};

// Expected gross payments by expected payment date: receivables (invoices less credit notes,
// cash discount deducted) and payables (incoming invoices less incoming credit notes plus the
// extra payments entered by hand).
struct LiquiditaetWerte {
    Monatswerte eingang{}, ausgang{};
};

// The expected payment of one document: when and how much.
struct Erwartung {
    QDate datum;
    db::Decimal betrag;
};
// A receivable: gross = round(wertv × (100 + rate) / 100, 2), due at the document date plus the
// net days, or plus the discount days less the discount when there is one.
Erwartung forderung(const QDate& beleg, int nettoTage, const db::Decimal& skonto, int skontoTage, const db::Decimal& wertv,
                    const db::Decimal& satz);
// A payable: less the discount at invoice date plus the discount days, or in full at the net
// due date when it has none or `keinSkonto`.
Erwartung verbindlichkeit(const QDate& rechnung, const QDate& netto, const db::Decimal& skonto, int skontoTage,
                          const db::Decimal& brutto, bool keinSkonto);

LiquiditaetWerte liquiditaetRechnen(db::Database& database, const LiquiditaetAuswahl& auswahl,
                                    const std::function<void(const QString&)>& status = {});

// Colour n (1..15) of the chart: five base colours, then the same divided by 1.2 and by 1.5.
struct Farbe {
    int r, g, b;
};
Farbe liquiditaetFarbe(int n);

}  // namespace mivo::exchange::accounting
