#include "stock/postings/forms/ProduktionForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "stock/postings/Produktion.h"
#include "stock/postings/forms/Buchungskontext.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mivo::stock::postings::forms {

ProduktionForm::ProduktionForm(db::Database& db, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("produktion"));
    setWindowTitle(QStringLiteral("Produktionsmeldungen"));
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Produktionsort"), this), 0, 0);
    lagerort = lagerortBox(this, QStringLiteral("lagerort"));
    kopf->addWidget(lagerort, 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Produktionsdatum"), this), 1, 0);
    datum = datumBox(this, QStringLiteral("datum"));
    kopf->addWidget(datum, 1, 1, Qt::AlignLeft);
    kopf->setColumnStretch(1, 1);
    layout->addLayout(kopf);
    auto* grid = new QGridLayout;
    zeilen = artikelZeilen(this, *grid, 0, kZeilen, QStringLiteral("Produzierte Menge"));
    layout->addLayout(grid, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* ok = new ui::BaseButton(QStringLiteral("Buchen"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &ProduktionForm::buchen);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    lagerort->Init();
    for (ui::BaseComboText* box : zeilen.artikel)
        box->Init();
    resize(640, 700);
}

void ProduktionForm::buchen() {
    Produktionsmeldung m;
    m.lagerort = lagerort->value();
    m.datum = datum->date();
    for (int i = 0; i < kZeilen; ++i)
        m.zeilen.push_back({zeilen.artikel[std::size_t(i)]->value(), wert(*zeilen.mengen[std::size_t(i)])});
    StockContext context = buchungskontext(db_);
    const Buchungslauf r = produktionMelden(context, m);
    // Everything that went through is stored by the posting routine; what was refused is named.
    if (!r.ok())
        frame::detailmsgbox(QStringLiteral("Nicht alle Lagerbuchungen der Produktionsmeldung wurden durchgeführt."),
                            r.fehler.join(u'\n'), frame::IconExclamation, QStringLiteral("Produktionsmeldung"));
    frame::appContext().refresh.laktualisieren = true;
    accept();
}

}  // namespace mivo::stock::postings::forms
