/*
 * Connects the schema update's account step to kontenAllerSaetzeErstellen; the number of accounts
 * created is dropped.
 */
#include "masters/catalogues/Registration.h"

#include "masters/catalogues/Ustkonten.h"
#include "schema/UstKontenSchritt.h"

namespace mivo::masters::catalogues {

void registerCatalogueServices() {
    schema::setUstKontenSchritt([](db::Database& db) { kontenAllerSaetzeErstellen(db); });
}

}  // namespace mivo::masters::catalogues
