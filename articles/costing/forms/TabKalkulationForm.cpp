/*
 * Builds the table costing window in one pass inside the constructor. The active fields from
 * `kalkFelder` become value controls that share the `TabKalkulation` in `kalk_`, and the stored
 * values from `curWerte` are laid out in a read-only grid of positions by fields. The same
 * `felder` list gives the order of the controls and of the grid columns, so both follow one
 * sequence. `init()` runs last, and its result is what `geoeffnet()` reports.
 */
#include "articles/costing/forms/TabKalkulationForm.h"

#include "articles/costing/forms/KalkWertControls.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QTableWidget>

namespace mivo::articles::costing {

namespace W = mivo::fields::kalk_werte;

TabKalkulationForm::TabKalkulationForm(const ui::FormSetup& setup, qint64 nArtikelID, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("kalkulation"));
    setWindowTitle(QStringLiteral("Tabellenkalkulation"));
    // Must exist before the loop below, because each value control is handed a reference to it.
    kalk_ = std::make_unique<TabKalkulation>(session(), nArtikelID, nArtikelID);
    const std::vector<KalkFeld> felder = kalkFelder(session());
    auto* g = new QGridLayout;
    contentLayout()->addLayout(g);
    // Counts fields, not grid rows: two fields share a row, each taking a caption and a control
    // column. The fourth field (r = 3) lands in row 1 with its caption in column 2 and its control
    // in column 3.
    int r = 0;
    for (const KalkFeld& f : felder) {
        auto* l = new KalkLbl(this);
        l->setText(f.name);
        g->addWidget(l, r / 2, (r % 2) * 2);
        QWidget* control = nullptr;
        if (!f.auswahl.isEmpty()) {
            auto* c = new KalkCombo(*kalk_, this);
            c->addItems(f.auswahl);
            // The source name is set first, since `findcontrolsource()` takes no argument and has
            // to find the field through it.
            c->stand.ccontrolsource = f.name;
            c->findcontrolsource();
            auswahlen.push_back(c);
            control = c;
        } else {
            auto* t = new KalkTxt(*kalk_, this);
            t->stand.ccontrolsource = f.name;
            t->findcontrolsource();
            texte.push_back(t);
            control = t;
        }
        control->setObjectName(f.name.toLower());
        g->addWidget(control, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    if (felder.empty())
        g->addWidget(new QLabel(QStringLiteral("Für die Tabellenkalkulation sind keine Felder angelegt."), this), 0, 0);

    // The costing positions with their stored values, one column per field.
    flexGrid = new QTableWidget(int(kalk_->aPositionsID.size()), int(felder.size()) + 1, this);
    flexGrid->setObjectName(QStringLiteral("FlexGrid"));
    flexGrid->verticalHeader()->hide();
    flexGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* kopf = new QTableWidgetItem(QStringLiteral("Position"));
    // The headers carry a group number: 0 for the position column, 1 for the value columns. The
    // check box below is created with the same 1.
    kopf->setData(Qt::UserRole, 0);
    flexGrid->setHorizontalHeaderItem(0, kopf);
    for (int c = 0; c < int(felder.size()); ++c) {
        auto* h = new QTableWidgetItem(felder[std::size_t(c)].name);
        h->setData(Qt::UserRole, 1);
        flexGrid->setHorizontalHeaderItem(c + 1, h);
    }
    db::Cursor& werte = kalk_->curWerte();
    for (int p = 0; p < int(kalk_->aPositionsID.size()); ++p) {
        const qint64 pos = kalk_->aPositionsID[std::size_t(p)];
        flexGrid->setItem(p, 0, new QTableWidgetItem(QString::number(p + 1)));
        // A value finds its cell by two ids: `kaw_nkapid` gives the row and `kaw_nkalid` the
        // column. A value whose field is not in `felder` gets no cell, and a second value for the
        // same cell replaces the first.
        for (int w = 0; w < werte.rowCount(); ++w) {
            if (werte.value(w, werte.fieldIndex(QString::fromUtf8(W::kaw_nkapid))).toInt() != pos)
                continue;
            const qint64 feld = werte.value(w, werte.fieldIndex(QString::fromUtf8(W::kaw_nkalid))).toInt();
            for (int c = 0; c < int(felder.size()); ++c)
                if (felder[std::size_t(c)].id == feld)
                    flexGrid->setItem(p, c + 1,
                                      new QTableWidgetItem(werte.value(w, werte.fieldIndex(QString::fromUtf8(W::kaw_cwert))).toString()));
        }
    }
    contentLayout()->addWidget(flexGrid, 1);
    werteAusblenden = new KalkGroupCheckBox(*flexGrid, 1, this);
    werteAusblenden->setText(QStringLiteral("Werte ausblenden"));
    contentLayout()->addWidget(werteAusblenden);
    resize(800, 500);
    geoeffnet_ = init();
}

TabKalkulationForm::~TabKalkulationForm() = default;

}  // namespace mivo::articles::costing
