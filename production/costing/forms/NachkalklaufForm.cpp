/*
 * Collects the filters for a post-costing run, computes it and sends the result to a report or a
 * spreadsheet. One form serves several modes: modus_ decides which controls are visible, and
 * controls hidden for a mode keep their state. Dates and customer live in the cursor
 * curnachkalklauf that the boxes are bound to, and wahl() combines it with the check boxes into
 * one Laufwahl. okClick() and excelClick() both pass that to berechnen(), which leaves its rows in
 * curauf_ for the output.
 */
#include "production/costing/forms/NachkalklaufForm.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/Geschuetzt.h"
#include "frame/forms/Dateiwahl.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "sales/receivables/forms/Listenbausteine.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>

namespace mivo::production::costing::forms {

namespace {

// The cursor name and the field names below serve for creating the cursor, binding the boxes and
// reading in wahl(). The date field names are also the object names of their boxes.
const QString kParameter = QStringLiteral("curnachkalklauf");
const QString kVon = QStringLiteral("dvon"), kBis = QStringLiteral("dbis");
const QString kKostenVon = QStringLiteral("dkvon"), kKostenBis = QStringLiteral("dkbis");
const QString kRechnungVon = QStringLiteral("drvon"), kRechnungBis = QStringLiteral("drbis");
const QString kKunde = QStringLiteral("nkunde");
const QString kTitel = QStringLiteral("mivo");

// A setting that was never saved counts as switched on, because the default is "1".
bool schalter(const QString& name) { return frame::getsetting(name, QStringLiteral("1")).toString().trimmed() == QLatin1String("1"); }

}  // namespace

// aauswahl holds the ids for the choice of selected entries only. druck is borrowed and not owned:
// if given, it must stay valid as long as the form can print. heute is passed in, so the default
// period and the run work with the same day.
NachkalklaufForm::NachkalklaufForm(const ui::FormSetup& setup, int modus, const QString& titel, std::vector<qint64> aauswahl,
                                   std::optional<output::ReportArgs> ausgabe, output::PrintContext* druck, const QDate& heute,
                                   QWidget* parent)
    : StandardForm(setup, parent), modus_(laufmodus(modus)), aauswahl_(std::move(aauswahl)), ausgabe_(std::move(ausgabe)), druck_(druck),
      heute_(heute) {
    setObjectName(QStringLiteral("nachkalk"));
    const bool proKunde = modus_ == Laufmodus::proKunde;
    QString kopf = modus_ == Laufmodus::sollIst ? QStringLiteral("Soll-Ist Vergleich") : QStringLiteral("Druck Nachkalkulation");
    // A title from the caller takes precedence over the one derived from the mode; blanks alone do
    // not count as a title.
    if (!titel.trimmed().isEmpty())
        kopf = titel;
    setWindowTitle(kopf);

    const auto [vorVon, vorBis] = vorgabezeitraum(heute_);
    db::Cursor& p = session().createCursor(kParameter, {{kVon, db::FieldType::Date},
                                                        {kBis, db::FieldType::Date},
                                                        {kKostenVon, db::FieldType::Date},
                                                        {kKostenBis, db::FieldType::Date},
                                                        {kRechnungVon, db::FieldType::Date},
                                                        {kRechnungBis, db::FieldType::Date},
                                                        {kKunde, db::FieldType::Integer}});
    // The cursor holds a single row, which must exist before values are set in it.
    p.append();
    // The three periods start with the same default range. The customer gets no value here.
    for (const QString& f : {kVon, kKostenVon, kRechnungVon})
        p.setValue(f, db::Value(vorVon));
    for (const QString& f : {kBis, kKostenBis, kRechnungBis})
        p.setValue(f, db::Value(vorBis));

    ueberschrift = sales::forms::listenUeberschrift(*this, kopf);
    // Creates a date box bound to the field of the same name, so what the user enters reaches the
    // cursor and is read from there in wahl().
    auto datumsbox = [this](const QString& feld) {
        auto* box = new ui::BaseTextBox(this);
        box->setObjectName(feld);
        box->lnichtdatum = true;
        box->setMaximumWidth(110);
        binder().bind(*box, kParameter, feld);
        return box;
    };
    auto* raster = new QGridLayout;
    int zeile = 0;
    // Builds one row made of label, from box, to box and filter check box. The widgets are handed
    // back through the reference parameters; textOut and bisOut may be null if the caller does not
    // need those labels.
    auto zeitraumZeile = [&](const QString& text, ui::BaseCheckBox*& haken, ui::BaseTextBox*& a, ui::BaseTextBox*& b, const QString& fa,
                             const QString& fb, ui::BaseLabel** textOut, ui::BaseLabel** bisOut) {
        haken = new ui::BaseCheckBox(QStringLiteral("Nach Datum filtern"), this);
        haken->setObjectName(fa + QStringLiteral("_filter"));
        // filterUmschalten() touches the controls of all three periods, so it must not run before
        // the last of them is created. A user action cannot happen earlier, and the constructor
        // calls it near its end.
        connect(haken, &ui::BaseCheckBox::userChanged, this, [this] { filterUmschalten(); });
        a = datumsbox(fa);
        b = datumsbox(fb);
        auto* l = new ui::BaseLabel(text, this);
        auto* bisLabel = new ui::BaseLabel(QStringLiteral("bis"), this);
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(bisLabel);
        h->addWidget(b);
        h->addWidget(haken);
        h->addStretch();
        raster->addWidget(l, zeile, 0);
        raster->addLayout(h, zeile++, 1);
        if (textOut)
            *textOut = l;
        if (bisOut)
            *bisOut = bisLabel;
        return l;
    };
    zeitraumZeile(QStringLiteral("Auftragseingang:"), nachDatum, von, bis, kVon, kBis, &zeitraumText, &bisText);
    // Replaces the name dvon_filter that the helper derived from the field.
    nachDatum->setObjectName(QStringLiteral("nachdatum"));

    raster->addWidget(new ui::BaseLabel(QStringLiteral("Kunde"), this), zeile, 0);
    kunde = sales::forms::kundenauswahl(*this, kParameter, kKunde, 1);
    raster->addWidget(kunde, zeile++, 1);

    proPosition = new ui::BaseCheckBox(QStringLiteral("pro Position anzeigen"), this);
    proPosition->setObjectName(QStringLiteral("proposition"));
    // In the target and actual comparison the box starts unticked, whatever was saved. In the
    // other modes the stored setting decides.
    proPosition->setChecked(modus_ != Laufmodus::sollIst && schalter(QStringLiteral("nkpos")));
    proPosition->setVisible(!proKunde);
    // Saved at once on a change by the user, so the choice is kept even if the dialog is cancelled
    // afterwards.
    connect(proPosition, &ui::BaseCheckBox::userChanged, this,
            [this] { frame::savesetting(QStringLiteral("nkpos"), proPosition->isChecked() ? QStringLiteral("1") : QStringLiteral("0")); });
    raster->addWidget(proPosition, zeile++, 1);

    ohneBestellungen = new ui::BaseCheckBox(QStringLiteral("Bestellungen nicht berücksichtigen"), this);
    ohneBestellungen->setObjectName(QStringLiteral("ohnebestellungen"));
    ohneBestellungen->setChecked(schalter(QStringLiteral("nkbestell")));
    // Shown in one mode only, but the stored setting is loaded in the others as well and wahl()
    // passes it on with them too.
    ohneBestellungen->setVisible(modus_ == Laufmodus::teilfertig);
    connect(ohneBestellungen, &ui::BaseCheckBox::userChanged, this, [this] {
        frame::savesetting(QStringLiteral("nkbestell"), ohneBestellungen->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    raster->addWidget(ohneBestellungen, zeile++, 1);

    auswahl = new ui::BaseOptGrp(QString(), this);
    auswahl->setObjectName(QStringLiteral("auswahl"));
    auswahl->addOption(QStringLiteral("Nur ausgewählte Vorgänge"));
    auswahl->addOption(QStringLiteral("Alle Vorgänge"));
    // Option 1 restricts the run to the ids in aauswahl_; wahl() treats only option 2 as all
    // entries.
    auswahl->setValue(1);
    raster->addWidget(auswahl, zeile++, 1);

    lohnart = new ui::BaseOptGrp(QString(), this);
    lohnart->setObjectName(QStringLiteral("lohnart"));
    // The position in this list is the number handed to the run, counted from 1. Inserting an
    // option in between would shift the meaning of those after it.
    for (const char* text : {"mit kalk. Lohn", "mit Verrechnungssatz", "mit Stundenlohn (intern)", "mit Verrechnungssatz (intern)", "nicht verändern"})
        lohnart->addOption(QString::fromUtf8(text));
    // The fifth option leaves the wage unchanged, and it is also what wahl() uses if nothing is
    // chosen.
    lohnart->setValue(5);
    lohnart->setVisible(proKunde);
    raster->addWidget(lohnart, zeile++, 1);

    ui::BaseLabel *kostenBisText = nullptr, *rechnungBisText = nullptr;
    ui::BaseLabel* kostenText =
        zeitraumZeile(QStringLiteral("Kosten:"), kostenFilter, kostenVon, kostenBis, kKostenVon, kKostenBis, nullptr, &kostenBisText);
    ui::BaseLabel* rechnungText = zeitraumZeile(QStringLiteral("Rechnungsausgang"), rechnungFilter, rechnungVon, rechnungBis, kRechnungVon,
                                                kRechnungBis, nullptr, &rechnungBisText);
    // The labels must be listed along with the boxes, otherwise they would remain as lone texts in
    // the other modes.
    for (QWidget* w : std::initializer_list<QWidget*>{kostenText, kostenFilter, kostenVon, kostenBis, kostenBisText, rechnungText, rechnungFilter,
                                                      rechnungVon, rechnungBis, rechnungBisText})
        w->setVisible(proKunde);

    // Mode 2 at a key date: one date, the hidden to-date stays the end date.
    if (modus_ == Laufmodus::teilfertig && frame::getglobsetting(QStringLiteral("Teilfertige Arbeiten nach erledigt"), QStringLiteral("0")).trimmed() ==
                                               QLatin1String("1")) {
        zeitraumText->setText(QStringLiteral("Stichtag"));
        bisText->hide();
        bis->hide();
        // The hidden check box doubles as the marker of the key date case: filterUmschalten() and
        // wahl() recognise it by isHidden().
        nachDatum->hide();
        // The user can no longer tick the box, so it is set here; without it the date would stay
        // disabled and the filter off.
        nachDatum->setChecked(true);
    }
    raster->setColumnStretch(1, 1);

    auto* unten = new QVBoxLayout;
    unten->addLayout(raster);
    auto* meldung = new ui::BaseLabel(QString(), this);
    // berechnen() finds this label by its object name, so the two must match.
    meldung->setObjectName(QStringLiteral("meldung"));
    unten->addWidget(meldung);
    const sales::forms::ListenKnoepfe k =
        sales::forms::listenSpalte(*this, ueberschrift, unten, [this] { okClick(); }, [this] { abbrechenClick(); });
    ok = k.ok;
    abbrechen = k.abbrechen;
    excel = new ui::BaseButton(QStringLiteral("Excel Export"), this);
    excel->setObjectName(QStringLiteral("excel"));
    // The export button joins the row of OK and cancel. This relies on listenSpalte() having added
    // that row as the last item of the form's layout; if the last item is something else, the
    // button is not placed in a layout.
    if (auto* knoepfe = qobject_cast<QHBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout()))
        knoepfe->addWidget(excel);
    connect(excel, &QPushButton::clicked, this, [this] { frame::geschuetzt(windowTitle(), [this] { excelClick(); }); });
    // Brings the date boxes in line with the initial state of the check boxes.
    filterUmschalten();

    // Held as a function so that the file dialog can be exchanged; excelClick() treats a missing
    // function like a cancelled dialog.
    dateiwahl = [this] {
        return frame::dateiSpeichern(this, QStringLiteral("Exportieren"), QStringLiteral("nachkalk.xls"), QStringLiteral("XLS (*.xls)"));
    };
}

// Disabling a box does not clear its date, so the period is back when the filter is ticked again.
// The run must therefore go by the filter flags and not by the dates.
void NachkalklaufForm::filterUmschalten() {
    // isHidden() is true only after an explicit hide. isVisible() would not do, since it is also
    // false for every control until the form itself is shown.
    const bool stichtag = nachDatum->isHidden() && nachDatum->isChecked();
    von->setEnabled(nachDatum->isChecked() || stichtag);
    bis->setEnabled(nachDatum->isChecked());
    kostenVon->setEnabled(kostenFilter->isChecked());
    kostenBis->setEnabled(kostenFilter->isChecked());
    rechnungVon->setEnabled(rechnungFilter->isChecked());
    rechnungBis->setEnabled(rechnungFilter->isChecked());
}

// Takes a snapshot of the input, so later changes in the form do not affect a run in progress. It
// does not check the dates; that is up to the caller.
Laufwahl NachkalklaufForm::wahl() const {
    kunde->LostFocus();  // a typed debtor number counts without leaving the box
    // The values are read after LostFocus(), otherwise a customer number just typed could be
    // missing.
    const db::Cursor& p = *const_cast<NachkalklaufForm*>(this)->session().cursor(kParameter);
    Laufwahl w;
    w.modus = modus_;
    // Derived from the hidden check box and not from the setting, so it matches what the form
    // showed when it was built.
    w.stichtag = modus_ == Laufmodus::teilfertig && nachDatum->isHidden();
    w.datumFilter = nachDatum->isChecked();
    w.von = p.value(kVon).toDate();
    w.bis = p.value(kBis).toDate();
    w.kunde = p.value(kKunde).toInt();
    w.proPosition = proPosition->isChecked();
    w.nurAusgewaehlte = auswahl->value() != 2;
    w.auswahl = aauswahl_;
    // 0 means that no option is set and becomes 5, so the wage is left unchanged.
    w.lohnart = lohnart->value() == 0 ? 5 : lohnart->value();
    w.kostenFilter = kostenFilter->isChecked();
    w.kostenVon = p.value(kKostenVon).toDate();
    w.kostenBis = p.value(kKostenBis).toDate();
    w.rechnungFilter = rechnungFilter->isChecked();
    w.rechnungVon = p.value(kRechnungVon).toDate();
    w.rechnungBis = p.value(kRechnungBis).toDate();
    w.ohneBestellungen = ohneBestellungen->isChecked();
    return w;
}

// Covers the cancel button too, so the form cannot be closed through it during a run.
void NachkalklaufForm::knoepfeSperren(bool gesperrt) {
    for (ui::BaseButton* b : {ok, abbrechen, excel})
        b->setEnabled(!gesperrt);
}

// Returns true if curauf_ holds the new rows. On a database error the message is shown here and
// the caller just stops; curauf_ then still has its previous content, because the assignment did
// not take place.
bool NachkalklaufForm::berechnen(const Laufwahl& w) {
    if (laeuft_)
        return false;  // no second start while a computation runs
    laeuft_ = true;
    knoepfeSperren(true);
    auto* meldung = findChild<ui::BaseLabel*>(QStringLiteral("meldung"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor undoes the lock on every way out, including exceptions other than DbError
    // that pass through. Without it the wait cursor and the disabled buttons would remain.
    const struct Ende {
        NachkalklaufForm* f;
        ui::BaseLabel* m;
        ~Ende() {
            QApplication::restoreOverrideCursor();
            m->clear();
            f->knoepfeSperren(false);
            f->laeuft_ = false;
        }
    } ende{this, meldung};
    try {
        // The run reports its progress through this callback. Processing events lets the label
        // repaint; clicks and keys are held back, but other events such as timers still run, which
        // is why laeuft_ is needed in addition to the disabled buttons.
        curauf_ = nachkalklauf(session(), w, heute_, [meldung](const QString& text) {
            meldung->setText(text);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Nachkalkulation konnte nicht berechnet werden."), e.message(), frame::IconExclamation, kTitel);
        return false;
    }
    return true;
}

// Checks, computes and prints. The form is not closed here, so the user can change the filters and
// run it again.
void NachkalklaufForm::okClick() {
    // Boxes of a switched-off filter are left out, so a bad date there does not block the run. The
    // first box that refuses its input ends the attempt.
    for (ui::BaseTextBox* b : {von, bis, kostenVon, kostenBis, rechnungVon, rechnungBis})
        if (b->isEnabled() && !b->confirm())
            return;
    const Laufwahl w = wahl();
    if (!zeitraumGueltig(w)) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen gültigen Zeitraum ein!"), frame::IconExclamation, kTitel);
        return;
    }
    if (!berechnen(w))
        return;
    // An empty result is reported instead of printing a report without rows.
    if (curauf_.count() == 0) {
        frame::basemsgbox(QStringLiteral("Keine Daten"), frame::IconExclamation, kTitel);
        return;
    }
    output::PrintContext eigener;
    // A context given by the caller is used as it is and receives the values set below; only the
    // form's own one is filled with the program defaults first.
    output::PrintContext& druck = druck_ ? *druck_ : eigener;
    if (!druck_)
        output::programmDruckkontext(druck);
    // The printed period comes from the computed range and not directly from the boxes.
    const Laufzeitraeume z = laufzeitraeume(w, heute_);
    druck.values.set(QStringLiteral("ctitel"), expr::Value(lauftitel(modus_)));
    druck.values.set(QStringLiteral("cdatum"), expr::Value(periodentext(z.von, z.bis)));
    druck.values.set(QStringLiteral("cwerk"), expr::Value(QString()));
    output::ReportData data;
    // Only a pointer is passed, so curauf_ must not be changed until the report is done.
    data.rows = &curauf_;
    data.database = &session().database();
    // The caller's output options are kept, but the report name always follows the mode and a
    // filter in cfor is dropped, as the rows are already selected.
    output::ReportArgs args = ausgabe_.value_or(output::ReportArgs{});
    args.creport = QStringLiteral("reports\\") + laufbericht(modus_);
    args.cfor.clear();
    output::prg_report(druck, data, args);
}

// Asks for the file first, so that cancelling the dialog costs no computation.
void NachkalklaufForm::excelClick() {
    const QString datei = dateiwahl ? dateiwahl() : QString();
    if (datei.trimmed().isEmpty())
        return;
    // Without the spreadsheet export nothing is computed, so that nothing is written either.
    if (!nachkalklaufDienste().excelExport) {
        frame::nichtVerfuegbar("excelExport", QStringLiteral("Der Excel-Export ist nicht verfügbar."), frame::IconExclamation, kTitel);
        return;
    }
    const Laufwahl w = wahl();
    if (!berechnen(w))
        return;
    const bool abschlag = frame::gettestsetting(QStringLiteral("gestellter_Abschlag")).trimmed() == QLatin1String("1");
    // The list is built from the same w the rows were computed with, so both reflect the same
    // choice even if the form has changed since.
    nachkalklaufDienste().excelExport(exportliste(session(), curauf_, w, abschlag), datei);
    // Unlike printing, a finished export closes the form.
    finish(QDialog::Accepted);
}

void NachkalklaufForm::abbrechenClick() {
    // Drops the rows of an earlier run, so none are left behind after a cancel. labort_ is set
    // before finish() to be in place when the form closes.
    curauf_ = report::Rows();
    labort_ = true;
    finish(QDialog::Rejected);
}

}  // namespace mivo::production::costing::forms
