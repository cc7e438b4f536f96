/*
 * Gives the currency catalogue a function that runs the price update for one currency, reading the
 * settings afresh on each call.
 */
#include "articles/Registration.h"

#include "articles/PreiseAktualisieren.h"
#include "masters/catalogues/Waehrung.h"

namespace mivo::articles {

void registerArticleServices() {
    masters::catalogues::setWaehrungsPreislauf([](db::Database& database, qint64 waehrung, QString& fehler) {
        const WaehrungsLauf lauf = preise_aktualisieren_waehrung(database, waehrung);
        fehler = lauf.fehler;
        return lauf.ok;
    });
}

}  // namespace mivo::articles
