/*
 * Builds the transfer form and turns its input into one posting run: the constructor lays out the
 * two places, the date and the article lines and hands over buchen() as their action, and buchen()
 * gathers header and lines into one Umbuchung, has umbuchen() post it and passes the outcome to
 * beenden().
 */
#include "stock/postings/forms/UmbuchungForm.h"

#include "stock/postings/Umbuchung.h"
#include "ui/base/BaseComboText.h"

#include <QDateEdit>

#include <algorithm>

namespace mivo::stock::postings::forms {

UmbuchungForm::UmbuchungForm(db::Database& db, QWidget* parent)
    : ArtikelzeilenForm(db, QStringLiteral("umbuchung"), QStringLiteral("Umbuchungen"), parent) {
    vonLagerort = lagerortBox(this, QStringLiteral("vonlagerort"));
    kopfzeile(QStringLiteral("von Lagerort"), vonLagerort);
    nachLagerort = lagerortBox(this, QStringLiteral("nachlagerort"));
    kopfzeile(QStringLiteral("nach Lagerort"), nachLagerort);
    datum = datumBox(this, QStringLiteral("datum"));
    kopfzeile(QStringLiteral("Bewegungsdatum"), datum, Qt::AlignLeft);
    zeilenAnlegen(kZeilen, QStringLiteral("Menge"), [this] { buchen(); });
    resize(640, 620);
}

bool UmbuchungForm::vorbelegen(const std::vector<qint64>& artikel) {
    // The shorter of list and form sets the limit: 14 articles fill the 12 lines and give false,
    // an empty list changes nothing and gives true.
    const std::size_t n = std::min(artikel.size(), std::size_t(kZeilen));
    for (std::size_t i = 0; i < n; ++i)
        zeilen.artikel[i]->setValue(artikel[i]);
    return n == artikel.size();
}

bool UmbuchungForm::buchen() {
    Umbuchung u;
    u.vonLagerort = vonLagerort->value();
    u.nachLagerort = nachLagerort->value();
    u.datum = datum->date();
    u.zeilen = eingaben<UmbuchungZeile>();
    StockContext context = kontext();
    const Buchungslauf r = umbuchen(context, u);
    beenden(r, QStringLiteral("Nicht alle Zeilen der Umbuchung wurden gebucht."), QStringLiteral("Umbuchung"));
    return r.ok();
}

}  // namespace mivo::stock::postings::forms
