#pragma once

#include "platform/db/Decimal.h"
#include "sales/followup/PositionenKopieren.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::followup {

// One offered position of the position picker `allepos`.
struct AlleposZeile {
    QString kunde;  // adr_cmatch, shown only when every address is listed
    QString art;    // the source kind's text
    QString nr;     // auf_cfaufnr
    int rev = 0;    // auf_nrev
    QString pos, poslv, artikel, text;
    QDate datum, liefertermin;
    QString kommission, zgnr;
    db::Decimal vk;         // 0 for a user who may not see sales prices
    db::Decimal gesamt;     // adt_nmenge
    db::Decimal restmenge;  // adt_nmenge less the done quantity
    db::Decimal menge;      // "übern.Menge"
    bool auswahl = false;

    qint64 adtid = 0, aufid = 0, adrid = 0, artid = 0;
    bool erledigt = false, frei = false, abruf = false;
    int status = 0;

    db::Decimal referenz;  // "übern.Menge" when last compared, for the sub-position scaling
};

// The start arguments `allepos(address, target, kind, revision, parent group)`.
struct AlleposAufruf {
    qint64 adresse = 0;       // 0 lists every address
    qint64 ziel = 0;          // the document that receives the copies
    int art = 0;              // the caller's predecessor kind: accepted, the shown kind is the option's
    int revision = 0;         // written into the copies
    qint64 elternGruppe = 0;  // parent of the groups the copy makes
};

// The check boxes and the kind option. The first seven are per-workstation settings.
struct AlleposEinstellungen {
    int option = 1;  // 1 Anfragen ... 8 Gutschriften; anything else: no kind chosen
    bool erledigteAusblenden = true;
    bool produktionAusblenden = true;
    bool unterposAusblenden = false;
    bool posnummern = false;
    bool posstruktur = false;
    bool gruppen = false;
    bool alleKunden = false;
    bool alleBereiche = false;
    bool nurFreigegeben = false;  // only with option 6
};

// The kind a kind option lists (0 outside 1..8) and whether it asks for call-off orders.
int quellArt(int option);
bool abrufOption(int option);
// The kind's text in the column "art".
QString artText(int art, bool abruf);

// The picker's list without widgets: build, filters, search, ticks, take-over quantities with
// sub-position scaling, "Mengen aktualisieren", and OK handing the ticked shown rows to the copy.
class Alleposliste {
public:
    using Kopieren = std::function<KopierErgebnis(db::Database&, qint64 ziel, const std::vector<GewaehltePosition>&,
                                                   const KopierOptionen&)>;

    // Reads the settings with their defaults and builds the list.
    Alleposliste(db::Database& database, const AlleposAufruf& aufruf, Kopieren kopieren = positionenKopieren);

    const AlleposAufruf& aufruf() const { return aufruf_; }
    const AlleposEinstellungen& einstellungen() const { return e_; }
    int zielArt() const { return zielArt_; }
    bool alleAdressen() const { return aufruf_.adresse == 0 || e_.alleKunden; }
    bool nurFreigegebenSichtbar() const { return e_.option == 6; }
    bool strukturMoeglich() const { return !e_.posnummern; }
    // The file name of the column layout of the list as it stands.
    QString spaltenLayout() const;

    // Every row of the working list, in list order; `sichtbar` names those shown.
    const std::vector<AlleposZeile>& zeilen() const { return zeilen_; }
    const std::vector<int>& sichtbar() const { return sichtbar_; }
    const AlleposZeile& gezeigt(int i) const { return zeilen_[std::size_t(sichtbar_[std::size_t(i)])]; }
    int anzahl() const { return int(sichtbar_.size()); }

    // Rebuilds from the tables (ticks and changed quantities are lost). False when no kind is
    // chosen: the message is shown and the list stays empty.
    bool bauen();

    // The kind option (not saved before the form closes) and the list filters; each rebuilds.
    void setzeOption(int option);
    void setzeErledigteAusblenden(bool an);
    void setzeProduktionAusblenden(bool an);
    void setzeUnterposAusblenden(bool an);
    void setzeAlleKunden(bool an);
    void setzeAlleBereiche(bool an);
    void setzeNurFreigegeben(bool an);
    // Copy options, saved at once.
    void setzePosnummern(bool an);
    void setzePosstruktur(bool an);
    void setzeGruppen(bool an);

    // Narrows the shown rows to those holding the text (trimmed, case ignored) in "Nr",
    // "text", "Artikel", "zgnr", "Kommission" or "Kunde"; empty shows every row again.
    void suchen(const QString& text);
    const QString& suchtext() const { return suche_; }

    // Shown row i.
    void setzeAuswahl(int i, bool an);
    // The tick column's header: every shown row's tick inverted.
    void auswahlUmkehren();
    // Leaving a cell of "übern.Menge" of shown row i with this quantity: its sub-positions of
    // the same document follow by the same factor (unless switched off).
    void setzeMenge(int i, const db::Decimal& menge);

    // "Mengen aktualisieren": the done quantities of the shown rows recomputed and read again;
    // a quantity the user changed stays. `fortschritt(done, total)` after each row.
    void mengenAktualisieren(const std::function<void(int, int)>& fortschritt = {});

    // OK: false when nothing shown is ticked (message, nothing copied) or the copy failed;
    // the kind option is saved first.
    KopierErgebnis ok();
    // "Abbrechen" and any other close: the kind option is saved.
    void schliessen();

private:
    void anzeigen();
    void referenzenErneuern();
    void speichereOption();

    db::Database& db_;
    AlleposAufruf aufruf_;
    Kopieren kopieren_;
    AlleposEinstellungen e_;
    int zielArt_ = 0;
    std::vector<AlleposZeile> zeilen_;
    std::vector<int> sichtbar_;
    QString suche_;
};

// The done quantity of a position by the kind option and the target kind, from its stored
// delivered, coated, called-off and invoiced quantities; nullptr: nothing is done.
const char* erledigtFeld(int option, int zielArt);

}  // namespace mivo::sales::followup
