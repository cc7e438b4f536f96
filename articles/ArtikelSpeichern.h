#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <optional>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::articles {

using db::Decimal;

// Settings the article save reads (global settings unless marked).
struct SpeichernEinstellungen {
    bool artikelnrAlsZgnr = false;        // "artikelnralszgnr" = "1": an empty drawing number takes the number
    bool basismatAusStueckliste = false;  // "basismat2" = "1"
    bool mengeNichtInPosition = false;    // "menge_übernehmen" = "1"
    bool keinePreisfrage = false;         // "kalku" = "1"
    bool ekPreisNichtAktualisieren = false;   // "EkPreis aktualisieren" = "1"
    bool zuschlagAusKostenart = false;        // "Zuschlag aus Kostenart" = "1"
    bool anhaengeNichtAktualisieren = false;  // "Anhänge in Stücklisten aktualisieren" = "1"
    bool stammdatenNichtAktualisieren = false;  // feature switch "Kostenart und Zeichnungsnummer aktualisieren"
    bool einflager = false;               // "einflager" = "1": one stock place
    bool abbruchLoescht = false;          // "ArtikelAbbruchDelete" = "1"
    bool doppelteVerboten = false;        // "Doppelte Artikelnummer verbieten" = "1"
    static SpeichernEinstellungen lesen();
};

// The costing page's values after its refresh.
struct KalkWerte {
    Decimal materialSumme;   // material, coating and freight
    Decimal kalkVk;          // "kalk. VK-Preis"
    Decimal herstellkosten;  // "Herstellkosten"
    Decimal lohnSumme;       // "Summe-Lohn"
    Decimal materialkosten;
    bool losAnzeige = false;  // the lot-size box is shown
    std::optional<Decimal> losKalkVk, losHerstellkosten, losLohnSumme;
};

// What the article form keeps between its saves.
struct ArtikelFormStand {
    qint64 nid = 0;              // the id the form was opened with; 0 for a new article
    QString cnumberbefore;       // the number shown at opening
    bool nummerGetippt = false;  // the user typed into the number field
    bool nummerFinal = false;    // a final number was drawn in this form
    bool lneuerdatensatz = false;
    bool lsaved = false;
    QString ckey;                // the folder key the numbers come from
    qint64 naufid = 0;           // bound sales document
    qint64 nstuid = 0;           // calling bill-of-material line
    Decimal kalkchanged;         // the price last taken over from the costing page
    std::optional<KalkWerte> kalk;  // set while the form has its costing page
};

struct SpeicherErgebnis {
    bool gespeichert = false;
    qint64 neuArtikel = 0;  // `neu_artikel`
    Decimal neuPreis;       // `neu_preis`
};

// `speichern`: saves the article in the session's cursor "artikel" (its current row) with
// everything that hangs on it, in one transaction. The questions come before anything is
// written. On No to a duplicate number, an article deleted meanwhile, a missing routine or a
// failed write nothing is written, the reason is shown and the buffers keep the edits.
// Optional work cursors of the form: "curpreise" (price groups), "curVPEArtikel" (packing units).
SpeicherErgebnis speichern(db::DataSession& session, ArtikelFormStand& stand,
                           const SpeichernEinstellungen& einstellungen = SpeichernEinstellungen::lesen());

// `neuenummer`: kinds 0, 1, 2, 5 and 6 take the folder's next number into `art_nnr` (final: the
// counter advances). The number drawn; empty when the kind keeps its number or none was formed.
QString neuenummer(db::DataSession& session, const QString& ckey, bool final);

// `checkartnr`: false only when duplicates are forbidden, `lvalid` is set and another live
// article holds the number and revision.
bool checkartnr(db::DataSession& session, bool lvalid,
                const SpeichernEinstellungen& einstellungen = SpeichernEinstellungen::lesen());

// `basismat`: the first bill-of-material line with a component gives `art_nartid3` of the
// article in the cursor "artikel" (when that is the article).
void basismat(db::DataSession& session, qint64 artikel);

// `ArtikelAnhängeAktualisieren`: appends to `stu_manhang` of every line using the article the
// attachment lines of `art_cdatei` it lacks (compared ignoring case). Lines written.
int artikelAnhaengeAktualisieren(db::DataSession& session, qint64 artikel);

// Cancel of a new article saved before: with "ArtikelAbbruchDelete" the question whether the
// stored article is to be deleted; Yes deletes it with its rows. True when deleted.
bool abbruchNeuerArtikel(db::DataSession& session, const ArtikelFormStand& stand, qint64 artikel,
                         const SpeichernEinstellungen& einstellungen = SpeichernEinstellungen::lesen());

// The next identification of a new material article: the numeric maximum of the digits of
// every kind-0 `art_cident`, plus 1, as "###-########".
QString naechsteIdent(db::Database& db);

}  // namespace mivo::articles
