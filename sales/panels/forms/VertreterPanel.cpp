/*
 * Lays out the representative slots of a document as a grid, taking captions and field names from
 * the table vertreterplaetze(). The constructor creates three controls per slot, binds them to the
 * document's cursor and applies the read-only state at the end. Each activation reads the bound
 * values again, so the page shows what the shared buffer holds at that time.
 */
#include "sales/panels/forms/VertreterPanel.h"

#include "sales/documents/editor/SalesDocument.h"
#include "sales/panels/Vertreter.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace mivo::sales::panels::forms {

namespace {
QString n(const char* text) { return QString::fromUtf8(text); }
}  // namespace

VertreterPanel::VertreterPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent)
    : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("vertreter"));
    auto* aussen = flach();
    aussen->setContentsMargins(8, 8, 8, 8);
    auto* g = new QGridLayout;
    aussen->addLayout(g);
    aussen->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Provision"), this), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("gezahlt am"), this), 0, 4);
    const QString auftrag = n(SalesDocument::kAuftrag);
    ui::Binder& binder = kontext_.form.binder();
    // zeilen_ sets the number of rounds, so vertreterplaetze() must have at least as many entries.
    // Row 0 holds the headings, which puts slot 0 into row 1 and slot 4 into row 5.
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const Vertreterplatz& platz = vertreterplaetze()[i];
        const int zeile = int(i) + 1;
        Zeile& z = zeilen_[i];
        g->addWidget(new QLabel(n(platz.caption), this), zeile, 0);
        z.vertreter = new ui::BaseComboText(this);
        z.vertreter->setObjectName(n(platz.vertreter));
        z.vertreter->settings.ntype = kVertreterTyp;
        z.vertreter->settings.subtype = kVertreterUntertyp;
        z.vertreter->settings.canzeigefeld = n(mivo::fields::adresse::adr_cmatch);
        if (z.vertreter->textBox())
            z.vertreter->textBox()->setMinimumWidth(220);
        g->addWidget(z.vertreter, zeile, 1);
        z.provision = new ui::BaseTextBox(this);
        z.provision->setObjectName(n(platz.provision));
        z.provision->setMaximumWidth(80);
        z.provision->setAlignment(Qt::AlignRight);
        g->addWidget(z.provision, zeile, 2);
        g->addWidget(new QLabel(QStringLiteral("%"), this), zeile, 3);
        z.gezahlt = new ui::BaseTextBox(this);
        z.gezahlt->setObjectName(n(platz.gezahlt));
        z.gezahlt->setMinimumWidth(140);
        g->addWidget(z.gezahlt, zeile, 4);
        // Runs after the lookup settings are filled in and before the field is bound; keep this
        // order.
        z.vertreter->Init();
        binder.bind(*z.vertreter, auftrag, n(platz.vertreter));
        binder.bind(*z.provision, auftrag, n(platz.provision));
        binder.bind(*z.gezahlt, auftrag, n(platz.gezahlt));
    }
    // Column 5 is empty and takes the spare width, so the controls stay together at the left.
    g->setColumnStretch(5, 1);
    // Comes last because it works on the controls that exist below this page by now.
    ui::reinitReadOnly(this, kontext_.form.lreadonly() || kontext_.doc.lreadonly);
}

void VertreterPanel::aktivieren(bool) { auffrischen(); }

void VertreterPanel::auffrischen() {
    for (const Zeile& z : zeilen_) {
        z.vertreter->Refresh();
        z.provision->refreshFromCursor();
        z.gezahlt->refreshFromCursor();
    }
}

}  // namespace mivo::sales::panels::forms
