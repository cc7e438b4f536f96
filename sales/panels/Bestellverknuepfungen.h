#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

// The page "Bestellungen" of the sales document and sales position forms, without widgets: the
// purchase documents that serve a sales document or one of its positions, built into the work
// cursor `curbestell` of the host's session. Nothing here writes to the database.
namespace mivo::sales::panels {

// The option group of purchase kinds, in the page's order.
enum class Bestellauswahl : int {
    Bestellungen = 1,           // orders and stock requests, done or not
    Materialanforderungen = 2,  // the others: only what is still open
    Abrufbestellungen = 3,
    Lageranforderungen = 4,
    Werkvertraege = 5,
};
QStringList bestellauswahlTexte();
// The second caption of the open choice once the user picked a kind.
QString bestellungOeffnenText(Bestellauswahl auswahl);

// What one rebuild shows.
struct Bestellansicht {
    qint64 naufid = 0;
    qint64 nposid = 0;    // 0: the whole document; else only that position's purchase links
    bool details = true;  // "Details anzeigen": one row per purchase position or link
    Bestellauswahl auswahl = Bestellauswahl::Bestellungen;
    bool ohneEkPreise = false;  // the user may not see purchase prices
};

inline constexpr const char* kCurbestell = "curbestell";

// A column of `curbestell`: its field, its header and how the grid draws it. The grid shows
// the columns with `sichtbar`; the others carry ids and flags.
struct Bestellspalte {
    enum Art { Text, Kugel, Haken };
    QString feld;
    QString caption;
    QString tooltip;
    Art art = Text;
    bool sichtbar = true;
};
const std::vector<Bestellspalte>& bestellspalten(bool details);

struct Bestellsummen {
    db::Decimal gesamt;        // "Summe Bestellungen:"
    db::Decimal offen;         // "offen (Lieferung)"
    db::Decimal offenRechnung; // "offen (Rechnung)"
};

// Replaces `curbestell` in the session by the rows of the view. The details view ends with the
// total row "Gesamtsumme" and gives its sums; the documents view gives none. The cursor stands
// on its first row.
std::optional<Bestellsummen> bestellungenAufbauen(db::DataSession& session, const Bestellansicht& ansicht);

// The search box: only rows in which the text (trailing blanks removed, case ignored, taken
// literally) occurs in a character column stay visible; an empty text shows every row. The
// cursor moves to the first row left. Hidden rows are left out by the grid and the export as
// the cursor leaves out deleted rows; nothing is written.
void bestellungenSuchen(db::Cursor& curbestell, const QString& text);

// How the grid draws a row of `curbestell`.
bool bestellzeileRot(const db::Cursor& curbestell, int row, const QDate& heute);
bool bestellzeileFett(const db::Cursor& curbestell, int row);
bool bestellzeileStorniert(const db::Cursor& curbestell, int row);

// Which grid columns the user has shown or hidden, per view, for the panel's life
// (`curSpalten`): taken from the grid before a rebuild, given back after it.
class Spaltengedaechtnis {
public:
    struct Spalte {
        QString caption;
        bool sichtbar = true;
    };
    // Notes the visibility of the grid's columns of the view, when the view has been noted
    // before; the first view of a kind is noted by `anwenden`.
    void merken(bool details, const std::vector<Spalte>& spalten);
    // The visibility to give each column: as noted (captions compared trimmed, case ignored),
    // visible when the column was never seen. The first time a view is shown its columns are
    // noted as visible.
    std::vector<bool> anwenden(bool details, const QStringList& captions);

private:
    struct Zeile {
        QString cname;
        bool lwert = true;
        bool lansicht = false;
    };
    bool kennt(bool details) const;
    std::vector<Zeile> zeilen_;
};

}  // namespace mivo::sales::panels
