/*
 * Builds three catalogue forms that share one course: open the main record, read its id back, lay
 * out bound fields beside a folder tree, then call `init()`. Fields write through the binder to
 * the record's cursor, which the period check in `FerienForm` reads before saving. If the record
 * cannot be opened, the constructor returns early with `geoeffnet_` false and the widget pointers
 * null.
 */
#include "time/forms/Katalogformen.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "time/forms/Formbausteine.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace mivo::time::forms {

namespace fei = fields::feiertag;
namespace fer = fields::ferien;
namespace loh = fields::lohnart;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The tree takes over the rights check by move, so the caller's copy is spent afterwards. `id` has
// to be the id of the opened record, because the tree uses it as the assignment key.
ui::KatTreeView* ordnerBaum(ui::StandardForm2& form, ui::RightsCheck rights, int typ, qint64 id, qint64 nkat) {
    auto* baum = new ui::KatTreeView(form, std::move(rights), &form);
    baum->setObjectName(QStringLiteral("ordner"));
    baum->setMinimumWidth(180);
    // Type and record id are set before `start`, so that the tree already knows both when it
    // begins with folder `nkat`.
    baum->ntype = typ;
    baum->nzuord = id;
    baum->start(nkat);
    return baum;
}

// Has to run after the last field was added. The stretch goes to the first row behind the fields
// and takes up spare height: with fields in rows 0 and 1, `rowCount()` is 2 and row 2 stretches.
// Fields and tree share the width 3 to 1.
void anordnen(ui::StandardForm2& form, QGridLayout* felder, ui::KatTreeView* baum) {
    felder->setRowStretch(felder->rowCount(), 1);
    auto* zeile = new QHBoxLayout;
    zeile->addLayout(felder, 3);
    zeile->addWidget(baum, 1);
    form.contentLayout()->addLayout(zeile);
}

}  // namespace

FeiertForm::FeiertForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("feiert"));
    setWindowTitle(QStringLiteral("Feiertag"));
    titleLabel()->hide();
    const QString alias = n(fei::kTable);
    if (!openMainRecord(alias, n(fei::fei_nid), id, QStringLiteral("Feiertag nicht gefunden")))
        return;
    // The id is taken from the cursor rather than from the argument, so the folder tree gets the
    // id of the row that is really open.
    id_ = session().cursor(alias)->id();
    auto* felder = new QGridLayout;
    datum = textfeld(*this, *felder, 0, QStringLiteral("Datum"), alias, fei::fei_ddate, 120);
    bezeichnung = textfeld(*this, *felder, 1, QStringLiteral("Bezeichnung"), alias, fei::fei_cbez);
    ordner = ordnerBaum(*this, std::move(rights), kTyp, id_, nkat);
    anordnen(*this, felder, ordner);
    resize(600, 320);
    // `init()` comes last, once all fields are bound and placed; its result alone decides whether
    // the form counts as open.
    geoeffnet_ = init();
}

FerienForm::FerienForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("ferien"));
    setWindowTitle(QStringLiteral("Ferientermine"));
    titleLabel()->hide();
    const QString alias = n(fer::kTable);
    if (!openMainRecord(alias, n(fer::fer_nid), id, QStringLiteral("nicht gefunden")))
        return;
    id_ = session().cursor(alias)->id();
    auto* felder = new QGridLayout;
    bezeichnung = textfeld(*this, *felder, 0, QStringLiteral("Bezeichnung"), alias, fer::fer_cbez);
    von = textfeld(*this, *felder, 1, QStringLiteral("von"), alias, fer::fer_dvon, 120);
    bis = textfeld(*this, *felder, 2, QStringLiteral("bis"), alias, fer::fer_dbis, 120);
    ordner = ordnerBaum(*this, std::move(rights), kTyp, id_, nkat);
    anordnen(*this, felder, ordner);
    resize(600, 320);
    geoeffnet_ = init();
}

// Reads the cursor, not the text boxes, so it judges the values as the binder has stored them.
bool FerienForm::beforeSave() {
    // A period ending before it starts would hold no date: refused rather than stored.
    const db::Cursor& c = *session().cursor(n(fer::kTable));
    const QDate a = c.value(n(fer::fer_dvon)).toDate();
    const QDate b = c.value(n(fer::fer_dbis)).toDate();
    // The order is checked only when both dates are valid, so a missing start or end passes. From
    // 10 July to 1 July is refused, while 10 July to 10 July passes as a single day.
    if (a.isValid() && b.isValid() && b < a) {
        frame::basemsgbox(QStringLiteral("Der Zeitraum endet vor seinem Beginn („bis“ liegt vor „von“). Es wurde nichts gespeichert."),
                          frame::IconExclamation, QStringLiteral("Ferientermine"));
        return false;
    }
    return true;
}

// `r` is the running grid row: each field takes the current one and moves it on, so a field can be
// inserted without renumbering those below it. The steps that need the same row twice raise `r`
// only at their second use.
LohnartForm::LohnartForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("lohnart"));
    setWindowTitle(QStringLiteral("Lohnart"));
    titleLabel()->hide();
    const QString alias = n(loh::kTable);
    if (!openMainRecord(alias, n(loh::loh_nid), id, QStringLiteral("Nicht gefunden")))
        return;
    id_ = session().cursor(alias)->id();
    auto* f = new QGridLayout;
    int r = 0;
    bezeichnung = textfeld(*this, *f, r++, QStringLiteral("Bezeichnung"), alias, loh::loh_cbez);
    kurzbezeichnung = textfeld(*this, *f, r++, QStringLiteral("Kurzbezeichnung"), alias, loh::loh_ckbez);
    sortierung = textfeld(*this, *f, r++, QStringLiteral("Sortierung"), alias, loh::loh_nsort, 90);
    // The sort value is shown but cannot be typed over here.
    sortierung->setLocked(true);
    satz = textfeld(*this, *f, r++, QStringLiteral("Zuschlagssatz"), alias, loh::loh_nsatz, 90);
    betrag = textfeld(*this, *f, r++, QStringLiteral("Betrag"), alias, loh::loh_npreis, 90);
    zuschlag = haken(*this, *f, r++, QStringLiteral("als Zuschlag auf Grundlohn"), alias, loh::loh_lzuschlag);
    f->addWidget(new ui::BaseLabel(QStringLiteral("Lohnart bei Zuschlag"), this), r, 0);
    // This box picks another row of the same catalogue, hence the form's own `kTyp` as its lookup
    // type and the wage type's name as the display field.
    zuschlagLohnart = new ui::BaseComboText(this);
    zuschlagLohnart->setObjectName(n(loh::loh_nlohid));
    zuschlagLohnart->settings.ntype = kTyp;
    zuschlagLohnart->settings.canzeigefeld = n(loh::loh_cbez);
    // Without a lookup entry for this type the box is neither bound nor enabled, so it cannot
    // change the stored reference.
    if (ui::lookupTypeRow(kTyp))
        binder().bind(*zuschlagLohnart, alias, n(loh::loh_nlohid));
    else
        zuschlagLohnart->setEnabled(false);
    f->addWidget(zuschlagLohnart, r++, 1);
    summe = haken(*this, *f, r++, QStringLiteral("Summe auf Ausdruck"), alias, loh::loh_lprintsum);
    konto = new ui::BaseOptGrp(QString(), this);
    konto->setObjectName(n(loh::loh_nkonto));
    konto->addOption(QStringLiteral("Kein Überstundenkonto"));
    konto->addOption(QStringLiteral("Überstundenkonto 1"));
    konto->addOption(QStringLiteral("Überstundenkonto 2"));
    binder().bind(*konto, alias, n(loh::loh_nkonto));
    f->addWidget(konto, r++, 1);
    abziehen = haken(*this, *f, r++, QStringLiteral("Abziehen von:"), alias, loh::loh_labziehen);
    nichtDrucken = haken(*this, *f, r++, QStringLiteral("Nicht drucken"), alias, loh::loh_lnoprint);
    // `textfeld` returns only the box, so the caption is fetched from column 0 of the same row,
    // and `r` must not move until then. Here `r` is 11: box and caption land in row 11,
    // `itemAtPosition(11, 0)` finds the caption, and `r` becomes 12 for the next pair.
    sbs1 = textfeld(*this, *f, r, QStringLiteral("Lohnart SBS 1"), alias, loh::loh_csbs1, 90);
    sbs1Label = qobject_cast<ui::BaseLabel*>(f->itemAtPosition(r++, 0)->widget());
    sbs2 = textfeld(*this, *f, r, QStringLiteral("Lohnart SBS 2"), alias, loh::loh_csbs2, 90);
    sbs2Label = qobject_cast<ui::BaseLabel*>(f->itemAtPosition(r++, 0)->widget());
    // The payroll codes only in the newer attendance mode; their values stay as stored.
    const bool neueAwl = frame::getglobsetting(QStringLiteral("NeueAWL"), QStringLiteral("0")).trimmed() == QLatin1String("1");
    // The captions are hidden along with their boxes, or they would stand alone in the grid. The
    // boxes exist and stay bound in either case.
    for (QWidget* w : {static_cast<QWidget*>(sbs1), static_cast<QWidget*>(sbs2), static_cast<QWidget*>(sbs1Label),
                       static_cast<QWidget*>(sbs2Label)})
        w->setVisible(neueAwl);
    zusatz = haken(*this, *f, r++, QStringLiteral("Zusätzliche Buchung bei Zuschlagsberechnung erstellen"), alias,
                   loh::loh_lzusatz);
    ordner = ordnerBaum(*this, std::move(rights), kTyp, id_, nkat);
    anordnen(*this, f, ordner);
    resize(720, 520);
    geoeffnet_ = init();
}

}  // namespace mivo::time::forms
