#pragma once

#include "platform/db/Decimal.h"
#include "platform/expr/Value.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace mivo::db {
class DataSession;
}
namespace mivo::output {
struct PrintContext;
}
namespace mivo::report {
class Rows;
}

namespace mivo::production::papers {

using db::Decimal;

inline constexpr const char* kListenbericht = "fertigung2_morvik";
inline constexpr const char* kKopfbericht = "fertigung_o";
// The report value naming the production order of a job ticket (empty on the production list).
inline constexpr const char* kFertigungsauftragWert = "cfertauftrag";

// `fertigliste(position, quantity, print, calculation, article, revision)`.
struct FertiglisteAufruf {
    qint64 adtid = 0;        // 0: a bare article (the calculation print of an article)
    Decimal menge;           // not zero: replaces the position's quantity on every row
    bool drucken = false;    // printer, else preview
    bool kalkulation = false;
    qint64 artid = -1;       // the article whose surcharges (and, without position, data) are listed
    QString revision;
};

// The choices of a run, asked at its first call and kept by the caller for the later ones. A
// caller may fill them beforehand to print without dialogs.
struct Artenwahl {
    bool material = true, zeiten = true;
    int sortierung = 2;
};
struct Fertiglistenlauf {
    std::optional<Artenwahl> arten;
    std::optional<QSet<QString>> ohneKategorien;  // the unticked category names
};

// One pick list of the choice dialog: ticked rows, the sort order and "Zeiten am Ende drucken".
struct Wahlliste {
    QString titel;
    std::vector<std::pair<QString, bool>> zeilen;
    int sortierung = 2;
    bool zeitenAmEnde = true;
};
// Shows the list in the caller's session; false when cancelled.
using Fertiglistenfrage = std::function<bool(db::DataSession& session, Wahlliste& liste)>;

// The report table of one position: columns and rows, the layout and the values the layout
// reads. The header columns stand once in `kopf` and belong to every row; the report gets them
// on each row.
struct Fertigliste {
    enum class Art { Liste, Kopf, Abgegeben, Details } art = Art::Liste;
    QString bericht;
    QStringList spalten;
    std::vector<std::vector<expr::Value>> zeilen;
    QStringList kopfspalten;
    std::vector<expr::Value> kopf;
    std::vector<std::pair<QString, expr::Value>> variablen;
    std::vector<expr::Value> aruestlohn;  // the two-element `aruestlohn`
    qint64 kalkartikel = 0;               // the costed article
    int sortierung = 2;                   // the run's sort order
    bool zeitenAmEnde = true;             // "Zeiten am Ende drucken"
    int spalte(const QString& name) const { return int(spalten.indexOf(name)); }
    // A row's value by column name, the header's included (null for an unknown name).
    expr::Value wert(std::size_t zeile, const QString& name) const;
};

// Neighbours the list reaches; an empty entry says "... nicht verfügbar" and does nothing.
struct Fertiglistendienste {
    Fertiglistenfrage frage;
    // `fertigliste_logi`: the position's list handed to the construction program; false when
    // its login fails.
    std::function<bool(db::DataSession&, qint64 adtid)> logi;
    // `stückliste_details`(article, true, position, order number).
    std::function<void(db::DataSession&, qint64 artid, qint64 adtid, const QString& auftragsnummer)> details;
    // The calculation print and the job tickets, started from the built table.
    std::function<bool(db::DataSession&, const Fertigliste&, const FertiglisteAufruf&, output::PrintContext&)> kalkulationsdruck;
};
void setFertiglistendienste(Fertiglistendienste dienste);
const Fertiglistendienste& fertiglistendienste();

// Builds the table (nullopt with the message told: a choice cancelled, no row left, an unknown
// sort order). The choices of `lauf` are asked only when it has none.
std::optional<Fertigliste> fertiglisteBauen(db::DataSession& session, const FertiglisteAufruf& aufruf, Fertiglistenlauf& lauf);

// `fertigliste`: builds and prints (or previews). False when cancelled, nothing left or the sort
// order is unknown; true otherwise, also after the hand-over to the construction program.
bool fertigliste(db::DataSession& session, const FertiglisteAufruf& aufruf, Fertiglistenlauf& lauf, output::PrintContext& druck);

// `fertigliste2(position, stage)`: the time rows of that production stage and the lines they
// belong to, without dialogs, sorted as the bill of material.
std::optional<Fertigliste> stufenliste(db::DataSession& session, qint64 adtid, qint64 stufe);

// The table as the layout reads it (`curbericht`), and its values set into the print context.
report::Rows berichtszeilen(const Fertigliste& liste);
void berichtswerte(const Fertigliste& liste, output::PrintContext& druck);

// The layout run over a built table ("Keine Daten vorhanden" when empty); false when nothing
// was printed.
bool listeDrucken(const Fertigliste& liste, output::PrintContext& druck, int nformat);

}  // namespace mivo::production::papers
