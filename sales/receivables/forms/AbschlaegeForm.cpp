#include "sales/receivables/forms/AbschlaegeForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/receivables/Abschlaege.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QFont>
#include <QGridLayout>

namespace mivo::sales::forms {

namespace A = mivo::fields::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

}  // namespace

AbschlaegeForm::AbschlaegeForm(const ui::FormSetup& setup, qint64 aufid, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("abschlaege"));
    const QString alias = n(A::kTable);
    // The dialog edits an existing document only; it never makes one.
    if (aufid <= 0) {
        frame::basemsgbox(QStringLiteral("Nicht gefunden"), frame::IconStop);
        return;
    }
    if (!openMainRecord(alias, n(A::auf_nid), aufid, QStringLiteral("Nicht gefunden")))
        return;
    const QString heading = abschlag::kopf(session().cursor(alias)->value(n(A::auf_cfaufnr)).toString());
    setWindowTitle(heading);
    titleLabel()->hide();

    auto* raster = new QGridLayout;
    kopf = new ui::BaseLabel(heading, this);
    kopf->setObjectName(QStringLiteral("kopf"));
    QFont gross = kopf->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.2);
    kopf->setFont(gross);
    raster->addWidget(kopf, 0, 0, 1, 5);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Abschläge "), this), 1, 1, 1, 2);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Termin"), this), 1, 3);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("berechnet"), this), 1, 4);
    for (int i = 0; i < abschlag::kSlots; ++i) {
        const abschlag::SlotFelder& f = abschlag::slot(i + 1);
        const int zeile = i + 2;
        raster->addWidget(new ui::BaseLabel(QStringLiteral("%1. Abschlag").arg(i + 1), this), zeile, 0);
        prozent[std::size_t(i)] = new ui::BaseTextBox(this);
        prozent[std::size_t(i)]->setObjectName(n(f.prozent));
        prozent[std::size_t(i)]->setMaximumWidth(90);
        binder().bind(*prozent[std::size_t(i)], alias, n(f.prozent));
        raster->addWidget(prozent[std::size_t(i)], zeile, 1);
        raster->addWidget(new ui::BaseLabel(QStringLiteral("%"), this), zeile, 2);
        termin[std::size_t(i)] = new ui::BaseTextBox(this);
        termin[std::size_t(i)]->setObjectName(n(f.termin));
        termin[std::size_t(i)]->setMaximumWidth(110);
        binder().bind(*termin[std::size_t(i)], alias, n(f.termin));
        raster->addWidget(termin[std::size_t(i)], zeile, 3);
        berechnet[std::size_t(i)] = new ui::BaseCheckBox(QString(), this);
        berechnet[std::size_t(i)]->setObjectName(n(f.berechnet));
        // The tab key goes from percentage to date to the next slot.
        berechnet[std::size_t(i)]->setFocusPolicy(Qt::ClickFocus);
        binder().bind(*berechnet[std::size_t(i)], alias, n(f.berechnet));
        raster->addWidget(berechnet[std::size_t(i)], zeile, 4, Qt::AlignCenter);
    }
    raster->setColumnStretch(5, 1);
    contentLayout()->addLayout(raster);

    geoeffnet_ = init();
}

}  // namespace mivo::sales::forms
