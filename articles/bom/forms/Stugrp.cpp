/*
 * Builds the entry form of one cost type in its constructor and does nothing after that. The
 * record is opened first, because the binder ties the boxes to its cursor and the folder tree
 * needs its id. The boxes and the option group then stand on the left with the tree beside them,
 * and init() comes last, when the controls it works with exist. Its result is what geoeffnet()
 * reports.
 */
#include "articles/bom/forms/Stugrp.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo::articles::bom {

namespace grp = mivo::fields::stugrp;
namespace kos = mivo::fields::kostst;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

// When the record cannot be opened the constructor returns early: the control pointers stay null
// and geoeffnet_ stays false, so a caller has to ask geoeffnet() before it touches a control.
Stugrp::Stugrp(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("stugrp"));
    setWindowTitle(QStringLiteral("Kostenart"));
    const QString alias = n(grp::kTable);

    // 1./2. The cost type, or a new one with a fresh key.
    if (!openMainRecord(alias, n(grp::grp_nid), nid, QStringLiteral("nicht gefunden")))
        return;
    // Taken from the cursor and not from nid, since a new cost type has its key only after
    // openMainRecord.
    const qint64 id = session().cursor(alias)->id();

    auto* felder = new QGridLayout;
    // Makes a box in column 1 of the given row, named after its field and bound to it. Captions
    // stand in column 0, and column 2 takes the percent sign.
    const auto box = [&](const char* field, int row) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(field));
        binder().bind(*b, alias, n(field));
        felder->addWidget(b, row, 1);
        return b;
    };
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Nr."), this), 0, 0);
    nummer = box(grp::grp_cnr, 0);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Bezeichnung"), this), 1, 0);
    bezeichnung = box(grp::grp_cbez, 1);
    bezeichnung->setMaxLength(50);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Zuschlagsatz"), this), 2, 0);
    satz = box(grp::grp_nsatz, 2);
    satz->setToolTip(QStringLiteral("Vorgabewert für Kalkulation"));
    felder->addWidget(new ui::BaseLabel(QStringLiteral("%"), this), 2, 2);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Kostenstelle"), this), 3, 0);
    kostenstelle = new ui::BaseComboText(this);
    kostenstelle->setObjectName(n(grp::grp_nkosid));
    kostenstelle->settings.ntype = 25;
    kostenstelle->settings.canzeigefeld = n(kos::kos_cbez);
    kostenstelle->settings.cnummerfeld = n(kos::kos_nr);
    QFont klein = kostenstelle->font();
    klein.setPointSize(8);
    kostenstelle->setFont(klein);
    // A registry that does not know cost centres offers nothing.
    if (ui::lookupTypeRow(25))
        binder().bind(*kostenstelle, alias, n(grp::grp_nkosid));
    else
        kostenstelle->setEnabled(false);
    felder->addWidget(kostenstelle, 3, 1, 1, 2);
    felder->setColumnStretch(1, 1);

    // The option group numbers its buttons from 1; the first ("Lohn", value 1) stays hidden.
    art = new ui::BaseOptGrp(QStringLiteral("in Nachkalkulation summieren unter"), this);
    art->setObjectName(n(grp::grp_nart));
    // The hidden button still takes up number 1, so Material stores 2 and Spesen/sonstiges stores
    // 3. Leaving it out would shift both and change the meaning of stored values.
    art->addOption(QStringLiteral("Lohn"))->setVisible(false);
    art->addOption(QStringLiteral("Material"));
    art->addOption(QStringLiteral("Spesen/sonstiges"));
    binder().bind(*art, alias, n(grp::grp_nart));

    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addWidget(art);
    links->addStretch();

    // 3. The folder tree of type 99.
    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    // Type and record id are set before start(), which builds the tree from them and from the
    // navigator's folder.
    ordner->ntype = kTyp;
    ordner->nzuord = id;
    ordner->start(nkat);

    auto* zeile = new QHBoxLayout;
    zeile->addLayout(links, 3);
    zeile->addWidget(ordner, 2);
    contentLayout()->addLayout(zeile);

    // 4. The standard opening: lock and read-only state.
    geoeffnet_ = init();
}

}  // namespace mivo::articles::bom
