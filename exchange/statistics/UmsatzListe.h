#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}
namespace mivo::output {
struct PrintContext;
}

namespace mivo::exchange::statistics {

// The turnover list `umsatzliste`: per employee the open offers sent in a period and the order
// positions attributed to them (taken over from their offers, or taken over by their documents).

struct Mitarbeiter {
    qint64 id = 0;
    QString name;
    bool auswahl = true;
};
// Every person responsible for a sales document, once, ticked. A user above 2 with a plant
// chosen who is filed in user-group folders sees only the persons of those folders.
std::vector<Mitarbeiter> umsatzMitarbeiter(db::Database& database, int nuserlogin, qint64 aktWerk);

// "Umsatzliste" + the ISO week and the from date's year when both dates fall into one week,
// else both dates.
QString umsatzlistenTitel(const QDate& von, const QDate& bis);

struct UmsatzlistenZeile {
    int nart = 0;  // 1 open offer position, 2 order position
    qint64 aufNid = 0, adtNid = 0, adtNadtid1 = 0;
    QString crnr, angebotpos, kunde, text, mitarbeiter, bemerkung;
    db::Decimal menge, preis, gesamt;
    QDate datum;
};

struct UmsatzlistenAuswahl {
    QDate von, bis;
    qint64 kunde = 0;     // 0: every customer
    QSet<qint64> personen;  // the ticked employees
};
std::vector<UmsatzlistenZeile> umsatzlistenZeilen(db::Database& database, const UmsatzlistenAuswahl& auswahl);

// Builds the rows and previews the report `reports\umsatzliste` with the title `ctitel`; an
// empty list prints empty.
void umsatzlisteDrucken(db::Database& database, const UmsatzlistenAuswahl& auswahl, output::PrintContext& context);

}  // namespace mivo::exchange::statistics
