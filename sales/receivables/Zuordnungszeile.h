#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace mivo::sales {

// One row of the allocation list `curgrid`: one invoice or credit note the payment can settle.
// Amounts are in the document's sign (negative on credit notes).
struct Zuordnungszeile {
    bool zuordnen = false;
    QString nr, art;
    QDate datum;
    QString kunde, betreff;
    db::Decimal brutto;  // G
    db::Decimal bereitsGezahlt, gewSkonto, faelligerBetrag;
    db::Decimal skonto1;
    QDate skonto1Bis;
    db::Decimal betragMitSkonto1;
    db::Decimal skonto2;
    QDate skonto2Bis;
    db::Decimal betragMitSkonto2;
    QDate faellig;
    db::Decimal betragbrutto;  // settled by this payment, discount included
    db::Decimal betragskonto;  // discount granted by this payment
    db::Decimal abschlagszahlungen;
    db::Decimal umsNsatz;
    db::Decimal sonstigerabzug;
    qint64 aufNid = 0;
    bool aufLber = false;
    qint64 aufNdach = 0;
    int aufNstatus = 0;
    int aufNrgtyp = 0;

    // getauftragswert of the document, read when a rule first needs it.
    std::optional<db::Decimal> auftragswert;
    int vorzeichen() const { return aufNstatus == 51 ? -1 : 1; }
    // What the document still needs from this payment: G − bereits_gezahlt.
    db::Decimal offenBrutto() const;
};

// The 27 columns of the list in their order; the first 22 are shown.
inline constexpr int kZuordnungsSpalten = 27;
inline constexpr int kSichtbareZuordnungsSpalten = 22;
const char* zuordnungsSpalte(int index);

}  // namespace mivo::sales
