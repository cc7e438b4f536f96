#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

class SalesDocument;

// What a column of the position tree shows.
enum class BaumFeld { Pos, Menge, Prodmenge, Einheit, Artikel, Kurztext, Lieferdatum, Ep, Gp, Geliefert, Berechnet };

struct BaumSpalte {
    BaumFeld feld = BaumFeld::Pos;
    QString titel;
    int breite = 0;  // 0: hidden
    bool rechts = false;
};

enum class BaumHintergrund { Weiss, Hellgrau, Hellblau };

// One row of the tree in display order; its parent is the nearest row before it with a
// lower level. The values stay unformatted: baumText() formats a column when it is shown.
struct BaumKnoten {
    qint64 nummer = 0;  // adt_nid of a position, -pog_nid of a group, 0 for the placeholder
    int ebene = 1;
    QString nummerText;  // shown number, group number or the placeholder's text
    QString einheit, artikel, kurztext;  // a group's name in kurztext
    QDate lieferdatum;
    db::Decimal menge, prodmenge, geliefert, berechnet;
    db::Decimal vk;     // as shown: 0 without the sales-price right
    db::Decimal summe;  // a group's sum
    bool summeZeigen = false;
    bool ohneBerechnung = false, alternativ = false;
    BaumHintergrund hintergrund = BaumHintergrund::Weiss;
    bool rot = false;              // optional, internal, intermediate-sum, without charge
    bool durchgestrichen = false;  // cancelled, or in the production proposal list
    bool gruppe = false;           // dark-blue bold
    bool gross = false;            // group of kind 1 or 2: bold in size 10
    bool aufgeklappt = false;
    bool istPosition() const { return nummer > 0; }
};

inline const QString kKeinePositionen = QStringLiteral("keine Positionen");

// The switches and rights the build reads; lesen() takes them from the settings and the login.
struct BaumSchalter {
    bool einheit = true;          // feature switch "SpalteMEinAuftrag" is not "1"
    bool produktion = false;      // feature switch "Änderungen Produktion"
    bool neueSpalten = false;     // feature switch "neueSpaltenAuftragsformular"
    bool ebenePruefen = false;    // feature switch "Änderungen an pos_prüfen für nLevel"
    bool keinePosLv = false;      // global setting "auftragkeinePosLv"
    bool posMenge = false;        // workstation setting "PosMenge"
    bool alleAufklappen = false;  // workstation setting "expa_all"
    bool darfNichtPreis = false;  // the login may not see sales prices
    bool mitOhneBerechnung = false;  // the totals' rule counts positions without charge
    int benutzer = 0;
    static BaumSchalter lesen();
};

struct Positionsbaum {
    std::vector<BaumSpalte> spalten;
    std::vector<BaumKnoten> knoten;
    bool gebaut = false;  // false: a new document not stored yet, only the placeholder
    // How quantities and prices read.
    bool packzettel = false;  // a packing list shows no prices
    bool posMenge = false;    // quantities with the field's digits
    int mengeStellen = 7, mengeNachkomma = 3;
};

// The text of column `spalte` of a row: a position's values formatted ("o.B.", "nur EP",
// prices as "###,###,###.##"), a group's number, name and sum.
QString baumText(const Positionsbaum& baum, const BaumKnoten& knoten, int spalte);
QStringList baumTexte(const Positionsbaum& baum, const BaumKnoten& knoten);

// Expanded flags of the previous build by node number.
using BaumZustand = QHash<qint64, bool>;

// The columns for a document kind; `fertigung` is the document's production-order flag.
std::vector<BaumSpalte> baumSpalten(const BaumSchalter& schalter, int belegart, bool fertigung);

// Level of a position by its number: the dots plus one, or with `pruefen` one plus the
// prefixes (cut before each dot) that are position numbers of the document.
int positionsEbene(const QString& nummer, const QSet<QString>& nummern, bool pruefen);

// "###,###,###.##" in German marks, trimmed.
QString betragText(const db::Decimal& betrag);

// The tree of the document's stored groups and positions. Reads only: group sums follow the
// totals' rule from the loaded rows and are stored by the save; a position naming a missing
// group shows outside groups. `vorher` null: the first build (folder rule for groups).
Positionsbaum positionsbaum(SalesDocument& doc, const BaumSchalter& schalter, const BaumZustand* vorher);

// The ids of the document's stored groups in the order the tree shows them (nested, by sort
// number).
std::vector<qint64> baumGruppen(db::Database& database, qint64 naufid);

// Workstation setting holding the width of column `spalte` (from 1).
QString spaltenSchluessel(int spalte);

}  // namespace mivo::sales
