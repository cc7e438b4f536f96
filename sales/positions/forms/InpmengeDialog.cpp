/*
 * Builds one of three quantity dialogs, chosen by `Art`, from the values the caller presets in a
 * `Fertigmeldung`. The constructor copies those values into the inputs, and `beforeSave` copies
 * them back through the kept reference, so until then the caller's struct stays as it was. The
 * simple kind creates only the first quantity and its check box. The two work step kinds add the
 * product group, so constructor and `beforeSave` must branch on the same kind.
 */
#include "sales/positions/forms/InpmengeDialog.h"

#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace {
// The order of the setters matters. A new spin box has two decimals and a range of 0 to 99.99, so
// a preset of 150 would be clamped to 99.99 if the value were set before the range. The decimals
// come before the range because the limits are rounded to them too.
QDoubleSpinBox* mengenfeld(QWidget* parent, const char* name, const db::Decimal& wert) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setDecimals(3);
    box->setLocale(QLocale(QLocale::German, QLocale::Germany));  // decimal comma, as the other boxes show
    box->setGroupSeparatorShown(false);
    box->setRange(-9999999.999, 9999999.999);
    box->setValue(wert.toDouble());
    box->setMaximumWidth(120);
    return box;
}

// Brings the input back to a decimal with three places, matching the boxes. Either conversion may
// give no result, and then 0 is returned.
db::Decimal zahl(const QDoubleSpinBox* box) {
    return db::Decimal::fromDouble(box->value()).value_or(db::Decimal(0)).rescaled(3).value_or(db::Decimal(0));
}

// The returned row has no parent yet, so the caller must add it to a layout. `parent` owns the
// labels and should be the same widget that holds `box`.
QHBoxLayout* stueck(QWidget* parent, const char* vorne, QDoubleSpinBox* box) {
    auto* reihe = new QHBoxLayout;
    reihe->addWidget(new ui::BaseLabel(QString::fromUtf8(vorne), parent));
    reihe->addWidget(box);
    reihe->addWidget(new ui::BaseLabel(QStringLiteral("Stück"), parent));
    reihe->addStretch(1);
    return reihe;
}
}  // namespace

// `werte` is kept by reference and written in `beforeSave`, so it must outlive the dialog.
InpmengeDialog::InpmengeDialog(const ui::FormSetup& setup, Art art, Fertigmeldung& werte, QWidget* parent)
    : StandardForm2(setup, parent), art_(art), werte_(werte) {
    setObjectName(art == Art::Einfach ? QStringLiteral("inpmenge") : art == Art::Arbeitsschritt ? QStringLiteral("inpmenge3")
                                                                                                : QStringLiteral("inpmenge2"));
    setWindowTitle(QStringLiteral("Menge eingeben"));
    autosperr = false;
    cancelButton()->hide();  // left through OK; the close box is refused
    if (art == Art::ArbeitsschrittFenster)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);  // opened without a parent: on the desktop
    // In this branch `menge2`, `qs2` and `fertig` stay null, so code using these public pointers
    // has to look at the kind first.
    if (art == Art::Einfach) {
        titleLabel()->hide();
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(new ui::BaseLabel(QStringLiteral("Fertiggestellte Menge"), this));
        menge = mengenfeld(this, "txtmenge", werte.nistmenge);
        reihe->addWidget(menge);
        reihe->addStretch(1);
        contentLayout()->addLayout(reihe);
        qs = new QCheckBox(QStringLiteral("QS Kontrolle durchgeführt"), this);
        qs->setObjectName(QStringLiteral("chkqs"));
        qs->setChecked(werte.lqs);
        contentLayout()->addWidget(qs);
    } else {
        titleLabel()->setText(werte.carbbez);
        menge = mengenfeld(this, "txtmenge", werte.nistmenge);
        contentLayout()->addLayout(stueck(this, "dieser Arbeitsschritt wurde erledigt an ", menge));
        qs = new QCheckBox(QStringLiteral("QS Kontrolle für Arbeitsschritt durchgeführt"), this);
        qs->setObjectName(QStringLiteral("chkqs"));
        qs->setChecked(werte.lqs);
        contentLayout()->addWidget(qs);
        auto* alle = new QGroupBox(QStringLiteral("Alle Arbeitsschritte"), this);
        auto* spalte = new QVBoxLayout(alle);
        menge2 = mengenfeld(alle, "txtmenge2", werte.nistmenge2);
        spalte->addLayout(stueck(alle, "Komplett fertiggestellt wurden bisher ", menge2));
        qs2 = new QCheckBox(QStringLiteral("QS Kontrolle für Produkt durchgeführt"), alle);
        qs2->setObjectName(QStringLiteral("chkqs2"));
        qs2->setChecked(werte.lqs2);
        spalte->addWidget(qs2);
        fertig = new QCheckBox(QStringLiteral("alle Teile dieser Position komplett fertiggestellt"), alle);
        fertig->setObjectName(QStringLiteral("chkfertig"));
        fertig->setChecked(werte.lfertig);
        spalte->addWidget(fertig);
        contentLayout()->addWidget(alle);
    }
    init(false);
}

// Reads the input itself and not `werte_`, so it gives the entered number even when `beforeSave`
// has not run.
db::Decimal InpmengeDialog::ergebnis() const { return zahl(menge); }

// The kind is tested because the product inputs are null in the simple dialog. There `nistmenge2`,
// `lqs2` and `lfertig` keep what the caller put in.
bool InpmengeDialog::beforeSave() {
    werte_.nistmenge = zahl(menge);
    werte_.lqs = qs->isChecked();
    if (art_ != Art::Einfach) {
        werte_.nistmenge2 = zahl(menge2);
        werte_.lqs2 = qs2->isChecked();
        werte_.lfertig = fertig->isChecked();
    }
    lsaved = true;
    return true;
}

}  // namespace mivo::sales::forms
