/*
 * Keeps the entries in its own item model, with the tick in CheckStateRole and the value in
 * UserRole. Choosing an entry flips its tick; the model's itemChanged then rewrites the read-only
 * line edit from the ticked entries. A tick set through setChecked refreshes the text the same way
 * but neither marks the form as changed nor emits userChanged.
 */
#include "ui/base/CbCombo.h"

#include "ui/base/ChangedReally.h"

#include <QLineEdit>

namespace mivo::ui {

CbCombo::CbCombo(QWidget* parent) : QComboBox(parent) {
    setModel(&model_);
    setEditable(true);
    lineEdit()->setReadOnly(true);
    connect(&model_, &QStandardItemModel::itemChanged, this, [this] {
        lineEdit()->setText(checkedText());
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        setChecked(i, !isChecked(i));
        markChangedReally(this);
        emit userChanged();
    });
}

void CbCombo::addEntry(const QString& text, const QVariant& value, bool checked) {
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    // Without a value the text stands in for it, so checkedValues has something to return for the
    // entry.
    item->setData(value.isValid() ? value : QVariant(text), Qt::UserRole);
    model_.appendRow(item);
    // The item got its tick before it joined the model, so no itemChanged came and the text is
    // refreshed by hand.
    lineEdit()->setText(checkedText());
}

void CbCombo::setChecked(int index, bool checked) {
    if (QStandardItem* i = model_.item(index))
        i->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

bool CbCombo::isChecked(int index) const {
    const QStandardItem* i = model_.item(index);
    return i && i->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

QVariantList CbCombo::checkedValues() const {
    QVariantList out;
    for (int i = 0; i < model_.rowCount(); ++i)
        if (isChecked(i))
            out << model_.item(i)->data(Qt::UserRole);
    return out;
}

QString CbCombo::checkedText() const {
    QStringList out;
    for (int i = 0; i < model_.rowCount(); ++i)
        if (isChecked(i))
            out << model_.item(i)->text();
    return out.join(QStringLiteral(", "));
}

}  // namespace mivo::ui
