#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// The states of a discount request (`raa_nstate`).
inline constexpr int kRabattanfrageOffen = 1;
inline constexpr int kRabattanfrageGenehmigt = 2;
inline constexpr int kRabattanfrageAbgelehnt = 3;

// A position whose discount goes beyond the limit of its article group.
struct Rabattueberschreitung {
    QString position;    // adt_npos, trimmed
    db::Decimal rabatt;  // adt_nrab
    db::Decimal grenze;  // rag_nrabatt
};

// The positions of the document whose discount (`adt_nrab`) exceeds the limit `rag_nrabatt` of
// their article's group within the document's price group (`auf_npgpid`), in position order.
// A group without a limit row, or whose limit is empty (0), has no limit; cancelled and
// deduction positions and positions without article are not looked at. An approved discount
// request of the document covers a position when one of its lines for the group grants at
// least the position's discount.
std::vector<Rabattueberschreitung> rabattueberschreitungen(db::Database& database, qint64 naufid);

// "Angebot <number>: Pos. <pos> überschreitet mit <x> % Rabatt die Rabattgrenze von <y> %."
QString rabattgrenzeMeldung(const QString& nummer, const Rabattueberschreitung& u);

// `Rabattgrenze`: true while the offer keeps within its discount limits. Otherwise every
// position beyond its limit is named in one message, shown here, and false.
bool rabattgrenze(db::Database& database, qint64 naufid);

}  // namespace mivo::sales
