#pragma once

#include "articles/laser/LaserRechnung.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::articles::laser {

// The buffers of the article form the laser costing works on. Opened on the article when the
// form has not opened them; the form's save commits them.
struct LaserPuffer {
    QString artikel = QStringLiteral("artikel");
    QString masartikel = QStringLiteral("masartikel");
    QString sollzeit = QStringLiteral("sollzeit");
};

// One row of the work-step grid: times in the grid's unit, the set time they come from.
struct LohnZeile {
    QString bezeichnung;
    Decimal te, ruesten, satz;
    qint64 solNid = 0, arbNid = 0;
    Decimal arbStdsatz, arbStdsatz2;
    QString bemerkung;
    Decimal teMinuten, trMinuten;  // as stored: a cell left unchanged keeps them
};

// The costing of one laser part (kinds 3 and 5) in the article form's data session: its record
// `masartikel`, the quantity costed, the proposals from material and machine, the recomputation
// and what it writes, the transfers and the grid of further work steps.
class Blechteil {
public:
    Blechteil(db::DataSession& session, qint64 artnid, LaserPuffer puffer = {});

    // The record of a new laser article with its defaults, buffered; false when one exists.
    bool datensatzAnlegen();
    bool hatDatensatz() const;
    // Initialises by context: a position-bound laser calculation, a part opened for the
    // bill-of-material line `nstuid`, or a plain laser part. `nid` is the id the form was called with.
    void init(qint64 nstuid = 0, qint64 nid = 0);

    // The quantity field. Leaving it writes the costed quantity into the record and the article
    // and clears the pieces per set-up.
    Decimal menge() const { return menge_; }
    void mengeVerlassen(const Decimal& menge);

    // The inputs as the record, material, machine and set times give them now.
    LaserEingaben eingaben() const;
    // A full recomputation: the figures, the bound results stored, the purchase price and the
    // machine's set-time row written. Bad input is told and nothing is written (nullopt).
    std::optional<LaserErgebnis> berechnen();
    const LaserErgebnis& ergebnis() const { return ergebnis_; }
    // The unit cost at another quantity; nothing is written.
    Decimal preisFuer(const Decimal& menge) const;
    // The unit cost for the quantity times `faktor`; the record is then recomputed for its own quantity.
    Decimal calculate(const Decimal& faktor = Decimal(1));

    // Material, machine, grade/thickness/surface, plate format, defaults, hourly rate.
    void materialEintragen(qint64 material);
    void maschineEintragen(qint64 maschine, qint64 material = 0);
    void refreshmaterial();
    void formatWaehlen(qint64 pltid);
    void standardwerte();
    void stundensatzVerlassen(const Decimal& neu);
    // A customer chosen: the first cash discount of the customer's first payment term becomes
    // the record's; false when the customer has none (or an impossible one, told).
    bool kundeSkonto(qint64 adrid);
    // The machines that cut the record's material (id, name).
    std::vector<std::pair<qint64, QString>> maschinen() const;
    // A proposal of a record field (the page marks values that differ from it).
    std::optional<Decimal> vorschlag(const char* feld) const;
    bool weichtAb(const char* feld) const;

    // Record fields through the page's bound controls; part-size, allowance and plate edits
    // clear the figures that follow them, as typing into them does.
    Decimal feld(const char* feld) const;
    void setFeld(const char* feld, const Decimal& wert);
    void teilgroesseGetippt();
    void gewichtGetippt();
    void zeitGetippt();

    // Transfer ("Übernehmen"): prices, position, article, supplier row and the line in one
    // transaction. False when refused or rolled back (told to the user).
    bool uebernahme();
    // The inputs that are 0 and should not be (marked red on the page).
    QStringList nullFelder() const;
    // Into the bill-of-material line the form was opened for.
    void uebernehmen(bool mitPreis = false);
    // The article's own quantity and prices back after a line's values were put in.
    void zuruecksetzen();
    bool preisGeaendert() const { return lpreischanged_; }
    qint64 stueckliste() const { return nstuid_; }
    bool mengeUebernehmen() const { return mengeUebernehmen_; }
    // "Kein Material in Laserkalkulation": the material follows thickness, grade and surface.
    bool keinBasismaterial() const { return keinBasismaterial_; }

    // Work-step grid: unit 1 minutes, 2 hours, 3 seconds.
    void setEinheit(int einheit);
    int einheit() const { return einheit_; }
    std::vector<LohnZeile>& lohn();
    const std::vector<LohnZeile>& lohnZeilen() const { return curlohn_; }
    // Writes the row's set time from the shown values (cells left unchanged keep their minutes).
    void addlohn(int zeile);
    // The row's remark for the text editor: the row is written and the set-time buffer left on
    // it; the "alias.field" to edit, empty when the row is gone. Afterwards the edited remark
    // is taken into the row and the row written again.
    QString bemerkungsQuelle(int zeile);
    void bemerkungUebernehmen(int zeile);

    // Buttons "Stückliste " and "Stückliste": times into the assembly, quantity into the line.
    bool zeitInStueckliste();
    bool mengeInStueckliste();

    db::DataSession& session() const { return session_; }
    qint64 artnid() const { return artnid_; }

private:
    friend class BlechteilZugriff;
    db::Cursor& artikel() const;
    db::Cursor& satz() const;
    db::Cursor& sollzeit() const;
    void vorschlagen(const char* feld, const Decimal& wert);
    void platteAusFormat(qint64 pltid);
    void maschinenzeile(const LaserErgebnis& r);
    Decimal minuten(const Decimal& angezeigt) const;
    Decimal anzeige(const Decimal& minuten) const;

    db::DataSession& session_;
    qint64 artnid_;
    LaserPuffer puffer_;
    Decimal menge_;
    bool mengeLeer_ = false;
    qint64 nstuid_ = 0, nid_ = 0, nadtid_ = 0, naufid_ = 0;
    bool mengeUebernehmen_ = true;  // "menge_übernehmen" "0": quantities pass
    bool keinBasismaterial_ = false;
    // Restore values: the record's and the article's before a line's values were put in.
    Decimal altSt1_, altSt2_, altMenge_, altVk_, altEk_;
    QHash<QString, Decimal> vorschlaege_;
    LaserErgebnis ergebnis_;
    bool lpreischanged_ = false;
    int einheit_ = 1;
    std::vector<LohnZeile> curlohn_;
};

}  // namespace mivo::articles::laser
