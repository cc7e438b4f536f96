#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::masters::exchange {

// A marked row of the address list: the address, its position in the list and its columns.
struct Listenzeile {
    qint64 adrid = 0;
    int lfdnr = 0;
    QVariantMap spalten;
};

// One letter: the list row with one address block of the address.
struct Briefzeile {
    qint64 adrid = 0;
    int lfdnr = 0;
    int stans = 0;  // kind of address block
    QString anschrift, briefanrede;
    QVariantMap spalten;
    bool auswahl = false;  // in the pick list: letter wanted all the same
};

struct Serienbriefdaten {
    std::vector<Briefzeile> ohneBrief;  // blocks that receive no serial letters, unmarked
    std::vector<Briefzeile> mitBrief;   // blocks that do
};

// The address blocks of the marked rows, split by their serial-letter flag.
Serienbriefdaten serienbriefDaten(db::Database& db, const std::vector<Listenzeile>& markiert);

// The letters: the blocks that receive serial letters and those picked from the others, each
// block once, in list order.
std::vector<Briefzeile> briefe(const Serienbriefdaten& daten);

// One mail of a bulk mail: the address with one e-mail address meant for bulk mails.
struct Mailzeile {
    qint64 adrid = 0;
    QString such, email, anschrift, briefanrede;
};

// One row per e-mail address flagged for bulk mail of the marked addresses, in their order;
// addresses without such an address or without a postal block are left out.
std::vector<Mailzeile> serienmailDaten(db::Database& db, const std::vector<qint64>& ids);

}  // namespace mivo::masters::exchange
