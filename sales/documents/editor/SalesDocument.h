#pragma once

#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/KapaSpeichern.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

// The sales document form without widgets: the state of one opened sales document of any kind
// and the session its buffers live in. The form `auftrag` binds its controls to this session;
// what the form does (opening, activation, totals, OK, cancel, the position tree) are functions
// over this object in the files beside it. Every edit stays in the buffers until a save step
// (`speichern`, OK) commits them in one transaction.
namespace mivo::sales {

// `auftrag(nid, nkat, nart, nadrid, nartid, entry_id, lNoCancelButton)` as the callers mean it.
struct BelegAufruf {
    qint64 nid = 0;       // document to open; 0 creates a new one
    qint64 nkat = 0;      // folder the new document is filed in
    int nart = 0;         // kind of a new document, or the markers -1 / -2, or 9013 / 2011
    qint64 nadrid = 0;    // customer of a new document
    qint64 nartid = 0;    // article added as positions at the first activation
    QString entryId;      // incoming fax or mail entry to attach
    bool lNoCancelButton = false;
    bool leiharbeitHier = false;  // the labour-leasing form opens its own kind-3011 document here
};

// Document kinds (`auf_nstatus`) the form treats apart.
namespace belegart {
inline constexpr int kAnfrage = 9;
inline constexpr int kAngebot = 10;
inline constexpr int kAuftrag = 11;
inline constexpr int kRechnung = 13;
inline constexpr int kLieferschein = 14;
inline constexpr int kGutschrift = 51;
inline constexpr int kWiederkehrend = 53;
inline constexpr int kBeschichtung = 114;
inline constexpr int kProduktionslieferung = 214;
inline constexpr int kProjekt = 777;
inline constexpr int kVorgang = 1111;
inline constexpr int kPackzettel = 1414;
inline constexpr int kLeiharbeit = 3011;
inline constexpr int kTypLeiharbeit = 9013;   // type code: invoice flagged labour leasing
inline constexpr int kTypProduktion = 2011;   // type code: order flagged production order
}  // namespace belegart

class SalesDocument {
public:
    // A private session on `database` (with the program's standard commit hooks).
    explicit SalesDocument(db::Database& database);
    ~SalesDocument();
    SalesDocument(const SalesDocument&) = delete;
    SalesDocument& operator=(const SalesDocument&) = delete;

    db::DataSession& session() { return *session_; }
    db::Database& database();

    // Aliases of the session's cursors. The document is the current row of kAuftrag.
    static constexpr const char* kAuftrag = "auftrag";
    static constexpr const char* kZusatz = "auftragzusatz";
    static constexpr const char* kPositionen = "auftragdetail";
    static constexpr const char* kPosZusatz = "adtzusatz";
    static constexpr const char* kGruppen = "posgruppen";
    static constexpr const char* kAdresse = "adresse";
    static constexpr const char* kJournal = "journal";
    static constexpr const char* kUmsatzsteuer = "umsatzsteuer";
    static constexpr const char* kKatzuordnung = "katzuordnung";
    // The named cursor; throws db::DbError when the opening has not opened it.
    db::Cursor& cursor(const char* alias);
    db::Cursor* findCursor(const char* alias);
    db::Cursor& auftrag() { return cursor(kAuftrag); }

    // What the save step keeps between saves (the form's nid, lSaved, folder key, customer
    // number, credit-limit flags, lpricechanged).
    BelegStand stand;

    // The form's properties.
    qint64 aufnid = 0;            // document being edited, set at the end of the opening
    qint64 nkat = 0;              // folder passed at opening
    int nstatus = 0;              // the document's kind once opened
    QString akt_ckey;             // folder key current when the form opened (number range, rights)
    qint64 nartid = 0;            // article to add at the first activation
    QString entryId;              // incoming entry handed over
    bool changed = false;         // family and order stock are brought up to date at close
    bool lneuerdatensatz = false; // created by this form
    bool lprod = false;           // a production order was asked for (2011)
    bool llockfuncpos = true;     // position functions follow the read-only state
    bool lsetfocus = true;
    bool lfirsttime = true;
    bool lNoCancelButton = false;
    bool lreadonly = false;       // opened read-only, or locked / booked at an activation
    bool lanhanguebernehmen = false;  // the hand-over of an incoming entry took its attachments
    bool texteSeite = false;      // opened with -2: the texts page is shown first
    int nanzahlkugeln = 6;
    int nbefore = 0;              // predecessor kind whose positions "Hinzufügen" offers
    // Positions deleted while the form was open (`curDeletedPositions`): OK recomputes their
    // master articles' order stock.
    std::vector<qint64> geloeschtePositionen;

    // Position tree hand-over (`curSelectPos`, the tree's selection; groups as negative keys).
    QVector<qint64> curSelectPos;
    qint64 selpos = 0;   // node data last clicked
    qint64 ngroup = 0;   // group of the selection
    qint64 ngroup2 = 0;  // group node selected
    int nindex = 0;      // node to select after a rebuild
    int anzpos = 0;      // positions counted when a header date is copied into them

    // What the opening and later steps leave for the user once the form shows (services that
    // are not available, each named once).
    QStringList nichtVerfuegbar;

    // Opening, activation, totals.
    QString caption;                // window caption: number, registry text, process number
    QVector<qint64> lieferadressen; // the customer's extra delivery addresses; empty: box hidden, unrestricted
    bool projektformOeffnen = false;  // a project (777): the project form was opened beside it
    int ordnerTyp = 0;              // type code of the folder tree: 2011, 9013 or the kind

    // OK and cancel.
    bool grobplanungGezeigt = false;  // the page "Grobplanung" built its container (capacity to store)
    std::vector<Kapawoche> kapaWochen;  // the week columns of its grid `curkapauf` (akw, ajahr)

    QString positionsSuche;  // "Suchen": the tree shows only the lines containing it; empty: all

private:
    std::unique_ptr<db::DataSession> session_;
};

}  // namespace mivo::sales
