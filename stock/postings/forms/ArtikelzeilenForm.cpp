/*
 * Builds the shared dialog for forms with a head and numbered article lines, and closes it after a
 * posting run. A derived form first adds its head rows with kopfzeile and then calls zeilenAnlegen
 * once, which adds lines and buttons and initialises the lookups gathered so far. Its posting
 * callback can then read the lines, obtain a context from kontext and finish with beenden.
 */
#include "stock/postings/forms/ArtikelzeilenForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "stock/postings/forms/Buchungskontext.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mivo::stock::postings::forms {

ArtikelzeilenForm::ArtikelzeilenForm(db::Database& db, const QString& name, const QString& titel, QWidget* parent)
    : QDialog(parent), db_(db) {
    setObjectName(name);
    setWindowTitle(titel);
    layout_ = new QVBoxLayout(this);
    kopf_ = new QGridLayout;
    kopf_->setColumnStretch(1, 1);
    layout_->addLayout(kopf_);
}

void ArtikelzeilenForm::kopfzeile(const QString& text, QWidget* box, Qt::Alignment ausrichtung) {
    const int zeile = kopfZeilen_++;
    kopf_->addWidget(new QLabel(text, this), zeile, 0);
    kopf_->addWidget(box, zeile, 1, ausrichtung);
    // Lookup boxes are remembered here and initialised in zeilenAnlegen; a head row added after
    // that call would keep an uninitialised lookup. Other boxes need no such step.
    if (auto* lookup = qobject_cast<ui::BaseComboText*>(box))
        kopfLookups_.push_back(lookup);
}

void ArtikelzeilenForm::zeilenAnlegen(int count, const QString& mengenTitel, std::function<void()> buchen) {
    auto* grid = new QGridLayout;
    zeilen = artikelZeilen(this, *grid, 0, count, mengenTitel);
    layout_->addLayout(grid, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* ok = new ui::BaseButton(QStringLiteral("Buchen"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout_->addLayout(knoepfe);
    // The callback is moved into the connection, which keeps it alive as long as the button and
    // the dialog exist.
    connect(ok, &QPushButton::clicked, this, [buchen = std::move(buchen)] { buchen(); });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    for (ui::BaseComboText* box : kopfLookups_)
        box->Init();
    for (ui::BaseComboText* box : zeilen.artikel)
        box->Init();
}

// The index is not checked: eingaben counts by the quantity boxes, so there must be an article box
// for each of them.
qint64 ArtikelzeilenForm::artikel(std::size_t zeile) const { return zeilen.artikel[zeile]->value(); }

StockContext ArtikelzeilenForm::kontext() { return buchungskontext(db_); }

void ArtikelzeilenForm::beenden(const Buchungslauf& r, const QString& text, const QString& titel) {
    if (!r.ok())
        frame::detailmsgbox(text, r.fehler.join(u'\n'), frame::IconExclamation, titel);
    // Set even after refusals, because other postings of the same run may have changed the stock.
    frame::appContext().refresh.laktualisieren = true;
    accept();
}

}  // namespace mivo::stock::postings::forms
