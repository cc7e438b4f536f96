/*
 * Ties the costing form's entry widgets to the value functions that take the form and the widget's
 * stand. Loading runs through findcontrolsource, editing through the focus events of KalkTxt or
 * the activated signal of KalkCombo, and stand carries the state from one of these calls to the
 * next. The group check box works apart from them and only hides or shows grid columns.
 */
#include "articles/costing/forms/KalkWertControls.h"

#include <QTableWidget>

namespace mivo::articles::costing {

KalkTxt::KalkTxt(TabKalkulation& form, QWidget* parent) : QLineEdit(parent), form_(form) {
    // textEdited fires for typing but not for setText, so loading or formatting the text leaves
    // lchanged alone.
    connect(this, &QLineEdit::textEdited, this, [this] { stand.lchanged = true; });
}

bool KalkTxt::findcontrolsource() {
    const std::optional<QString> text = txtLaden(form_, stand);
    if (text)
        setText(*text);
    return text.has_value();
}

void KalkTxt::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!stand.ctype.trimmed().isEmpty()) {
        setText(txtBetreten(form_, stand, text()));
        end(false);
    }
}

void KalkTxt::focusOutEvent(QFocusEvent* event) {
    setText(txtVerlassen(form_, stand, text()));
    QLineEdit::focusOutEvent(event);
}

KalkCombo::KalkCombo(TabKalkulation& form, QWidget* parent) : QComboBox(parent), form_(form) {
    connect(this, &QComboBox::activated, this, [this] { comboWaehlen(form_, stand, currentText()); });
}

bool KalkCombo::findcontrolsource() {
    const std::optional<QString> text = comboLaden(form_, stand);
    if (text)
        setCurrentIndex(findText(*text));
    return text.has_value();
}

KalkGroupCheckBox::KalkGroupCheckBox(QTableWidget& flexGrid, int id, QWidget* parent)
    : QCheckBox(parent), ndisplayid(id), grid_(flexGrid) {
    connect(this, &QCheckBox::clicked, this, [this](bool gedrueckt) {
        for (int c = 0; c < grid_.columnCount(); ++c)
            if (const QTableWidgetItem* h = grid_.horizontalHeaderItem(c); h && h->data(Qt::UserRole).toInt() == ndisplayid)
                grid_.setColumnHidden(c, gedrueckt);
    });
}

}  // namespace mivo::articles::costing
