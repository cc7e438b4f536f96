#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <optional>
#include <utility>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

using db::Decimal;

class PositionEdit;
struct PositionAufruf;

// The folder picker's answer: the chosen folder's key, type code and id; `gewaehlt` false when
// it was closed with no folder chosen.
struct ArtikelOrdnerWahl {
    bool gewaehlt = false;
    QString ckey;
    int typ = 0;
    qint64 ordner = 0;
};
// The article form opened for a new article in the folder `ordner` (key `ckey`) of kind `art`,
// filled from the position `adtid` and, when not 0, from the copy source `quelle`.
struct NeuerArtikelAufruf {
    QString ckey;
    int art = 0;
    qint64 quelle = 0;
    qint64 adtid = 0;
    qint64 ordner = 0;
};
// What the saved article form returns.
struct NeuerArtikel {
    qint64 artid = 0;
    Decimal vk;
};

// What the article form gets when it is opened on a position's calculation.
struct KalkFormAufruf {
    qint64 artikel = 0;    // the calculation article; 0 for a new one
    QString ordner;        // folder key of a new laser part; empty: none
    int art = 4;           // kind of a new calculation article
    qint64 kunde = 0;      // the document's customer
    qint64 adtid = 0;      // the position
    qint64 vorlage = 0;    // template of a new calculation; 0 when an existing one is edited
    db::Decimal gemeinkosten;  // the customer's overhead rate (adr_ngkz)
};
struct KalkFormErgebnis {
    bool abgebrochen = true;       // the user cancelled the form
    bool preisGeaendert = false;   // the calculated price is to be taken into the position
};

// The navigator's answer as picker: the chosen record and the detail row selected in it.
struct NavigatorWahl {
    qint64 id = 0;
    qint64 pos = 0;
};

// Routines of later subsystems the position editor reaches. Each is registered from above;
// a missing one stops the step that needs it with "<Funktion> nicht verfügbar"
// (articles::dienst / DienstFehlt) before anything is written.
struct PositionDienste {
    // `pos_kopieren(new position, source, copy the calculation, false, explicit number given)`:
    // the source's dependent data onto the new position, in the caller's session.
    std::function<void(db::DataSession&, qint64 neu, qint64 quelle, bool kalkulation, bool nummerGegeben)> posKopieren;
    // `pos_pruefen(document, position, kind, true, quantity changed)`: delivered quantities of
    // the position and its sources.
    std::function<void(db::DataSession&, qint64 aufid, qint64 adtid, int art, bool mengeGeaendert)> posPruefen;
    // `soldfert_berechnen(position, "", delivery date)`: production dates of the position.
    std::function<void(db::DataSession&, qint64 adtid, const QDate& liefertermin)> soldfertBerechnen;
    // `posschritte` at the opening: the rows of the work steps proposed for the edited position.
    std::function<void(PositionEdit&)> posschritte;

    // Opening, button "Drucken": whether the print definitions hold a print of status
    // `status` (10000 + the document kind). Without it no print is offered.
    std::function<bool(int status)> druckdefinition;
    // The calculation article of the position (`kalkulation` when not silent):
    // the article form shown modally on the calculation, and the folder picker for a laser part
    // (a folder of type 64; its key, nothing when cancelled).
    std::function<KalkFormErgebnis(PositionEdit&, const KalkFormAufruf&)> kalkulationsformular;
    std::function<std::optional<QString>(PositionEdit&)> laserteilOrdner;
    // Scale prices: the tier grid `staffelpreise` of the article detail pages placed on the page
    // and bound to the edited position (quantities of the document read-only, tier prices and
    // discounts of the position, the net totals recomputed).
    std::function<void(PositionEdit&)> staffelpreise;

    // Stock, complaint and new article of the main page:
    // the navigator as picker over serial numbers (type code 5001): the chosen row, 0 for none;
    std::function<qint64()> seriennummerWaehlen;
    // `Seriennummer(position id)`: the position's serial-number text brought in line, in the session;
    std::function<void(db::DataSession&, qint64 adtid)> seriennummer;
    // the second position editor, opened for the complaint position;
    std::function<void(const PositionAufruf&)> positionOeffnen;
    // the folder picker over the folders of the article kinds (type codes 2, 62, 63, 64);
    std::function<std::optional<ArtikelOrdnerWahl>()> artikelOrdnerWaehlen;
    // the article form, modal, for a new article: nullopt when it was closed without saving;
    std::function<std::optional<NeuerArtikel>(const NeuerArtikelAufruf&)> artikelNeu;
    // `kalkloeschen`: the position's calculation removed (in the editor's session).
    std::function<void(PositionEdit&)> kalkloeschen;

    // Options, serial numbers and texts of the main page:
    // the folder picker `ordner` over an entry type in its short form (one folder is taken without
    // asking): the chosen key and folder id (0: the type's registry key, no folder); nothing when cancelled;
    std::function<std::optional<std::pair<QString, qint64>>(int typ)> eintragsOrdner;
    // the serial-number entry form `seriennr`, modal, for a new number in the folder, with document and position;
    std::function<void(const QString& ckey, qint64 katid, qint64 aufid, qint64 adtid)> seriennummerFormular;
    // the navigator as picker over the positions of all sales kinds (type 998); a negative id restricts it
    // to that customer; the chosen position, 0 for none;
    std::function<qint64(qint64 kunde)> quellpositionWaehlen;
    // the navigator as picker over the text master of a type code (409 text blocks, 416 notes): the text id, 0 for none;
    std::function<qint64(int typ)> textWaehlen;
    // Dates, links, commands and pages of the editor's head and further pages:
    // the navigator as modal picker of type code `typ` with its opening arguments (the chosen
    // record and its selected detail row; nullopt when cancelled);
    std::function<std::optional<NavigatorWahl>(int typ, const QVariantList& args)> navigatorWaehlen;
    // the navigator as modal picker with multi-selection: the marked ids, nullopt when cancelled;
    std::function<std::optional<QVector<qint64>>(int typ)> navigatorMehrfachWaehlen;
    // the print dialog `ausdruck` in the editor's session over its cursor `curErg`;
    std::function<void(db::DataSession&, int typ, const QString& order, qint64 nid)> ausdruck;
    // `montagezeiterfassen(position)`: the assembly-time capture; unset hides "Montagen".
    std::function<void(qint64 adtid)> montagezeiterfassen;
    // the text editor `text` on a field of the session's cursor `alias` (edits stay buffered).
    std::function<void(db::DataSession&, const QString& alias, const QString& feld)> textBearbeiten;
    // "Logikal": the position's construction in the construction program, new of kind `art` (0 the
    // program's default) or opened, its result taken into the editor; false when it stopped early.
    std::function<bool(PositionEdit&, int art)> konstruktion;
};

void setPositionDienste(PositionDienste dienste);
const PositionDienste& positionDienste();

}  // namespace mivo::sales
