#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mivo::office::projects {

class Projekt;
using db::Decimal;

// One calculation position of the project or of one of its sub-projects, as the page
// "Kalkulationen" lists it.
struct Kalkulationszeile {
    qint64 id = 0;
    qint64 beleg = 0;  // adt_naufid: the project or a sub-project
    QString nummer, langtext, beschreibung;
    int revision = 0;
    Decimal vk, menge;
    bool auswahl = true;  // the inverse of adt_laktiv
    bool storno = false;
    qint64 quelle = 0;    // adt_nadtid1
    int angeboten = 0;    // positions anywhere made from this one
    bool eigen = false;   // one of the project's own positions
    Decimal preis() const;  // unit price × quantity, rounded to 2 decimals
};

// "A" for 0, "B" for 1, ...
QString revisionsbuchstabe(int revision);

// The revisions of a project's calculation and the page's operations on them. Reads what is
// stored; every write goes through the project's session in one transaction and leaves exactly
// the positions of the current revision without the cancel flag. The project must be saved
// before positions are made from it: `speichern` is the form's save (false stops the step).
class ProjektKalkulationen {
public:
    ProjektKalkulationen(Projekt& projekt, std::function<bool()> speichern);

    // Re-reads the positions; `tab` is the revision selected on the page, -1 on the first
    // activation (then the current one is shown). Builds the cursor `curauftragdetail`.
    void aktivieren(int tab = -1);

    int anzahlRevisionen() const { return anzahl_; }
    int aktuelleRevision() const { return aktuelle_; }
    int gezeigteRevision() const { return gezeigt_; }
    // The tab captions: "Version A", ...; a single revision never rebuilt keeps
    // "aktuelle Kalkulation".
    QStringList tabs() const;

    const std::vector<Kalkulationszeile>& zeilen() const { return zeilen_; }
    Decimal summe() const;

    // Toggles "Auswahl" of a row; the project's own positions of the shown revision are stored
    // at once, a sub-project's row only changes on the page.
    bool auswahlUmschalten(int zeile);

    // Deletes the ticked rows that are the project's own positions; each other one is told
    // ("Löschen fehlgeschlagen <id>") and stays. When the shown revision is left without own
    // positions, the highest revision left becomes current. The project's value is recomputed.
    bool loeschen(const std::vector<int>& zeilen);
    // Copies the rows into revision `revision` of the project (copies of the calculation).
    bool kopieren(const std::vector<int>& zeilen, int revision);
    // "Neue Revision": copies the rows into a new revision, which becomes current. Returns it,
    // -1 when nothing was done.
    int neueRevision(const std::vector<int>& zeilen);
    // "aktuelle Revision": the shown revision becomes current (sub-projects keep their flags).
    bool zurAktuellenMachen();

private:
    void lesen();
    void cursorAblegen();
    bool stornoSetzen(int aktuell);
    bool kopie(qint64 quelle, int revision);

    Projekt& projekt_;
    std::function<bool()> speichern_;
    std::vector<Kalkulationszeile> alle_;
    std::vector<Kalkulationszeile> zeilen_;
    int anzahl_ = 1;
    int aktuelle_ = 0;
    int gezeigt_ = 0;
    bool tabsGebaut_ = false;
};

}  // namespace mivo::office::projects
