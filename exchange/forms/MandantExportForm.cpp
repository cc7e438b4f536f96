/*
 * Asks for a target tenant and leaves the transfer to a callback. The callback gets the index of
 * the chosen entry in the list passed to the constructor, and its result decides whether the form
 * closes.
 */
#include "exchange/forms/MandantExportForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

MandantExportForm::MandantExportForm(const ui::FormSetup& setup, const QStringList& mandanten, int artikel, Uebertragen uebertragen,
                                     QWidget* parent)
    : StandardForm(setup, parent), uebertragen_(std::move(uebertragen)) {
    setObjectName(QStringLiteral("exportarticlesintoclient"));
    setWindowTitle(QStringLiteral("Artikel an Mandant übertragen"));
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(artikel == 1 ? QStringLiteral("1 Artikel ausgewählt") : QStringLiteral("%1 Artikel ausgewählt").arg(artikel), this));
    auto* felder = new QFormLayout;
    mandant = new QComboBox(this);
    mandant->setObjectName(QStringLiteral("mandant"));
    // Entries keep the order of mandanten, so the combo box index can serve as the index into the
    // caller's list.
    mandant->addItems(mandanten);
    felder->addRow(QStringLiteral("Mandant"), mandant);
    haupt->addLayout(felder);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = new QPushButton(QStringLiteral("Übertragen"), this);
    ok->setObjectName(QStringLiteral("ok"));
    // Without tenants there is nothing to choose, and only "Abbrechen" can be used.
    ok->setEnabled(!mandanten.isEmpty());
    abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The order matters: an index of -1 or an empty std::function stops the chain before the
        // call. If the callback returns false, the form stays open for another try.
        if (mandant->currentIndex() >= 0 && uebertragen_ && uebertragen_(mandant->currentIndex()))
            finish(QDialog::Accepted);
    });
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
}

}  // namespace mivo::exchange::forms
