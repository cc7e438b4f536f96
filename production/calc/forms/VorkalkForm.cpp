/*
 * Gathers the selection for the pre-calculation and hands it either to the printer or to a
 * workbook export. Both ways check the inputs first, take their values from auswahlWerte and close
 * the dialog only on success; a failure is reported and leaves it open for another try. The
 * per-position choice lives in a workstation setting, which the check box loads and writes and
 * which is also readable without the dialog.
 */
#include "production/calc/forms/VorkalkForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "output/Programmkontext.h"
#include "platform/db/DbError.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QGridLayout>

namespace mivo::production::calc::forms {

namespace {
const QString kNkpos = QStringLiteral("nkpos");

// "Berechnung" with the busy pointer while the post-costing runs.
struct Beschaeftigt {
    // Override cursors form a stack in Qt, so the one set here needs exactly one restore; the
    // destructor does it on return and on an exception alike.
    Beschaeftigt() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Beschaeftigt() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

// A missing setting counts as "1". Apart from surrounding blanks the text must be exactly "1", so
// "0" or "true" both switch the listing per position off.
bool vorkalkProPosition() { return frame::getsetting(kNkpos, QStringLiteral("1")).toString().trimmed() == u"1"; }

VorkalkForm::VorkalkForm(const ui::FormSetup& setup, std::optional<output::ReportArgs> ausgabe, const QDate& heute, QWidget* parent)
    : Listendialog(setup, QString::fromUtf8(kVorkalkUeberschrift), heute, parent), ausgabe_(std::move(ausgabe)), heute_(heute) {
    setObjectName(QStringLiteral("vorkalk"));
    QGridLayout* raster = auswahl();
    int zeile = raster->rowCount();
    proPosition = new ui::BaseCheckBox(QStringLiteral("pro Position anzeigen"), this);
    proPosition->setObjectName(QStringLiteral("proPosition"));
    proPosition->setChecked(vorkalkProPosition());
    // Connected after setChecked, so loading the setting does not write it back; from then on a
    // toggle is stored at once, even if the dialog is cancelled later.
    connect(proPosition, &QCheckBox::toggled, this, [](bool an) { frame::savesetting(kNkpos, an ? QStringLiteral("1") : QStringLiteral("0")); });
    raster->addWidget(proPosition, zeile++, 1, 1, 2);
    umfang = new ui::BaseOptGrp(QString(), this);
    umfang->setObjectName(QStringLiteral("umfang"));
    umfang->addOption(QStringLiteral("Nur ausgewählte Aufträge"));
    umfang->addOption(QStringLiteral("Alle Aufträge"));
    umfang->setValue(1);
    raster->addWidget(umfang, zeile++, 1, 1, 2);
    excel = new ui::BaseButton(QStringLiteral("Excel Export"), this);
    excel->setObjectName(QStringLiteral("excel"));
    raster->addWidget(excel, zeile++, 1);
    connect(excel, &QPushButton::clicked, this, [this] { exportieren(); });
    // Kept as a replaceable function, so a caller can supply the path without the file dialog;
    // exportieren treats an empty function like a cancelled choice.
    dateiFragen = [this] {
        return frame::dateiSpeichern(this, QStringLiteral("Exportieren"), QStringLiteral("nachkalk.xlsx"),
                                     QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"));
    };
}

VorkalkAuswahl VorkalkForm::auswahlWerte() const {
    VorkalkAuswahl a;
    a.datumFiltern = zeitraum().has_value();
    a.zeitraum = {von->value().toDate(), bis->value().toDate()};
    a.kunde = kundeId();
    a.proPosition = proPosition->isChecked();
    // Option 2 is "Alle Aufträge"; any other value falls back to the narrower selection.
    a.nurAusgewaehlte = umfang->value() != 2;
    a.werk = frame::appContext().nav.akt_nwerid;
    return a;
}

void VorkalkForm::okClick() {
    if (!eingabenPruefen())
        return;
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    try {
        // Lives only inside the try block, so the normal pointer is back before the handler opens
        // its message box.
        Beschaeftigt b;
        vorkalkDrucken(session(), auswahlWerte(), druck, sales::listen::ausgabe(ausgabe_), heute_);
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Vorkalkulation konnte nicht erstellt werden."), e.message(), frame::IconExclamation);
        return;
    }
    schliessen(QDialog::Accepted);
}

void VorkalkForm::exportieren() {
    if (!eingabenPruefen())
        return;
    const QString datei = dateiFragen ? dateiFragen() : QString();
    if (datei.isEmpty())
        return;
    QString fehler;
    bool ok = false;
    try {
        Beschaeftigt b;
        ok = vorkalkExportieren(session(), auswahlWerte(), datei, fehler, heute_);
    } catch (const db::DbError& e) {
        // ok is still false here, so a database error ends in the same message as an export that
        // returned false with its own text.
        fehler = e.message();
    }
    if (!ok) {
        frame::detailmsgbox(QStringLiteral("Der Export ist fehlgeschlagen."), fehler, frame::IconExclamation);
        return;
    }
    schliessen(QDialog::Accepted);
}

}  // namespace mivo::production::calc::forms
