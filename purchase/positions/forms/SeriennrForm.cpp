/*
 * Edits one serial-number record beside a folder tree. The record is opened or created first, then
 * a box is bound for each field in a fixed list, and the tree is tied to the record's id.
 */
#include "purchase/positions/forms/SeriennrForm.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace mivo::purchase::positions::forms {

namespace S = mivo::fields::seriennr;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

SeriennrForm::SeriennrForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, qint64 naufid, qint64 nadtid, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("seriennr"));
    setWindowTitle(QStringLiteral("Seriennummer"));
    titleLabel()->hide();
    const QString alias = n(S::kTable);
    // If the record can't be opened, `ordner` stays null and geoeffnet() false.
    if (!openMainRecord(alias, n(S::ser_nid), id, QStringLiteral("nicht gefunden")))
        return;
    db::Cursor& c = *session().cursor(alias);
    // An id of 0 or less means a new record: it gets its document, position and today's date here.
    // An existing one keeps its stored links and date.
    if (id <= 0) {
        c.setValue(n(S::ser_naufid), db::Value(naufid));
        c.setValue(n(S::ser_nadtid), db::Value(nadtid));
        c.setValue(n(S::ser_ddatum), db::Value(QDate::currentDate()));
    }
    auto* g = new QGridLayout;
    int z = 0;
    // The order of this list is the order of the rows on screen and of the tab key.
    for (const char* field : {S::ser_cser, S::ser_cvorname, S::ser_cname, S::ser_cstrasse, S::ser_cplz, S::ser_cort, S::ser_ctel1, S::ser_ctel2,
                              S::ser_cfax, S::ser_ddatum, S::ser_cmotor, S::ser_cgetriebe}) {
        const db::FieldMeta* meta = session().tableMeta(alias).field(n(field));
        // The label is the column's caption, or the bare field name if the table description lacks
        // the field.
        g->addWidget(new ui::BaseLabel(meta ? meta->caption : n(field), this), z, 0);
        auto* box = new ui::BaseTextBox(this);
        box->setObjectName(n(field));
        binder().bind(*box, alias, n(field));
        // z advances only here, after the label has used it, so label and box share a row: the
        // first field sits in row 0, the twelfth in row 11.
        g->addWidget(box, z++, 1);
    }
    ordner = new ui::KatTreeView(*this, ui::loggedInUserRights(), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->setMinimumWidth(180);
    // Type and record id are set before start() so that the tree already knows its record when it
    // opens at folder nkat.
    ordner->ntype = kTyp;
    ordner->nzuord = c.id();
    ordner->start(nkat);
    auto* zeile = new QHBoxLayout;
    zeile->addLayout(g, 2);
    zeile->addWidget(ordner, 1);
    contentLayout()->addLayout(zeile);
    resize(640, 460);
    geoeffnet_ = init();
}

}  // namespace mivo::purchase::positions::forms
