#pragma once

#include "sales/positions/editor/PositionEdit.h"

#include "platform/db/Value.h"

#include <functional>
#include <vector>

namespace mivo::sales {

// `art_neu(article, quantity)`: takes the article over into the edited position (buffer only).
// False with the message shown when the article cannot be taken (`vkpreis` is needed). The
// formula price of `kalkulieren` only adds to it: without that routine the take-over goes on
// with the `vkpreis` price and the status line says so once.
bool artNeu(PositionEdit& edit, qint64 artid, const Decimal& menge);

struct UebernahmeOptionen {
    // The calculation reset: sub-positions with a bill-of-material line stay for an update in place.
    bool unterpositionenBehalten = false;
};
bool artNeu(PositionEdit& edit, qint64 artid, const Decimal& menge, const UebernahmeOptionen& optionen);

// The article box or the article chooser left with article `artid` (already in `adt_nartid2`):
// when it differs from `nartikel`, the article is taken over (the box only when it shows a text,
// `mitText`), becomes `nartikel`, the calculation price is shown afresh (`lkalkchanged`) and
// the discount-adjustment mark is set. True when it differed: the form then adjusts the
// discount, opens the characteristic values and runs Activate.
bool artikelGewaehlt(PositionEdit& edit, qint64 artid, bool mitText = true);

// The take-over's steps on their own, for a caller that reads the article side itself (a batch
// of new positions reads it once for all of them; the editor reads it per take-over).

// A row of an article-side table as the take-over reads it: a row read from the table, or a
// row of a buffer (an article made in the same batch). Empty when there is none.
struct Artikelzeile {
    const db::Cursor* cursor = nullptr;
    int zeile = -1;
    explicit operator bool() const { return cursor != nullptr; }
    db::Value operator[](const char* feld) const;
    QString text(const char* feld) const;  // trimmed
};

// What the take-over reads besides the position.
struct Uebernahmedaten {
    Artikelzeile artikel;      // the article taken over
    Artikelzeile stamm;        // the master article: the position's, else the article
    Artikelzeile stammZusatz;  // the master's side record (artzusatz) of the lowest id
    Artikelzeile sprache;      // the master's texts in the document's language (artikellng)
    qint64 spracheinheit = 0;  // the master's sales unit in that language; 0 when none is named
    QString flaeche;           // the article's surface
    qint64 lieferant = 0;      // the master's marked supplier; 0 without one
    Artikelzeile laser;        // the article's laser data (laser kinds only)
    QString laserFlaeche;      // the laser data's surface
};

// The settings the take-over reads.
struct Uebernahmeeinstellungen {
    bool ohneRevision = false;          // feature switch "neuste_revision_hostrup"
    bool kurztextNichtAlsLangtext = false;  // global "Kurztext nicht als Langtext"
    static Uebernahmeeinstellungen lesen();
};

// Kind 3 for a laser article (kinds 3 and 5), else 4: the kind of its calculation article.
int kalkulationsartDesArtikels(const Artikelzeile& artikel);
// Documents whose positions get a calculation article at the take-over.
bool kalkulationsBeleg(int belegArt);

// The position `pos` (current row) names `artid` as taken over and the master `stammId` when
// it names none, with the quantity when it is above 0.
void artikelVormerken(db::Cursor& pos, qint64 artid, qint64 stammId, const Decimal& menge);

// The take-over's writes after the price was found, in the editor's order: texts (when
// `textUeberschreiben`), material, supplier, dimensions and the article's number, the
// calculation (`kalkulation`, for the documents that have one), the price, minimum quantity,
// files (the document's list too), surface, laser part and the side record's parameters.
struct Eintrag {
    db::Cursor& pos;     // current row: the position
    db::Cursor& zusatz;  // holds the position's side record
    int zusatzZeile;     // its row
    db::Cursor& beleg;   // current row: the document
    int belegArt = 0;
    Decimal preis;
    bool textUeberschreiben = true;
    std::function<void()> kalkulation;
};
void artikelEintragen(const Eintrag& e, const Uebernahmedaten& d, const Uebernahmeeinstellungen& einstellungen);

// The session's buffer of the positions' custom fields the take-over fills.
inline constexpr const char* kZusatzfelderAlias = "zusatzfelder_position";
// The custom-field rows of an article (kdf_nfelid, kdf_cvalue, kdf_nvalue, kdf_dvalue,
// kdf_lvalue, kdf_ntype, in that order) as the position's own, appended to the session's buffer.
using Zusatzfeldvorlage = std::vector<db::Value>;
void zusatzfelderKopieren(db::DataSession& session, const std::vector<Zusatzfeldvorlage>& vorlage, qint64 adtid);
const std::vector<const char*>& zusatzfeldSpalten();

}  // namespace mivo::sales
