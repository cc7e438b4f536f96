/*
 * Lays out the data page in one grid and ties its boxes to columns of the project row through
 * binder_. Edits pass through the binder; code that changes the row itself calls binder_.refresh()
 * afterwards so that the boxes follow. On each activation the boxes are refreshed, the read-only
 * state is applied and the current customer is remembered; kundeGewechselt later compares against
 * it to tell a real change from a mere leaving of the box. The window of important notes is made
 * on demand and placed over the page, so it is first shown only when the page is on the screen.
 */
#include "office/forms/ProjektDatenSeite.h"

#include "masters/Kreditlimit.h"
#include "office/forms/ProjektHinweisFenster.h"
#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektDaten.h"
#include "platform/db/Cursor.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace mivo::office::forms {

namespace pj = mivo::office::projects;
namespace F = mivo::fields;
namespace A = F::auftrag;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

constexpr int kKunden = 1;
constexpr int kPersonen = 8;

// The contact drop-down fills itself just before it opens.
class KontaktAuswahl : public QComboBox {
public:
    KontaktAuswahl(QWidget* parent, std::function<void()> fuellen) : QComboBox(parent), fuellen_(std::move(fuellen)) {}
    void showPopup() override {
        // Filled before the base class opens the list; the other way round it would open with the
        // entries of the last time.
        fuellen_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> fuellen_;
};

}  // namespace

ProjektDatenSeite::ProjektDatenSeite(pj::Projekt& projekt, QWidget* parent) : ProjektSeite(projekt, parent), binder_(projekt.session()) {
    setObjectName(QStringLiteral("pgDaten"));
    auto* g = new QGridLayout(this);
    int zeile = 0;
    // Puts the caption into column `spalte` and the control into the one after it, in the row
    // `zeile` has at the time of the call. "Nr." with spalte 2 takes columns 2 and 3;
    // "Bezeichnung" with breite 3 takes column 0 and spans 1 to 3.
    const auto beschriftet = [&](const char* text, QWidget* w, int spalte = 0, int breite = 1) {
        // Captions of the multi-line boxes stand at their first line.
        const Qt::Alignment oben = qobject_cast<ui::BaseEdit*>(w) ? Qt::AlignTop : Qt::Alignment();
        g->addWidget(new QLabel(QString::fromUtf8(text), this), zeile, spalte, oben);
        g->addWidget(w, zeile, spalte + 1, 1, breite);
    };
    const auto text = [&](const char* feld) {
        auto* b = new ui::BaseTextBox(this);
        binden(b, feld);
        return b;
    };
    const auto memo = [&](const char* feld) {
        auto* b = new ui::BaseEdit(this);
        binden(b, feld);
        return b;
    };
    const auto lookup = [&](const char* feld, int typ, int subtyp, const char* anzeige, const char* nummer) {
        auto* b = new ui::BaseComboText(this);
        b->settings.ntype = typ;
        b->settings.subtype = subtyp;
        b->settings.canzeigefeld = n(anzeige);
        if (nummer)
            b->settings.cnummerfeld = n(nummer);
        // A type the registry does not know offers nothing.
        if (!ui::lookupTypeRow(typ)) {
            // It keeps its name and its entry in felder_, so feld() still finds it, but it is not
            // bound: the column in the row is left alone.
            b->setObjectName(n(feld));
            felder_.insert(n(feld), b);
            b->setEnabled(false);
        } else {
            binden(b, feld);
        }
        return b;
    };
    const auto person = [&](const char* feld) { return lookup(feld, kPersonen, 1, F::person::per_cname, F::person::per_cnummer); };
    // Tab passes over these controls; they take the focus by mouse only.
    const auto ohneTab = [](QWidget* w) {
        w->setFocusPolicy(Qt::ClickFocus);
        return w;
    };

    ui::BaseComboText* kunde = lookup(A::auf_nadrid, kKunden, 0, F::adresse::adr_cmatch, F::adresse::adr_ckdnr);
    beschriftet("Kunde", kunde);
    auto* nummer = text(A::auf_cfaufnr);
    nummer->setLocked(true);
    nummer->setFocusPolicy(Qt::NoFocus);
    beschriftet("Nr.", nummer, 2);
    ++zeile;
    beschriftet("Bezeichnung", text(A::auf_cbetreff), 0, 3);
    ++zeile;
    beschriftet("Ansprechpartner", text(A::auf_cansprech));
    kontakte_ = new KontaktAuswahl(this, [this] { kontakteFuellen(); });
    kontakte_->setObjectName(QStringLiteral("cboAnsprechpartner"));
    ohneTab(kontakte_);
    g->addWidget(kontakte_, zeile, 2);
    // Qt emits activated only for a choice by the user, so the setCurrentIndex in kontakteFuellen
    // does not write to the row.
    connect(kontakte_, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || projektLesend(this, projekt_))
            return;
        // The choice goes into the row, and the refresh brings it into the text box bound to the
        // same column.
        projekt_.auftrag().setValue(n(A::auf_cansprech), kontakte_->itemText(index).trimmed());
        binder_.refresh();
    });
    ++zeile;
    auto* zusatz = memo(A::auf_mansprech);
    zusatz->setMaximumHeight(50);
    g->addWidget(zusatz, zeile, 1, 1, 3);
    ++zeile;
    beschriftet("Projektleiter", person(A::auf_nbearb));
    beschriftet("Stellverteter", ohneTab(person(A::auf_nsuser)), 2);
    ++zeile;
    beschriftet("verantw. Werker", person(A::auf_nwerker));
    beschriftet("Stellverteter", ohneTab(person(A::auf_nwerker2)), 2);
    ++zeile;
    auto* gruppe = new ui::BaseCombo(this);
    const QStringList gruppen = {QString(), QStringLiteral("Angebotsbearbeitung"), QStringLiteral("Instandhaltung"), QStringLiteral("Sonstiges")};
    // Captions and stored values are the same texts; the empty first entry stands for no group.
    gruppe->setRowSource(gruppen, QVariantList(gruppen.cbegin(), gruppen.cend()));
    binden(gruppe, A::auf_cgruppe);
    beschriftet("Gruppe", gruppe);
    ++zeile;
    beschriftet("Bestell-Nr.", text(A::auf_ckonr));
    beschriftet("Kostenstelle", text(A::auf_ckostenstelle), 2);
    ++zeile;
    auto* beschreibung = memo(A::auf_cdoc);
    beschreibung->setTabChangesFocus(false);  // the tab key enters a tab character
    beschriftet("Beschreibung", beschreibung, 0, 3);
    ++zeile;
    beschriftet("Kundenanschrift", memo(A::auf_mrans));
    beschriftet("Lieferanschrift", memo(A::auf_mans), 2);
    ++zeile;

    const struct {
        const char* feld;
        const char* text;
    } flaggen[] = {{A::auf_lber, "Projekt abgeschlossen"}, {A::auf_lzahlung, "Buchhalterisch abgeschlossen"},
                   {A::auf_lohne, "kein Auftrag"},        {A::auf_lelektro, "Elektroabteilung"},
                   {A::auf_lersatz, "Ersatzteillieferung"}, {A::auf_lplanen, "In Planung anzeigen"}};
    int spalte = 0;
    for (const auto& f : flaggen) {
        auto* haken = new ui::BaseCheckBox(QString::fromUtf8(f.text), this);
        ohneTab(haken);
        binden(haken, f.feld);
        haken_.insert(n(f.feld), haken);
        // Three flags to a row, each two columns wide: the fifth (spalte 4) lands in row zeile +
        // 1, column 2. Six flags fill two rows, so the stretch row below is zeile + 2.
        g->addWidget(haken, zeile + spalte / 3, spalte % 3 * 2, 1, 2);
        ++spalte;
    }
    connect(haken_.value(n(A::auf_lber)), &QCheckBox::clicked, this, [this] { abschlussFolgen(); });
    connect(kunde, &ui::BaseComboText::changeRaised, this, &ProjektDatenSeite::kundeGewechselt);
    g->setRowStretch(zeile + 2, 1);
}

// Each control gets its column's name as object name and as key in felder_. Only one that is also
// a BoundControl is bound to the row; another would merely be findable.
void ProjektDatenSeite::binden(QWidget* control, const char* feld) {
    control->setObjectName(n(feld));
    felder_.insert(n(feld), control);
    if (auto* bound = dynamic_cast<ui::BoundControl*>(control))
        binder_.bind(*bound, n(pj::Projekt::kAuftrag), n(feld));
}

// Lets "Buchhalterisch abgeschlossen" be operated only while the row says that the project is
// closed and the page is writable. It reads the row, not the check box, and without a row the flag
// stays disabled.
void ProjektDatenSeite::abschlussFolgen() {
    const db::Cursor& a = projekt_.auftrag();
    const bool abgeschlossen = !a.eof() && a.value(n(A::auf_lber)).toBool();
    haken_.value(n(A::auf_lzahlung))->setEnabled(abgeschlossen && !projektLesend(this, projekt_));
}

void ProjektDatenSeite::aktivieren() {
    binder_.refresh();
    ui::reinitReadOnly(this, projektLesend(this, projekt_));
    // Comes after reinitReadOnly, so that the state of this one flag is decided last.
    abschlussFolgen();
    const db::Cursor& a = projekt_.auftrag();
    // Taken anew at each activation; 0 stands for no row.
    kundeVorher_ = a.eof() ? 0 : a.value(n(A::auf_nadrid)).toInt();
}

bool ProjektDatenSeite::verlassen() {
    hinweiseSchliessen();
    return true;
}

bool ProjektDatenSeite::hinweiseZeigen() {
    pj::WichtigeHinweise h;
    // When the collecting fails, whatever it had filled in is dropped and the page goes on as if
    // there were no notes.
    if (!geschuetzt(QStringLiteral("Wichtige Hinweise"), [&] { h = pj::wichtigeHinweise(projekt_); }))
        h = {};
    // The window is made for the first notes there are: most projects have none.
    if (!fenster_ && h.notizen.empty())
        return false;
    // fenster_ is a QPointer: it turns null if the window is destroyed, and a new one is made
    // here.
    if (!fenster_)
        fenster_ = new ProjektHinweisFenster(projekt_, this);
    // A window already there is called with empty notes too, since zeigen then hides it.
    if (!fenster_->zeigen(this, h))
        return false;
    // The form closes it with its other windows (another page, OK).
    if (ui::StandardForm2* form = projektFormular(this))
        form->setSubform(fenster_);
    return true;
}

void ProjektDatenSeite::showEvent(QShowEvent* event) {
    ProjektSeite::showEvent(event);
    // The form's opening shows the notes once the page has its place on the screen.
    if (!erstesZeigen_)
        return;
    erstesZeigen_ = false;
    // Runs once control is back in the event loop, when the page has the width and position that
    // the window takes over. The user may have changed the page by then, hence the isVisible
    // check; with `this` as context the call is dropped if the page is gone.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            hinweiseZeigen();
    });
}

void ProjektDatenSeite::hinweiseSchliessen() {
    if (fenster_)
        fenster_->hide();
}

// Works only on a customer that differs from the remembered one: after an activation with 17,
// leaving the box with 17 does nothing, while 23 starts the follow-up and becomes the new value to
// compare with.
void ProjektDatenSeite::kundeGewechselt() {
    db::Cursor& a = projekt_.auftrag();
    const qint64 kunde = a.eof() ? 0 : a.value(n(A::auf_nadrid)).toInt();
    if (kunde == kundeVorher_ || projektLesend(this, projekt_))
        return;
    // Remembered before the follow-up runs, so a further changeRaised for the same customer ends
    // at the check above, even if the follow-up failed.
    kundeVorher_ = kunde;
    geschuetzt(QStringLiteral("Kunde"), [&] {
        pj::kundeGewechselt(projekt_, kunde, [](qint64 adrid) { masters::limit(adrid, true); });
    });
    // Done after a failure as well, so that the boxes show what the row really holds.
    binder_.refresh();
    hinweiseZeigen();
}

void ProjektDatenSeite::kontakteFuellen() {
    kontakte_->clear();
    geschuetzt(QStringLiteral("Ansprechpartner"), [this] { kontakte_->addItems(pj::ansprechpartner(projekt_)); });
    const db::Cursor& a = projekt_.auftrag();
    const QString aktuell = a.eof() ? QString() : a.value(n(A::auf_cansprech)).toString().trimmed();
    // Preselects the contact in the row, compared without outer blanks; of equal entries the last
    // one wins, and without a match the index stays as addItems left it.
    for (int i = 0; i < kontakte_->count(); ++i)
        if (kontakte_->itemText(i).trimmed() == aktuell)
            kontakte_->setCurrentIndex(i);
}

void ProjektDatenSeite::mousePressEvent(QMouseEvent* event) {
    hinweiseZeigen();
    ProjektSeite::mousePressEvent(event);
}

}  // namespace mivo::office::forms
