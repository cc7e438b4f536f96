#include "sales/documents/forms/BelegartenAuswahl.h"

#include "sales/documents/editor/Belegarten.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "ui/base/StandardForm2.h"

#include <QDebug>
#include <QFocusEvent>

namespace mivo::sales::forms {

namespace {
namespace T = mivo::fields::auftragsarten;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

BelegartenAuswahl::BelegartenAuswahl(BelegSeitenKontext& kontext, QWidget* parent) : ui::BaseCombo(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("Basecombo2"));
    // Room for the longest shipped type ("Serienfertigung") without cutting it.
    setMinimumContentsLength(16);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void BelegartenAuswahl::einrichten() {
    try {
        belegarten(kontext_.doc);
    } catch (const std::exception& e) {
        // Without its types the box offers nothing; the document opens all the same.
        qWarning() << "document types:" << e.what();
        setEnabled(false);
        return;
    }
    setRowSource(kontext_.doc.session(), n(kBelegarten), n(T::aau_ctext), n(T::aau_nid));
    belegFeldBinden(kontext_, this, n(mivo::fields::auftrag::auf_naauid));
    bereit_ = true;
    freigeben();
}

void BelegartenAuswahl::refreshFromCursor() {
    ui::BaseCombo::refreshFromCursor();
    freigeben();  // a lock set meanwhile takes the choice away
}

void BelegartenAuswahl::applyReadOnly(bool) { freigeben(); }

void BelegartenAuswahl::freigeben() { setEnabled(bereit_ && belegartWaehlbar(kontext_.doc, kontext_.form.lreadonly())); }

void BelegartenAuswahl::focusOutEvent(QFocusEvent* event) {
    ui::BaseCombo::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit verlassen();
}

}  // namespace mivo::sales::forms
