/*
 * Gives the tests a working entry form over a payment, its positions and its order row. The
 * constructor opens the three cursors by the same payment id and then binds the controls to them,
 * so the tables must exist before a form is built. Tests reach the controls through the public
 * pointers and the rows through cursor().
 */
#pragma once

#include "platform/db/DataSession.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"

#include <QVBoxLayout>

namespace mivo::test {

// A payment with its positions and its order row, as a domain form would build it.
class SampleEntryForm : public ui::StandardForm2 {
public:
    // The cursors are opened first because add() and the grid refer to them by alias. bestell gets
    // no control; tests reach its row through cursor().
    SampleEntryForm(const ui::FormSetup& setup, qint64 id) : StandardForm2(setup) {
        setObjectName(QStringLiteral("zahlung"));
        session().openTable(QStringLiteral("zahlungen"), {}, db::OpenSpec::byKey(QStringLiteral("zah_nid"), id)).first();
        session().openTable(QStringLiteral("auftragdetail"), {}, db::OpenSpec::byKey(QStringLiteral("adt_nzahid"), id)).first();
        session().openTable(QStringLiteral("bestell"), {}, db::OpenSpec::byKey(QStringLiteral("bes_nzahid"), id)).first();
        text = add(new ui::BaseTextBox(this), QStringLiteral("txtText"), QStringLiteral("zah_ctext"));
        betrag = add(new ui::BaseTextBox(this), QStringLiteral("txtBetrag"), QStringLiteral("zah_nbetrag"));
        datum = add(new ui::BaseTextBox(this), QStringLiteral("txtDatum"), QStringLiteral("zah_ddatum"));
        bezahlt = add(new ui::BaseCheckBox(QStringLiteral("Bezahlt"), this), QStringLiteral("chkBezahlt"),
                      QStringLiteral("zah_lbezahlt"));
        bem = add(new ui::BaseEdit(this), QStringLiteral("edtBem"), QStringLiteral("zah_mbem"));
        // Does not go through add(): a grid takes a whole cursor as its source, not one field of
        // zahlungen.
        grid = new ui::BaseGrid(this);
        grid->setObjectName(QStringLiteral("grdPos"));
        contentLayout()->addWidget(grid);
        grid->setRecordSource(session(), QStringLiteral("auftragdetail"),
                              {{{}, QStringLiteral("adt_ctext"), QStringLiteral("Text"), false}});
        setMainCursor(QStringLiteral("zahlungen"));
    }

    // The alias must belong to an open cursor, since the pointer is dereferenced unchecked.
    db::Cursor& cursor(const QString& alias) { return *session().cursor(alias); }

    ui::BaseTextBox* text;
    ui::BaseTextBox* betrag;
    ui::BaseTextBox* datum;
    ui::BaseCheckBox* bezahlt;
    ui::BaseEdit* bem;
    ui::BaseGrid* grid;
    bool ownStepFails = false;  // the form's own step before the save refuses

protected:
    bool beforeSave() override { return !ownStepFails; }

private:
    // Returns the control with its own type, so the constructor can create, place, bind and store
    // it in one statement.
    template <class W>
    W* add(W* w, const QString& name, const QString& field) {
        w->setObjectName(name);
        contentLayout()->addWidget(w);
        binder().bind(*w, QStringLiteral("zahlungen"), field);
        return w;
    }
};

}  // namespace mivo::test
