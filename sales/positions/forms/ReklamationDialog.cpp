/*
 * Asks for the quantity and reason of a complaint and gives them back through two getters. The
 * constructor builds and presets the boxes; OK closes the dialog as accepted once the check
 * passes, while Abbrechen rejects without a check. The getters read the boxes directly, so the
 * caller can use them after closing for as long as the dialog object exists.
 */
#include "sales/positions/forms/ReklamationDialog.h"

#include "frame/dialogs/MessageService.h"
#include "ui/base/BaseButton.h"
#include "ui/base/OkAbbrechen.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace {
const QString kTitel = QStringLiteral("Reklamation");
}

ReklamationDialog::ReklamationDialog(const QString& beschreibung, double vorgabe, const QString& vorgabeGrund, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("reklamation"));
    setWindowTitle(kTitel);
    auto* layout = new QVBoxLayout(this);
    text = new QLabel(beschreibung, this);
    text->setObjectName(QStringLiteral("lblText"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    auto* felder = new QFormLayout;
    menge = new QDoubleSpinBox(this);
    menge->setObjectName(QStringLiteral("nmenge"));
    menge->setDecimals(3);
    // Zero and negative numbers can be typed here; pruefen() turns them down at OK.
    menge->setRange(-999999999.0, 999999999.0);
    menge->setButtonSymbols(QAbstractSpinBox::NoButtons);
    menge->setAlignment(Qt::AlignRight);
    // Comes after setDecimals and setRange, as a spin box rounds and clamps a value when it is
    // set: with Qt's default top of 99.99 a preset of 250 would turn into 99.99.
    menge->setValue(vorgabe);
    felder->addRow(QStringLiteral("Menge"), menge);
    grund = new QPlainTextEdit(vorgabeGrund, this);
    grund->setObjectName(QStringLiteral("cgrund"));
    grund->setTabChangesFocus(true);
    felder->addRow(QStringLiteral("Grund"), grund);
    layout->addLayout(felder, 1);
    const ui::OkAbbrechen knoepfe = ui::okAbbrechen(layout, this);
    cmdOk = knoepfe.ok;
    cmdAbbrechen = knoepfe.abbrechen;
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (pruefen())
            accept();
    });
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 260);
}

double ReklamationDialog::nmenge() const { return menge->value(); }

QString ReklamationDialog::cgrund() const { return grund->toPlainText(); }

// A rework position of no pieces would be a complaint without work.
bool ReklamationDialog::pruefen() {
    if (menge->value() > 0)
        return true;
    frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Menge größer 0 ein."), frame::IconExclamation, kTitel);
    // The refused number is left selected, so the next typing replaces it.
    menge->setFocus();
    menge->selectAll();
    return false;
}

}  // namespace mivo::sales::forms
