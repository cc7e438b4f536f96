#pragma once

#include "output/ReportRun.h"
#include "sales/receivables/Listenmuster.h"
#include "sales/receivables/Umsatzabfrage.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::rechnungsausgang {

// The invoice-out list, account statement and open-items list: one selection handed to the
// turnover query, three added columns, the section totals and the report.

inline constexpr int kRechnungen = 13;      // ordinary sales documents
inline constexpr int kUeberlassung = 9013;  // labour-leasing documents (`auf_laül`)

// The list's kind from the opening argument: 9013 stays, everything else counts as 13.
int listenart(int nart);

// The dialog's choices; option groups count from 1.
struct Auswahl {
    int nart = kRechnungen;
    std::optional<listen::Zeitraum> zeitraum;  // none without "Nach Datum filtern"
    qint64 kunde = 0;
    qint64 zentrale = 0;
    qint64 vertreter = 0;
    int intern = 1;    // 1 both, 2 only internal, 3 only external customers
    int bezahlt = 1;   // 1 all, 2 paid, 3 not paid, 4 unjustly shortened
    int titel = 1;     // 1 invoice-out list, 2 account statement, 3 open items
    std::optional<int> mahnstufe;  // set while "nur drucken mit Mahnstufe " is ticked
    bool keineFertigen = false;
    bool rechnungsBemerkungen = false;
    bool zahlungsBemerkungen = false;
    bool detailsFertige = false;
    bool zahlungen = false;
    bool nurZusammenfassung = false;
    bool fertarb = false;
    bool offquot = false;
    bool fertarb2 = false;
    bool offquot2 = false;
    int sortierung = 1;  // 1 due date, 2 document date, 3 number, 4 customer, 5 order
    bool nachBuchungsdatum = false;
    bool buchungUngleich = false;
    std::optional<QString> sparte;  // set while "Nach Sparte filtern" is ticked ("" = no division)
    int rechnungsauswahl = 2;       // 1 only the invoices ticked in the main list, 2 all
};

// The main window's selection the area comes from.
struct Bereich {
    QString akt_ckategorie;   // the selected folder's name
    qint64 akt_nwerid = 0;    // the selected plant
    bool mehrereKategorien = false;  // the workspace holds `curkategor` with more than one row
};

// Settings keys of the remembered controls.
namespace schluessel {
inline const char* const kIntern = "O1";
inline const char* const kBezahlt = "O2";
inline const char* const kMahnstufe = "R1";
inline const char* const kKeineFertigen = "R2";
inline const char* const kRechnungsBemerkungen = "R3";
inline const char* const kZahlungsBemerkungen = "R4";
inline const char* const kDetailsFertige = "R5";
inline const char* const kZahlungen = "R6";
inline const char* const kZusammenfassung = "R7";
inline const char* const kSortierung = "RSort";
inline const char* const kBuchungsdatum = "RBuch";
inline const char* const kBuchungUngleich = "RBuch2";
inline const char* const kAuswahl = "RechnungListeAuswahl";
}  // namespace schluessel

inline const char* const kKeineDaten = "Keine Daten";
inline const char* const kReport = "reports\\rechnungsausgang";
inline const char* const kReportZusammenfassung = "reports\\rechnungsausgang2";

// The sort columns `corder` of the option "Sortierung".
QString corder(int sortierung);
// `ctitel` of the option "Titel".
QString titel(int option);
// The dunning level typed in its box: a whole number of 0 or more; nullopt for anything else.
std::optional<int> mahnstufeLesen(const QString& text);
// The division letters of the invoices, ascending, then one empty entry.
QStringList sparten(db::Database& database);

// The turnover query's arguments for the choices (steps 1 to 8 of the run).
umsatz::Anfrage anfrage(const Auswahl& auswahl, const Bereich& bereich, const QDate& heute);

// `cdatum`: "dd.MM.yyyy - dd.MM.yyyy", or the month's name and year for one whole month.
QString cdatum(const listen::Zeitraum& zeitraum);

// Adds `auf_nsktag`, `auf_nsktag2` and `kon_ckonto` of each row's sales document to the
// session's `currechnung`, keeping the rows' order (empty for incoming scrap credits).
void spaltenErgaenzen(db::DataSession& session);

// Keeps only the rows whose `auf_nid` is ticked (`auswahl`) as `interne_id` in the session's
// main list `curerg`; without that list every row stays.
void nurAusgewaehlte(db::DataSession& session);

struct Summen {
    db::Decimal summe1;  // invoices' net
    db::Decimal summe2;  // invoices' part already counted as finished work
    db::Decimal summe3;  // finished work of the period, less what was counted before
    db::Decimal summe4;  // incoming scrap credits
    db::Decimal summe5;  // credit notes
};
Summen summen(const db::Cursor& currechnung);

enum class Lauf { Gedruckt, KeineDaten, NichtVerfuegbar };

// The run: the turnover query into `currechnung`, the added columns, the ticked rows, the
// report values and the report in preview. "Keine Daten" when no row is left (nothing
// printed); without a registered turnover query its message, nothing printed.
Lauf drucken(db::DataSession& session, const Auswahl& auswahl, const Bereich& bereich, output::PrintContext& context,
             const QDate& heute = QDate::currentDate());

}  // namespace mivo::sales::rechnungsausgang
