/*
 * Creates a text box with its caption, binds it to a field of a cursor and places both in a grid
 * row, so that forms can build their pages line by line.
 */
#include "purchase/positions/forms/Formfeld.h"

#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QGridLayout>

namespace mivo::purchase::positions::forms {

ui::BaseTextBox* gebundenesFeld(ui::StandardForm2& form, QGridLayout& g, int zeile, int spalte, const QString& beschriftung,
                                const QString& alias, const char* field, int breite, int spalten) {
    // A grid not yet placed has no widget; the form holds its boxes until it is.
    QWidget* eltern = g.parentWidget() ? g.parentWidget() : &form;
    auto* box = new ui::BaseTextBox(eltern);
    // The field name becomes the object name, so a caller that shows one field in two boxes
    // renames the second.
    box->setObjectName(QString::fromUtf8(field));
    box->setMaximumWidth(breite);
    form.binder().bind(*box, alias, QString::fromUtf8(field));
    if (!beschriftung.isEmpty())
        g.addWidget(new ui::BaseLabel(beschriftung, eltern), zeile, spalte);
    g.addWidget(box, zeile, spalte + 1, 1, spalten);
    return box;
}

}  // namespace mivo::purchase::positions::forms
