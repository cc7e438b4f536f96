/*
 * Builds the editor for one number range on the cursor `kAlias`, which the constructor opens,
 * fills with defaults for a new range and ties to the boxes. The boxes write through the binder,
 * while the restart rule is copied by hand because its combo shows an index and not the stored
 * number. On saving, `beforeSave` reads the range back from the cursor and has `bereichPruefen`
 * judge it. If the record does not open, the constructor stops early and the widget pointers stay
 * null, so `geoeffnet()` has to be asked first.
 */
#include "masters/properties/forms/NummernForm.h"

#include "frame/dialogs/MessageService.h"
#include "masters/properties/Nummernkreis.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QComboBox>
#include <QGridLayout>

namespace mivo::masters::properties::forms {

namespace N = mivo::fields::nummern;

namespace {
QString n(const char* s) { return QString::fromUtf8(s); }
const QString kAlias = QString::fromUtf8(N::kTable);
}  // namespace

NummernForm::NummernForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, QWidget* parent) : StandardForm2(setup, parent) {
    (void)nkat;  // the folder does not matter to a range
    setObjectName(QStringLiteral("nummern"));
    setWindowTitle(QStringLiteral("Nummernkreis"));
    if (!openMainRecord(kAlias, n(N::num_nid), nid, QStringLiteral("nicht gefunden")))
        return;
    db::Cursor& c = *session().cursor(kAlias);
    // The defaults come from a default-constructed `Nummernbereich`, the same type that
    // `beforeSave` checks. They go into the row before the boxes are bound to it.
    if (nid <= 0) {
        const Nummernbereich standard;
        c.setValue(n(N::num_nnr), db::Value(-1));
        c.setValue(n(N::num_ntyp), db::Value(standard.typ));
        c.setValue(n(N::num_nvon), db::Value(standard.von));
        c.setValue(n(N::num_nbis), db::Value(standard.bis));
        c.setValue(n(N::num_cmaske), db::Value(standard.maske));
    }
    auto* g = new QGridLayout;
    int z = 0;
    // Adds a caption and a bound box as one grid row and moves `z` on, so the order of the calls
    // is the order on screen. A `laenge` of 0 sets no length limit, as for the two numeric fields.
    const auto box = [&](const char* caption, const char* feld, int laenge) {
        g->addWidget(new ui::BaseLabel(QString::fromUtf8(caption), this), z, 0);
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        if (laenge > 0)
            b->setMaxLength(laenge);
        binder().bind(*b, kAlias, n(feld));
        g->addWidget(b, z++, 1);
        return b;
    };
    // The menu or folder key the range numbers; the category page finds the range by it.
    schluessel = box("Schlüssel", N::num_ckey, 50);
    maske = box("Maske", N::num_cmaske, kMaskeBreite);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Nummernbereich"), this), z++, 0);
    von = box("von", N::num_nvon, 0);
    bis = box("bis", N::num_nbis, 0);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Nummern auf Startwert zurücksetzen"), this), z, 0);
    ruecksetzen = new QComboBox(this);
    ruecksetzen->setObjectName(n(N::num_ntyp));
    ruecksetzen->addItems({QStringLiteral("nie"), QStringLiteral("monatlich"), QStringLiteral("jährlich")});
    // The field counts the rules from 1, the combo from 0: a stored 2 gives index 1, "monatlich".
    // A value outside 1 to 3 gives -1, so the combo shows no choice and the field keeps its value
    // until the user picks one.
    const int regel = int(c.value(n(N::num_ntyp)).toInt());
    ruecksetzen->setCurrentIndex(regel >= 1 && regel <= 3 ? regel - 1 : -1);
    // `activated` fires on the user's choice and not on the `setCurrentIndex` above, so opening
    // the form does not mark it as changed. The combo has no binding, hence the change flag is set
    // here by hand.
    connect(ruecksetzen, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        session().cursor(kAlias)->setValue(n(N::num_ntyp), db::Value(i + 1));
        setLchangedreally(true);
    });
    g->addWidget(ruecksetzen, z++, 1);
    g->addWidget(new ui::BaseLabel(QStringLiteral("#### = lfd.Nr.\nMM = Monat\nYY= Jahr (2-stellig)\nYYYY= Jahr (4-stellig)"), this), z++, 1);
    g->setColumnStretch(1, 1);
    contentLayout()->addLayout(g);
    geoeffnet_ = init();
}

// Takes the values from the row instead of the boxes, so `num_cmaske2`, which has no box here,
// takes part in the check too. A non-empty text from `bereichPruefen` is the reason for refusal;
// it is shown and false is returned.
bool NummernForm::beforeSave() {
    const db::Cursor& c = *session().cursor(kAlias);
    Nummernbereich b;
    b.maske = c.value(n(N::num_cmaske)).toString();
    b.maske2 = c.value(n(N::num_cmaske2)).toString();
    b.von = c.value(n(N::num_nvon)).toInt();
    b.bis = c.value(n(N::num_nbis)).toInt();
    b.typ = int(c.value(n(N::num_ntyp)).toInt());
    if (const QString fehler = bereichPruefen(b); !fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::ButtonsOk | frame::IconExclamation, QStringLiteral("Nummernbereich"));
        return false;
    }
    return true;
}

}  // namespace mivo::masters::properties::forms
