#pragma once

#include "platform/db/CommitPipeline.h"

#include <QString>
#include <optional>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::masters::catalogues {

// The ledger account a VAT rate names for an invoice kind: kinds 2 to 5 their own field
// (`ums_cerlkontoArt<kind>`), any other kind the main revenue account `ums_cerlkto`.
const char* ustKontoFeld(int art);

// An account `konto_erstellen` would add: number, name (the rate's, cut to 30) and tax kind.
struct NeuesKonto {
    QString nummer;
    QString bezeichnung;
    int steuerart = 0;
};

// The account of the rate and kind when it is not in `konten` yet (whole account number, blanks
// around it ignored, as the documents look it up); nullopt for an empty number, a present
// account or a missing rate. Inside an open transaction it first holds the accounts against
// every other workstation until that transaction ends, so two of them never add one number twice.
std::optional<NeuesKonto> fehlendesKonto(db::Database& db, qint64 ustId, int art = 0);

// `konto_erstellen`: makes sure the account of the rate and kind exists, in a transaction of its
// own through the session's commit steps. True when it added the account.
bool kontoErstellen(db::DataSession& session, qint64 ustId, int art = 0);

// The schema update's step: `konto_erstellen` with the id alone for every live rate, inside the
// step's transaction. The number of accounts added.
int kontenAllerSaetzeErstellen(db::Database& db);

// The kinds whose accounts the rate form makes sure of, in this order.
inline constexpr int kUstFormKontoArten[] = {2, 3, 4, 5};

// A commit step for the rate form's session: a rate row written makes sure the accounts of its
// non-empty kind fields (2 to 5) exist, inside the save's transaction, so a refused save leaves
// none behind.
class UstKontenSchritt : public db::CommitHook {
public:
    void afterWrite(const db::RowChange& change, db::CommitContext& context) override;
};

}  // namespace mivo::masters::catalogues
