#pragma once

#include <QString>
#include <vector>

namespace mivo::sales {

class SalesDocument;

// One invoice kind: a print definition of type 13 whose `status2` is not 0.
struct Rechnungsart {
    qint64 nid = 0;
    QString text;     // trimmed
    int nrgtyp = 0;   // status2 -> auf_nrgtyp
    int nrgtyp2 = 0;  // status3 -> afz_nrgtyp2
    // A down-payment invoice shows its number "Nr." (auf_narnr).
    bool abschlag() const { return nrgtyp == 3; }
};

// The invoice kinds of the shipped print definitions, in table order; none without such rows.
std::vector<Rechnungsart> rechnungsarten();

// The kind matching the document's `auf_nrgtyp` and `afz_nrgtyp2`; -1 when none matches.
int rechnungsartIndex(SalesDocument& doc, const std::vector<Rechnungsart>& arten);

// The user picked a kind: `auf_nrgtyp` and `afz_nrgtyp2` take its values.
void rechnungsartWaehlen(SalesDocument& doc, const Rechnungsart& art);

// The choice was confirmed: the revenue account follows the invoice kind.
void rechnungsartBestaetigt(SalesDocument& doc);

}  // namespace mivo::sales
