/*
 * Builds a production report from a place, a date and the article lines of ArtikelzeilenForm, and
 * posts them together as one Produktionsmeldung.
 */
#include "stock/postings/forms/ProduktionForm.h"

#include "stock/postings/Produktion.h"
#include "ui/base/BaseComboText.h"

#include <QDateEdit>

namespace mivo::stock::postings::forms {

ProduktionForm::ProduktionForm(db::Database& db, QWidget* parent)
    : ArtikelzeilenForm(db, QStringLiteral("produktion"), QStringLiteral("Produktionsmeldungen"), parent) {
    lagerort = lagerortBox(this, QStringLiteral("lagerort"));
    kopfzeile(QStringLiteral("Produktionsort"), lagerort);
    datum = datumBox(this, QStringLiteral("datum"));
    kopfzeile(QStringLiteral("Produktionsdatum"), datum, Qt::AlignLeft);
    // The base class receives the booking action as a callback, here bound to this form's buchen.
    zeilenAnlegen(kZeilen, QStringLiteral("Produzierte Menge"), [this] { buchen(); });
    resize(640, 700);
}

void ProduktionForm::buchen() {
    Produktionsmeldung m;
    m.lagerort = lagerort->value();
    m.datum = datum->date();
    m.zeilen = eingaben<ProduktionsZeile>();
    StockContext context = kontext();
    // The posting runs first, as its result is an argument of beenden, along with the message text
    // and title.
    beenden(produktionMelden(context, m), QStringLiteral("Nicht alle Lagerbuchungen der Produktionsmeldung wurden durchgeführt."),
            QStringLiteral("Produktionsmeldung"));
}

}  // namespace mivo::stock::postings::forms
