#pragma once

#include "articles/costing/KalkWerte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>

class QTableWidget;

namespace mivo::articles::costing {

// `txt`: one costing value, typed in. It shows the stored (or default) text of its field,
// offers the raw value to edit and, once typed in, stores the formatted text in `curWerte` on
// every leaving and has the form recompute.
class KalkTxt : public QLineEdit {
    Q_OBJECT
public:
    KalkTxt(TabKalkulation& form, QWidget* parent = nullptr);
    // `findcontrolsource`: false when the field is not defined (the box stays as it is).
    bool findcontrolsource();
    KalkWertStand stand;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TabKalkulation& form_;
};

// `combo`: one costing value chosen from a list the form fills.
class KalkCombo : public QComboBox {
    Q_OBJECT
public:
    KalkCombo(TabKalkulation& form, QWidget* parent = nullptr);
    bool findcontrolsource();
    KalkWertStand stand;

private:
    TabKalkulation& form_;
};

// `groupcheckbox`: pressed, the columns of the form's grid whose display id is `ndisplayid`
// disappear; released, they come back. A column's display id is its header's data
// (Qt::UserRole).
class KalkGroupCheckBox : public QCheckBox {
    Q_OBJECT
public:
    KalkGroupCheckBox(QTableWidget& flexGrid, int ndisplayid, QWidget* parent = nullptr);
    int ndisplayid = 0;

private:
    QTableWidget& grid_;
};

// `ofilter`: a filter's values and their display texts for the form.
class KalkFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QString cfilterdisplayvalues;
    QString cfiltervalues;
};

// `lbl`: a label of the form.
class KalkLbl : public QLabel {
    Q_OBJECT
public:
    explicit KalkLbl(QWidget* parent = nullptr) : QLabel(QStringLiteral("Label1"), parent) {}
};

}  // namespace mivo::articles::costing
