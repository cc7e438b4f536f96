/*
 * Builds the edit window for one booking row and prepares that row for saving. The constructor
 * opens the row as the main record, then creates the widgets and binds each input to a column of
 * that one cursor, so code and widgets share the same buffered values. A combo's list is selected
 * into a named cursor of the session before the combo takes it as row source. Choosing a cost
 * centre may change the kind in the buffer, and the save hands the row to
 * projektbuchungUebernehmen first.
 */
#include "time/bookings/forms/ProjektbuchungseditorForm.h"

#include "time/bookings/forms/Buchungsarten.h"

#include "frame/core/Constants.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/bookings/Projektbuchung.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"

#include <QGridLayout>
#include <QStandardItemModel>

namespace mivo::time::bookings::forms {

namespace I = mivo::fields::istzeit;
namespace K = mivo::fields::kostst;
namespace AU = mivo::fields::auftrag;
namespace G = mivo::fields::stugrp;
namespace P = mivo::fields::person;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }
QString alias() { return n(I::kTable); }

}  // namespace

ProjektbuchungseditorForm::ProjektbuchungseditorForm(const ui::FormSetup& setup, qint64 buchung, qint64 person, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("istzeit4"));
    setWindowTitle(QStringLiteral("Zeitbuchung"));
    titleLabel()->hide();
    // If the record can't be opened, the constructor stops here: the field pointers stay null and
    // geoeffnet_ stays false, so a caller must ask geoeffnet() before it touches a field.
    if (!openMainRecord(alias(), n(I::ist_nid), buchung, QStringLiteral("Buchung nicht gefunden")))
        return;
    db::Cursor& b = *session().cursor(alias());
    // An id of 0 or less is a new booking. Only then is the person preset; an existing booking
    // keeps the person stored in it.
    if (buchung <= 0)
        b.setValue(n(I::ist_nperid), person);
    // Shared by the list queries below. It already holds the WHERE and starts with a space, so it
    // goes straight after the table name, and a further condition has to follow with AND, as in
    // the project list.
    const QString nichtGeloescht = db::sqlText(u" WHERE \"row_deleted\" = ") + session().database().falseLiteral();
    const auto auswahl = [&](const QString& name, const QString& sql) { session().select(name, sql); };

    auto* g = new QGridLayout;
    int zeile = 0;
    // Label and widget go into the same grid row and the counter moves on after the second one, so
    // the order of calls is the order on the screen. The label is returned because some rows are
    // hidden later and their caption must go with them.
    const auto feld = [&](const QString& text, QWidget* w) {
        auto* l = new ui::BaseLabel(text, this);
        g->addWidget(l, zeile, 0);
        g->addWidget(w, zeile++, 1);
        return l;
    };
    const auto textfeld = [&](const char* f, const char* caption) {
        auto* box = new ui::BaseTextBox(this);
        box->setObjectName(n(f));
        binder().bind(*box, alias(), n(f));
        feld(QString::fromUtf8(caption), box);
        connect(box, &ui::BaseTextBox::userChanged, this, [this] { binder().refresh(); });
        return box;
    };
    datum = textfeld(I::ist_ddatum, "Datum/Zeit");
    beginn = textfeld(I::ist_tbeginn, "Beginn");

    art = new ui::BaseCombo(this);
    art->setObjectName(n(I::ist_nart));
    buchungsartenAnbieten(*art, 11);
    binder().bind(*art, alias(), n(I::ist_nart));
    feld(QStringLiteral("Art"), art);

    auswahl(QStringLiteral("istzeit4_kostenstellen"),
            db::sqlText(u"SELECT {}, {}, {}, {} FROM {}", K::kos_nr, K::kos_cbez, K::kos_nid, K::kos_ntyp, K::kTable) + nichtGeloescht +
                db::sqlText(u" ORDER BY {}", K::kos_nr));
    kostenstelle = new ui::BaseCombo(this);
    kostenstelle->setObjectName(n(I::ist_nkosid));
    // The user sees number and name, while the id is the value that goes into the booking.
    kostenstelle->setRowSource(session(), QStringLiteral("istzeit4_kostenstellen"), QStringList{n(K::kos_nr), n(K::kos_cbez)},
                               n(K::kos_nid));
    binder().bind(*kostenstelle, alias(), n(I::ist_nkosid));
    feld(QStringLiteral("Kostenstelle"), kostenstelle);
    connect(kostenstelle, &ui::BaseCombo::userChanged, this, [this] { kostenstelleGewaehlt(); });

    stunden = textfeld(I::ist_nte, "Stunden");
    bemerkung = new ui::BaseEdit(this);
    bemerkung->setObjectName(n(I::ist_mbem));
    binder().bind(*bemerkung, alias(), n(I::ist_mbem));
    feld(QStringLiteral("Bemerkung"), bemerkung);

    // Projects are orders of status 777, as the project day form lists them.
    auswahl(QStringLiteral("istzeit4_projekte"),
            db::sqlText(u"SELECT {}, {} FROM {}", AU::auf_cfaufnr, AU::auf_nid, AU::kTable) + nichtGeloescht +
                db::sqlText(u" AND {} = 777 ORDER BY {}", AU::auf_nstatus, AU::auf_cfaufnr));
    projekt = new ui::BaseCombo(this);
    projekt->setObjectName(n(I::ist_naufid));
    projekt->setRowSource(session(), QStringLiteral("istzeit4_projekte"), n(AU::auf_cfaufnr), n(AU::auf_nid));
    binder().bind(*projekt, alias(), n(I::ist_naufid));
    projektText = feld(QStringLiteral("Projekt"), projekt);

    auswahl(QStringLiteral("istzeit4_kostenarten"),
            db::sqlText(u"SELECT {}, {} FROM {}", G::grp_cbez, G::grp_nid, G::kTable) + nichtGeloescht +
                db::sqlText(u" ORDER BY {}", G::grp_cbez));
    kostenart = new ui::BaseCombo(this);
    kostenart->setObjectName(n(I::ist_ngrpid));
    kostenart->setRowSource(session(), QStringLiteral("istzeit4_kostenarten"), n(G::grp_cbez), n(G::grp_nid));
    binder().bind(*kostenart, alias(), n(I::ist_ngrpid));
    kostenartText = feld(QStringLiteral("Kostenart"), kostenart);

    auswahl(QStringLiteral("istzeit4_werker"),
            db::sqlText(u"SELECT {}, {} FROM {}", P::per_cname, P::per_nid, P::kTable) + nichtGeloescht +
                db::sqlText(u" ORDER BY {}", P::per_cname));
    werker = new ui::BaseCombo(this);
    werker->setObjectName(n(I::ist_nperid));
    werker->setRowSource(session(), QStringLiteral("istzeit4_werker"), n(P::per_cname), n(P::per_nid));
    binder().bind(*werker, alias(), n(I::ist_nperid));
    feld(QStringLiteral("Werker"), werker);

    // The setting is trimmed, so " 1 " counts as on. Any other text, and a setting that is absent,
    // leaves project and cost type hidden.
    const bool projektweise =
        frame::getglobsetting(QStringLiteral("projektzeiterfassung"), QStringLiteral("0")).trimmed() == u"1";
    // The four widgets are hidden rather than left out, so they stay bound to the row and their
    // pointers stay valid in both manners.
    for (QWidget* w : {static_cast<QWidget*>(projektText), static_cast<QWidget*>(projekt), static_cast<QWidget*>(kostenartText),
                       static_cast<QWidget*>(kostenart)})
        w->setVisible(projektweise);

    contentLayout()->addLayout(g);
    enterOhneKnopf();
    resize(480, 420);
    binder().refresh();
    // Set last, when the fields exist and are bound, so true also means that init() succeeded on
    // the complete window.
    geoeffnet_ = init();
}

// Reads the chosen id from the buffered row, not from the combo, so it relies on the binding
// having written the choice before userChanged arrives. The type is looked up in the database, and
// artDerKostenstelle decides from it and the present kind.
void ProjektbuchungseditorForm::kostenstelleGewaehlt() {
    db::Cursor& b = *session().cursor(alias());
    const qint64 kos = b.value(n(I::ist_nkosid)).toInt();
    // Without a cost centre there is no type to follow, and the kind stays as it is.
    if (kos <= 0)
        return;
    const int typ = session()
                        .database()
                        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kos_ntyp, K::kTable, K::kos_nid), {kos})
                        .toInt();
    const int alt = b.value(n(I::ist_nart)).toInt();
    const int neu = artDerKostenstelle(typ, alt);
    // The row is written only when the kind really differs. The refresh is needed because the
    // value changes behind the bound combo, which would go on showing the old kind.
    if (neu != alt) {
        b.setValue(n(I::ist_nart), neu);
        binder().refresh();
    }
}

// Works on the same session and cursor as the widgets, so what it changes is in the buffer before
// the save goes on. It returns true in every case: nothing here holds the save back.
bool ProjektbuchungseditorForm::beforeSave() {
    projektbuchungUebernehmen(session(), alias());
    return true;
}

}  // namespace mivo::time::bookings::forms
