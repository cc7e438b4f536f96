#include "ui/base/BaseCombo.h"

#include "platform/db/DataSession.h"
#include "ui/base/ChangedReally.h"
#include "ui/base/FieldText.h"

namespace mivo::ui {

BaseCombo::BaseCombo(QWidget* parent) : QComboBox(parent) {
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) { chosen(i); });
}

void BaseCombo::setRowSource(const QStringList& texts, const QVariantList& values) {
    sourceSession_ = nullptr;
    refreshing_ = true;
    clear();
    hasValues_ = !values.isEmpty();
    for (int i = 0; i < texts.size(); ++i)
        addItem(texts[i], hasValues_ && i < values.size() ? values[i] : QVariant(i + 1));
    refreshing_ = false;
    refreshFromCursor();
}

void BaseCombo::setRowSource(db::DataSession& session, const QString& alias, const QString& displayField,
                             const QString& valueField) {
    sourceSession_ = &session;
    sourceAlias_ = alias;
    displayField_ = displayField;
    valueField_ = valueField;
    requeryRows();
}

void BaseCombo::requeryRows() {
    if (!sourceSession_)
        return;
    db::Cursor* c = sourceSession_->cursor(sourceAlias_);
    refreshing_ = true;
    clear();
    hasValues_ = !valueField_.isEmpty();
    if (c) {
        const int keep = c->position();
        for (int r = 0; r < c->rowCount(); ++r) {
            if (!c->isVisible(r))
                continue;
            const int d = c->fieldIndex(displayField_);
            const QString text = d >= 0 ? formatFieldValue(c->fields()[std::size_t(d)], c->value(r, d)) : QString();
            const int v = hasValues_ ? c->fieldIndex(valueField_) : -1;
            QVariant data = v >= 0 ? c->value(r, v).toVariant() : QVariant(count() + 1);
            addItem(text, data);
            setItemData(count() - 1, r, Qt::UserRole + 1);  // the cursor row
        }
        c->go(keep);
    }
    refreshing_ = false;
    refreshFromCursor();
}

int BaseCombo::match(const QString& typed) const {
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return -1;
    for (int i = 0; i < count(); ++i) {
        const QString key = numberfield ? itemData(i).toString() : itemText(i);
        if (key.trimmed().startsWith(t, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void BaseCombo::chosen(int index) {
    if (refreshing_ || index < 0)
        return;
    const db::FieldMeta* f = fieldMeta();
    if (f) {
        const bool number = f->type != db::FieldType::Character && f->type != db::FieldType::Memo;
        if (!hasValues_ && number)
            writeBoundValue(db::Value(index + 1));
        else if (hasValues_)
            writeBoundValue(db::fromVariant(itemData(index)));
        else
            writeBoundValue(db::Value(itemText(index)));
    }
    if (sourceSession_) {
        if (db::Cursor* c = sourceSession_->cursor(sourceAlias_))
            c->go(itemData(index, Qt::UserRole + 1).toInt());
    }
    changed = true;
    markChangedReally(this);
    emit userChanged();
}

void BaseCombo::refreshFromCursor() {
    const db::FieldMeta* f = fieldMeta();
    if (!f)
        return;
    const db::Value v = boundValue();
    int index = -1;
    const bool number = f->type != db::FieldType::Character && f->type != db::FieldType::Memo;
    if (!hasValues_ && number)
        index = int(v.toInt()) - 1;
    else
        for (int i = 0; i < count() && index < 0; ++i)
            if (hasValues_ ? db::fromVariant(itemData(i)) == v : itemText(i).trimmed() == v.toString().trimmed())
                index = i;
    refreshing_ = true;
    setCurrentIndex(index < count() ? index : -1);
    refreshing_ = false;
}

}  // namespace mivo::ui
