/*
 * Lets the user reorder columns and switch their visibility, keeping the two edits apart: the drag
 * order lives only in the list widget, while visibility is written into columns_, whose own order
 * stays that of the input. The index stored in each row links the two, and listOrder joins them
 * when OK is clicked. The result goes into answer_ before the dialog closes, and callers read it
 * afterwards.
 */
#include "frame/forms/ColumnChooserDialog.h"

#include "frame/dialogs/ColumnDefaults.h"
#include "frame/forms/DialogFlags.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace mivo::frame {

namespace {
// Each list row remembers which input column it shows, so the order survives drag and drop.
constexpr int columnIndexRole = Qt::UserRole;
}  // namespace

ColumnChooserDialog::ColumnChooserDialog(const std::vector<ColumnInfo>& columns, bool noDefault,
                                         QWidget* parent)
    : QDialog(parent), columns_(columns), list_(new QListWidget(this)),
      visible_(new QCheckBox(QStringLiteral("Sichtbar"), this)) {
    setObjectName(QStringLiteral("spalten"));
    setWindowTitle(QStringLiteral("Spalten"));
    list_->setObjectName(QStringLiteral("liste"));
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setDefaultDropAction(Qt::MoveAction);
    visible_->setObjectName(QStringLiteral("sichtbar"));
    for (int i = 0; i < int(columns_.size()); ++i) {
        auto* item = new QListWidgetItem(columns_[i].bezeichnung, list_);
        // With columns A, B, C and C dragged to the top, the rows carry 2, 0, 1 and listOrder
        // returns C, A, B.
        item->setData(columnIndexRole, i);
    }
    connect(list_, &QListWidget::currentRowChanged, this, &ColumnChooserDialog::showCurrent);
    connect(visible_, &QCheckBox::toggled, this, [this](bool on) {
        if (QListWidgetItem* item = list_->currentItem())
            columns_[item->data(columnIndexRole).toInt()].sichtbar = on;
    });
    // Selecting row 0 comes after the connects, so it already fills the checkbox through
    // showCurrent; the direct call below also covers an empty list, where the checkbox is
    // disabled.
    if (!columns_.empty())
        list_->setCurrentRow(0);
    showCurrent();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = addButton(buttons, QStringLiteral("OK"), "ok", QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    // The button box shows every button it lays out, so a hidden one is simply not added.
    if (!noDefault) {
        QPushButton* defaults = addButton(buttons, QStringLiteral("Standardwerte"),
                                          "standardwerte", QDialogButtonBox::ResetRole);
        connect(defaults, &QPushButton::clicked, this, [this] {
            // Gets the columns in input order, with the visibility edits made so far but without
            // the drag order.
            answer_ = defaultColumnChoice(columns_);
            accept();
        });
    }
    addButton(buttons, QStringLiteral("Abbrechen"), "abbrechen", QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, [this] {
        answer_ = listOrder();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        answer_.reset();
        reject();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Verfügbare Spalten"), this));
    layout->addWidget(list_);
    layout->addWidget(visible_);
    layout->addWidget(buttons);
}

void ColumnChooserDialog::showCurrent() {
    QListWidgetItem* item = list_->currentItem();
    visible_->setEnabled(item != nullptr);
    if (item) {
        // Keeps a mere change of row from running the toggled handler, which is there for the
        // user's clicks.
        const QSignalBlocker block(visible_);
        visible_->setChecked(columns_[item->data(columnIndexRole).toInt()].sichtbar);
    }
}

ColumnChoice ColumnChooserDialog::listOrder() const {
    ColumnChoice choice;
    for (int row = 0; row < list_->count(); ++row)
        choice.columns.push_back(columns_[list_->item(row)->data(columnIndexRole).toInt()]);
    return choice;
}

}  // namespace mivo::frame
