/*
 * Builds the entry form of a price group and keeps its two percentages from being entered
 * together. The constructor opens the record first, binds the boxes to it, starts the folder tree
 * with the record's id and then runs the standard opening. Each user change of a percentage leads
 * to regelAnwenden(), which reads both values from the cursor and opens or shuts the boxes.
 */
#include "articles/forms/Preisgrp.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mivo::articles {

namespace pgp = mivo::fields::preisgrp;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Captions stand on one line; only the notes wrap.
ui::BaseLabel* label(const QString& text, QWidget* parent, bool wrap = false) {
    auto* l = new ui::BaseLabel(text, parent);
    l->setWordWrap(wrap);
    return l;
}

}  // namespace

// If the record cannot be opened, the constructor returns early: geoeffnet() stays false and the
// box pointers stay null. Callers have to ask geoeffnet() before they use them.
Preisgrp::Preisgrp(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("preisgrp"));
    setWindowTitle(QStringLiteral("Preisgruppe"));
    const QString alias = n(pgp::kTable);

    // 1. The group, or a new one.
    if (!openMainRecord(alias, n(pgp::pgp_nid), nid, QStringLiteral("nicht gefunden")))
        return;
    // Taken from the cursor because nid does not name the record when a new group is created. The
    // folder tree needs the real id.
    const qint64 id = session().cursor(alias)->id();

    auto* felder = new QGridLayout;
    const auto box = [&](const char* field, int row, int column) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(field));
        binder().bind(*b, alias, n(field));
        felder->addWidget(b, row, column);
        return b;
    };
    felder->addWidget(label(QStringLiteral("Preisgruppe-Nr."), this), 0, 0);
    nummer = box(pgp::pgp_nid, 0, 1);
    // The number identifies the record, so it is shown but cannot be typed over.
    nummer->setLocked(true);
    felder->addWidget(label(QStringLiteral("Bezeichnung"), this), 1, 0);
    bezeichnung = box(pgp::pgp_cbez, 1, 1);
    bezeichnung->setMaxLength(50);
    felder->addWidget(label(QStringLiteral("VK-Preis (Kunde) ergibt sich aus"), this), 2, 0, 1, 3);
    felder->addWidget(label(QStringLiteral("VK-Preis (Artikel) abzügl. "), this), 3, 0);
    rabatt = box(pgp::pgp_nrab, 3, 1);
    felder->addWidget(label(QStringLiteral("%"), this), 3, 2);
    felder->addWidget(label(QStringLiteral("oder"), this), 4, 0);
    felder->addWidget(label(QStringLiteral("EK-Preis (Artikel) zuzügl. "), this), 5, 0);
    zuschlag = box(pgp::pgp_nzu, 5, 1);
    felder->addWidget(label(QStringLiteral("%"), this), 5, 2);
    felder->setColumnStretch(1, 1);

    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addWidget(label(QStringLiteral("Es kann entweder ein Nachlass auf den VK-Preis eingegeben werden oder ein "
                                          "Zuschlag auf den EK-Preis mit dem der VK-Preis berechnet wird."),
                           this, true));
    links->addWidget(label(QStringLiteral("Bei Eingabe eines Prozentsatzes werden die VK-Preise automatisch berechnet !"),
                           this, true));
    links->addStretch();

    // 2. The folder tree of type 98.
    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    // Type, group id and then start(): the tree is told what it files before it is started with
    // the navigator's folder.
    ordner->ntype = kTyp;
    ordner->nzuord = id;
    ordner->start(nkat);

    auto* zeile = new QHBoxLayout;
    zeile->addLayout(links, 3);
    zeile->addWidget(ordner, 2);
    contentLayout()->addLayout(zeile);

    // Leaving a percentage refreshes which of the two may be entered.
    connect(rabatt, &ui::BaseTextBox::userChanged, this, &Preisgrp::regelAnwenden);
    connect(zuschlag, &ui::BaseTextBox::userChanged, this, &Preisgrp::regelAnwenden);

    // 3. The standard opening: lock and read-only state.
    geoeffnet_ = init();
    // Applied once by hand, since no box has changed yet: a group stored with a discount opens
    // with its surcharge box already shut.
    regelAnwenden();
}

// Each box depends on the other one's value. With discount 10 and surcharge 0 the discount stays
// open and the surcharge is shut; setting the discount back to 0 opens both.
void Preisgrp::regelAnwenden() {
    const db::Cursor* c = session().cursor(n(pgp::kTable));
    if (!c || c->eof() || c->bof())
        return;
    const bool ohneRabatt = c->value(n(pgp::pgp_nrab)).toDecimal().isZero();
    const bool ohneZuschlag = c->value(n(pgp::pgp_nzu)).toDecimal().isZero();
    rabatt->setEnabled(ohneZuschlag);
    zuschlag->setEnabled(ohneRabatt);
}

}  // namespace mivo::articles
