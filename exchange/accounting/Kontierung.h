#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::accounting {

// One cost line (`materf`) of an incoming invoice as the account assignment edits it.
struct Kostenzeile {
    qint64 nid = 0;
    QString konto;           // maf_ckto
    QString kostenstelle;    // maf_ckostst
    qint64 auftrag = 0;      // maf_naufid, the cost unit
    QString kostentraeger;   // the order's number, shown
    QString buchungskreis;   // maf_cbukreis
    db::Decimal betrag;      // maf_npreis (kept in maf_nek and maf_npreisf)
    db::Decimal menge;       // maf_nmenge
    qint64 ust = 0;          // maf_nust
    QString steuercode;      // maf_ccode
    QString buchungsschluessel;  // maf_cbu
    qint64 bestellposition = 0;  // maf_nbdtid
    QString bestellung;      // "order number/position", shown
    qint64 artikel = 0;      // maf_nartid
    QString text;            // maf_cbez
    qint64 lieferant = 0;    // maf_nadrid
    bool geaendert = false;  // edited since it was read or saved
};

// The account assignment `kontierung` of one incoming invoice: its cost lines held while the
// form is open, written when lines are added, copied, deleted or taken into the master data
// and at OK; the purchase side changes only at OK. Messages go through the message service.
class Kontierung {
public:
    // Throws (German "Eingangsrechnung nicht vorhanden") when the invoice does not exist.
    Kontierung(db::DataSession& session, qint64 rechnung);

    qint64 rechnung() const { return rechnung_; }
    const db::Decimal& rechnungsbetrag() const { return netto_; }
    // Sum of quantity × amount over the lines, to cents.
    db::Decimal gesamtsumme() const;
    const std::vector<Kostenzeile>& zeilen() const { return zeilen_; }
    // The lines whose cost centre or cost unit holds the text (case ignored), by index.
    std::vector<int> gefiltert(const QString& suche) const;
    int indexVon(qint64 nid) const;

    // Field edits of line i; the tax rate also copies its tax code.
    void setzeKonto(int i, const QString& konto);
    void setzeKostenstelle(int i, const QString& kostenstelle);
    void setzeAuftrag(int i, qint64 auftrag);
    void setzeBuchungskreis(int i, const QString& kreis);
    void setzeUst(int i, qint64 ust);
    void setzeSteuercode(int i, const QString& code);
    void setzeBuchungsschluessel(int i, const QString& bu);
    // Leaving "Betrag": the amount is stored in the line's three price fields; when the lines no
    // longer add up to the invoice, a balancing line follows at once. Returns the index of the
    // added line, or -1.
    int betragVerlassen(int i, const db::Decimal& betrag);

    // Writes every changed line.
    void speichern();
    // "Hinzufügen": a line of the difference to the invoice's net amount (negative after the
    // warning "Wert der Eingangsrechung wurde überschritten"), taking over the purchase position
    // of line `aktuell` (-1: none). Returns its index.
    int hinzufuegen(int aktuell);
    // "Löschen": the lines of these ids; "Löschen fehlgeschlagen <id>" for a line gone meanwhile.
    void loeschen(const std::vector<qint64>& ids);
    // "Kopieren": a copy of line i; a laser article of the copied line is copied, and the line
    // copied from refers to the new article. Returns the index of the copy.
    int kopieren(int i);
    // "abw. Bestellung": the position chosen in the order (0: an order without position, told).
    bool bestellpositionWaehlen(int i, qint64 bestellposition);
    // "In Stammdaten speichern": the article and its supplier price from line i; `anlegen` asks
    // whether a missing supplier price is to be created. Returns the article's id.
    qint64 inStammdaten(int i);
    // "OK": saves; refused with "Bitte geben Sie ein Projekt ein" while a line has no order;
    // then, in one transaction, the invoiced quantity of each position the lines name and the
    // "fully invoiced" mark of their purchase documents, set or cleared by one rule.
    bool ok();

    // How a laser article is copied (the article copy, by default).
    std::function<qint64(qint64 artikel)> artikelKopieren;

private:
    void lesen();
    void zeileSchreiben(Kostenzeile& z);
    QString auftragsnummer(qint64 auftrag) const;
    QString bestellungText(qint64 bdt) const;
    db::DataSession& session_;
    qint64 rechnung_ = 0;
    qint64 auftrag_ = 0;
    qint64 lieferantRechnung_ = 0;
    QString lieferantName_, rechnungsnummer_, konto_;
    bool gutschrift_ = false;
    db::Decimal netto_;
    std::vector<Kostenzeile> zeilen_;
};

}  // namespace mivo::exchange::accounting
