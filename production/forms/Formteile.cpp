/*
 * Creates labelled lookup boxes and check boxes for the forms, bound through the form's binder and
 * placed in the caller's grid row. The caller advances the row itself.
 */
#include "production/forms/Formteile.h"

#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>

namespace mivo::production::forms {

ui::BaseComboText* nachschlagen(ui::StandardForm2& form, QGridLayout& raster, int zeile, const QString& caption, const QString& alias,
                                const char* feld, int typ, const char* anzeige, int subtype) {
    auto* l = new ui::BaseLabel(caption, &form);
    raster.addWidget(l, zeile, 0);
    auto* box = new ui::BaseComboText(&form);
    box->setObjectName(QString::fromUtf8(feld));
    box->settings.ntype = typ;
    box->settings.subtype = subtype;
    box->settings.canzeigefeld = QString::fromUtf8(anzeige);
    // The settings above are filled in before binding, so the box already knows its type and
    // display field. Without a registry row for the type it is not bound at all: it still takes
    // its place in the grid, but disabled.
    if (ui::lookupTypeRow(typ))
        form.binder().bind(*box, alias, QString::fromUtf8(feld));
    else
        box->setEnabled(false);
    raster.addWidget(box, zeile, 1);
    return box;
}

ui::BaseCheckBox* haken(ui::StandardForm2& form, QGridLayout& raster, int zeile, const QString& caption, const QString& alias,
                        const char* feld) {
    auto* box = new ui::BaseCheckBox(caption, &form);
    box->setObjectName(QString::fromUtf8(feld));
    form.binder().bind(*box, alias, QString::fromUtf8(feld));
    // The check box carries its own caption, so it needs no label in column 0.
    raster.addWidget(box, zeile, 0, 1, 2);
    return box;
}

}  // namespace mivo::production::forms
