/*
 * Lays out one captioned combo box for each of eight groups of parts and binds it to that group's
 * field of the position. The boxes share one read-only cursor of choices in the editor's session,
 * so the constructor makes sure it is open before the first box takes it as row source. When the
 * page is activated, the boxes read their values again from the cursor they are bound to.
 */
#include "sales/positions/forms/OberflaechenSeite.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/positions/editor/PositionEdit.h"
#include "schema/Fields.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QGridLayout>

namespace mivo::sales::forms {

namespace O = mivo::fields::oberflaeche;

OberflaechenSeite::OberflaechenSeite(PositionSeitenKontext& kontext, QWidget* parent) : PositionSeite(parent), kontext_(kontext) {
    auto* g = new QGridLayout(this);
    db::DataSession& s = kontext_.edit.session();
    const QString alias = QString::fromLatin1(kAlias);
    // Nothing here closes the cursor, so a page built later over the same session finds the alias
    // in place and uses it again.
    if (!s.cursor(alias)) {
        db::OpenSpec alle;
        alle.order = QString::fromUtf8(O::obf_cbez);
        alle.readOnly = true;
        s.openTable(QString::fromUtf8(O::kTable), alias, alle);
    }
    const char* const gruppen[] = {"Maschinenteile", "Schutzteile", "Bewegliche Teile", "Schaltschrankteile",
                                   "Motoren",        "Frontplatten", "Umlenkräder",     "Tür"};
    namespace P = mivo::fields::auftragdetail;
    const char* const felder[] = {P::adt_nobfid1, P::adt_nobfid2, P::adt_nobfid3, P::adt_nobfid4,
                                  P::adt_nobfid5, P::adt_nobfid6, P::adt_nobfid7, P::adt_nobfid8};
    // Row i joins gruppen[i] with felder[i], so the order of the two lists decides what is stored
    // where: i = 2 puts the caption "Bewegliche Teile" beside the box for adt_nobfid3.
    for (int i = 0; i < 8; ++i) {
        const QString feld = QString::fromUtf8(felder[i]);
        g->addWidget(new ui::BaseLabel(QString::fromUtf8(gruppen[i]), this), i, 0);
        auto* box = new ui::BaseCombo(this);
        box->setObjectName(feld);
        box->setRowSource(s, alias, QString::fromUtf8(O::obf_cbez), QString::fromUtf8(O::obf_nid));
        kontext_.form.binder().bind(*box, QString::fromLatin1(PositionEdit::kPosition), feld);
        g->addWidget(box, i, 1);
        boxen[std::size_t(i)] = box;
    }
    g->setColumnStretch(1, 1);
    g->setRowStretch(8, 1);
}

void OberflaechenSeite::aktivieren(bool) {
    for (ui::BaseCombo* b : boxen)
        b->refreshFromCursor();
}

}  // namespace mivo::sales::forms
