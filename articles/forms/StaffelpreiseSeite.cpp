/*
 * Embeds the tier price block in an article page, prices its tiers through the form's costing, and
 * on every activation refreshes first the block's editability and then its net prices.
 */
#include "articles/forms/StaffelpreiseSeite.h"

#include "articles/forms/ArtikelNeuKalk.h"
#include "articles/forms/Staffelpreisblock.h"
#include "frame/core/AppContext.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QVBoxLayout>

namespace mivo::articles {

StaffelpreiseSeite::StaffelpreiseSeite(ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("staffelpreise"));
    auto* l = new QVBoxLayout(this);
    block = new Staffelpreisblock(kontext_.form.session(), kontext_.form.binder(), false, this);
    // The lambda captures the page, which stays valid because the block is the page's child and is
    // destroyed with it.
    block->neuKalk = [this](const Decimal& menge, int staffel) { return artikelNeuKalk(kontext_, menge, staffel); };
    l->addWidget(block);
    l->addStretch(1);
}

void StaffelpreiseSeite::aktivieren(bool) { auffrischen(); }

void StaffelpreiseSeite::auffrischen() {
    const auto& u = frame::appContext().user;
    block->setBearbeitbar(!kontext_.lsperre && !kontext_.form.lreadonly() && !u.ldarfnichtvkaendern && !u.ldarfnichtpreis);
    block->refreshTotal();
}

}  // namespace mivo::articles
