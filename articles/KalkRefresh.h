#pragma once

#include "articles/KalkDienste.h"
#include "platform/db/Decimal.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::articles {

// A row of the material list `curartgrp` (per group and sales factor, or per line).
struct MaterialZeile {
    QString name;
    Decimal ekpreis, zuschlag, vkpreis, gewicht, beschichtung, lohnkosten, gewpreis, zuschlagalt;
    qint64 katNid = 0;  // cost type or folder; 0 = "sonstiges"
};

// A row of `curbericht1`: one top-level line with its values, for the costing printout.
struct BerichtZeile {
    qint64 stuNid = 0, uartid = 0, grpId = 0;
    QString gruppe, cartbez, artCkbez;
    Decimal menge, preis, kalk1, ekpreis, vkpreis, gewicht, beschichtung, lohnkosten, gewpreis;
};

// Everything one roll-up shows on the costing page.
struct KalkErgebnis {
    std::vector<MaterialZeile> artgrp;  // `curartgrp`
    std::vector<BerichtZeile> bericht;  // `curbericht1`
    std::vector<LohnZeile> lohntmp;     // `curlohntmp`
    bool details = false;               // one row per line: the lists are not editable
    bool stunden = false;               // labour list in hours
    // Row "Summen"
    Decimal ekSumme, gewichtSumme, vkSumme, gewpreisSumme, lohnGewSumme, beschichtSumme;
    Decimal lohn;       // "Summe-Lohn"
    Decimal summeStd;   // "Summe Std."
    Decimal fracht;     // "Frachtkosten"
    Decimal herstellkosten;  // "Herstellkosten" (`vkpreis1`)
    Decimal gewichtskosten;  // hidden `vkpreis2`
    Decimal kalkpreis;       // "kalk. VK-Preis"
    std::array<Decimal, 6> zuschlaege;  // p1 to p6
    // Lot panel (shown only for an article not bound to a position)
    bool losPanel = false;
    Decimal losLohnStueck, losLohnGesamt, losKostenStueck, losKostenGesamt, losKalkpreis;
};

// The costing page of the article form (the container of the costing subsystem); the roll-up
// hands it each result.
class KalkSeite {
public:
    virtual ~KalkSeite() = default;
    virtual void anzeigen(const KalkErgebnis& ergebnis) = 0;
};

// The buffers of the article form the roll-up works on: the article row and its lines and set
// times, as the form holds them, edits included. The roll-up and the write-backs change only
// these buffers; the form's save commits them.
struct KalkPuffer {
    QString artikel = QStringLiteral("artikel");
    QString stueckliste = QStringLiteral("stueckliste");
    QString sollzeit = QStringLiteral("sollzeit");
};

// The costing roll-up of one article form.
class KostenKalkulation {
public:
    KostenKalkulation(db::DataSession& session, qint64 artnid, KalkPuffer puffer = {});

    // The costing page once built; null (the start) makes `kalkrefresh` answer false.
    void setSeite(KalkSeite* seite) { seite_ = seite; }
    // Form property `nmenge`: the quantity the labour is costed for.
    void setMenge(const Decimal& nmenge) { nmenge_ = nmenge; }

    // The calculated price per piece at the lot size; nullopt (false) without the costing page
    // or when a costing routine is missing (told to the user).
    std::optional<Decimal> kalkrefresh(bool lstatus = false, bool lStaffelpreis = false);
    // The calculated price per piece at quantity `nmenge` (0 for 0); the article is not touched.
    Decimal neukalk(const Decimal& nmenge, int nx = 0, bool lStaffelpreis = false);
    // Remembers the calculated price per sales unit of a position-bound calculation once.
    void getoldkalk();
    // Recomputes the sales price after an edit and writes it into `art_nvk` by flags and settings.
    void vkpreis();
    // Write edited percentages / rates of the lists back into the buffered lines / set times;
    // true when a line changed, and then the recalculation is due.
    bool changefaktoren();
    bool changelohn();
    // The recalculation timer fired: a roll-up in the grouped view.
    std::optional<Decimal> neuberechnen();
    bool neuberechnungFaellig() const { return faellig_; }

    const KalkErgebnis& ergebnis() const { return ergebnis_; }
    // The shown lists, for the grids' edits.
    std::vector<MaterialZeile>& curartgrp() { return ergebnis_.artgrp; }
    std::vector<LohnZeile>& curlohntmp() { return ergebnis_.lohntmp; }
    bool listenOffen() const { return offen_; }

    // `kalkchanged`: empty (0) until remembered or taken over.
    Decimal kalkchanged;

private:
    std::optional<Decimal> aufrollen(bool lstatus, bool lStaffelpreis, const Decimal& losgroesse);
    db::Cursor& artikel() const;
    int artikelZeile() const;
    Decimal artFeld(const char* field) const;

    db::DataSession& session_;
    qint64 artnid_;
    KalkPuffer puffer_;
    KalkSeite* seite_ = nullptr;
    Decimal nmenge_ = Decimal(1);
    KalkErgebnis ergebnis_;
    bool offen_ = false;
    bool faellig_ = false;
    bool ordnerGruppen_ = false;            // grouped by folders: no cost types defined
    QHash<qint64, qint64> gruppeJeZeile_;  // line -> its group in the last roll-up
};

}  // namespace mivo::articles
