/*
 * Builds the edit form for one capacity group and keeps its colour swatch in step with the record.
 * The constructor opens the record in the form's session, adds the bound fields and two trees that
 * work on the same session, and keeps the result of init() for geoeffnet(). The id read from the
 * cursor ties both trees to the group. A colour click writes to the cursor and repaints from it,
 * so the swatch shows the buffered value.
 */
#include "production/forms/KapagrpForm.h"

#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/forms/Schrittbaum.h"
#include "production/forms/Werkerbaum.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace mivo::production::forms {

namespace {
namespace K = mivo::fields::kapagrp;
QString n(const char* name) { return QString::fromUtf8(name); }

// Stored as 0xRRGGBB, as the lists read every colour field.
QColor alsFarbe(qint64 v) { return QColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)); }
// Reverses alsFarbe and drops the alpha channel: red 255, green 128, blue 0 gives 16711680 + 32768
// + 0 = 16744448.
qint64 alsWert(const QColor& c) { return (qint64(c.red()) << 16) | (qint64(c.green()) << 8) | qint64(c.blue()); }
}  // namespace

KapagrpForm::KapagrpForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("kapagrp"));
    setWindowTitle(QStringLiteral("Kapazitätsgruppe"));
    const QString alias = n(K::kTable);
    // On failure the constructor stops here: geoeffnet() stays false, id() stays 0 and the widget
    // pointers stay null, so a caller must check geoeffnet() before touching them.
    if (!openMainRecord(alias, n(K::kgr_nid), nid, QStringLiteral("nicht gefunden")))
        return;
    id_ = session().cursor(alias)->id();

    masters::catalogues::Feldzeilen f(*this, alias);
    nummer = f.nummer(QStringLiteral("Nr."), K::kgr_nid);
    bezeichnung = f.box(QStringLiteral("Bezeichnung"), K::kgr_cbez, 50);
    f.beschriftung(QStringLiteral("Farbe"));
    auto* zeile = new QHBoxLayout;
    farbe = new QLabel(this);
    farbe->setObjectName(n(K::kgr_ncolor));
    farbe->setFixedSize(60, 20);
    farbe->setFrameShape(QFrame::Box);
    // Without this the label would not paint the Window colour that farbeZeigen puts into its
    // palette.
    farbe->setAutoFillBackground(true);
    farbeWaehlen = new ui::BaseButton(QStringLiteral("..."), this);
    farbeWaehlen->setFixedWidth(30);
    connect(farbeWaehlen, &QPushButton::clicked, this, &KapagrpForm::farbeClick);
    zeile->addWidget(farbe);
    zeile->addWidget(farbeWaehlen);
    zeile->addStretch();
    f.layout()->addLayout(zeile, f.zeile(), 1);
    f.weiter();
    farbeZeigen();

    auto* baeume = new QGridLayout;
    baeume->addWidget(new ui::BaseLabel(QStringLiteral("Arbeitsschritte in dieser Gruppe"), this), 0, 0);
    baeume->addWidget(new ui::BaseLabel(QStringLiteral("Resourcen in dieser Gruppe"), this), 0, 1);
    schritte = new Schrittbaum(*this, n(fields::arbeitsschritte::arb_nkgrid), id_,
                               QStringLiteral("Arbeitschritt ist bereits einer anderen Gruppe zugeordnet"), this);
    werker = new Werkerbaum(session(), this);
    // Writing through auswahl() does not list by itself, so auflisten() has to follow. No week or
    // year is set here, unlike in KapamanDialog.
    werker->auswahl().kgrid = id_;
    werker->auflisten();
    baeume->addWidget(schritte, 1, 0);
    baeume->addWidget(werker, 1, 1);
    f.layout()->addLayout(baeume, f.zeile(), 0, 1, 2);
    f.weiter();
    ordner = masters::catalogues::feldUndOrdner(*this, f.layout(), kTyp, id_, nkat, std::move(rights));
    geoeffnet_ = init();
    for (QWidget* w : {static_cast<QWidget*>(schritte), static_cast<QWidget*>(werker), static_cast<QWidget*>(farbeWaehlen)})
        w->setEnabled(!lreadonly());
}

// Needs the farbe label to exist. Without a cursor the value is 0, which paints black.
void KapagrpForm::farbeZeigen() {
    const db::Cursor* c = session().cursor(n(K::kTable));
    QPalette p = farbe->palette();
    p.setColor(QPalette::Window, alsFarbe(c ? c->value(n(K::kgr_ncolor)).toInt() : 0));
    farbe->setPalette(p);
}

void KapagrpForm::farbeClick() {
    db::Cursor* c = session().cursor(n(K::kTable));
    if (!c || lreadonly())
        return;
    const QColor bisher = alsFarbe(c->value(n(K::kgr_ncolor)).toInt());
    // A set farbwahl replaces the modal dialog. Cancelling QColorDialog gives an invalid colour,
    // and the return below then leaves record and change mark untouched.
    const QColor neu = farbwahl ? farbwahl(bisher) : QColorDialog::getColor(bisher, this, QStringLiteral("Farbe"));
    if (!neu.isValid())
        return;
    c->setValue(n(K::kgr_ncolor), db::Value(alsWert(neu)));
    setLchangedreally(true);
    farbeZeigen();
}

}  // namespace mivo::production::forms
