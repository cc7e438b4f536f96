#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::sales::followup {

// Rules of the run that stand on their own.

// A top-level position number: the counter with leading zeros, three digits for a step below 10,
// else four; a counter beyond that width takes as many digits as it has (never cut).
QString obereNummer(int zaehler, int schritt);

// The position numbers of one run: top-level numbers by the counter, sub-positions with the
// new number of their copied parent in place of the parent's old number.
class Nummerierung {
public:
    explicit Nummerierung(int schritt) : schritt_(schritt < 1 ? 1 : schritt) {}
    // The number of a copied position; `eltern` is the source parent's id (0 for none, or not
    // copied in this run), `quelle` the position's own source id.
    QString nummer(qint64 quelle, const QString& alt, qint64 eltern);

private:
    int schritt_;
    int zaehler_ = 0;
    QHash<qint64, std::pair<QString, QString>> neu_;  // source id -> (old number, new number)
};

// The step of new position numbers for an address (`sales::positionsSchritt` of its adr_nschritte
// and the global setting `schritte`, default "1").
int adressSchritt(db::Database& database, qint64 adresse);

// The link field a copied position sets for its source's kind (nullptr: none).
const char* linkFeld(int quellArt, int gespeicherteZielArt);

// The number of a call-off: the source number, "/" and the first free three-digit counter.
QString abrufNummer(db::Database& database, const QString& quellNummer);

// The current VAT key for a new target: the newest rate (valid from no later than `datum`) of the
// source key's kind; when that is another key and the source rate is not 0, the newest rate of
// the customer's VAT kind. `ordnerText`: rates filed in a folder of type 6 of that text only,
// when there are any. 0 when no rate is valid.
qint64 aktuellerSteuerschluessel(db::Database& database, qint64 quellSchluessel, int kundenArt, const QDate& datum,
                                 const QString& ordnerText);

}  // namespace mivo::sales::followup
