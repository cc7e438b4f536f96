#include "frame/forms/ChoiceDialog.h"

#include "frame/forms/DialogFlags.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace mivo::frame {

ChoiceDialog::ChoiceDialog(const QString& caption, const QStringList& choices, int currentRow,
                           QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("druckauswahl"));
    removeCloseBox(this);
    setWindowTitle(caption);
    list_->setObjectName(QStringLiteral("liste"));
    list_->addItems(choices);
    if (!choices.isEmpty())
        list_->setCurrentRow(currentRow >= 0 && currentRow < choices.size() ? currentRow : 0);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = addButton(buttons, QStringLiteral("OK"), "ok", QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    addButton(buttons, QStringLiteral("Abbrechen"), "abbrechen", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

ChoiceAnswer ChoiceDialog::answer() const {
    return {qMax(0, list_->currentRow()), result() != QDialog::Accepted};
}

}  // namespace mivo::frame
