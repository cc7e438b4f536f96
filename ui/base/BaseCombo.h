#pragma once

#include "ui/base/BoundControl.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QVariant>

namespace mivo::ui {

// Choice box with type-ahead. Rows come from a value list or from a cursor (shown columns,
// value field). Bound to a field, a choice writes the row's value; a number field without a
// value column takes the 1-based list position. With a cursor row source the chosen row
// becomes that cursor's current row.
class BaseCombo : public QComboBox, public BoundControl {
    Q_OBJECT
    Q_PROPERTY(QString RowSource MEMBER RowSource)
    Q_PROPERTY(int RowSourceType MEMBER RowSourceType)
    Q_PROPERTY(bool searchok MEMBER searchok)
    Q_PROPERTY(int matchfield MEMBER matchfield)
    Q_PROPERTY(int numberfield MEMBER numberfield)
    Q_PROPERTY(int ColumnCount MEMBER ColumnCount)
    Q_PROPERTY(int BoundColumn MEMBER BoundColumn)
public:
    explicit BaseCombo(QWidget* parent = nullptr);

    // Value list: texts with optional values (no values: the position is the value).
    void setRowSource(const QStringList& texts, const QVariantList& values = {});
    // Rows of a cursor of the same session as the binding (or the given session).
    void setRowSource(db::DataSession& session, const QString& alias, const QString& displayField,
                      const QString& valueField = {});
    // The same with several shown columns; the first is the box's text.
    void setRowSource(db::DataSession& session, const QString& alias, const QStringList& columns,
                      const QString& valueField = {});
    // Reads the row source again.
    void requeryRows();

    // The row source as text: RowSourceType 0 none, 1 a value list ("a,b,c"), 2 a cursor's
    // alias (its first ColumnCount fields), 6 a cursor's fields ("alias.field1,field2").
    // Other kinds (statements, files, ...) are not offered. Init applies them, and again
    // re-reads the rows.
    QString RowSource;
    int RowSourceType = 0;
    int ColumnCount = 1;
    int BoundColumn = 0;  // the column whose field is the value; 0: position or text
    bool Init();

    // Type-ahead while typing (searchok): a text beginning with a digit searches the column
    // `numberfield` (1-based; 0: the value list's values), any other text the column
    // `matchfield`. The first row whose column begins with the text; -1 when none.
    int match(const QString& typed) const;
    bool searchok = false;
    int matchfield = 1;
    int numberfield = 0;
    bool changed = false;  // set by a user choice

    // The shown columns of a row (one for a value list).
    QStringList rowColumns(int index) const;
    int columnCount() const { return int(columns_.size()); }
    const QStringList& columnNames() const { return columns_; }

    void refreshFromCursor() override;
    void applyReadOnly(bool readOnly) override { setEnabled(!readOnly); }

signals:
    void userChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The rows were read again (a subclass shows their other columns).
    virtual void rowsChanged() {}

private:
    void chosen(int index);
    db::DataSession* sourceSession_ = nullptr;
    QString sourceAlias_, valueField_;
    QStringList columns_;
    bool hasValues_ = false;
    bool refreshing_ = false;
    QString typed_;
    QElapsedTimer sinceKey_;
};

// Makes a choice box editable as QComboBox::setEditable(true) does, leaving what only its use
// needs to its first use: the list's popup is made when it is first opened (as Qt makes it for
// a box made editable later) and the completion of typed text, case-insensitive and inline as
// Qt sets it up, when the box is first focused or typed in.
void editierbarMachen(QComboBox& box);

}  // namespace mivo::ui
