/*
 * Edits one istzeit record through a cursor that the bound fields share. The constructor opens the
 * record, builds and binds the fields, and loads them last. The position is not bound:
 * positionWaehlen writes it to the cursor and positionZeigen turns the stored id into text. On
 * saving, beforeSave has editorZuordnen assign the booking first and reports its error text.
 */
#include "time/bookings/forms/BuchungseditorForm.h"

#include "time/bookings/forms/Buchungsarten.h"

#include "frame/nav/Subsystems.h"

#include "frame/core/Constants.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/bookings/Buchungsliste.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace mivo::time::bookings::forms {

namespace I = mivo::fields::istzeit;
namespace D = mivo::fields::auftragdetail;
namespace AU = mivo::fields::auftrag;
namespace W = mivo::fields::werk;
namespace B = mivo::fields::arbeitsschritte;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }
// The table name doubles as the cursor's alias, so the record opening, the bindings and the later
// cursor lookups must all use this one function.
QString alias() { return n(I::kTable); }

}  // namespace

// Builds the form in a fixed order: open the record, create and bind the fields, then fill them.
// If the record cannot be opened, the constructor returns early with geoeffnet_ false and the
// field pointers still null, so callers have to ask geoeffnet() before touching any field.
BuchungseditorForm::BuchungseditorForm(const ui::FormSetup& setup, qint64 buchung, qint64 person, QWidget* parent)
    : StandardForm2(setup, parent) {
    // The object name is that of the form; the record itself comes from I::kTable.
    setObjectName(QStringLiteral("istzeit2"));
    setWindowTitle(QStringLiteral("Zeitbuchung"));
    titleLabel()->hide();
    frame::basemsgbox(QStringLiteral("Diese Funktion ist nur für erfahrene Anwender gedacht\n"
                                     "Bitte halten Sie vor evtl. Eingabe Rücksprache mit der Tessavorn"),
                      frame::IconExclamation, QStringLiteral("Achtung"));
    if (!openMainRecord(alias(), n(I::ist_nid), buchung, QStringLiteral("Buchung nicht gefunden")))
        return;
    db::Cursor& b = *session().cursor(alias());
    // An id of 0 or less stands for a new booking, which needs its person set here; an existing
    // booking keeps the person it has.
    if (buchung <= 0)
        b.setValue(n(I::ist_nperid), person);
    auto* g = new QGridLayout;
    int zeile = 0;
    // Captures zeile by reference and advances it after placing the field, so the calls below fix
    // the order of the rows from top to bottom.
    const auto feld = [&](const QString& text, QWidget* w) {
        g->addWidget(new ui::BaseLabel(text, this), zeile, 0);
        g->addWidget(w, zeile++, 1);
    };
    datum = new ui::BaseTextBox(this);
    datum->setObjectName(n(I::ist_ddatum));
    binder().bind(*datum, alias(), n(I::ist_ddatum));
    feld(QStringLiteral("Datum/Zeit"), datum);
    art = new ui::BaseCombo(this);
    art->setObjectName(n(I::ist_nart));
    // Filled before the binding, so the entries exist when refresh looks for the stored kind.
    buchungsartenAnbieten(*art, 8);
    binder().bind(*art, alias(), n(I::ist_nart));
    feld(QStringLiteral("Art"), art);
    bereich = new ui::BaseCombo(this);
    bereich->setObjectName(n(I::ist_nwerid));
    // Rows marked as deleted are left out, so a booking that still points to a deleted area finds
    // no entry for it here.
    session().select(QStringLiteral("istzeit2_werke"),
                     db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = ", W::wer_cbez, W::wer_nid, W::kTable) +
                         session().database().falseLiteral() + db::sqlText(u" ORDER BY {}", W::wer_cbez));
    bereich->setRowSource(session(), QStringLiteral("istzeit2_werke"), n(W::wer_cbez), n(W::wer_nid));
    binder().bind(*bereich, alias(), n(I::ist_nwerid));
    feld(QStringLiteral("Bereich"), bereich);
    auto* pos = new QHBoxLayout;
    // A plain label without a binding, because a choice changes two fields at once, the position
    // and its order; positionZeigen has to be called after each change.
    position = new ui::BaseLabel(QString(), this);
    position->setObjectName(n(I::ist_nadtid));
    position->setMinimumWidth(160);
    positionKnopf = new ui::BaseButton(QStringLiteral("..."), this);
    positionKnopf->setObjectName(QStringLiteral("positionwahl"));
    positionKnopf->setToolTip(QStringLiteral("Öffnen"));
    positionKnopf->setMaximumWidth(32);
    pos->addWidget(position, 1);
    pos->addWidget(positionKnopf);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Position"), this), zeile, 0);
    g->addLayout(pos, zeile++, 1);
    arbeitsschritt = new ui::BaseCombo(this);
    arbeitsschritt->setObjectName(n(I::ist_narbid));
    session().select(QStringLiteral("istzeit2_schritte"),
                     db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = ", B::arb_cbez, B::arb_nid, B::kTable) +
                         session().database().falseLiteral() + db::sqlText(u" ORDER BY {}", B::arb_cbez));
    arbeitsschritt->setRowSource(session(), QStringLiteral("istzeit2_schritte"), n(B::arb_cbez), n(B::arb_nid));
    binder().bind(*arbeitsschritt, alias(), n(I::ist_narbid));
    feld(QStringLiteral("Arbeitsschritt"), arbeitsschritt);
    stunden = new ui::BaseTextBox(this);
    stunden->setObjectName(n(I::ist_nte));
    binder().bind(*stunden, alias(), n(I::ist_nte));
    feld(QStringLiteral("Stunden"), stunden);
    bemerkung = new ui::BaseEdit(this);
    bemerkung->setObjectName(n(I::ist_mbem));
    binder().bind(*bemerkung, alias(), n(I::ist_mbem));
    feld(QStringLiteral("Bemerkung"), bemerkung);
    contentLayout()->addLayout(g);
    connect(positionKnopf, &QPushButton::clicked, this, [this] { positionWaehlen(); });
    enterOhneKnopf();
    resize(480, 380);
    // Needs both the open cursor and the label, hence its place after the layout is built.
    positionZeigen();
    binder().refresh();
    // Set last, so geoeffnet() is true only when the record was opened and init() succeeded.
    geoeffnet_ = init();
}

// Shows the order number and the position number joined by a slash, for example 1200/3 for
// position 3 of order 1200. A booking without a position gets an empty text.
void BuchungseditorForm::positionZeigen() {
    db::Cursor* b = session().cursor(alias());
    const qint64 adt = b ? b->value(n(I::ist_nadtid)).toInt() : 0;
    QString text;
    if (adt > 0) {
        db::Database& db = session().database();
        // The booking holds the id of the detail row, so the order number is reached through a
        // join from that row to its order.
        const QVariant nr = db.scalar(db::sqlText(u"SELECT a.{} FROM {} d JOIN {} a ON a.{} = d.{} WHERE d.{} = ?", AU::auf_cfaufnr, D::kTable,
                                                  AU::kTable, AU::auf_nid, D::adt_naufid, D::adt_nid),
                                      {adt});
        const QVariant p = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_npos, D::kTable, D::adt_nid), {adt});
        text = nr.toString().trimmed() + QLatin1Char('/') + p.toString().trimmed();
    }
    position->setText(text);
}

void BuchungseditorForm::positionWaehlen() {
    // The navigator as picker for orders; its detail row is the position.
    QVariantMap antwort;
    if (!nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), 11}}, antwort))
        return;
    // Despite its key, npos is used as the id of the detail row, not as the position number shown
    // to the user.
    const qint64 adt = antwort.value(QStringLiteral("npos")).toLongLong();
    // Leaving the picker without a detail row keeps the present position.
    if (adt <= 0)
        return;
    db::Cursor& b = *session().cursor(alias());
    // Both fields are set together so that the order always belongs to the chosen position. They
    // change only the cursor here; the save writes them.
    b.setValue(n(I::ist_nadtid), adt);
    b.setValue(n(I::ist_naufid),
               session().database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_naufid, D::kTable, D::adt_nid), {adt}).toLongLong());
    positionZeigen();
}

// An empty text from editorZuordnen means success. Any other text is shown to the user and
// answered with false, which refuses the save.
bool BuchungseditorForm::beforeSave() {
    const QString fehler = editorZuordnen(session(), alias());
    if (fehler.isEmpty())
        return true;
    frame::basemsgbox(fehler, frame::IconExclamation);
    return false;
}

}  // namespace mivo::time::bookings::forms
