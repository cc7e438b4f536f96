/*
 * Lets the user set a number of calendar weeks in a spin box and corrects an entry out of bounds
 * on the spot. laden puts the stored number into the box, each later change runs through
 * kalenderwochenBegrenzen, and schreiben saves what the box then holds.
 */
#include "masters/settings/forms/WochenplanSeite.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "masters/settings/SyseinstWerte.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace mivo::masters::settings::forms {

WochenplanSeite::WochenplanSeite(QWidget* parent) : SyseinstSeite(parent) {
    auto* g = new QGridLayout(this);
    wochen = new QSpinBox(this);
    wochen->setObjectName(kKalenderwochen);
    // One past each bound, so that 0 and 999 can be typed and are answered with the message.
    wochen->setRange(0, 999);
    g->addWidget(new QLabel(QStringLiteral("Anzahl der angezeigten Kalenderwochen:"), this), 0, 0);
    g->addWidget(wochen, 0, 1);
    g->setRowStretch(1, 1);
    g->setColumnStretch(2, 1);
    connect(wochen, &QSpinBox::valueChanged, this, [this](int v) {
        QString meldung;
        const int b = kalenderwochenBegrenzen(v, &meldung);
        if (meldung.isEmpty())
            return;
        {
            // Without the blocker, setValue would run this handler a second time for the corrected
            // number.
            const QSignalBlocker block(wochen);
            wochen->setValue(b);
        }
        frame::basemsgbox(meldung, frame::IconStop);
    });
}

void WochenplanSeite::laden() {
    // Blocked so that filling the box does not count as an entry and bring up the message.
    const QSignalBlocker block(wochen);
    wochen->setValue(kalenderwochenLaden());
}

// An empty string means saved; otherwise the text names the setting that failed.
QString WochenplanSeite::schreiben() {
    if (!frame::saveglobsetting(kKalenderwochen, kalenderwochenText(wochen->value())))
        return QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(kKalenderwochen);
    return {};
}

}  // namespace mivo::masters::settings::forms
