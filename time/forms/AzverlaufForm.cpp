/*
 * Shows one person's azverlauf rows as an editable grid and checks the periods before they are
 * stored. The constructor opens a cursor under the table's own name, and the grid model, both
 * buttons and the check all work on that one cursor. Grid rows and cursor rows are numbered
 * separately, so every handler translates between them through `modell`, and reloads it after
 * adding or marking a row.
 */
#include "time/forms/AzverlaufForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellverlauf.h"
#include "time/forms/UebertragTabelle.h"
#include "ui/base/OkAbbrechen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace mivo::time::forms {

namespace azv = fields::azverlauf;
namespace per = fields::person;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
QString alias() { return n(azv::kTable); }
}  // namespace

// An unknown person ends construction early: `geoeffnet_` stays false and `tabelle`, `modell` and
// the buttons stay null. Callers have to ask `geoeffnet()` before they touch any of them.
AzverlaufForm::AzverlaufForm(const ui::FormSetup& setup, qint64 person, QWidget* parent) : StandardForm2(setup, parent), person_(person) {
    setObjectName(QStringLiteral("azverlauf"));
    setWindowTitle(QStringLiteral("Bisherige Arbeitszeitmodelle"));
    titleLabel()->hide();
    const std::optional<QString> personName = personenName(session().database(), person_);
    if (!personName) {
        frame::basemsgbox(QStringLiteral("Person nicht gefunden"), frame::IconStop);
        return;
    }
    name = new ui::BaseLabel(*personName, this);
    name->setObjectName(QStringLiteral("name"));
    contentLayout()->addWidget(name);

    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", azv::azv_nperid);
    spec.params = {person_};
    spec.order = n(azv::azv_dvon);
    session().openTable(alias(), alias(), spec);
    tabelle = uebertragRaster(this);
    modell = new UebertragTabelle(session(), alias(),
                                  {{QStringLiteral("Von"), n(azv::azv_dvon)},
                                   {QStringLiteral("Bis"), n(azv::azv_dbis)},
                                   {QStringLiteral("Arbeitszeitmodell"), n(azv::azv_nazeid)}},
                                  this);
    tabelle->setModel(modell);
    contentLayout()->addWidget(tabelle, 1);
    const ui::NeuLoeschen knoepfe = ui::neuLoeschen(contentLayout(), this);
    neuKnopf = knoepfe.neu;
    loeschenKnopf = knoepfe.loeschen;
    connect(neuKnopf, &QPushButton::clicked, this, [this] { neu(); });
    connect(loeschenKnopf, &QPushButton::clicked, this, [this] { loeschen(); });
    resize(560, 380);
    geoeffnet_ = init();
}

// The proposed model comes from the person row in the database, not from the last period in the
// grid. The end date is left unset, which makes the period open-ended.
void AzverlaufForm::neu() {
    const QVariant aktuell =
        session().database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", per::per_nazeid, per::kTable, per::per_nid), {person_});
    // The new row has to exist first, because the `setValue` calls below write to the cursor's
    // current row.
    neuer_datensatz(alias(), n(azv::azv_nid));
    db::Cursor& c = *session().cursor(alias());
    c.setValue(n(azv::azv_nperid), db::Value(person_));
    c.setValue(n(azv::azv_nazeid), db::Value(aktuell.toLongLong()));
    c.setValue(n(azv::azv_dvon), db::Value(QDate::currentDate()));
    // The cursor position is remembered before the reload and then translated back, since the new
    // row's place in the grid need not match it. A negative result leaves the selection alone.
    const int zeile = c.position();
    modell->neuLaden();
    if (const int r = modell->zeileDerCursorZeile(zeile); r >= 0)
        tabelle->selectRow(r);
}

// Only marks the row; nothing is committed here. Without a current grid row Qt reports row -1, and
// a negative cursor row or a failed `go` ends the call with no change.
void AzverlaufForm::loeschen() {
    db::Cursor& c = *session().cursor(alias());
    const int r = modell->cursorZeile(tabelle->currentIndex().row());
    if (r < 0 || !c.go(r))
        return;
    c.markDeleted();
    modell->neuLaden();
}

// Gathers the periods from the rows the grid lists, so a row the grid leaves out is not checked.
// An empty message means the periods are accepted; otherwise the text is shown and false is
// returned.
bool AzverlaufForm::beforeSave() {
    const db::Cursor& c = *session().cursor(alias());
    std::vector<Modellzeitraum> zeitraeume;
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        const int r = modell->cursorZeile(zeile);
        zeitraeume.push_back({c.value(r, c.fieldIndex(n(azv::azv_dvon))).toDate(), c.value(r, c.fieldIndex(n(azv::azv_dbis))).toDate(),
                              c.value(r, c.fieldIndex(n(azv::azv_nazeid))).toInt()});
    }
    const QString fehler = modellverlaufPruefen(zeitraeume);
    if (fehler.isEmpty())
        return true;
    frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Bisherige Arbeitszeitmodelle"));
    return false;
}

}  // namespace mivo::time::forms
