/*
 * Lists the layout files found for the program folder and the current firm, and passes the chosen
 * file's path to vorlageBearbeiten(). The files are read once, in the constructor.
 */
#include "sales/print/forms/ModirepForm.h"

#include "frame/core/AppContext.h"
#include "sales/print/forms/ModirepEditor.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::sales::print {

ModirepForm::ModirepForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("modirep"));
    setWindowTitle(QStringLiteral("Druckformulare ändern"));
    setModal(true);
    const frame::AppContext& ctx = frame::appContext();
    dateien_ = modirepDateien(ctx.paths.cdefpath, ctx.run.cfirma);
    liste_ = new QListWidget(this);
    // List row i stands for dateien_[i]: the items are added in the vector's order and the list is
    // not sorted. aendern() relies on this, so sorting or filtering the list would open the wrong
    // file.
    for (const Reportdatei& d : dateien_)
        new QListWidgetItem(d.name, liste_);
    liste_->setCurrentRow(0);
    connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { aendern(); });

    auto* aendernKnopf = new QPushButton(QStringLiteral("Ändern"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(aendernKnopf, &QPushButton::clicked, this, [this] { aendern(); });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(aendernKnopf);
    knoepfe->addWidget(abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(liste_, 1);
    layout->addLayout(knoepfe);
    resize(420, 480);
}

void ModirepForm::aendern() {
    const int row = liste_->currentRow();
    // With an empty list there is no current row and currentRow() is -1, so the button does
    // nothing.
    if (row < 0 || row >= int(dateien_.size()))
        return;
    vorlageBearbeiten(this, dateien_[std::size_t(row)].pfad);
}

}  // namespace mivo::sales::print
