#pragma once

#include "platform/db/Decimal.h"
#include "sales/positions/Stueckpreis.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

// The position editor without widgets: the state of one opened sales position and the session
// its buffers live in. The form `position` binds its controls to this session; unattended
// callers (production proposals, imports, article copy) use the object alone. Every change
// stays in the buffers until OK or a command's explicit save; nothing is written on focus loss.
namespace mivo::sales {

using db::Decimal;

// position(nid, naufid, ncopy, npogid, nadtid2, nartid, nmenge, cNewNumber, lclose, limport, lneuKalk)
struct PositionAufruf {
    qint64 nid = 0;        // position to edit; 0 = new position
    qint64 naufid = 0;     // document of a new position
    qint64 ncopy = 0;      // source whose content the new position takes
    qint64 npogid = 0;     // position group of the new position
    bool reklamation = false;  // the fourth argument given as logical true: complaint position
    qint64 nadtid2 = 0;    // parent: the new position becomes its sub-position
    qint64 nartid = 0;     // > 0: take this article over, save, close; < 0: set nmenge, save, close
    Decimal nmenge = Decimal(1);
    QString cNewNumber;    // explicit number of the new position
    bool lclose = false;   // save and close at the end of the opening, never shown
    bool limport = false;
    bool lneuKalk = false;
};

// One entry of the motor choice (page "Motor-ID"): the flex row id (-1 for the empty entry).
struct MotorEintrag {
    qint64 wert = -1;
    QString text;
};

// What the opening decided for the editor's widgets; the form applies it once.
struct PositionAnsicht {
    QString caption;                 // "<document no> <match code>     ID <id>"
    QStringList entfernteSeiten;     // page captions taken out of the frame for this opening
    bool gruppen = false;            // label "Gruppe" and its list over `curgruppen`
    bool quoten = false;             // command "Quoten" (orders)
    QString quellBeschriftung = QStringLiteral("RechNR");  // source field label; empty: label and field hidden
    bool verknuepfen = true;         // buttons "Position verknüpfen" and "Position öffnen"
    QString direktBeschriftung = QStringLiteral("Direktbestellung");
    QString bestellNrBeschriftung = QStringLiteral("Bestell-Nr. (Kunde)");
    bool terminfelder = true;        // "Fixtermin", "auf Abruf", "tats. Lieferdatum" with label
    bool bestand = true;             // stock label, field and details button
    bool auftragsbestand = true;     // order-stock label, field and details button
    bool eingeplant = false;         // read-only box "Position ist eingeplant"
    bool rechnungErstellt = false;   // read-only box "Rechnung erstellt"
    bool drucken = false;            // button "Drucken"
    int artikelTyp = 62;             // type code of the article lookup box (2 under "aufteilung_artikel")
    bool neueArtikelAuswahl = false; // the article chooser replaces lookup box and number field
    bool kurztextOben = false;       // "Kurztext nicht überschreiben": short text above the position text
    bool positionstyp = true;        // label "Typ:" and the position-type lookup
    struct Kugel {
        bool gezeigt = false;
        QString caption;             // shown caption; bound to adz_lf<n>
    };
    std::array<Kugel, 6> kugeln;
    bool fremdleistungGesperrt = false;  // "Fremdleistung an Pos.:" disabled (`curFremdleistung` otherwise)
    QVector<MotorEintrag> motoren;   // empty entry first
    qint64 motor = -1;               // the entry selected at opening
    bool produktionsmenge = false;   // "Menge für Produktion:" and "In Produktionsvorschlagsliste anzeigen"
    Decimal inProduktion;            // "In Produktion" (`mengeinproduktion`) as the opening computed it
    int taschenfarbe = 0;            // colour area: the pocket colour `adt_ncolor2`
};

class PositionEdit {
public:
    // A private session on `database` (with the program's standard commit hooks).
    explicit PositionEdit(db::Database& database);
    ~PositionEdit();
    PositionEdit(const PositionEdit&) = delete;
    PositionEdit& operator=(const PositionEdit&) = delete;

    db::DataSession& session() { return *session_; }
    db::Database& database();

    // Aliases of the session's cursors. The edited position is the current row of kPosition.
    static constexpr const char* kPosition = "auftragdetail";
    static constexpr const char* kPosition1 = "auftragdetail1";
    static constexpr const char* kZusatz = "adtzusatz";
    static constexpr const char* kBeleg = "auftrag";
    static constexpr const char* kBelegZusatz = "auftragzusatz";
    static constexpr const char* kGruppen = "curgruppen";
    static constexpr const char* kFremdleistung = "curFremdleistung";
    // The named cursor; throws db::DbError when the opening has not opened it.
    db::Cursor& cursor(const char* alias);
    db::Cursor& position() { return cursor(kPosition); }
    db::Cursor& zusatz() { return cursor(kZusatz); }
    db::Cursor& beleg() { return cursor(kBeleg); }

    // The editor's properties.
    qint64 nid = 0;          // id argument of the call (0 = new)
    qint64 naufid = 0;       // document of the edited position
    qint64 nadtid = 0;       // the edited position once positioned (0 at start)
    qint64 eltern = 0;       // parent position (`adt_nadtid`) remembered at opening
    qint64 nartikel = 0;     // master article at opening
    int belegArt = 0;        // kind of the document (`auf_nstatus`)
    QString akt_ckey;        // folder key of the editor's rights checks
    bool limport = false;
    bool lneukalk = false;
    bool lclose = false;
    bool reklamation = false;
    bool lreadonly = false;  // locked or booked document, or read-only at the lock dialog
    bool neu = false;        // the position row was appended by this opening
    bool ldatechanged = false;
    QSet<QString> geaenderteTermine;  // date fields the user really changed (for step 16 of OK)
    bool lstat = false;      // the quantity was changed in this editor
    bool lkalkchanged = true;
    // The discount-adjustment mark (set by an article or quantity change) and whether the
    // current discount came from a tier of the master article.
    StaffelZustand staffel;
    int nanzahlkugeln = 6;
    bool nachkalkGezeigt = false;    // page "Nachkalk." was shown
    bool motorSeiteAktiv = false;    // page "Motor-ID" exists and is enabled
    qint64 motorAuswahl = -1;        // value of the chosen motor entry
    PositionAnsicht ansicht;
    // Quantity change: master articles of the scaled positions whose order stock OK recomputes.
    QSet<qint64> bestandsArtikel;

    // What the form's pages write into the buffers before a save (the sales-text editor, the
    // extra-field panels); run first by `speichern` and by OK.
    std::vector<std::function<void()>> vorDemSpeichern;
    // `zusatzspeichern`: the extra-field containers of "Tech. Daten" and "Zusatzfelder", once built.
    std::vector<std::function<void()>> zusatzfelder;
    // What "Abbrechen" takes back of what was written at once for this editor (the calculation
    // article the copy commits itself); run by the cancel before the buffers are reverted.
    std::vector<std::function<void()>> beimAbbrechen;
    // Steps that fill the buffers inside the save's transaction, before they are committed (the
    // serial numbers drawn from their range, so that a failed save takes the numbers back too).
    std::vector<std::function<void()>> imSpeichern;
    qint64 ncopy = 0;  // the position "von vorhandener Position kopieren" copied from

private:
    std::unique_ptr<db::DataSession> session_;
};

}  // namespace mivo::sales
