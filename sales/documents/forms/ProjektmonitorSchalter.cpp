/*
 * Shows or hides one side panel of a form and changes the form's width along with it, so that the
 * neighbouring widgets keep their size. The requested state comes from the toggle and is compared
 * with the panel's actual visibility; when both already agree, no width changes, so a repeated
 * call does not widen the form twice. The panel is built on the first successful showing and
 * afterwards only hidden and shown.
 */
#include "sales/documents/forms/ProjektmonitorSchalter.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QStyle>

namespace mivo::sales::forms {

ProjektmonitorSchalter::ProjektmonitorSchalter(BelegSeitenKontext& kontext, QHBoxLayout* seite, QWidget* form)
    : QObject(form), kontext_(kontext), seite_(seite), form_(form) {
    // The panel's width + 1 is exactly what the row grows by.
    seite_->setSpacing(1);
}

void ProjektmonitorSchalter::auffrischen(QAbstractButton* toggle, bool ausKlick) {
    const bool an = toggle && toggle->isChecked();
    if (toggle)
        toggle->setIcon(form_->style()->standardIcon(an ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
    if (!an) {
        if (!panel_ || panel_->isHidden())
            return;
        const int breite = panel_->width();
        panel_->hide();
        // The minimum has to drop before the resize, because a form cannot shrink below its
        // minimum width.
        form_->setMinimumWidth(kMindestBreite);
        breiteAendern(-(breite + 1));
        return;
    }
    if (!panel_) {
        const BelegPanelBauer bauer = belegPanelBauer(QStringLiteral("projectscreen"));
        if (!bauer) {
            frame::nichtVerfuegbar("projectscreen", QStringLiteral("Projektmonitor nicht verfügbar"), frame::IconExclamation);
            return;
        }
        panel_ = bauer(kontext_, form_);
        // Hidden before it joins the row, so that it takes no space until the form has grown.
        panel_->hide();
        seite_->addWidget(panel_);
        panel_->aktivieren(true);
    } else if (!panel_->isHidden()) {
        return;
    }
    const int breite = panel_->width();
    panel_->show();
    if (ausKlick)
        panel_->setFocus();
    breiteAendern(breite + 1);
    // For a panel 260 wide this gives 992 + 260 + 1 = 1253.
    form_->setMinimumWidth(kMindestBreite + breite + 1);
}

void ProjektmonitorSchalter::breiteAendern(int um) {
    // The row takes the change at once, so that the page frame keeps its width.
    form_->resize(form_->width() + um, form_->height());
    if (QLayout* l = form_->layout())
        l->activate();
}

}  // namespace mivo::sales::forms
