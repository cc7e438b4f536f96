#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// The prepayment state of a document's side record (`afz_nvbezahlt`).
inline constexpr int kVorkasseOffen = 1;
inline constexpr int kVorkasseBezahlt = 2;

// `AuftragDurchVorkasseGesperrt`: true while the document's payment term (`auf_nskonid`) asks
// for prepayment (`sko_lvorkasse`) and the prepayment is not paid. It counts as paid when the
// side record of the document, or of a document it was made from along `auf_ndach`, says so:
// an order paid in advance stays paid for the delivery notes and invoices made from it. A
// document or term that does not exist locks nothing. With `melden` a locked document is
// reported to the user here (vorkasseMeldung), so that the caller only refuses its step.
bool auftragDurchVorkasseGesperrt(db::Database& database, qint64 naufid, bool melden = false);

// "Der Auftrag "<number>" muss erst bezahlt werden!" and, on a second line, the reason.
QString vorkasseMeldung(const QString& nummer);

}  // namespace mivo::sales
