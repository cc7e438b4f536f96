#include "stock/postings/forms/UmbuchungForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "stock/postings/Umbuchung.h"
#include "stock/postings/forms/Buchungskontext.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace mivo::stock::postings::forms {

UmbuchungForm::UmbuchungForm(db::Database& db, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("umbuchung"));
    setWindowTitle(QStringLiteral("Umbuchungen"));
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    kopf->addWidget(new QLabel(QStringLiteral("von Lagerort"), this), 0, 0);
    vonLagerort = lagerortBox(this, QStringLiteral("vonlagerort"));
    kopf->addWidget(vonLagerort, 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("nach Lagerort"), this), 1, 0);
    nachLagerort = lagerortBox(this, QStringLiteral("nachlagerort"));
    kopf->addWidget(nachLagerort, 1, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Bewegungsdatum"), this), 2, 0);
    datum = datumBox(this, QStringLiteral("datum"));
    kopf->addWidget(datum, 2, 1, Qt::AlignLeft);
    kopf->setColumnStretch(1, 1);
    layout->addLayout(kopf);
    auto* grid = new QGridLayout;
    zeilen = artikelZeilen(this, *grid, 0, kZeilen, QStringLiteral("Menge"));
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
    connect(ok, &QPushButton::clicked, this, [this] { buchen(); });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    for (ui::BaseComboText* box : {vonLagerort, nachLagerort})
        box->Init();
    for (ui::BaseComboText* box : zeilen.artikel)
        box->Init();
    resize(640, 620);
}

bool UmbuchungForm::vorbelegen(const std::vector<qint64>& artikel) {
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
    for (int i = 0; i < kZeilen; ++i)
        u.zeilen.push_back({zeilen.artikel[std::size_t(i)]->value(), wert(*zeilen.mengen[std::size_t(i)])});
    StockContext context = buchungskontext(db_);
    const Buchungslauf r = umbuchen(context, u);
    // The lines moved are stored; a form left open would move them again on the next
    // "Buchen", so it closes in any case and names the lines it gave up.
    if (!r.ok())
        frame::detailmsgbox(QStringLiteral("Nicht alle Zeilen der Umbuchung wurden gebucht."), r.fehler.join(u'\n'),
                            frame::IconExclamation, QStringLiteral("Umbuchung"));
    frame::appContext().refresh.laktualisieren = true;
    accept();
    return r.ok();
}

}  // namespace mivo::stock::postings::forms
