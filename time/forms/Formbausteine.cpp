/*
 * Creates one entry widget, binds it to a table field and places it in column 1 of a grid row.
 * Both functions name the widget after its field and return it so that the form can keep a
 * pointer; the form is the Qt parent.
 */
#include "time/forms/Formbausteine.h"

#include "platform/db/DataSession.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm.h"

#include <QGridLayout>

namespace mivo::time::forms {

// The length limit is read from the metadata of `alias` and set for character fields only, so a
// date or number box gets none. With `breite` 0 the box may grow with the grid; a value such as
// 120 caps it at 120 pixels.
ui::BaseTextBox* textfeld(ui::StandardForm& form, QGridLayout& raster, int zeile, const QString& caption, const QString& alias,
                          const char* field, int breite) {
    const QString name = QString::fromUtf8(field);
    raster.addWidget(new ui::BaseLabel(caption, &form), zeile, 0);
    auto* box = new ui::BaseTextBox(&form);
    box->setObjectName(name);
    form.binder().bind(*box, alias, name);
    if (const db::FieldMeta* f = form.session().tableMeta(alias).field(name); f && f->type == db::FieldType::Character)
        box->setMaxLength(f->width);
    if (breite > 0)
        box->setMaximumWidth(breite);
    raster.addWidget(box, zeile, 1);
    return box;
}

// The check box carries its own caption, so column 0 of the row stays empty.
ui::BaseCheckBox* haken(ui::StandardForm& form, QGridLayout& raster, int zeile, const QString& caption, const QString& alias,
                        const char* field) {
    auto* box = new ui::BaseCheckBox(caption, &form);
    box->setObjectName(QString::fromUtf8(field));
    form.binder().bind(*box, alias, QString::fromUtf8(field));
    raster.addWidget(box, zeile, 1);
    return box;
}

}  // namespace mivo::time::forms
