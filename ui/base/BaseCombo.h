#pragma once

#include "ui/base/BoundControl.h"

#include <QComboBox>
#include <QVariant>

namespace mivo::ui {

// Choice box with type-ahead. Rows come from a value list or from a cursor (display field,
// value field). Bound to a field, a choice writes the row's value; a number field without a
// value column takes the 1-based list position. With a cursor row source the chosen row
// becomes that cursor's current row.
class BaseCombo : public QComboBox, public BoundControl {
    Q_OBJECT
public:
    explicit BaseCombo(QWidget* parent = nullptr);

    // Value list: texts with optional values (no values: the position is the value).
    void setRowSource(const QStringList& texts, const QVariantList& values = {});
    // Rows of a cursor of the same session as the binding (or the given session).
    void setRowSource(db::DataSession& session, const QString& alias, const QString& displayField,
                      const QString& valueField = {});
    // Reads the row source again.
    void requeryRows();

    // Type-ahead: the first row whose text (or, with numberfield, value) begins with the
    // typed text; -1 when none.
    int match(const QString& typed) const;
    bool numberfield = false;
    bool changed = false;  // set by a user choice

    void refreshFromCursor() override;
    void applyReadOnly(bool readOnly) override { setEnabled(!readOnly); }

signals:
    void userChanged();

private:
    void chosen(int index);
    db::DataSession* sourceSession_ = nullptr;
    QString sourceAlias_, displayField_, valueField_;
    bool hasValues_ = false;
    bool refreshing_ = false;
};

}  // namespace mivo::ui
