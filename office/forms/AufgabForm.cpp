/*
 * Builds and runs the form for one entry that an Aufgabe object holds. Plain fields are bound
 * straight to the entry's cursor, while times, reminder and staff go through the Aufgabe's methods
 * and are then shown again from it. The flag `fuellt_` keeps that showing from writing back. The
 * form is built first, filled second and connected last. Both OK and the buttons for sub-forms
 * save through zwischenspeichern().
 */
#include "office/forms/AufgabForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/UserauswahlDialog.h"
#include "frame/nav/EntryForms.h"
#include "office/Messmittel.h"
#include "office/forms/KollisionDialog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace mivo::office::forms {

namespace T = mivo::fields::aufgaben;
namespace F = mivo::fields;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }

// Puts the form into the entry's own session and database, so that bound controls and the Aufgabe
// work on the same cursor.
ui::FormSetup inSitzung(ui::FormSetup setup, Aufgabe& a) {
    return ui::inSitzung(std::move(setup), a.session(), a.database(), QStringLiteral("aufgab"));
}

// The date boxes and the time lists of beginning and end: a time may be typed or chosen.
QDateEdit* datumBox(QWidget* eltern, const QString& name) {
    auto* d = new QDateEdit(eltern);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}
QComboBox* zeitBox(QWidget* eltern, const QString& name) {
    auto* z = new QComboBox(eltern);
    z->setObjectName(name);
    z->setEditable(true);
    // Typed text must not join the list: the index chosen in the end time list is handed to the
    // Aufgabe, so the list has to stay as that supplied it.
    z->setInsertPolicy(QComboBox::NoInsert);
    return z;
}
}  // namespace

// The base class is initialised before the members, so `*aufgabe` is still valid there. After the
// move only `aufgabe_` may be used.
AufgabForm::AufgabForm(const ui::FormSetup& setup, std::unique_ptr<Aufgabe> aufgabe, QWidget* parent)
    : StandardForm2(inSitzung(setup, *aufgabe), parent), aufgabe_(std::move(aufgabe)) {
    setObjectName(QStringLiteral("aufgab"));
    // speichern() receives this function and can put collisions to the user through it; the dialog
    // gets the form as its parent.
    kollisionsFrage = [this](const std::vector<KollisionZeile>& z) { return kollisionZeigen(aufgabe_->database(), z, this); };
    setMainCursor(aufgabe_->alias());
    aufbauen();
    geoeffnet_ = init();
}

AufgabForm::~AufgabForm() = default;

// The left grid as the steps fill it: the next free row, and the captions of the lookups the
// edition may hide.
struct AufgabForm::Raster {
    // The grid helper lives only as long as aufbauen() runs.
    AufgabForm& form;
    QGridLayout* layout = new QGridLayout;
    // The steps place controls at this row and raise it with the last control of a row.
    int zeile = 0;
    QHash<QString, QLabel*> boxLabels;

    // Takes the row as given and does not advance `zeile`.
    QLabel* label(const QString& text, int z, int spalte) {
        auto* l = new ui::BaseLabel(text, &form);
        layout->addWidget(l, z, spalte);
        return l;
    }
};

// The order of the steps is the order of the rows on screen, since they share one row counter.
// Filling comes after all of them because zeitenZeigen() and layoutNachArt() touch controls from
// several steps.
void AufgabForm::aufbauen() {
    const QString titel = aufgabe_->ueberschrift();
    setWindowTitle(titel);
    titleLabel()->setText(titel);
    Raster raster{*this};
    artAufbauen(raster);
    zeitenAufbauen(raster);
    erinnerungAufbauen(raster);
    verknuepfungenAufbauen(raster);
    mitarbeiterAufbauen(raster);
    texteAufbauen(raster);
    auto* aussen = new QHBoxLayout;
    aussen->addLayout(raster.layout, 3);
    aussen->addLayout(ordnerAufbauen(), 1);
    contentLayout()->addLayout(aussen);
    // Has to come after verknuepfungenAufbauen(), which fills both maps it reads.
    verknuepfungenNachEdition(raster);

    zeitenZeigen();
    layoutNachArt();
    mitarbeiterZeigen();
    ordner->start(aufgabe_->ordner());
    verbinden();
    resize(900, 640);
}

// The button ids 0 and 1 are the values handed to setArt(). A kind other than 1 checks "Aufgabe".
void AufgabForm::artAufbauen(Raster& raster) {
    artLabel_ = raster.label(QStringLiteral("Aufgabenart"), raster.zeile, 0);
    auto* arten = new QHBoxLayout;
    auto* gruppe = new QButtonGroup(this);
    artAufgabe = new QRadioButton(QStringLiteral("Aufgabe"), this);
    artTermin = new QRadioButton(QStringLiteral("Termin"), this);
    gruppe->addButton(artAufgabe, 0);
    gruppe->addButton(artTermin, 1);
    arten->addWidget(artAufgabe);
    arten->addWidget(artTermin);
    arten->addStretch();
    raster.layout->addLayout(arten, raster.zeile++, 1, 1, 3);
    (aufgabe_->art() == 1 ? artTermin : artAufgabe)->setChecked(true);
    // idClicked comes from a user's click and not from setChecked(), so the preselection above
    // does not reach the folder tree, which is built only later. After a change of kind the tree
    // gets the new folder type before it is started again.
    connect(gruppe, &QButtonGroup::idClicked, this, [this](int id) {
        aufgabe_->setArt(id);
        ordner->ntype = aufgabe_->ordnerTyp();
        ordner->start(aufgabe_->ordner());
    });

    raster.label(QStringLiteral("Betreff"), raster.zeile, 0);
    betreff = new ui::BaseTextBox(this);
    betreff->setObjectName(n(T::auf_cbetreff));
    betreff->setMaxLength(80);
    binder().bind(*betreff, aufgabe_->alias(), n(T::auf_cbetreff));
    raster.layout->addWidget(betreff, raster.zeile++, 1, 1, 3);
}

void AufgabForm::zeitenAufbauen(Raster& raster) {
    QGridLayout* g = raster.layout;
    // A reference, so each r++ moves the shared counter on for the next step.
    int& r = raster.zeile;
    beginnLabel_ = raster.label(aufgabe_->art() == 101 ? QStringLiteral("Erstellt am") : QStringLiteral("Beginn"), r, 0);
    beginnDatum = datumBox(this, QStringLiteral("beginn"));
    g->addWidget(beginnDatum, r, 1);
    QLabel* uhr1 = raster.label(QStringLiteral("Uhrzeit"), r, 2);
    beginnZeit = zeitBox(this, n(T::auf_ctime));
    g->addWidget(beginnZeit, r++, 3);
    // Collects the time-of-day controls, which disappear for an all-day entry.
    zeitBoxen_ << uhr1 << beginnZeit;

    QLabel* endeLabel = raster.label(QStringLiteral("Ende"), r, 0);
    endeDatum = datumBox(this, QStringLiteral("ende"));
    g->addWidget(endeDatum, r, 1);
    QLabel* uhr2 = raster.label(QStringLiteral("Uhrzeit"), r, 2);
    endeZeit = zeitBox(this, QStringLiteral("endezeit"));
    g->addWidget(endeZeit, r, 3);
    ganztags = new QCheckBox(QStringLiteral("Ganztags"), this);
    ganztags->setObjectName(n(T::auf_lganztags));
    g->addWidget(ganztags, r++, 4);
    zeitBoxen_ << uhr2 << endeZeit;
    // Collects what a follow-up entry does not show. The end time and its caption are in both
    // lists and must pass both conditions; the all-day box is only in this one, so it stays
    // reachable while it is checked.
    endeBoxen_ << endeLabel << endeDatum << uhr2 << endeZeit << ganztags;
}

void AufgabForm::erinnerungAufbauen(Raster& raster) {
    QGridLayout* g = raster.layout;
    const int r = raster.zeile++;
    erinnerung = new QCheckBox(QStringLiteral("Erinnerung"), this);
    erinnerung->setObjectName(n(T::auf_lnotify));
    g->addWidget(erinnerung, r, 0);
    vorlauf = new QComboBox(this);
    vorlauf->setObjectName(QStringLiteral("vorlauf"));
    g->addWidget(vorlauf, r, 1);
    wiedervorlage = new QDateTimeEdit(this);
    wiedervorlage->setObjectName(n(T::auf_tnotify));
    wiedervorlage->setCalendarPopup(true);
    wiedervorlage->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    // Shares its cell with `vorlauf`; layoutNachArt() shows one of the two, depending on the kind.
    g->addWidget(wiedervorlage, r, 1);
    raster.label(QStringLiteral("Priorität"), r, 2);
    prioritaet = new QComboBox(this);
    prioritaet->setObjectName(n(T::auf_nprio));
    // The list positions 0 to 2 stand for the stored values 1 to 3, so the order must not change.
    prioritaet->addItems({QStringLiteral("hoch"), QStringLiteral("normal"), QStringLiteral("niedrig")});
    g->addWidget(prioritaet, r, 3);
}

void AufgabForm::verknuepfungenAufbauen(Raster& raster) {
    // Places the caption at `spalte` and the lookup in the column after it. Both are stored under
    // the field name, so that the edition step can find them again.
    const auto box = [&](const char* feld, const QString& text, int typ, const char* anzeige, int zeile, int spalte) {
        raster.boxLabels.insert(n(feld), raster.label(text, zeile, spalte));
        auto* b = new ui::BaseComboText(this);
        b->setObjectName(n(feld));
        b->settings.ntype = typ;
        b->settings.canzeigefeld = n(anzeige);
        if (typ == 8)  // employees and workers, not the other person kinds
            b->settings.filter = QStringLiteral("INLIST(%1, 0, 1, 3)").arg(n(F::person::per_nart));
        // A type without a row in the lookup registry leaves the box unbound and disabled, and the
        // form can still open.
        if (ui::lookupTypeRow(typ))
            binder().bind(*b, aufgabe_->alias(), n(feld));
        else
            b->setEnabled(false);
        // Two lookups a row beside folders and attachments: narrow enough for a 1366 wide screen.
        b->textBox()->setMinimumWidth(80);
        raster.layout->addWidget(b, zeile, spalte + 1);
        lookups_.insert(n(feld), b);
    };
    // The left lookup of a pair uses r, the right one r++, which ends the row.
    int& r = raster.zeile;
    box(T::auf_nkz, QStringLiteral("Kennzeichnung"), 8001, F::kennzeichen::ken_cbez, r, 0);
    box(T::auf_nperid, QStringLiteral("Zuständig"), 8, F::person::per_cname, r++, 2);
    box(T::auf_nadrid, QStringLiteral("Adresse"), 1, F::adresse::adr_cmatch, r, 0);
    box(T::auf_naufid, QStringLiteral("Vorgang (Vertrieb)"), 999, F::auftrag::auf_cfaufnr, r++, 2);
    box(T::auf_nbesid, QStringLiteral("Vorgang (Einkauf)"), 992, F::bestell::bes_nextid, r, 0);
    box(T::auf_nergid, QStringLiteral("Eingangsrechnung"), 32, F::eingangsrg::erg_crgnr, r++, 2);
}

void AufgabForm::verknuepfungenNachEdition(const Raster& raster) {
    // With edition 3 the links are not offered.
    const int edition = frame::getglobsetting(QStringLiteral("nsystem"), QStringLiteral("0")).toInt();
    // Caption and lookup are hidden together. Kennzeichnung and Zuständig are not in this list and
    // stay. The lookups remain bound, so stored links are kept.
    if (edition == 3)
        for (const char* feld : {T::auf_nadrid, T::auf_naufid, T::auf_nbesid, T::auf_nergid}) {
            lookups_.value(n(feld))->hide();
            raster.boxLabels.value(n(feld))->hide();
        }
}

void AufgabForm::mitarbeiterAufbauen(Raster& raster) {
    raster.label(QStringLiteral("Mitarbeiter"), raster.zeile, 0);
    mitarbeiter = new QListWidget(this);
    mitarbeiter->setObjectName(QStringLiteral("mitarbeiter"));
    mitarbeiter->setMaximumHeight(90);
    // The list spans columns 1 and 2, which leaves column 3 of the same row to the two buttons.
    raster.layout->addWidget(mitarbeiter, raster.zeile, 1, 1, 2);
    auto* plusMinus = new QVBoxLayout;
    mitarbeiterPlus = new QPushButton(QStringLiteral("+"), this);
    mitarbeiterPlus->setObjectName(QStringLiteral("plus"));
    mitarbeiterMinus = new QPushButton(QStringLiteral("-"), this);
    mitarbeiterMinus->setObjectName(QStringLiteral("minus"));
    plusMinus->addWidget(mitarbeiterPlus);
    plusMinus->addWidget(mitarbeiterMinus);
    plusMinus->addStretch();
    raster.layout->addLayout(plusMinus, raster.zeile++, 3);
}

void AufgabForm::texteAufbauen(Raster& raster) {
    const QString alias = aufgabe_->alias();
    QGridLayout* g = raster.layout;
    int& r = raster.zeile;
    raster.label(QStringLiteral("Langtext"), r, 0);
    langtext = new ui::BaseEdit(this);
    langtext->setObjectName(n(T::auf_mmemo));
    binder().bind(*langtext, alias, n(T::auf_mmemo));
    g->addWidget(langtext, r++, 1, 1, 4);
    raster.label(QStringLiteral("Vermerk"), r, 0);
    vermerk = new ui::BaseTextBox(this);
    vermerk->setObjectName(n(T::auf_cvermerk));
    vermerk->setMaxLength(40);
    binder().bind(*vermerk, alias, n(T::auf_cvermerk));
    g->addWidget(vermerk, r++, 1, 1, 3);

    auto* flags = new QHBoxLayout;
    erledigt = new ui::BaseCheckBox(QStringLiteral("Erledigt"), this);
    erledigt->setObjectName(n(T::auf_lerledigt));
    binder().bind(*erledigt, alias, n(T::auf_lerledigt));
    privat = new ui::BaseCheckBox(QStringLiteral("privat"), this);
    privat->setObjectName(n(T::auf_lprivat));
    binder().bind(*privat, alias, n(T::auf_lprivat));
    serie = new QPushButton(QStringLiteral("Serie"), this);
    serie->setObjectName(QStringLiteral("serie"));
    messmittel = new QPushButton(QStringLiteral("Messmittel"), this);
    messmittel->setObjectName(QStringLiteral("messmittel"));
    flags->addWidget(erledigt);
    flags->addWidget(privat);
    flags->addStretch();
    flags->addWidget(serie);
    flags->addWidget(messmittel);
    g->addLayout(flags, r++, 1, 1, 4);
    // Columns 1 and 3 hold the input controls and take the spare width; the caption columns keep
    // their size.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
}

// The layout is returned without a parent; the caller hands it to `aussen`, which takes ownership.
QVBoxLayout* AufgabForm::ordnerAufbauen() {
    auto* rechts = new QVBoxLayout;
    ordner = new ui::KatTreeView(*this, ui::loggedInUserRights(), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    // Type and entry id are set here, ahead of the start() call in aufbauen().
    ordner->ntype = aufgabe_->ordnerTyp();
    ordner->nzuord = aufgabe_->id();
    ordner->setMinimumWidth(200);
    rechts->addWidget(ordner, 1);
    rechts->addWidget(new ui::BaseLabel(QStringLiteral("Anhänge"), this));
    anhaenge = new ui::BaseAnhang(*this, this);
    anhaenge->setObjectName(n(T::auf_manhang));
    // The folder for attached files is derived from the entry's id, so entries keep their files
    // apart.
    anhaenge->setFolder(anhangOrdner(aufgabe_->id()));
    anhaenge->setControlSource(aufgabe_->alias() + QLatin1Char('.') + n(T::auf_manhang));
    rechts->addWidget(anhaenge, 1);
    erstelltVon = new QLabel(aufgabe_->erstelltVon(), this);
    erstelltVon->setObjectName(QStringLiteral("erstelltvon"));
    rechts->addWidget(erstelltVon, 0, Qt::AlignBottom);
    return rechts;
}

// Connected once the controls show the task, so that filling them writes nothing back.
void AufgabForm::verbinden() {
    // One change of date counts as entering and leaving the field. The times are shown again
    // afterwards, because the form displays what the Aufgabe holds and not what was typed.
    connect(beginnDatum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (fuellt_)
            return;
        aufgabe_->setBeginnDatum(d);
        aufgabe_->beginnDatumVerlassen();
        zeitenZeigen();
    });
    // A time can arrive by typing or by choosing from the list, and both ways end in the same
    // method.
    connect(beginnZeit->lineEdit(), &QLineEdit::editingFinished, this, &AufgabForm::beginnZeitUebernehmen);
    connect(beginnZeit, &QComboBox::activated, this, [this](int) { beginnZeitUebernehmen(); });
    connect(endeDatum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!fuellt_)
            aufgabe_->setEndeDatum(d);
    });
    // `activated` is sent only for a user's choice, so no check of `fuellt_` is needed here.
    connect(endeZeit, &QComboBox::activated, this, [this](int index) {
        aufgabe_->setEndzeitWahl(index);
        zeitenZeigen();
    });
    connect(endeZeit->lineEdit(), &QLineEdit::editingFinished, this, &AufgabForm::endeZeitUebernehmen);
    connect(ganztags, &QCheckBox::toggled, this, [this](bool an) {
        if (fuellt_)
            return;
        aufgabe_->setGanztags(an);
        zeitenZeigen();
    });
    connect(erinnerung, &QCheckBox::toggled, this, [this](bool an) {
        if (fuellt_)
            return;
        aufgabe_->setErinnerung(an);
        zeitenZeigen();
    });
    connect(vorlauf, &QComboBox::activated, this, [this](int index) { aufgabe_->waehleVorlauf(index); });
    connect(wiedervorlage, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) {
        if (!fuellt_)
            aufgabe_->setWiedervorlageZeit(t);
    });
    // Position 0 "hoch" is stored as 1, position 2 "niedrig" as 3; zeitenZeigen() does the
    // reverse.
    connect(prioritaet, &QComboBox::activated, this,
            [this](int index) { aufgabe_->zeile().setValue(n(T::auf_nprio), db::Value(index + 1)); });
    connect(mitarbeiterPlus, &QPushButton::clicked, this, &AufgabForm::mitarbeiterWaehlen);
    connect(mitarbeiterMinus, &QPushButton::clicked, this, &AufgabForm::mitarbeiterLoeschen);
    connect(serie, &QPushButton::clicked, this, &AufgabForm::serieOeffnen);
    connect(messmittel, &QPushButton::clicked, this, &AufgabForm::messmittelOeffnen);
}

// Shows the state of the Aufgabe in the controls and can be called again after each change.
// Setting a date or check box sends the same signals as a user's edit; without the flag,
// half-filled controls would overwrite the entry.
void AufgabForm::zeitenZeigen() {
    fuellt_ = true;
    beginnDatum->setDate(aufgabe_->beginnDatum());
    beginnZeit->clear();
    beginnZeit->addItems(aufgabe_->beginnZeiten());
    beginnZeit->setCurrentText(aufgabe_->beginnZeit());
    endeDatum->setDate(aufgabe_->endeDatum());
    endeZeit->clear();
    endeZeit->addItems(aufgabe_->endzeiten());
    if (aufgabe_->endzeitWahl() >= 0)
        endeZeit->setCurrentIndex(aufgabe_->endzeitWahl());
    // Set after the index, because choosing an index replaces the edit text with the list entry.
    // The entry's own end time therefore wins, also when it is not in the list.
    endeZeit->setEditText(aufgabe_->endeZeit());
    ganztags->setChecked(aufgabe_->ganztags());
    erinnerung->setChecked(aufgabe_->erinnerung());
    // The choices are fetched anew each time, and the index below belongs to exactly this list.
    vorlauf->clear();
    for (const Vorlauf& v : aufgabe_->vorlauf().eintraege)
        vorlauf->addItem(v.text);
    vorlauf->setCurrentIndex(aufgabe_->vorlauf().index);
    vorlauf->setEnabled(aufgabe_->erinnerung());
    wiedervorlage->setDateTime(aufgabe_->zeile().value(n(T::auf_tnotify)).toDateTime());
    // Values outside 1 to 3 are limited for display only: a stored 0 shows "hoch", a 7 shows
    // "niedrig", and the field itself stays as it is.
    prioritaet->setCurrentIndex(std::clamp(int(aufgabe_->zeile().value(n(T::auf_nprio)).toInt()), 1, 3) - 1);
    // All-day hides the four time controls. A follow-up hides only those that belong to the end,
    // so its start time remains visible.
    for (QWidget* w : zeitBoxen_)
        w->setVisible(!aufgabe_->ganztags() && !(aufgabe_->wiedervorlage() && endeBoxen_.contains(w)));
    // Cleared only after the last control is set; from here on edits count as the user's.
    fuellt_ = false;
}

// Sets what depends on the kind of entry.
void AufgabForm::layoutNachArt() {
    const bool folge = aufgabe_->wiedervorlage();
    artLabel_->setVisible(!folge);
    artAufgabe->setVisible(!folge);
    artTermin->setVisible(!folge);
    // For an all-day appointment the end date and the all-day box stay visible while the end time
    // and its caption are hidden; for a follow-up the whole group goes.
    for (QWidget* w : endeBoxen_)
        w->setVisible(!folge && (!zeitBoxen_.contains(w) || !aufgabe_->ganztags()));
    vorlauf->setVisible(aufgabe_->art() != 101);
    wiedervorlage->setVisible(aufgabe_->art() == 101);
}

void AufgabForm::mitarbeiterZeigen() {
    mitarbeiter->clear();
    for (const Aufgabe::Mitarbeiter& m : aufgabe_->mitarbeiter()) {
        auto* item = new QListWidgetItem(m.name, mitarbeiter);
        // The id travels with the row, so mitarbeiterLoeschen() need not search by name.
        item->setData(Qt::UserRole, m.id);
    }
}

bool AufgabForm::event(QEvent* e) {
    // Reads the staff list again when the window becomes active, for instance after another window
    // was in front. The refill drops the selection. The checks cover an event that comes before
    // entry and list exist.
    if (e->type() == QEvent::WindowActivate && aufgabe_ && mitarbeiter)
        mitarbeiterZeigen();
    return StandardForm2::event(e);
}

void AufgabForm::beginnZeitUebernehmen() {
    // Editing also finishes when the user merely leaves the field. Comparing the first five
    // characters keeps an unchanged time from being processed again, also after a choice from the
    // list has already been taken over.
    if (fuellt_ || beginnZeit->currentText().left(5) == aufgabe_->beginnZeit())
        return;
    if (aufgabe_->beginnZeitVerlassen(beginnZeit->currentText()))
        zeitenZeigen();
}

void AufgabForm::endeZeitUebernehmen() {
    if (fuellt_)
        return;
    // Only the first five characters count, so "09:30 Uhr" is passed on as "09:30".
    aufgabe_->setEndeZeit(endeZeit->currentText().left(5));
}

void AufgabForm::mitarbeiterWaehlen() {
    frame::UserauswahlRequest req;
    req.kind = 3;
    req.multiple = true;
    const std::optional<frame::UserauswahlAnswer> a = frame::userauswahl(aufgabe_->database(), req, this);
    // No answer and a cancelled dialog both leave the staff as it is.
    if (!a || a->labort)
        return;
    std::vector<qint64> ids;
    // The answer is a comma-separated list of tags, a letter followed by an id. "P12,G5" becomes
    // 12 and -5: the sign keeps the two kinds apart in one list of numbers. Tags with another
    // letter are passed over.
    for (const QString& tag : a->cseluser2.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qint64 id = tag.mid(1).toLongLong();
        if (tag.startsWith(QLatin1Char('P')))
            ids.push_back(id);
        else if (tag.startsWith(QLatin1Char('G')))
            ids.push_back(-id);
    }
    // The form counts as changed only if at least one entry was really added.
    if (aufgabe_->mitarbeiterHinzufuegen(ids) > 0)
        setLchangedreally(true);
    mitarbeiterZeigen();
}

void AufgabForm::mitarbeiterLoeschen() {
    QListWidgetItem* item = mitarbeiter->currentItem();
    // Without a selected row the id 0 is passed, and the result decides whether the form counts as
    // changed.
    if (aufgabe_->mitarbeiterEntfernen(item ? item->data(Qt::UserRole).toLongLong() : 0))
        setLchangedreally(true);
    mitarbeiterZeigen();
}

// Saves the entry while the form stays open. Returns false when speichern() refuses; callers must
// then stop.
bool AufgabForm::zwischenspeichern() {
    // The end time may still stand in the edit field when a save starts without leaving it, so it
    // is taken over first.
    endeZeitUebernehmen();
    if (!aufgabe_->speichern(kollisionsFrage))
        return false;
    // Both flags are set only after a successful save, so a refused one does not make the form
    // look saved.
    lsaved = true;
    laktualisieren = true;
    return true;
}

void AufgabForm::serieOeffnen() {
    // The series rule belongs to a stored entry: the edits are saved as OK saves them first.
    if (!zwischenspeichern())
        return;
    nav::openEntryForm({QStringLiteral("terminserie"), {aufgabe_->id()}, true});
}

void AufgabForm::messmittelOeffnen() {
    if (!zwischenspeichern())
        return;
    nav::openEntryForm({QStringLiteral("messmittel"), {aufgabe_->id()}, true});
    {
        // A session of its own works on the entry as just stored, apart from this form's cursor.
        // The block ends it before the row is read back.
        db::DataSession gespeichert(aufgabe_->database());
        office::messmittel(gespeichert, aufgabe_->id());
    }
    // The entry is stored and unchanged here: read its rewritten long text back, by its key (a
    // new entry's cursor was opened on no row).
    aufgabe_->zeile().requery(db::OpenSpec::byKey(n(T::auf_nid), aufgabe_->id()));
    // Moves to the row just read, which must happen before the control takes its text from the
    // cursor.
    aufgabe_->zeile().first();
    // Only the long text is shown again, as that is the field rewritten above.
    langtext->refreshFromCursor();
}

// Returning false keeps the form open. The check stands before the save, so nothing is written
// while the person is missing; an id of 0 or below counts as not filled.
bool AufgabForm::beforeSave() {
    // With `aufgab_ausfuellen` an entry is saved only with the person in charge filled.
    if (frame::getglobsetting(QStringLiteral("aufgab_ausfuellen"), QStringLiteral("0")).trimmed() == u"1" &&
        aufgabe_->zeile().value(n(T::auf_nperid)).toInt() <= 0) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie an, wer zuständig ist."), frame::IconExclamation, QStringLiteral("Eingabefehler"));
        return false;
    }
    if (!zwischenspeichern())
        return false;
    // Set only once the entry is stored. This flag belongs to the whole application, in contrast
    // to the form's own one of the same name that zwischenspeichern() sets.
    frame::appContext().refresh.laktualisieren = true;
    return true;
}

}  // namespace mivo::office::forms
