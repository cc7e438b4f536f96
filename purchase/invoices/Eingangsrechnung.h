#pragma once

#include "platform/db/Decimal.h"
#include "purchase/invoices/Gutschriftverrechnung.h"
#include "purchase/invoices/Kostenuebersicht.h"
#include "purchase/invoices/Rechnungsbetraege.h"
#include "purchase/invoices/Skontostufen.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::purchase::invoices {

// Type codes of incoming invoices and credit notes in folders, lists and the registry.
constexpr int kTypRechnung = 32;
constexpr int kTypGutschrift = 1032;

// One VAT rate of the choice lists.
struct Ustsatz {
    qint64 id = 0;
    QString bezeichnung;
    db::Decimal satz;
    int art = 0;
};

// The rules of the incoming invoice form without its window: the edited row is the current
// row of the cursor `eingangsrg` of the form's session; every edit stays in its buffer until
// the form saves. Messages and questions go through the message service.
class Eingangsrechnung {
public:
    explicit Eingangsrechnung(db::DataSession& session);

    static QString alias();
    db::Cursor& rg() const;
    db::DataSession& session() const { return session_; }
    qint64 id() const;
    bool gutschrift() const;
    // "Eingangsrechnung" or "Eingangsgutschrift".
    QString titel() const;
    // The folder type the invoice is filed under: 1032 only for a credit note while global
    // setting "Eingangsgutschriften" is not "0".
    int ordnerTyp() const;
    // Readers take kinds 0 and 1 only; an unfinished invoice check is no invoice yet.
    bool lesbar() const;

    // A new row's defaults (entry date, booking circle, cost centre and unit texts, kind from
    // the navigator) and, for every row, VAT rate 1 when it is empty.
    void neu();
    void standardSatz();

    // The VAT rates: every live rate for the choices, and the rates of kind 1 valid today,
    // newest first (the first is the default).
    std::vector<Ustsatz> saetze() const;
    std::vector<Ustsatz> gueltigeSaetze() const;
    db::Decimal satz(qint64 umsid) const;

    // The amounts as stored and their arithmetic (`nachEingabe`). `eingeben` takes a typed
    // amount: a discount of 100 % or more is refused with its message and nothing changes.
    Betraege betraege() const;
    void schreiben(const Betraege& b);
    bool eingeben(Eingabe box, const db::Decimal& wert);
    // A VAT rate chosen in its lookup (1 or 2): the amounts of its row and both cash-discount
    // amounts follow; rate 1 is checked against the account and cleared on a mismatch.
    void satzGewaehlt(int nr, qint64 umsid);

    // Cash discount: both steps or one (`skontoberechnen`), the steps' shown dates and what
    // is to be paid with each (0: net).
    void skontoberechnen(int stufe = 0);
    db::Decimal zuZahlen(int stufe) const;
    // Leaving a step's percentage after a change: its amount, and for step 1 purpose line 3.
    void skontoProzentGeaendert(int stufe);
    // Leaving the amount of step 1 after a change: purpose line 3.
    void skontoBetragGeaendert();

    // Dates: the base date (option "berechnen nach"), the shown step dates, the net days box.
    Basis basis() const { return basis_; }
    QDate basisdatum() const;
    QDate stufendatum(int stufe) const;
    int nettotage() const { return nettotage_; }
    void basisGeaendert(Basis basis);
    void rechnungsdatumGeaendert();
    void eingangsdatumGeaendert();
    void nettotageGeaendert(int tage);
    void faelligkeitGeaendert();
    void settransferdate();
    void skonto(qint64 skoid);

    // Supplier: chosen in the lookup, or by its creditor number (which changes neither the VAT
    // rate nor the transfer date). False when no address has that number.
    void lieferantGewaehlt(qint64 adrid);
    bool kreditorEingegeben(const QString& nummer);
    QString kreditorNr() const;
    void kundennummer();
    // Leaving the number box after a change: purpose line 1 and the warning about a number the
    // supplier has already (it blocks nothing).
    void nummerGeaendert();

    // The account check: 0 fine, 1 mismatch, 2 mismatch with the account cleared (`lAuf`).
    int kontopruefen(bool lAuf);
    // Leaving the account after a change: the check, the cost lines on request, the cost type.
    void kontoGewaehlt(bool geaendert);

    // `refreshtotal`: the cost-line summary, the set-off, the payment sums, the open amount and
    // both cash-discount amounts.
    void refreshtotal();
    void gutschriften();
    const Kostenuebersicht& kosten() const { return kosten_; }
    const Zahlungsstand& zahlungen() const { return zahlungen_; }
    db::Decimal kuerzung() const { return zahlungen_.kuerzung; }
    std::vector<Gutschriftwahl> gutschriftenListe() const;
    // The paid date was cleared: with bookings, asks and deletes them all at once.
    void bezahltGeleert();

    // Check ticks (1 or 2): the user field and the journal row; the release its user.
    void pruefungGesetzt(int nr, bool an);
    void freigabeGesetzt(bool an);
    QString tooltip(int nr) const;
    // The check task for a person (`aufgabeerstellen`).
    bool aufgabeErstellen(qint64 perid, bool ausSpeichern);
    QDate aufgabenFaelligkeit() const;

    // The save's own checks and questions in their order; false refuses the save with every
    // edit kept. `nachSpeichern` runs once the save went through: the automatic check tasks.
    bool speichernPruefen();
    void nachSpeichern();

private:
    QString text(const char* feld) const;
    db::Decimal zahl(const char* feld) const;
    QDate datum(const char* feld) const;
    void setze(const char* feld, const db::Decimal& wert);
    void setzeText(const char* feld, const QString& wert);
    void setzeDatum(const char* feld, const QDate& wert);
    db::Decimal bruttoOhneAbzuege() const;  // G − C − K
    void zweck3(const QString& zeile);

    db::DataSession& session_;
    Basis basis_;
    int nettotage_ = 0;
    bool nettotageOffen_ = false;
    Kostenuebersicht kosten_;
    Zahlungsstand zahlungen_;
};

}  // namespace mivo::purchase::invoices
