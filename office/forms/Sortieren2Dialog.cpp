/*
 * Lets the user drag column headers into a new order and returns them as strings. The new order
 * lives only in the list widget: nothing is saved here, and reihenfolge() reads the entries from
 * top to bottom at the moment it is called.
 */
#include "office/forms/Sortieren2Dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

Sortieren2Dialog::Sortieren2Dialog(const QStringList& koepfe, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sortieren"));
    setModal(true);
    liste_ = new QListWidget(this);
    liste_->addItems(koepfe);
    // InternalMove together with MoveAction moves the dragged entry instead of copying it, so the
    // list remains a permutation of koepfe.
    liste_->setDragDropMode(QAbstractItemView::InternalMove);
    liste_->setDefaultDropAction(Qt::MoveAction);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(liste_);
    layout->addWidget(knoepfe);
    resize(320, 420);
}

QStringList Sortieren2Dialog::reihenfolge() const {
    QStringList out;
    for (int i = 0; i < liste_->count(); ++i)
        out << liste_->item(i)->text();
    return out;
}

}  // namespace mivo::office::forms
