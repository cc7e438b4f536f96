#pragma once

#include <QString>

#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::masters::catalogues {

inline const QString kUmrechnenFrage = QStringLiteral("Möchten Sie die Artikelpreise dem Umrechnungsfaktor neu berechnen lassen");
inline const QString kUmrechnenTitel = QStringLiteral("Umrechnen");

// The factor as typed (German or plain decimals): a German message when it has more than six
// decimals or more than eight places before the comma (the field holds 14 with 6), else empty.
QString waehrungFaktorFehler(const QString& eingabe);

// Recomputes the prices kept in the currency after its factor changed, all or none; false with
// the German reason in `fehler`. Articles registers it.
using WaehrungsPreislauf = std::function<bool(db::Database& database, qint64 waehrung, QString& fehler)>;
void setWaehrungsPreislauf(WaehrungsPreislauf lauf);
// Runs the registered routine; without one false, the reason saying it is not available.
bool waehrungsPreiseNeuBerechnen(db::Database& database, qint64 waehrung, QString& fehler);

}  // namespace mivo::masters::catalogues
