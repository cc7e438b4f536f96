#pragma once

#include "sales/receivables/Zuordnungszeile.h"

#include <QString>
#include <functional>
#include <vector>

namespace mivo::sales {

// The payment-level amounts the difference is made of.
struct Zahlungsbetraege {
    db::Decimal betrag;   // zah_nbetrag
    db::Decimal bonus;    // zah_nbonus
    db::Decimal sonst;    // zah_nsonst
    db::Decimal abzuege;  // Σ abz_nbetrag of the payment's deductions
};

struct Zuordnungssummen {
    db::Decimal rgBetraege;  // "Summe der Rg-beträge"
    db::Decimal skontoabzug; // "vereinbarter Skontoabzug"
    db::Decimal differenz;   // "Differenz"; negative: the payment falls short
};

// The allocation of a payment over the list: the rows in list order and the rules that divide the
// received amount among the ticked rows in the order they are ticked.
class Zuordnung {
public:
    std::vector<Zuordnungszeile> zeilen;
    Zahlungsbetraege betraege;
    bool zahlungstabelle = false;
    bool auswahlAnzeigen = false;
    // getauftragswert of a document, asked only when a row needs it and has none.
    std::function<db::Decimal(qint64)> auftragswert;

    // The allocation step for row i; with K the row keeps its discount.
    void schritt(int i, bool behalten);
    // Ticking or unticking a row: the step without K.
    void ankreuzen(int i, bool an);
    Zuordnungssummen summen() const;

    // "Skonto gewähren": the tier-1 discount less what others granted, then the step with K.
    void skontoGewaehren(int i);
    bool skontoGewaehrbar(int i) const;
    // "Berechnen": the other deduction takes what the row still lacks, then the step with K.
    void berechnen(int i);
    // "Zuweisen": ticks every row from the first on, each followed by the step with K.
    void zuweisen();
    // "Nr. suchen": the first row whose number contains the text (case ignored); empty text the
    // first row; -1 when none.
    int nrSuchen(const QString& text) const;

private:
    const db::Decimal& wert(Zuordnungszeile& z);
};

}  // namespace mivo::sales
