/*
 * Shows the print definitions in a sortable list and stores their order on OK. eintraege_ keeps
 * its original sequence throughout: dragging and the two buttons move list rows, and each row
 * carries an index into that vector. reihenfolge() turns the rows back into entries when
 * speichern() needs them.
 */
#include "sales/print/forms/AusdruckSortieren.h"

#include "frame/dialogs/MessageService.h"
#include "sales/print/Druckliste.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace mivo::sales::print {

AusdruckSortierenDialog::AusdruckSortierenDialog(db::DataSession& session, qint64 user, std::vector<Druckeintrag> eintraege,
                                                 QWidget* parent)
    : QDialog(parent), session_(session), user_(user) {
    setObjectName(QStringLiteral("ausdruck_sortieren"));
    setWindowTitle(QStringLiteral("Ausdrucke sortieren"));
    setModal(true);
    // Templates and stage entries keep their place after the definitions.
    for (Druckeintrag& e : eintraege)
        if (istDefinition(e))
            eintraege_.push_back(std::move(e));

    liste_ = new QListWidget(this);
    liste_->setDragDropMode(QAbstractItemView::InternalMove);
    liste_->setDefaultDropAction(Qt::MoveAction);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (std::size_t i = 0; i < eintraege_.size(); ++i) {
        auto* item = new QListWidgetItem(eintraege_[i].text, liste_);
        // The index, not the text, ties a row to its entry, so two entries with the same text stay
        // distinct.
        item->setData(Qt::UserRole, int(i));
    }
    liste_->setCurrentRow(0);

    auto* hoch = new QPushButton(QStringLiteral("Nach oben"), this);
    auto* runter = new QPushButton(QStringLiteral("Nach unten"), this);
    connect(hoch, &QPushButton::clicked, this, [this] { verschieben(-1); });
    connect(runter, &QPushButton::clicked, this, [this] { verschieben(1); });
    auto* seite = new QVBoxLayout;
    seite->addWidget(hoch);
    seite->addWidget(runter);
    seite->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // A failed save skips accept(), so the order on screen is kept for another try.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (speichern())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* oben = new QHBoxLayout;
    oben->addWidget(liste_, 1);
    oben->addLayout(seite);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(buttons);
    resize(420, 360);
}

// A move past either end does nothing. The test of row is needed on its own: with no current row,
// row is -1 and a step of 1 would give the valid target 0.
void AusdruckSortierenDialog::verschieben(int schritt) {
    const int row = liste_->currentRow();
    const int ziel = row + schritt;
    if (row < 0 || ziel < 0 || ziel >= liste_->count())
        return;
    // takeItem() passes ownership to this method until insertItem() returns it to the list. The
    // target needs no correction for the removed row: in a list of three, moving row 1 to 2 leaves
    // two rows, and inserting at 2 appends.
    QListWidgetItem* item = liste_->takeItem(row);
    liste_->insertItem(ziel, item);
    // Keeps the moved entry current, so that repeated clicks move the same one on.
    liste_->setCurrentRow(ziel);
}

std::vector<Druckeintrag> AusdruckSortierenDialog::reihenfolge() const {
    std::vector<Druckeintrag> out;
    // If the first of three rows was moved down, the rows hold 1, 0, 2 and the result is the
    // second, first and third entry.
    for (int r = 0; r < liste_->count(); ++r)
        out.push_back(eintraege_[std::size_t(liste_->item(r)->data(Qt::UserRole).toInt())]);
    return out;
}

bool AusdruckSortierenDialog::speichern() {
    try {
        reihenfolgeSpeichern(session_, user_, reihenfolge());
        return true;
    } catch (const std::exception& e) {
        frame::basemsgbox(QStringLiteral("Die Reihenfolge wurde nicht gespeichert: %1").arg(QString::fromUtf8(e.what())),
                          frame::IconStop, QStringLiteral("Ausdrucke sortieren"));
        return false;
    }
}

// The dialog works on its own copy of the entries, so the caller's list keeps its old order until
// it is loaded again.
bool ausdruckSortieren(QWidget* parent, db::DataSession& session, qint64 user, const std::vector<Druckeintrag>& eintraege) {
    AusdruckSortierenDialog dialog(session, user, eintraege, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace mivo::sales::print
