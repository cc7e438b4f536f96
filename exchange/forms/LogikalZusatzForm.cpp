/*
 * Shows the construction program's values for one bill-of-material line as selectable labels. The
 * constructor loads them into daten_ first and builds the widgets only if the line exists and has
 * data. geoeffnet_ tells the caller which of the two happened.
 */
#include "exchange/forms/LogikalZusatzForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

LogikalZusatzForm::LogikalZusatzForm(const ui::FormSetup& setup, qint64 stuid, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("logikal_zusatz"));
    setWindowTitle(QStringLiteral("Daten des Konstruktionsprogramms"));
    setModal(true);
    daten_ = cad::logikalZeilendaten(session().database(), stuid);
    // Two different cases end here with a message and no widgets: the line itself was not found,
    // or, below, it exists but carries no data. In both, felder and schliessen stay null.
    if (!daten_.zeile) {
        frame::basemsgbox(QStringLiteral("Keine Stücklistenzeile gewählt."), frame::IconExclamation);
        return;
    }
    if (!daten_.vorhanden) {
        frame::basemsgbox(QStringLiteral("Für die Zeile %1 gibt es keine Daten des Konstruktionsprogramms.").arg(daten_.position),
                          frame::IconInformation);
        return;
    }
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("%1  %2").arg(daten_.position, daten_.artikel), this);
    kopf->setObjectName(QStringLiteral("lbZeile"));
    l->addWidget(kopf);
    felder = new QFormLayout;
    for (const cad::LogikalZeilenwert& w : daten_.werte) {
        auto* wert = new QLabel(w.wert, this);
        // Lets the user mark and copy a value although it cannot be edited.
        wert->setTextInteractionFlags(Qt::TextSelectableByMouse);
        felder->addRow(w.bezeichnung, wert);
    }
    l->addLayout(felder);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    schliessen = new ui::BaseButton(QStringLiteral("Schließen"), this);
    knoepfe->addWidget(schliessen);
    l->addLayout(knoepfe);
    connect(schliessen, &QPushButton::clicked, this, [this] { finish(QDialog::Accepted); });
    // Set only after the complete build, so true also means that felder and schliessen exist.
    geoeffnet_ = true;
}

}  // namespace mivo::exchange::forms
