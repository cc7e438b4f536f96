/*
 * Builds the entry form of one article group in a single pass through the constructor. The main
 * record is opened first, because the bound boxes, the folder tree and the discount limits depend
 * on it. The standard opening step runs last, and its outcome decides both whether the form counts
 * as opened and whether the limit table can be edited. If the record cannot be opened,
 * construction stops early with the form unfilled.
 */
#include "articles/forms/Artgrp.h"

#include "articles/Rabattgrenzen.h"
#include "articles/forms/RabattgrenzenModell.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace mivo::articles {

namespace agr = mivo::fields::artgrp;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

Artgrp::Artgrp(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("artgrp"));
    setWindowTitle(QStringLiteral("Artikelgruppe"));
    const QString alias = n(agr::kTable);

    // 1. The group, or a new one.
    if (!openMainRecord(alias, n(agr::agr_nid), nid, QStringLiteral("nicht gefunden")))
        return;
    // The id is read back from the cursor because a new group arrives with nid 0, while the tree
    // and the limit rows need the real key. After the early return above, nAgrID stays 0, the
    // widget pointers stay null and geoeffnet_ stays false.
    nAgrID = session().cursor(alias)->id();

    auto* felder = new QGridLayout;
    const auto box = [&](const char* field, int row, const QString& caption) {
        felder->addWidget(new ui::BaseLabel(caption, this), row, 0);
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(field));
        binder().bind(*b, alias, n(field));
        felder->addWidget(b, row, 1);
        return b;
    };
    nummer = box(agr::agr_nid, 0, QStringLiteral("Nr.:"));
    // The number is the record's key, so it is shown but not editable.
    nummer->setLocked(true);
    bezeichnung = box(agr::agr_cbez, 1, QStringLiteral("Bezeichnung:"));
    bezeichnung->setMaxLength(50);
    felder->setColumnStretch(1, 1);

    // 2. The folder tree of type 9001.
    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    // Type and assigned group are set before start(), which receives nothing but the folder to
    // preselect.
    ordner->ntype = kTyp;
    ordner->nzuord = nAgrID;
    ordner->start(nkat);

    // 4. One limit row per price group, the missing ones appended.
    rabattgrenzenErgaenzen(session(), nAgrID);
    // Created after the missing limit rows were appended, so that the model finds a row for every
    // price group.
    grenzenModell = new RabattgrenzenModell(session(), nAgrID, this);
    grenzen = new QTableView(this);
    grenzen->setObjectName(QStringLiteral("rabattgrenzen"));
    grenzen->setModel(grenzenModell);
    grenzen->verticalHeader()->hide();
    grenzen->horizontalHeader()->setStretchLastSection(true);
    grenzen->resizeColumnsToContents();

    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addWidget(grenzen, 1);

    auto* zeile = new QHBoxLayout;
    zeile->addLayout(links, 3);
    zeile->addWidget(ordner, 2);
    contentLayout()->addLayout(zeile);

    // 5. The standard opening: lock and read-only state.
    geoeffnet_ = init();
    // The table is not bound through the binder, so the model has to be told the read-only state,
    // and that after init(), which settles it.
    grenzenModell->setReadOnly(lreadonly());
}

Artgrp::~Artgrp() = default;

}  // namespace mivo::articles
