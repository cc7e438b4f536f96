/*
 * Edits one planned-time row of a work step in a form whose controls are made only if the row
 * could be opened. Most controls are bound to the cursor and exchange values through the binder.
 * The two time boxes are not bound: zeitenZeigen fills them from the row in the chosen unit, and
 * zeitGetippt converts the input back and writes it, with `zeigend_` keeping the first from
 * setting off the second. Choosing a work step updates the default rate and redraws the bound
 * controls.
 */
#include "sales/positions/forms/PositionZeitDialog.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/positions/editor/Arbeitsschrittzeit.h"
#include "schema/Fields.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

namespace mivo::sales::forms {

namespace {
namespace S = mivo::fields::sollzeit;
namespace W = mivo::fields::arbeitsschritte;
namespace az = sales::arbeitsschritt;
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("Arbeitsschritt erfassen");
const QString kSchritte = QStringLiteral("curarbeitsschritte");

QDoubleSpinBox* zeitfeld(QWidget* parent, const char* name) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setDecimals(2);
    box->setLocale(QLocale(QLocale::German, QLocale::Germany));  // decimal comma, as the other boxes show
    box->setGroupSeparatorShown(false);
    // The box clamps what it is given to this range, so a stored value outside it is shown as the
    // nearest limit.
    box->setRange(0, 9999999.99);
    box->setMaximumWidth(120);
    return box;
}
}  // namespace

PositionZeitDialog::PositionZeitDialog(const ui::FormSetup& setup, qint64 nid, qint64 nfarid, qint64 nadtid, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("position_zeit"));
    setWindowTitle(kTitel);
    titleLabel()->setText(kTitel);
    autosperr = false;  // the dialog takes no record lock of its own
    bool offen = false;
    try {
        offen = az::oeffnen(session(), nid, nfarid, nadtid);
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, kTitel);
    }
    // Reached with false either because oeffnen refused, which shows no message here, or because
    // it threw and the message has been shown. No control is created then, and `geoeffnet_` is not
    // assigned.
    if (!offen)
        return;
    const QString alias = n(az::kSollzeit);
    setMainCursor(alias);
    // Has to run before setRowSource, which takes the combo's rows from this cursor. Rows marked
    // deleted are left out, and the database supplies its own spelling of false for the
    // comparison.
    session().select(kSchritte,
                     db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", W::arb_nid, W::arb_ckbez, W::kTable,
                                 W::arb_ckbez)
                         .arg(session().database().falseLiteral()));

    auto* raster = new QGridLayout;
    int zeile = 0;
    // Captures `zeile` by reference, so the label lands in the current row; the last item placed
    // in a row moves the counter on with `zeile++`.
    auto beschriftung = [&](const char* text) { raster->addWidget(new ui::BaseLabel(QString::fromUtf8(text), this), zeile, 0); };
    beschriftung("Arbeitsschritt");
    arbeitsschritt = new ui::BaseCombo(this);
    arbeitsschritt->setObjectName(n(S::sol_narbid));
    arbeitsschritt->setRowSource(session(), kSchritte, n(W::arb_ckbez), n(W::arb_nid));
    binder().bind(*arbeitsschritt, alias, n(S::sol_narbid));
    raster->addWidget(arbeitsschritt, zeile++, 1, 1, 3);

    beschriftung("Anzahl");
    anzahl = new ui::BaseTextBox(this);
    anzahl->setObjectName(n(S::sol_nmenge));
    anzahl->setInputLimit(4);
    anzahl->setMaximumWidth(80);
    binder().bind(*anzahl, alias, n(S::sol_nmenge));
    raster->addWidget(anzahl, zeile++, 1);

    auto* einheit = new QHBoxLayout;
    minuten = new QRadioButton(QStringLiteral("(min)"), this);
    minuten->setObjectName(QStringLiteral("optmin"));
    stunden = new QRadioButton(QStringLiteral("(Std)"), this);
    stunden->setObjectName(QStringLiteral("optstd"));
    // The group gives both buttons one signal. It is emitted for clicks and not for setChecked, so
    // preselecting the unit does not store it again.
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(minuten);
    gruppe->addButton(stunden);
    einheit->addWidget(minuten);
    einheit->addWidget(stunden);
    einheit->addStretch(1);
    (az::einheit() == az::Einheit::Stunden ? stunden : minuten)->setChecked(true);

    beschriftung("TE ");
    te = zeitfeld(this, "txtte");
    raster->addWidget(te, zeile, 1);
    // Spans two rows so that the unit stands beside both times: TE is in row 2, TR in row 3, and
    // the buttons cover column 2 of both.
    raster->addLayout(einheit, zeile++, 2, 2, 1);
    beschriftung("TR ");
    ruestzeit = zeitfeld(this, "txttr");
    raster->addWidget(ruestzeit, zeile++, 1);

    beschriftung("Verrechnungssatz");
    satz = new ui::BaseTextBox(this);
    satz->setObjectName(n(S::sol_nstdsatz));
    satz->setMaximumWidth(120);
    binder().bind(*satz, alias, n(S::sol_nstdsatz));
    raster->addWidget(satz, zeile, 1);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Vorgabe:"), this), zeile, 2);
    vorgabe = new QLabel(this);
    vorgabe->setObjectName(QStringLiteral("lblvorgabe"));
    raster->addWidget(vorgabe, zeile++, 3);

    beschriftung("Bemerkung");
    bemerkung = new ui::BaseEdit(this);
    bemerkung->setObjectName(n(S::sol_mbem));
    binder().bind(*bemerkung, alias, n(S::sol_mbem));
    raster->addWidget(bemerkung, zeile++, 1, 1, 3);
    raster->setColumnStretch(3, 1);
    contentLayout()->addLayout(raster);

    if (const std::optional<db::Decimal> v = az::vorgabe(session()))
        vorgabe->setText(v->toString(2));
    // Needs the unit buttons already set, since it reads `stunden`, and runs before the
    // connections below so that the first filling is not taken for input.
    zeitenZeigen();
    connect(te, &QDoubleSpinBox::valueChanged, this, [this] { zeitGetippt(te, S::sol_nte); });
    connect(ruestzeit, &QDoubleSpinBox::valueChanged, this, [this] { zeitGetippt(ruestzeit, S::sol_ntr); });
    connect(gruppe, &QButtonGroup::buttonClicked, this, [this] {
        // The choice is kept outside the dialog; the constructor reads it through az::einheit() to
        // preselect a button. The times are then shown again from the row, which the change of
        // unit leaves untouched.
        az::einheitMerken(stunden->isChecked() ? az::Einheit::Stunden : az::Einheit::Minuten);
        zeitenZeigen();
    });
    // An exception must not escape from a slot into Qt's signal code, so the work runs inside
    // frame::geschuetzt.
    connect(arbeitsschritt, &ui::BaseCombo::userChanged, this, [this] { frame::geschuetzt(kTitel, [this] { arbeitsschrittGewaehlt(); }); });
    resize(520, 340);
    geoeffnet_ = init();
}

void PositionZeitDialog::zeitenZeigen() {
    const db::Cursor* c = session().cursor(n(az::kSollzeit));
    if (!c)
        return;
    const az::Einheit e = stunden->isChecked() ? az::Einheit::Stunden : az::Einheit::Minuten;
    // setValue emits valueChanged, and the box rounds to two decimals. Without the flag a time
    // that displays as 0,333 would be written back as 0,33 just by switching the unit.
    zeigend_ = true;
    te->setValue(az::anzeige(c->value(n(S::sol_nte)).toDecimal(), e).toDouble());
    ruestzeit->setValue(az::anzeige(c->value(n(S::sol_ntr)).toDecimal(), e).toDouble());
    zeigend_ = false;
}

// Runs at every change of the box, by default at each keystroke and not only on leaving it. Since
// no binding exists for these boxes, it both writes the row and sets the change mark.
void PositionZeitDialog::zeitGetippt(QDoubleSpinBox* box, const char* feld) {
    if (zeigend_)
        return;
    db::Cursor* c = session().cursor(n(az::kSollzeit));
    const std::optional<db::Decimal> wert = db::Decimal::fromDouble(box->value());
    if (!c || !wert)
        return;
    const az::Einheit e = stunden->isChecked() ? az::Einheit::Stunden : az::Einheit::Minuten;
    // A double cannot hold most two-decimal numbers exactly, 7.35 for instance, so the value is
    // brought back to the two decimals shown before it is converted. If rescaling fails, the
    // unrounded number is used.
    c->setValue(n(feld), db::Value(az::minuten(wert->rescaled(2).value_or(*wert), e)));
    setLchangedreally(true);
}

void PositionZeitDialog::arbeitsschrittGewaehlt() {
    // The box writes its choice into the row; its item data holds the same id.
    const db::Cursor* c = session().cursor(n(az::kSollzeit));
    // A missing cursor counts as 0, as an empty choice does, and leads to the combo's item data;
    // if that holds no number either, the id passed on is 0.
    qint64 arbid = c ? c->value(n(S::sol_narbid)).toInt() : 0;
    if (arbid <= 0)
        arbid = arbeitsschritt->currentData().toLongLong();
    // Without a result the default label and the bound controls stay as they are.
    if (const std::optional<db::Decimal> v = az::arbeitsschrittGewaehlt(session(), arbid)) {
        vorgabe->setText(v->toString(2));
        binder().refresh();
    }
}

}  // namespace mivo::sales::forms
