/*
 * Drives the window for one working day: the day's times and totals, the list of its bookings and
 * the detail fields of the current booking. The data lives in the cursors of Arbeitstag;
 * buchungen() picks one of its two booking cursors by istzeit2_, and tabelleWaehlen binds the
 * detail fields to it. Edits of a booking end in listeAuffrischen, which selects a row and runs
 * through detailsAuffrischen to freigeben. Changes of the day's times go through kopfVerlassen to
 * the totals. Commands that hand the day to a subsystem save it first and open it again
 * afterwards.
 */
#include "time/day/forms/AzistForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"
#include "time/day/Buchungseingabe.h"
#include "time/bookings/forms/TagesbuchungenListe.h"
#include "time/day/Stuecklistenzeile.h"
#include "time/day/Tagesrechnung.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTreeWidgetItemIterator>
#include <memory>
#include <utility>

namespace mivo::time::day::forms {

namespace {

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace SB = mivo::fields::sbs;
namespace P = mivo::fields::person;
namespace FB = mivo::fields::fehlbuchung;
namespace G = mivo::fields::tagplan;
namespace L = mivo::fields::lohnart;
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kMivo = QStringLiteral("mivo");

// A new part hidden when it is not to show; otherwise it shows with the form (shown now, it
// would be polished and laid out before the form around it is complete).
void zeigenWenn(QWidget* w, bool sichtbar) {
    if (!sichtbar)
        w->hide();
}

QString zahl(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }

// The German reading goes first, so "7,5" is 7.5 and "1.234" is 1234; the plain reading gets just
// what the German one refuses. Empty text yields nothing as well, so a caller that allows an empty
// field has to test for it itself.
std::optional<double> zahlLesen(const QString& text) {
    bool ok = false;
    const double v = QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
    if (ok)
        return v;
    const double w = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(w) : std::nullopt;
}

// The workstation's table choice: "1" the computed bookings (istzeit), "2" the originals
// (istzeit2). Anything else, such as the "0" once written for the computed ones, reads as "1".
const QString kTabelleEinstellung = QStringLiteral("IstzeitTabelle");
const QString kTabellePfad = QStringLiteral("NeueAWL");
const QString kBerechnet = QStringLiteral("1");
const QString kUrspruenglich = QStringLiteral("2");
bool originaleGewaehlt(const QString& wert) { return wert.trimmed() == kUrspruenglich; }

// Qt reads a two-digit year into the 1900s, so "05.03.24" arrives as 1924 and is moved to 2024.
// The shift applies to any year before 1950, however it was typed. An untouched date mask, whose
// text is just its dots, gives an invalid date.
QDate datumLesen(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy"})
        if (const QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(f)); d.isValid())
            return d.year() < 1950 ? d.addYears(100) : d;
    return {};
}

}  // namespace

AzistForm::AzistForm(const ui::FormSetup& setup, const AzistAufruf& aufruf, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("azist"));
    setWindowTitle(QStringLiteral("Arbeitszeiterfassung"));
    frame::AppContext& ctx = frame::appContext();
    // The caller's current person is kept because the next line may replace it with the form's
    // person while the form is built. showEvent and unloadForm put it back.
    aufruferPerson_ = ctx.nav.akt_nuser;
    if (aufruf.person > 0)
        ctx.nav.akt_nuser = int(aufruf.person);
    // Kept apart from tag_, which moves to other days with the arrows. The question about faulty
    // bookings at the end concerns the day the form was opened with; for a new day this holds no
    // id.
    oeffnungsTag_ = aufruf.tagId;
    const Modus modus = modusLesen();
    istzeit2_ = modus.neueAnwesenheit && originaleGewaehlt(frame::getsetting(kTabelleEinstellung, kBerechnet, kTabellePfad).toString());
    // The day must exist and be loaded before aufbauen, because the widgets bind to its cursor's
    // alias and its mode decides which of them show. A day id that is not found ends the
    // constructor before anything is built.
    tag_ = std::make_unique<Arbeitstag>(session(), modus);
    if (aufruf.tagId > 0) {
        if (!tag_->oeffnen(aufruf.tagId)) {
            frame::basemsgbox(QStringLiteral("Arbeitszeit-Ist nicht gefunden"), frame::IconStop);
            return;
        }
    } else {
        tag_->neuTag(aufruf.datum.isValid() ? aufruf.datum : QDate::currentDate(), aufruf.person > 0 ? aufruf.person : ctx.nav.akt_nuser);
    }
    setMainCursor(n(A::kTable));
    aufbauen();
    // The day's end date from its times, when the record has none yet.
    if (!tag_->tag().value(n(A::azi_ddatum2)).toDate().isValid()) {
        // The end date is taken from the computed end of the day and not simply from the day,
        // since an end after midnight belongs to the next date.
        const Tageszeiten z = tag_->zeiten();
        if (z.tEnd.isValid())
            tag_->tag().setValue(n(A::azi_ddatum2), z.tEnd.date());
    }
    geoeffnet_ = init();
    if (!geoeffnet_)
        return;
    binder().refresh();
    if (schicht->isEnabled() && tag_->schichtModell() > 0) {
        // Showing the stored shift must not look like a choice by the user: unblocked, the change
        // signal would go to schichtWaehlen and work the shift into the day.
        const QSignalBlocker stumm(schicht);
        schicht->setValue(tag_->schichtModell());
    }
    // The detail fields have no cursor until this call, since aufbauen leaves them unbound. It
    // also fills the list and selects the first booking to show.
    tabelleWaehlen(istzeit2_);
    summeAuffrischen();
    freigeben();
    // The payroll-month warning.
    const QDate d = tag_->datum();
    // Any payroll row for the person and the day's month triggers the message: for 14 March 2024
    // that is month 3 and year 2024. It is a warning only; nothing here locks the day.
    if (d.isValid() && session().database().scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND {} = ?", SB::kTable,
                                                                SB::sbs_nperid, SB::sbs_nmonth, SB::sbs_nyear),
                                                    {tag_->person(), d.month(), d.year()})
                                  .toInt() > 0) {
        const auto name = session().database().firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", P::per_cvorname, P::per_cname,
                                                                    P::kTable, P::per_nid),
                                                        {tag_->person()});
        frame::basemsgbox(QStringLiteral("Die Daten vom %1 %2 wurden von %3 %4 bereits übertragen!")
                              .arg(QLocale(QLocale::German).standaloneMonthName(d.month()))
                              .arg(d.year())
                              .arg(name ? name->value(0).toString().trimmed() : QString(), name ? name->value(1).toString().trimmed() : QString()),
                          frame::IconExclamation, kMivo);
    }
}

AzistForm::~AzistForm() = default;

// The result depends on istzeit2_ at the moment of the call. A reference held across
// tabelleWaehlen would go on pointing at the table left behind.
db::Cursor& AzistForm::buchungen() const { return istzeit2_ ? tag_->istzeit2() : tag_->istzeit(); }

// The order matters: buchungsfelder must exist before its grid, the connections need the fields of
// both booking parts, and the restrictions for own-time users touch widgets from all of them. Qt
// also takes the order of creation as the default tab order, so moving a step changes how the
// keyboard walks through the form.
void AzistForm::aufbauen() {
    QGridLayout* kopf = kopfAufbauen();
    QGroupBox* fenster = pausenfensterAufbauen();
    QHBoxLayout* summe = summeAufbauen();
    listeAufbauen();
    buchungsfelder = new QWidget(this);
    QGridLayout* details = buchungsdetailsAufbauen();
    auto* zeiten = new QGridLayout(buchungsfelder);
    zeiten->setContentsMargins(0, 0, 0, 0);
    buchungszeitenAufbauen(zeiten);
    buchungsverweiseAufbauen(zeiten);
    buchungsfelderVerbinden();
    const auto [buchungsknoepfe, tagesknoepfe] = knoepfeAufbauen();
    selbstbucherEinschraenken();

    contentLayout()->addLayout(kopf);
    contentLayout()->addWidget(fenster);
    contentLayout()->addLayout(summe);
    contentLayout()->addWidget(liste, 1);
    contentLayout()->addLayout(details);
    contentLayout()->addWidget(buchungsfelder);
    contentLayout()->addLayout(buchungsknoepfe);
    contentLayout()->addLayout(tagesknoepfe);
    setMinimumSize(1020, 597);
    setSizeGripEnabled(true);
}

// Takes two grid columns, the label in spalte and the box in the next, so callers place their
// fields at 0, 2 and 4. The database field name also serves as the object name.
ui::BaseTextBox* AzistForm::feldAnlegen(QGridLayout* g, int zeile, int spalte, const QString& text, const QString& alias,
                                        const char* name) {
    g->addWidget(new ui::BaseLabel(text, this), zeile, spalte);
    auto* b = new ui::BaseTextBox(this);
    b->setObjectName(n(name));
    binder().bind(*b, alias, n(name));
    g->addWidget(b, zeile, spalte + 1);
    return b;
}

// The box is left unbound, unlike those of feldAnlegen: its cursor depends on the table chosen, so
// tabelleWaehlen does the binding.
ui::BaseComboText* AzistForm::nachschlagfeld(QGridLayout* g, int zeile, int spalte, const QString& text, const char* name, int typ,
                                             const char* anzeige, const char* nummer) {
    g->addWidget(new ui::BaseLabel(text, this), zeile, spalte);
    auto* box = new ui::BaseComboText(this);
    box->setObjectName(n(name));
    box->settings.ntype = typ;
    box->settings.canzeigefeld = n(anzeige);
    if (nummer)
        box->settings.cnummerfeld = n(nummer);
    // A lookup type that is not registered has no list to offer, so its box starts disabled.
    box->setEnabled(ui::lookupTypeRow(typ).has_value());
    g->addWidget(box, zeile, spalte + 1);
    return box;
}

// A header value changed by the entry is worked in on leaving; a mere leave changes nothing.
void AzistForm::kopfwertVerfolgen(ui::BaseTextBox* b) {
    // Shared by the two handlers below, which outlive this call; a local variable would be gone by
    // the time they run.
    auto geaendert = std::make_shared<bool>(false);
    connect(b, &ui::BaseTextBox::userChanged, this, [geaendert] { *geaendert = true; });
    connect(b, &QLineEdit::editingFinished, this, [this, b, geaendert] {
        // The flag is cleared before the work starts. kopfVerlassen can open a message box, which
        // takes the focus and may raise editingFinished again; that second call then finds nothing
        // to do.
        if (std::exchange(*geaendert, false))
            kopfVerlassen(b);
    });
}

QGridLayout* AzistForm::kopfAufbauen() {
    const QString tagAlias = tag_->tag().alias();
    auto* kopf = new QGridLayout;
    datumText = new QLabel(this);
    kopf->addWidget(datumText, 0, 0, 1, 2);
    mitarbeiter = new QLabel(this);
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Mitarbeiter:"), this), 0, 2);
    kopf->addWidget(mitarbeiter, 0, 3, 1, 3);
    von = feldAnlegen(kopf, 1, 0, QStringLiteral("von Uhrzeit"), tagAlias, A::azi_cvon);
    bis = feldAnlegen(kopf, 1, 2, QStringLiteral("bis Uhrzeit"), tagAlias, A::azi_cbis);
    am = feldAnlegen(kopf, 1, 4, QStringLiteral("am"), tagAlias, A::azi_ddatum2);
    pausen = feldAnlegen(kopf, 2, 0, QStringLiteral("Pausen"), tagAlias, A::azi_npause);
    fahrzeit = feldAnlegen(kopf, 2, 2, QStringLiteral("Fahrzeit"), tagAlias, A::azi_nfahrzeit);
    spesen = feldAnlegen(kopf, 2, 4, QStringLiteral("Spesen"), tagAlias, A::azi_nspesen);
    stunden = feldAnlegen(kopf, 3, 0, QStringLiteral("Stunden"), tagAlias, A::azi_nstd);
    unbezahlt = new ui::BaseCheckBox(QStringLiteral("Unbezahlter Tag"), this);
    binder().bind(*unbezahlt, tagAlias, n(A::azi_lunbezahlt));
    kopf->addWidget(unbezahlt, 3, 2, 1, 2);
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Schicht:"), this), 3, 4);
    schicht = new ui::BaseComboText(this);
    schicht->settings.ntype = 22;
    schicht->settings.canzeigefeld = n(mivo::fields::arbeitszeit::aze_cbez);
    schicht->setEnabled(ui::lookupTypeRow(22).has_value());
    kopf->addWidget(schicht, 3, 5);
    connect(schicht, &ui::BaseComboText::changeRaised, this, [this] { tag_->schichtWaehlen(schicht->value()); });
    return kopf;
}

// The four break windows of the newer attendance mode; there the break hours follow from them.
QGroupBox* AzistForm::pausenfensterAufbauen() {
    const bool neu = tag_->modus().neueAnwesenheit;
    const char* pausenfelder[] = {A::azi_cpause1, A::azi_cpause2, A::azi_cpause3, A::azi_cpause4};
    auto* fenster = new QGroupBox(this);
    auto* fensterRaster = new QGridLayout(fenster);
    for (int i = 0; i < 4; ++i) {
        pause[std::size_t(i)] =
            feldAnlegen(fensterRaster, 0, 2 * i, QStringLiteral("Pause%1:").arg(i + 1), tag_->tag().alias(), pausenfelder[i]);
        kopfwertVerfolgen(pause[std::size_t(i)]);
    }
    von->istime = bis->istime = true;
    zeigenWenn(fenster, neu);
    pausen->setLocked(neu);
    // Only these and the four windows rerun the day's calculation when left. Travel time, expenses
    // and hours are bound to the record but not tracked.
    for (ui::BaseTextBox* b : {von, bis, am, pausen})
        kopfwertVerfolgen(b);
    return fenster;
}

QHBoxLayout* AzistForm::summeAufbauen() {
    const bool neu = tag_->modus().neueAnwesenheit;
    auto* summe = new QHBoxLayout;
    // Adds a label and a framed value to the row and hands back the value label, so the order of
    // the calls is the order on screen: the row reads as attendance less target less settled
    // hours, then overtime.
    const auto kasten = [&](const QString& text) {
        summe->addWidget(new ui::BaseLabel(text, this));
        auto* l = new QLabel(this);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(60);
        summe->addWidget(l);
        return l;
    };
    ist = kasten(QStringLiteral("Ist-Stunden"));
    summe->addWidget(new QLabel(QStringLiteral("./."), this));
    soll = kasten(QStringLiteral("Soll-Stunden"));
    summe->addWidget(new QLabel(QStringLiteral("./."), this));
    abgegolten = kasten(QStringLiteral("abgegolten"));
    ueberstunden = kasten(QStringLiteral("Überstunden"));
    auftragsbezogen = kasten(QStringLiteral("auftragsbezogen"));
    summe->addStretch();
    urspruenglich = new QRadioButton(QStringLiteral("Ursprüngliche Buchungen"), this);
    berechnet = new QRadioButton(QStringLiteral("Berechnete Buchungen"), this);
    summe->addWidget(urspruenglich);
    summe->addWidget(berechnet);
    zeigenWenn(urspruenglich, neu);
    zeigenWenn(berechnet, neu);
    // Bound to clicked and not toggled: tabelleWaehlen sets both buttons itself, which raises
    // toggled and would call it again.
    connect(urspruenglich, &QRadioButton::clicked, this, [this] { tabelleWaehlen(true); });
    connect(berechnet, &QRadioButton::clicked, this, [this] { tabelleWaehlen(false); });
    return summe;
}

void AzistForm::listeAufbauen() {
    liste = new bookings::forms::TagesbuchungenListe(this);
    liste->setMinimumHeight(160);
    connect(liste, &bookings::forms::TagesbuchungenListe::buchungGewaehlt, this, [this](qint64 id) {
        // An id that belongs to no row of the day is ignored, and so is the row already current,
        // which saves a second refresh of the details.
        if (const int zeile = zeileDerBuchung(id); zeile >= 0 && zeile != buchungen().position())
            buchungWaehlen(zeile);
    });
}

// The current booking's cost fields, hours and remark.
QGridLayout* AzistForm::buchungsdetailsAufbauen() {
    auto* details = new QGridLayout;
    fehlzeit = nachschlagfeld(details, 0, 0, QStringLiteral("Fehlzeit"), I::ist_nkosid2, 125, mivo::fields::kostst::kos_cbez,
                              mivo::fields::kostst::kos_nr);
    kostenstelle = nachschlagfeld(details, 0, 2, QStringLiteral("Kostenstelle"), I::ist_nkosid, 25, mivo::fields::kostst::kos_cbez);
    kostenart = nachschlagfeld(details, 1, 0, QStringLiteral("Kostenart"), I::ist_ngrpid, 99, mivo::fields::stugrp::grp_cbez);
    lohnart = nachschlagfeld(details, 1, 2, QStringLiteral("Lohnart"), I::ist_nlohid, 3008, L::loh_cbez);
    details->addWidget(new ui::BaseLabel(QStringLiteral("Stunden"), this), 2, 0);
    bStunden = new ui::BaseTextBox(this);
    bStunden->setObjectName(n(I::ist_nte));
    auto* stundenZeile = new QHBoxLayout;
    stundenZeile->addWidget(bStunden);
    stundenZeile->addWidget(new ui::BaseLabel(QStringLiteral("Std./Min."), this));
    stdMin = new QLabel(this);
    stdMin->setFrameShape(QFrame::StyledPanel);
    stdMin->setMinimumWidth(50);
    stundenZeile->addWidget(stdMin);
    details->addLayout(stundenZeile, 2, 1);
    details->addWidget(new ui::BaseLabel(QStringLiteral("Bemerkung"), this), 2, 2);
    bemerkung = new ui::BaseTextBox(this);
    bemerkung->setObjectName(n(I::ist_mbem));
    details->addWidget(bemerkung, 2, 3);
    weiterbelasten = new ui::BaseCheckBox(QStringLiteral("weiterbelasten"), this);
    weiterbelasten->setObjectName(n(I::ist_lwber));
    details->addWidget(weiterbelasten, 3, 0, 1, 2);
    zeigenWenn(weiterbelasten, frame::appContext().run.nsystem == 3);
    return details;
}

// Begin and end of the current booking as date and clock time, its break.
void AzistForm::buchungszeitenAufbauen(QGridLayout* zeiten) {
    const auto zeile = [&](int r, const QString& text, QLineEdit*& datum, QLineEdit*& uhr) {
        zeiten->addWidget(new ui::BaseLabel(text, this), r, 0);
        datum = new QLineEdit(this);
        // With an input mask the text of an empty field still holds the separators, ".." for a
        // date and ":" for a time. That is why zeitenVerlassen tests the times with leer and not
        // with isEmpty.
        datum->setInputMask(QStringLiteral("99.99.9999"));
        uhr = new QLineEdit(this);
        uhr->setInputMask(QStringLiteral("99:99"));
        uhr->setMaximumWidth(70);
        zeiten->addWidget(datum, r, 1);
        zeiten->addWidget(uhr, r, 2);
        for (QLineEdit* e : {datum, uhr})
            connect(e, &QLineEdit::editingFinished, this, [this, e] {
                // editingFinished also comes when the field is merely left. Text set by the
                // program does not count as modified, so tabbing through the fields leaves the
                // booking's times as they are.
                if (e->isModified())
                    zeitenVerlassen();
                e->setModified(false);
            });
    };
    zeile(0, QStringLiteral("Beginn"), beginnDatum, beginnZeit);
    zeile(1, QStringLiteral("Ende"), endeDatum, endeZeit);
    const bool neu = tag_->modus().neueAnwesenheit;
    auto* pauseText = new ui::BaseLabel(QStringLiteral("Pause"), this);
    zeiten->addWidget(pauseText, 2, 0);
    zeigenWenn(pauseText, !neu);
    bPause = new ui::BaseTextBox(this);
    bPause->setObjectName(n(I::ist_npause));
    zeiten->addWidget(bPause, 2, 1);
    zeigenWenn(bPause, !neu);
    connect(bPause, &QLineEdit::editingFinished, this, [this] { zeitenVerlassen(); });
}

// What the current booking refers to: work step, document, divisor, state, bill-of-material line.
void AzistForm::buchungsverweiseAufbauen(QGridLayout* zeiten) {
    arbeitsschritt =
        nachschlagfeld(zeiten, 0, 3, QStringLiteral("Arbeitsschritt"), I::ist_narbid, 4, mivo::fields::arbeitsschritte::arb_ckbez);
    zeiten->addWidget(new ui::BaseLabel(QStringLiteral("Vorgang/Pos."), this), 1, 3);
    referenz = new QLineEdit(this);
    referenz->setMaxLength(20);
    zeiten->addWidget(referenz, 1, 4);
    connect(referenz, &QLineEdit::editingFinished, this, [this] {
        // After a refused reference the field keeps its modified state, so leaving it once more
        // checks it again. An accepted one is rewritten by detailsAuffrischen, which clears the
        // state.
        if (referenz->isModified())
            referenzVerlassen();
    });
    // Takes the column before the row, the reverse of the grid's own order: (5, 1) means row 1,
    // column 5.
    const auto auswahlknopf = [&](const QString& tipp, int spalte, int zeile) {
        auto* b = new ui::BaseButton(QStringLiteral("..."), this);
        b->setToolTip(tipp);
        b->setMaximumWidth(40);
        zeiten->addWidget(b, zeile, spalte);
        return b;
    };
    bDokument = auswahlknopf(QStringLiteral("Auswählen"), 5, 1);
    connect(bDokument, &QPushButton::clicked, this, [this] { dokumentWaehlen(); });
    bOeffnen = new ui::BaseButton(QStringLiteral("Öffnen"), this);
    bOeffnen->setToolTip(QStringLiteral("Öffnen"));
    zeiten->addWidget(bOeffnen, 1, 6);
    connect(bOeffnen, &QPushButton::clicked, this, [this] { auftragOeffnen(); });
    zeiten->addWidget(new ui::BaseLabel(QStringLiteral("Teiler"), this), 2, 3);
    teiler = new ui::BaseTextBox(this);
    teiler->setObjectName(n(I::ist_nteiler2));
    zeiten->addWidget(teiler, 2, 4);
    // Radio buttons exclude each other among children of the same parent. The grid makes these two
    // children of buchungsfelder, which keeps them apart from the pair that chooses the table; in
    // a common parent, choosing a state would clear the table choice.
    begonnen = new QRadioButton(QStringLiteral("Begonnen"), this);
    beendet = new QRadioButton(QStringLiteral("Beendet"), this);
    zeiten->addWidget(begonnen, 3, 3);
    zeiten->addWidget(beendet, 3, 4);
    zeiten->addWidget(new ui::BaseLabel(QStringLiteral("Pos Stückliste"), this), 4, 3);
    stuecklistenPos = new QLineEdit(this);
    stuecklistenPos->setReadOnly(true);
    zeiten->addWidget(stuecklistenPos, 4, 4);
    bStueckliste = auswahlknopf(QStringLiteral("Stücklistenposition wählen"), 5, 4);
    connect(bStueckliste, &QPushButton::clicked, this, [this] { stuecklistenzeileWaehlen(); });
    uhrzeitenErfassen = new ui::BaseCheckBox(QStringLiteral("Uhrzeiten erfassen"), this);
    uhrzeitenErfassen->setChecked(frame::getsetting(QStringLiteral("zeiterfassen"), QStringLiteral("0")).toString() == QLatin1String("1"));
    zeiten->addWidget(uhrzeitenErfassen, 3, 0, 1, 3);
    connect(uhrzeitenErfassen, &QCheckBox::clicked, this, [this](bool an) {
        frame::savesetting(QStringLiteral("zeiterfassen"), an ? QStringLiteral("1") : QStringLiteral("0"));
        freigeben();
    });
    const bool ohneZeiten = frame::appContext().run.nsystem == 3;
    // Hiding the container hides everything placed in its grid: clock times, break, work step,
    // reference and state. The widgets still exist, so detailsAuffrischen and freigeben can go on
    // setting them without asking for the system.
    zeigenWenn(buchungsfelder, !ohneZeiten);
    zeigenWenn(lohnart, !ohneZeiten);
    zeigenWenn(schicht, !ohneZeiten);
}

// The booking's state, cost fields and hours work into the day as they change.
void AzistForm::buchungsfelderVerbinden() {
    // Looks up the cursor when a button is clicked, not when the connection is made, so the state
    // lands in whichever table is shown at that moment.
    const auto status = [this](int art) {
        if (!buchungen().eof())
            buchungen().setValue(n(I::ist_nart), art);
        listeAuffrischen();
    };
    connect(begonnen, &QRadioButton::clicked, this, [status] { status(kBegonnen); });
    connect(beendet, &QRadioButton::clicked, this, [status] { status(kBeendet); });
    for (ui::BaseComboText* box : {fehlzeit, kostenstelle, kostenart}) {
        // The field is passed along because the same cost centre kind can lead to different
        // booking kinds depending on where it was entered, as artNachKostenstelle shows.
        const Kostenfeld f = box == fehlzeit ? Kostenfeld::Fehlzeit : box == kostenstelle ? Kostenfeld::Kostenstelle : Kostenfeld::Kostenart;
        connect(box, &ui::BaseComboText::changeRaised, this, [this, f] {
            if (buchungen().eof())
                return;
            kostenstelleGesetzt(*tag_, buchungen(), f);
            listeAuffrischen();
        });
    }
    connect(bStunden, &QLineEdit::editingFinished, this, [this] { listeAuffrischen(); });
    // Enter in the hours goes on to the next booking, and not on to OK.
    connect(bStunden, &QLineEdit::returnPressed, this, [this] {
        if (lreadonly())
            return;
        // Set before the booking is added: the same key press then travels on to the form, where
        // keyPressEvent uses the flag up and stops it.
        enterInStunden_ = true;
        hinzufuegen();
    });
}

// The buttons: the booking's in the first row, the day's in the second.
std::pair<QHBoxLayout*, QHBoxLayout*> AzistForm::knoepfeAufbauen() {
    const frame::AppContext& ctx = frame::appContext();
    auto* buchungsknoepfe = new QHBoxLayout;
    auto* tagesknoepfe = new QHBoxLayout;
    QHBoxLayout* knoepfe = buchungsknoepfe;
    // Captures knoepfe by reference, so pointing it at tagesknoepfe further down sends all later
    // buttons to the second row. Captured by value, they would all land in the first.
    const auto knopf = [&](const QString& text, auto&& tun) {
        auto* b = new ui::BaseButton(text, this);
        knoepfe->addWidget(b);
        connect(b, &QPushButton::clicked, this, tun);
        return b;
    };
    bZurueck = knopf(QStringLiteral("<"), [this] { tagWechseln(-1); });
    bVor = knopf(QStringLiteral(">"), [this] { tagWechseln(1); });
    bHinzufuegen = knopf(QStringLiteral("Hinzufügen"), [this] { hinzufuegen(); });
    bKopieren = knopf(QStringLiteral("Kopieren"), [this] { buchungKopieren(); });
    bLoeschen = knopf(QStringLiteral("Zeitbuchung löschen"), [this] { buchungLoeschen(); });
    bVortag = knopf(QStringLiteral("vom Vortag übernehmen"), [this] { vomVortagUebernehmen(); });
    knoepfe->addStretch();
    knoepfe = tagesknoepfe;
    bSpeichern = knopf(QStringLiteral("Speichern"), [this] {
        speichern();
        listeAuffrischen();
    });
    zeigenWenn(bSpeichern, ctx.run.nsystem != 3);
    bParallel = knopf(QStringLiteral("Paralellzeiten verteilen"), [this] { parallelVerteilen(); });
    bUeberstunden = knopf(QStringLiteral("Überstunden neu berechnen"), [this] { ueberstundenNeu(); });
    zeigenWenn(bUeberstunden, tag_->modus().neueAnwesenheit);
    bTagLoeschen = knopf(QStringLiteral("Arbeitstag löschen"), [this] { arbeitstagLoeschen(); });
    bZeitbuchungen = knopf(QStringLiteral("Zeitbuchungen"), [this] {
        // This window closes only if the booking list could be opened, so a failed call leaves the
        // user where he was.
        if (nav::openEntryForm({QStringLiteral("istzeit"), {tag_->person(), tag_->datum()}}))
            finish(QDialog::Rejected);
    });
    knoepfe->addStretch();
    return {buchungsknoepfe, tagesknoepfe};
}

// Own-time users book only what they did; times, arrows and the booking list stay theirs to see.
void AzistForm::selbstbucherEinschraenken() {
    if (!frame::appContext().user.lzeitselber)
        return;
    for (QWidget* w : {static_cast<QWidget*>(stunden), static_cast<QWidget*>(fahrzeit), static_cast<QWidget*>(spesen),
                       static_cast<QWidget*>(fehlzeit)})
        w->setEnabled(false);
    // These are hidden and not just disabled. freigeben runs after every change of booking and
    // sets enabled states again, but it leaves the visibility of these widgets alone.
    for (QWidget* w : {static_cast<QWidget*>(beginnDatum), static_cast<QWidget*>(beginnZeit), static_cast<QWidget*>(endeDatum),
                       static_cast<QWidget*>(endeZeit), static_cast<QWidget*>(bPause), static_cast<QWidget*>(uhrzeitenErfassen),
                       static_cast<QWidget*>(bZurueck), static_cast<QWidget*>(bVor), static_cast<QWidget*>(bZeitbuchungen)})
        w->setVisible(false);
}

// "Öffnen": the booking's order, or the order of its position.
void AzistForm::auftragOeffnen() {
    db::Cursor& c = buchungen();
    if (c.eof())
        return;
    qint64 auftrag = c.value(n(I::ist_naufid)).toInt();
    // The booking's own order goes first. The position is looked up only when there is none, and a
    // position without a row gives 0, in which case nothing opens.
    if (auftrag <= 0 && c.value(n(I::ist_nadtid)).toInt() > 0)
        auftrag = session()
                      .database()
                      .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", mivo::fields::auftragdetail::adt_naufid,
                                          mivo::fields::auftragdetail::kTable, mivo::fields::auftragdetail::adt_nid),
                              {c.value(n(I::ist_nadtid)).toInt()})
                      .toLongLong();
    if (auftrag > 0)
        nav::openEntryForm({QStringLiteral("auftrag"), {auftrag}});
}

// "Kopieren": the day saved first, then a copy of the chosen booking appended to it.
void AzistForm::buchungKopieren() {
    if (buchungen().eof()) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie erst einen Datensatz aus"), frame::IconStop);
        return;
    }
    // The values are taken before the save, so the copy holds what the user saw whatever the save
    // does to the rows or the position. They are kept by field index and pair up with felder,
    // which is a copy for the same reason.
    std::vector<db::Value> werte;
    for (int f = 0; f < buchungen().fieldCount(); ++f)
        werte.push_back(buchungen().value(buchungen().position(), f));
    const auto felder = buchungen().fields();
    if (!speichern())
        return;
    buchungen().appendWithDefaults();
    for (std::size_t f = 0; f < felder.size(); ++f) {
        const QString& name = felder[f].name;
        // The new row keeps its own id and its own bookkeeping fields; carrying these over would
        // give two rows the same identity.
        if (name == n(I::ist_nid) || name == n(I::ist_nistid2) || name == n(I::ist_lub) || name.startsWith(QLatin1String("row_")))
            continue;
        buchungen().setValue(name, werte[f]);
    }
    buchungen().setValue(n(I::ist_naziid), tag_->id());
    buchungen().setValue(n(I::ist_nperid), tag_->person());
    listeAuffrischen();
    referenz->setFocus();
}

void AzistForm::tabelleWaehlen(bool originale) {
    // The originals can be shown in the newer attendance mode alone; otherwise the wish is
    // dropped. The choice is stored in that mode only, so the older mode never overwrites it.
    istzeit2_ = tag_->modus().neueAnwesenheit && originale;
    if (tag_->modus().neueAnwesenheit)
        frame::savesetting(kTabelleEinstellung, originale ? kUrspruenglich : kBerechnet, kTabellePfad);
    urspruenglich->setChecked(istzeit2_);
    berechnet->setChecked(!istzeit2_);
    const QString alias = buchungen().alias();
    // Both tables use the same field names, so switching is a matter of binding the same boxes to
    // another alias. The call is needed even when the choice stays the same, as after a change of
    // day.
    binder().bind(*bStunden, alias, n(I::ist_nte));
    binder().bind(*bemerkung, alias, n(I::ist_mbem));
    binder().bind(*weiterbelasten, alias, n(I::ist_lwber));
    binder().bind(*bPause, alias, n(I::ist_npause));
    binder().bind(*teiler, alias, n(I::ist_nteiler2));
    const std::pair<ui::BaseComboText*, const char*> boxen[] = {{fehlzeit, I::ist_nkosid2}, {kostenstelle, I::ist_nkosid},
                                                                {kostenart, I::ist_ngrpid}, {lohnart, I::ist_nlohid},
                                                                {arbeitsschritt, I::ist_narbid}};
    for (const auto& [box, name] : boxen)
        if (box->isEnabled())
            binder().bind(*box, alias, n(name));
    listeAuffrischen();
}

// Returns the row in the cursor, not in the list, and -1 when the id is not among the day's rows.
// buchungWaehlen ignores -1, but listeAuffrischen tests for it to fall back to another row.
int AzistForm::zeileDerBuchung(qint64 id) {
    const db::Cursor& c = buchungen();
    const int feld = c.fieldIndex(n(I::ist_nid));
    for (int r : tag_->zeilen(c))
        if (c.value(r, feld).toInt() == id)
            return r;
    return -1;
}

void AzistForm::listeZeichnen() {
    // Rebuilding moves the list's current item; with signals on, that would reach buchungGewaehlt
    // and change the current booking halfway through. This function draws only and leaves the
    // selection to the caller.
    const QSignalBlocker stumm(liste);
    liste->aufbauen(session().database(), buchungen());
}

void AzistForm::listeAuffrischen() {
    db::Cursor& c = buchungen();
    // Choice of the row to show: the current one if it is still visible, else the one the list
    // proposes, else the day's first. With none left, the details are refreshed once to empty
    // them. Each branch ends in detailsAuffrischen.
    const int aktuell = c.position();
    const QSignalBlocker stumm(liste);
    const int vorgeschlagen = zeileDerBuchung(liste->aufbauen(session().database(), c));
    if (aktuell >= 0 && aktuell < c.rowCount() && c.isVisible(aktuell))
        buchungWaehlen(aktuell);
    else if (vorgeschlagen >= 0)
        buchungWaehlen(vorgeschlagen);
    else if (const auto z = tag_->zeilen(c); !z.empty())
        buchungWaehlen(z.front());
    else
        detailsAuffrischen();
    // The order-related hours always come from the computed bookings, even while the originals are
    // shown. Only begun and finished steps count: 2.5 finished, 3 begun and 8 of another kind make
    // 5.5.
    double summe = 0;
    for (int r : tag_->zeilen(tag_->istzeit())) {
        const int art = int(tag_->istzeit().value(r, tag_->istzeit().fieldIndex(n(I::ist_nart))).toInt());
        if (art == kBeendet || art == kBegonnen)
            summe += tag_->istzeit().value(r, tag_->istzeit().fieldIndex(n(I::ist_nte))).toDouble();
    }
    auftragsbezogen->setText(zahl(runden2(summe)));
}

void AzistForm::buchungWaehlen(int zeile) {
    db::Cursor& c = buchungen();
    // A row outside the cursor changes nothing, not even the details.
    if (zeile < 0 || zeile >= c.rowCount())
        return;
    c.go(zeile);
    const qint64 id = c.value(zeile, c.fieldIndex(n(I::ist_nid))).toInt();
    // The list is touched only when it shows another booking, and then silently, because its
    // signal leads back here. The search walks the whole tree, since bookings can sit below other
    // items.
    if (liste->buchungDerZeile(liste->currentItem()) != id) {
        const QSignalBlocker stumm(liste);
        for (QTreeWidgetItemIterator it(liste); *it; ++it)
            if (liste->buchungDerZeile(*it) == id) {
                liste->setCurrentItem(*it);
                break;
            }
    }
    detailsAuffrischen();
}

void AzistForm::detailsAuffrischen() {
    db::Cursor& c = buchungen();
    binder().refresh();
    // Without a current, visible booking every field below gets an empty value, so nothing of a
    // deleted booking stays on screen.
    const bool da = !c.eof() && c.isVisible(c.position());
    const QDateTime b = da ? c.value(n(I::ist_tbeginn)).toDateTime() : QDateTime();
    const QDateTime e = da ? c.value(n(I::ist_ddatum)).toDateTime() : QDateTime();
    const QDate tag = tag_->datum();
    const auto zeigen = [&](QLineEdit* datum, QLineEdit* uhr, const QDateTime& t) {
        datum->setText(t.isValid() ? t.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
        uhr->setText(t.isValid() ? t.time().toString(QStringLiteral("HH:mm")) : QString());
        // A date after the day is coloured: on the 14th, an end at 02:00 on the 15th stands out.
        datum->setStyleSheet(t.isValid() && t.date() > tag ? QStringLiteral("background-color: rgb(197, 222, 243);") : QString());
        // Marks the texts as the program's own, so that leaving the fields does not run
        // zeitenVerlassen.
        datum->setModified(false);
        uhr->setModified(false);
    };
    zeigen(beginnDatum, beginnZeit, b);
    zeigen(endeDatum, endeZeit, e);
    stdMin->setText(da ? dectohm(c.value(n(I::ist_nte)).toDouble()) : QString());
    referenz->setText(da ? referenzText(*tag_, c.value(n(I::ist_naufid)).toInt(), c.value(n(I::ist_nadtid)).toInt()) : QString());
    referenz->setModified(false);
    const int art = da ? int(c.value(n(I::ist_nart)).toInt()) : 0;
    // A booking with an absence has no begun or finished state to choose, so both buttons go.
    const bool ohneFehlzeit = da && c.value(n(I::ist_nkosid2)).toInt() == 0;
    begonnen->setVisible(ohneFehlzeit);
    beendet->setVisible(ohneFehlzeit);
    begonnen->setChecked(art == kBegonnen);
    beendet->setChecked(art == kBeendet);
    stuecklistenPos->setText(da ? day::stuecklistenPos(session().database(), c.value(n(I::ist_nstuid)).toInt()) : QString());
    aenderungsTipps(da ? c.value(n(I::ist_nid)).toInt() : 0);
    freigeben();
}

// The clock-time history of the day's times and of the current booking's begin and end.
void AzistForm::aenderungsTipps(qint64 buchung) {
    db::Database& db = session().database();
    const db::Cursor& t = tag_->tag();
    const qint64 tag = tag_->id();
    // The history is asked for either by day or by booking, with 0 for the other: the day's times
    // pass the day's id, the booking's times the booking's id. The end date shares the text of the
    // end time, as both describe the same moment.
    const QString vonTipp = bookings::aenderungen(db, tag, 0, n(A::azi_cvon), false, t.eof() ? QString() : t.value(n(A::azi_cvonoriginal)).toString());
    const QString bisTipp = bookings::aenderungen(db, tag, 0, n(A::azi_cbis), false, t.eof() ? QString() : t.value(n(A::azi_cbisoriginal)).toString());
    von->setToolTip(vonTipp);
    bis->setToolTip(bisTipp);
    am->setToolTip(bisTipp);
    const QString beginnTipp = bookings::aenderungen(db, 0, buchung, n(I::ist_tbeginn), istzeit2_);
    const QString endeTipp = bookings::aenderungen(db, 0, buchung, n(I::ist_ddatum), istzeit2_);
    beginnDatum->setToolTip(beginnTipp);
    beginnZeit->setToolTip(beginnTipp);
    endeDatum->setToolTip(endeTipp);
    endeZeit->setToolTip(endeTipp);
}

bool AzistForm::speichern(bool revert) {
    Speicherfragen f;
    const auto frage = [](const QString& text, int typ, const QString& titel) {
        // The handler is returned and runs only later, from within the day's save, so it holds
        // copies; references to the parameters would be dangling by then. Any answer other than
        // yes counts as no.
        return [text, typ, titel] { return frame::basemsgbox(text, frame::ButtonsYesNo | typ, titel) == frame::ResultYes; };
    };
    f.tagAnlegen = frage(QStringLiteral("Möchten Sie wirklich einen Arbeitstag anlegen ?"), frame::IconQuestion | frame::DefaultButton2,
                         QStringLiteral("Anlegen"));
    f.feiertagGearbeitet = frage(QStringLiteral("Haben Sie wirklich an einem Feiertag gearbeitet"), frame::IconQuestion, QStringLiteral("Feiertag"));
    f.begonneneBeenden = frage(QStringLiteral("Sollen die begonnenen Arbeitsschritte beendet werden?"), frame::IconInformation, kMivo);
    f.schichtFuerWoche = frage(QStringLiteral("Sie haben die Schicht geändert ! Soll diese Schicht nun\nauch an den anderen Arbeitstagen der Woche gelten ?"),
                               frame::IconInformation, QStringLiteral("Automatische Schichtanpassung"));
    f.hinweis = [](const QString& text) { frame::basemsgbox(text, frame::IconExclamation, kMivo); };
    const Speicherergebnis r = tag_->speichern(f, revert);
    // Only the error state gets a message here. Another unsuccessful state ends quietly in false,
    // and the caller decides how to go on.
    if (r.stand == Speicherstand::Fehler)
        frame::basemsgbox(QStringLiteral("Der Arbeitstag konnte nicht gespeichert werden:\n%1").arg(r.fehler), frame::IconStop, kMivo);
    if (r)
        binder().refresh();
    return bool(r);
}

void AzistForm::tagWechseln(int schritt) {
    // Target date and person are read first, because tag_ stands for another day after neuTag. A
    // save that fails or is declined does not hold the user on the day: its pending changes are
    // thrown away, so they cannot be committed together with the next day.
    const QDate ziel = tag_->datum().addDays(schritt);
    const qint64 person = tag_->person();
    if (!speichern(true))
        session().revertAll();
    tag_->neuTag(ziel, person);
    binder().refresh();
    tabelleWaehlen(istzeit2_);
    summeAuffrischen();
}

void AzistForm::summeAuffrischen() {
    // Comes first because it brings the day's totals up to date and returns the overtime shown
    // below.
    const double ueber = tag_->zusammenfassungSpeichern();
    const QDate d = tag_->datum();
    datumText->setText(QLocale(QLocale::German).dayName(d.dayOfWeek()) + QStringLiteral(" ,") + d.toString(QStringLiteral("dd.MM.yyyy")));
    mitarbeiter->setText(session().database()
                             .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid), {tag_->person()})
                             .toString()
                             .trimmed());
    soll->setText(zahl(tag_->soll()));
    ist->setText(zahl(tag_->zeiten().nHours));
    abgegolten->setText(zahl(tag_->abgegolten()));
    ueberstunden->setText(zahl(ueber));
    // This box shows a field of the day's record that the summary call may have changed, so it is
    // read again here and not only with the next full refresh.
    stunden->refreshFromCursor();
}

void AzistForm::kopfVerlassen(ui::BaseTextBox* feld) {
    if (lreadonly())
        return;
    db::Cursor& t = tag_->tag();
    const QDate d = tag_->datum();
    if (feld == am) {
        // A refused date is reported and the box shows what the record holds now; the rest still
        // runs with that value.
        if (!tag_->amPruefen()) {
            frame::basemsgbox(QStringLiteral("Bitte tragen Sie ein gültiges Datum ein!"), frame::IconExclamation, kMivo);
            am->refreshFromCursor();
        }
    }
    if (feld == bis) {
        // The end date follows the end time, so a new end after midnight moves it along. This has
        // to come before the break calculation and the history entry below, which uses that date
        // for the moment it records.
        const Tageszeiten z = tag_->zeiten();
        if (z.tEnd.isValid())
            t.setValue(n(A::azi_ddatum2), z.tEnd.date());
    }
    tag_->calculatebreak();
    if (feld == von) {
        // A time typed here also replaces the exact time a terminal stamp left in the "original"
        // field. The change is noted in the history only when the text is a readable time.
        t.setValue(n(A::azi_cvonoriginal), t.value(n(A::azi_cvon)));
        if (const auto u = uhrzeit(t.value(n(A::azi_cvon)).toString()))
            tag_->verlauf(A::azi_cvon, QDateTime(d, *u));
    }
    // A new end date alone leaves the original end time as it was, but it moves the moment of the
    // end, so the history gets an entry in both cases.
    if (feld == bis || feld == am) {
        if (feld == bis)
            t.setValue(n(A::azi_cbisoriginal), t.value(n(A::azi_cbis)));
        if (const auto u = uhrzeit(t.value(n(A::azi_cbis)).toString()))
            tag_->verlauf(A::azi_cbis, QDateTime(t.value(n(A::azi_ddatum2)).toDate(), *u));
    }
    binder().refresh();
    summeAuffrischen();
}

void AzistForm::zeitenVerlassen() {
    db::Cursor& c = buchungen();
    if (c.eof() || lreadonly())
        return;
    const QDate tag = tag_->datum();
    QDate bd = datumLesen(beginnDatum->text()), ed = datumLesen(endeDatum->text());
    // buchungsdatum corrects the dates in place. For a day on the 14th, the 13th silently becomes
    // the 14th, the 15th stands, and the 16th is refused with the focus back in its field and
    // nothing written to the booking.
    for (QDate* d : {&bd, &ed})
        if (buchungsdatum(tag, *d) == Datumspruefung::Abgelehnt) {
            frame::basemsgbox(QStringLiteral("Bitte tragen Sie ein gültiges Datum ein!"), frame::IconExclamation, kMivo);
            (d == &bd ? beginnDatum : endeDatum)->setFocus();
            return;
        }
    const QString bz = beginnZeit->text(), ez = endeZeit->text();
    // An empty time is let through to zeitenUebernehmen; only text that is there but is no time of
    // day is refused.
    if ((!leer(bz) && !uhrzeit(bz)) || (!leer(ez) && !uhrzeit(ez))) {
        frame::basemsgbox(QString::fromUtf8(kUngueltigeZeit), frame::IconExclamation, kMivo);
        return;
    }
    bPause->confirm();
    std::optional<double> p = zahlLesen(bPause->text());
    // An empty break counts as 0 further down, so only text that cannot be read as a number stops
    // the entry.
    if (!bPause->text().trimmed().isEmpty() && !p) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation, kMivo);
        return;
    }
    // The originals record who changed them and when; computed bookings get no such mark here.
    if (istzeit2_) {
        c.setValue(n(I::ist_nuserid), qint64(frame::appContext().user.nuserlogin));
        c.setValue(n(I::ist_tchanged), QDateTime::currentDateTime());
    }
    teiler->confirm();
    if (zeitenUebernehmen(*tag_, c, {tag, bd, ed, bz, ez, c.value(n(I::ist_nteiler2)).toDouble()}, p.value_or(0))) {
        // The history has separate places for the two tables. Booking 57 is passed as (57, 0) when
        // computed and as (0, 57) when original; mixing them up would attach the entry to an
        // unrelated booking.
        const qint64 id = c.id();
        tag_->verlauf(I::ist_tbeginn, c.value(n(I::ist_tbeginn)).toDateTime(), istzeit2_ ? 0 : id, istzeit2_ ? id : 0);
        tag_->verlauf(I::ist_ddatum, c.value(n(I::ist_ddatum)).toDateTime(), istzeit2_ ? 0 : id, istzeit2_ ? id : 0);
    }
    listeAuffrischen();
}

bool AzistForm::referenzVerlassen() {
    db::Cursor& c = buchungen();
    if (c.eof())
        return true;
    const Referenzstand s = referenzSetzen(*tag_, c, referenz->text());
    // A refused text stays in the field for correction and the focus goes back to it. False tells
    // the caller that the booking still has its old reference.
    if (s != Referenzstand::Ok) {
        frame::basemsgbox(referenzMeldung(s), frame::IconExclamation, kMivo, 2);
        referenz->setFocus();
        return false;
    }
    listeAuffrischen();
    return true;
}

void AzistForm::dokumentWaehlen() {
    db::Cursor& c = buchungen();
    if (c.eof())
        return;
    QVariantMap antwort;
    if (!nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), 1111}, {QStringLiteral("id"), 0}}, antwort))
        return;
    const qint64 auftrag = antwort.value(QStringLiteral("nnummer")).toLongLong();
    const qint64 position = antwort.value(QStringLiteral("npos")).toLongLong();
    // Either id is enough: a document without a position is a valid choice, and referenzText gets
    // both.
    if (auftrag <= 0 && position <= 0)
        return;
    // The picked document goes through the typed-reference check, as if its text was typed.
    referenz->setText(referenzText(*tag_, auftrag, position));
    // setText has just cleared the modified state, so it is set by hand to match a typed entry.
    referenz->setModified(true);
    referenzVerlassen();
}

void AzistForm::stuecklistenzeileWaehlen() {
    db::Cursor& c = buchungen();
    if (c.eof())
        return;
    const Stuecklistenwahl w = stuecklistenwahl(session().database(), c.value(n(I::ist_nadtid)).toInt());
    qint64 zeile = 0;
    switch (w.weg) {
    case Stuecklistenwahl::Weg::Keiner:
        if (w.frage)
            frame::basemsgbox(w.meldung, frame::IconQuestion, QStringLiteral("Keine Stückliste"));
        else
            frame::basemsgbox(w.meldung, frame::IconExclamation, kMivo);
        return;
    case Stuecklistenwahl::Weg::Artikel: {
        // Filling, dialog and reading back share the cursor curauswahl in this session, so the
        // three steps must stay in this order.
        artikelzeilenAnbieten(session(), w.artikel);
        frame::AuswahlWindow::Options o;
        o.dialog = frame::AuswahlDialog::Auswahl3;
        o.caption = o.text = QStringLiteral("Stücklistenposition wählen");
        if (frame::auswahl(session(), o, this).labort)
            return;
        zeile = angekreuzteZeile(session());
        break;
    }
    case Stuecklistenwahl::Weg::Auftrag: {
        // Minus the document id with the order form as parent: the picker lists that document's bills.
        QString& eltern = frame::appContext().nav.cparentform;
        // The parent form is shared by the whole application. The guard holds a copy taken before
        // the change and puts it back on every way out, including the early return when the picker
        // is cancelled.
        const auto zurueck = qScopeGuard([&eltern, vorher = eltern] { eltern = vorher; });
        eltern = QStringLiteral("auftrag");
        QVariantMap antwort;
        if (!nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), 9500}, {QStringLiteral("id"), -w.auftrag}}, antwort))
            return;
        zeile = antwort.value(QStringLiteral("npos")).toLongLong();
        break;
    }
    }
    // Nothing ticked or picked gives 0, and the booking keeps the line it had.
    if (zeile <= 0)
        return;
    c.setValue(n(I::ist_nstuid), zeile);
    listeAuffrischen();
}

void AzistForm::hinzufuegen() {
    db::Cursor& c = buchungen();
    // A reminder only: the new booking is added all the same. A current row that is deleted or
    // missing is not asked about.
    if (!c.eof() && c.isVisible(c.position()) && c.value(n(I::ist_nte)).toDouble() == 0 && tag_->zeilen(c).size() > 0)
        frame::basemsgbox(QStringLiteral("Sie haben keine Stunden eingegeben"), frame::IconExclamation, kMivo);
    buchungHinzufuegen(*tag_, c, uhrzeitenErfassen->isChecked());
    // The list is redrawn without choosing a row, because the cursor already stands on the new
    // booking and the next line selects it.
    listeZeichnen();
    buchungWaehlen(c.position());
    referenz->setFocus();
}

void AzistForm::buchungLoeschen() {
    db::Cursor& c = buchungen();
    if (c.eof() || frame::basemsgbox(QStringLiteral("Wirklich löschen ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) !=
                       frame::ResultYes)
        return;
    // Read while the booking is still there; after the commit its plan id can no longer be relied
    // on.
    const qint64 plan = c.value(n(I::ist_ntagid)).toInt();
    c.markDeleted();
    // The deletion is written at once and for this row alone, so other unsaved changes of the day
    // stay pending.
    const db::CommitResult r = session().commit(c, db::CommitScope::CurrentRow);
    if (!r.ok) {
        // Takes the mark back, otherwise the booking would vanish from the list and the next save
        // would try to delete it again.
        c.recall();
        frame::basemsgbox(r.conflicts.empty() ? r.error : r.conflictText(), frame::IconStop, kMivo);
        return;
    }
    // The plan entry goes only after the booking's deletion succeeded, and only for a computed
    // booking; deleting an original leaves the plan as it is.
    if (!istzeit2_ && plan > 0)
        session().deleteWhere(n(G::kTable), db::sqlText(u"{} = ?", G::tag_nid), {plan});
    // Leaves the deleted row, so that listeAuffrischen falls through to the booking the list
    // proposes.
    c.go(-1);
    listeAuffrischen();
}

void AzistForm::vomVortagUebernehmen() {
    if (!speichern())
        return;
    // A negative result means no earlier day was found. The day is saved before, so that its own
    // changes are stored first, and again after, to store what was taken over.
    if (vomVortag(*tag_) < 0) {
        frame::basemsgbox(QStringLiteral("Keine vorherigen Daten gefunden"), frame::IconInformation, kMivo);
        return;
    }
    speichern();
    listeAuffrischen();
    kostenstelle->setFocus();
}

bool AzistForm::arbeitstagLoeschen() {
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) != frame::ResultYes)
        return false;
    int anzahl = 0;
    // Both tables are emptied together with the day, in one commit. The message counts the
    // computed bookings alone: with 5 computed and 7 originals it says 5.
    for (db::Cursor* c : {&tag_->istzeit(), &tag_->istzeit2()}) {
        const auto zeilen = tag_->zeilen(*c);
        for (int r : zeilen) {
            c->go(r);
            c->markDeleted();
        }
        if (c == &tag_->istzeit())
            anzahl = int(zeilen.size());
    }
    tag_->tag().markDeleted();
    const db::CommitResult r = session().commitAll();
    if (!r.ok) {
        // Brings back the day and all bookings marked above, so a failed deletion leaves the
        // window as it was.
        session().revertAll();
        frame::basemsgbox(QStringLiteral("Tag konnte nicht gelöscht werden"), frame::IconStop, kMivo);
        return false;
    }
    frame::basemsgbox(QStringLiteral("Arbeitstag gelöscht\n%1 Buchungen gelöscht").arg(anzahl), frame::IconInformation, kMivo);
    frame::appContext().refresh.laktualisieren = true;
    finish(QDialog::Accepted);
    return true;
}

void AzistForm::parallelVerteilen() {
    // The subsystem gets nothing but the day's id, so it can see only what is in the database.
    // Opening the day again afterwards fetches what it wrote there.
    speichern();
    QVariantMap antwort;
    nav::runSubsystem(QStringLiteral("zeitchecken"), {{QStringLiteral("naziid"), tag_->id()}}, antwort);
    tag_->oeffnen(tag_->id());
    listeAuffrischen();
}

void AzistForm::ueberstundenNeu() {
    // Hours of the originals that are neither surcharges nor additional bookings.
    double summe = 0;
    db::Cursor& orig = tag_->istzeit2();
    for (int r : tag_->zeilen(orig)) {
        const qint64 loh = orig.value(r, orig.fieldIndex(n(I::ist_nlohid))).toInt();
        const auto art = loh > 0 ? session().database().firstRow(
                                       db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", L::loh_lzuschlag, L::loh_lzusatz, L::kTable, L::loh_nid), {loh})
                                 : std::nullopt;
        // A booking without a wage type, or with one that is not found, counts as ordinary hours.
        if (art && (art->value(0).toBool() || art->value(1).toBool()))
            continue;
        summe += orig.value(r, orig.fieldIndex(n(I::ist_nte))).toDouble();
    }
    const double abweichung = runden2(std::abs(tag_->tag().value(n(A::azi_nstd)).toDouble() - summe));
    // Differences up to 0.02 hours pass as rounding: 8.00 against 7.99 goes on, 8.00 against 7.95
    // asks first.
    if (abweichung > 0.02 &&
        frame::basemsgbox(QStringLiteral("Die auftragsbezogene Zeit weicht von der Anwesenheit ab!\nMöchten Sie trotzdem fortfahren?"),
                          frame::ButtonsYesNo | frame::IconExclamation, kMivo) != frame::ResultYes)
        return;
    if (!speichern())
        return;
    QVariantMap antwort;
    // A failed run is reported, but the check and the reload still follow, so the window shows
    // what the database holds in either case.
    if (!nav::runSubsystem(QStringLiteral("ZeitenBuchen"),
                           {{QStringLiteral("nperid"), tag_->person()}, {QStringLiteral("naziid"), tag_->id()}}, antwort))
        frame::basemsgbox(QStringLiteral("Buchen war nicht erfolgreich!"), frame::IconExclamation, kMivo);
    nav::runSubsystem(QStringLiteral("zeitchecken"), {{QStringLiteral("naziid"), tag_->id()}}, antwort);
    tag_->oeffnen(tag_->id());
    listeAuffrischen();
    summeAuffrischen();
}

void AzistForm::freigeben() {
    const bool nurLesen = lreadonly();
    db::Cursor& c = buchungen();
    const bool da = !c.eof() && c.isVisible(c.position());
    // Computed bookings stay as the run wrote them unless the installation frees them.
    const bool aenderbar = da && !nurLesen && (!tag_->modus().neueAnwesenheit || istzeit2_ || tag_->modus().freieZeitangabe);
    const int art = da ? int(c.value(n(I::ist_nart)).toInt()) : 0;
    // Sets the states anew from the current booking, table and mode, so it has to run after each
    // change of one of these. In the newer mode a computed booking is editable only with
    // freieZeitangabe, an original always, and nothing is in a read-only form.
    for (QWidget* w : {static_cast<QWidget*>(fehlzeit), static_cast<QWidget*>(kostenstelle), static_cast<QWidget*>(kostenart),
                       static_cast<QWidget*>(lohnart), static_cast<QWidget*>(bStunden), static_cast<QWidget*>(bemerkung),
                       static_cast<QWidget*>(beginnDatum), static_cast<QWidget*>(endeDatum), static_cast<QWidget*>(bPause),
                       static_cast<QWidget*>(teiler), static_cast<QWidget*>(begonnen), static_cast<QWidget*>(beendet)})
        w->setEnabled(aenderbar);
    // Work step and reference belong to begun or finished steps; the document picker is stricter
    // and asks for a finished one.
    arbeitsschritt->setEnabled(aenderbar && (art == kBegonnen || art == kBeendet) && ui::lookupTypeRow(4).has_value());
    referenz->setEnabled(aenderbar && (art == kBegonnen || art == kBeendet));
    bDokument->setEnabled(aenderbar && art == kBeendet);
    bStueckliste->setEnabled(!nurLesen);
    // Looking at the order stays possible in a read-only form, as it changes nothing in the
    // booking.
    bOeffnen->setEnabled(da && (c.value(n(I::ist_naufid)).toInt() > 0 || c.value(n(I::ist_nadtid)).toInt() > 0));
    const bool uhr = uhrzeitenErfassen->isChecked();
    beginnZeit->setEnabled(aenderbar && uhr);
    endeZeit->setEnabled(aenderbar && uhr);
    // While clock times are recorded the hours follow from begin, end and break, so typing them is
    // blocked; without clock times they are entered here.
    bStunden->setReadOnly(uhr || nurLesen);
    bLoeschen->setEnabled(aenderbar);
    for (QWidget* w : {static_cast<QWidget*>(bHinzufuegen), static_cast<QWidget*>(bKopieren), static_cast<QWidget*>(bTagLoeschen),
                       static_cast<QWidget*>(bZeitbuchungen), static_cast<QWidget*>(bVortag), static_cast<QWidget*>(bSpeichern),
                       static_cast<QWidget*>(bParallel), static_cast<QWidget*>(bUeberstunden)})
        w->setEnabled(!nurLesen);
    if (nurLesen)
        bLoeschen->setEnabled(false);
}

bool AzistForm::beforeSave() {
    if (lreadonly())
        return true;
    // On failure the list is drawn again, as the attempt may have changed the bookings, and the
    // question about faulty bookings is not asked.
    if (!speichern()) {
        listeAuffrischen();
        return false;
    }
    fehlbuchungenErledigen();
    return true;
}

void AzistForm::fehlbuchungenErledigen() {
    // Asked only when the setting reads "0" and the form was opened on a stored day. After a move
    // with the arrows it still concerns the opening day.
    if (frame::gettestsetting(QStringLiteral("Orbeck_buchungVergessen")) != QLatin1String("0") || oeffnungsTag_ <= 0)
        return;
    // One condition serves the count and the update, so exactly the kind of rows that raised the
    // question are marked as done.
    const QString wo = db::sqlText(u"{} = ? AND {} = %1", FB::feb_naziid, FB::feb_lerledigt).arg(session().database().falseLiteral());
    const int offen = session().database().scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE ", FB::kTable) + wo, {oeffnungsTag_}).toInt();
    if (offen > 0 && frame::basemsgbox(QStringLiteral("Ist der Arbeitstag nun in Ordnung?\nDie Fehlbuchungen werden daraufhin auf erledigt gesetzt!"),
                                       frame::ButtonsYesNo, QStringLiteral("Korrektur")) == frame::ResultYes)
        session().updateWhere(n(FB::kTable), {{n(FB::feb_lerledigt), true}}, wo, {oeffnungsTag_});
}

void AzistForm::keyPressEvent(QKeyEvent* event) {
    // The hours' Enter reaches the form after it added the next booking.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && std::exchange(enterInStunden_, false)) {
        event->accept();
        return;
    }
    StandardForm2::keyPressEvent(event);
}

void AzistForm::showEvent(QShowEvent* event) {
    StandardForm2::showEvent(event);
    // The form's own person is needed only while it is being set up; once it shows, the caller's
    // person is current again.
    frame::appContext().nav.akt_nuser = aufruferPerson_;
}

void AzistForm::unloadForm() {
    // Covers a form that is unloaded without ever having been shown.
    frame::appContext().nav.akt_nuser = aufruferPerson_;
    StandardForm2::unloadForm();
}

}  // namespace mivo::time::day::forms
