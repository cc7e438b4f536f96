/*
 * Connects a picture field to the picture path in the document's buffer; the field reads and
 * writes through two callbacks, so the page keeps no copy.
 */
#include "sales/documents/forms/BelegBildSeite.h"

#include "platform/db/Cursor.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "ui/base/BildFeld.h"
#include "ui/base/StandardForm2.h"

#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace {
const QString kBild = QString::fromLatin1(mivo::fields::auftrag::auf_mbild);
}

BelegBildSeite::BelegBildSeite(BelegSeitenKontext& kontext, QWidget* parent) : BelegSeite(parent), kontext_(kontext) {
    db::Cursor& auftrag = kontext.doc.auftrag();
    // Both callbacks hold the cursor by reference and look at its current row on each call, so the
    // cursor must outlive the field. Without a row the picture is empty and a chosen path is
    // dropped.
    feld_ = new ui::BildFeld([&auftrag] { return auftrag.eof() ? QString() : auftrag.value(kBild).toString(); },
                             [&auftrag](const QString& pfad) {
                                 if (!auftrag.eof())
                                     auftrag.setValue(kBild, db::Value::memo(pfad));
                             },
                             QString(), this);
    flach()->addWidget(feld_);
    feld_->setSchreibbar(!kontext.form.lreadonly() && !kontext.doc.lreadonly);
}

void BelegBildSeite::aktivieren(bool) { auffrischen(); }

void BelegBildSeite::auffrischen() { feld_->auffrischen(); }

}  // namespace mivo::sales::forms
