#include "office/forms/KollisionDialog.h"

#include "frame/nav/EntryForms.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::office::forms {

KollisionDialog::KollisionDialog(const ui::FormSetup& setup, const QString& ueberschrift, std::vector<KollisionZeile> zeilen,
                                 QWidget* parent)
    : StandardForm(setup, parent), zeilen_(std::move(zeilen)) {
    setObjectName(QStringLiteral("kollision"));
    setWindowTitle(QStringLiteral("Kollision"));
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QLabel(ueberschrift, this);
    kopf->setObjectName(QStringLiteral("ueberschrift"));
    kopf->setWordWrap(true);
    layout->addWidget(kopf);
    liste_ = new QTableWidget(int(zeilen_.size()), 3, this);
    liste_->setObjectName(QStringLiteral("curdoppel"));
    liste_->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Uhrzeit"), QStringLiteral("Betreff")});
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->verticalHeader()->hide();
    for (int r = 0; r < int(zeilen_.size()); ++r) {
        const KollisionZeile& z = zeilen_[std::size_t(r)];
        liste_->setItem(r, 0, new QTableWidgetItem(z.datum.toString(QStringLiteral("dd.MM.yyyy"))));
        liste_->setItem(r, 1, new QTableWidgetItem(z.uhrzeit));
        liste_->setItem(r, 2, new QTableWidgetItem(z.betreff));
    }
    liste_->resizeColumnsToContents();
    liste_->horizontalHeader()->setStretchLastSection(true);
    connect(liste_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0 && row < int(zeilen_.size()))
            nav::openEntryForm({QStringLiteral("aufgab"), {zeilen_[std::size_t(row)].id}});
    });
    layout->addWidget(liste_);
    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    QPushButton* abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    connect(ok, &QPushButton::clicked, this, [this] { finish(QDialog::Accepted); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
    layout->addWidget(knoepfe);
    resize(520, 300);
}

void KollisionDialog::escapeConfirmed() { finish(QDialog::Accepted); }

bool kollisionZeigen(db::Database& database, const std::vector<KollisionZeile>& zeilen, QWidget* parent) {
    ui::FormSetup setup;
    setup.database = &database;
    setup.formName = QStringLiteral("kollision");
    KollisionDialog dialog(setup, QString::fromUtf8(kKollisionUeberschrift), zeilen, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace mivo::office::forms
