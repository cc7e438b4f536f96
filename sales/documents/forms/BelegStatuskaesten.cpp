/*
 * Builds and runs the row of flag boxes on the header page of a document. einrichten creates the
 * controls that fit the document's kind, binds them to their fields and connects each to the
 * function that carries out the consequences of a change. Handlers change the document first and
 * then refresh, mostly through the form's binder; a hidden bound widget makes each such refresh
 * also run auffrischen, which sets what plain binding does not cover. The maps by field, heading
 * and widget are shared between setup, refresh and the tooltip filter. User actions run inside
 * geschuetzt.
 */
#include "sales/documents/forms/BelegStatuskaesten.h"
#include "sales/documents/forms/AuftragForm.h"

#include "frame/errors/Geschuetzt.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/forms/Passwort2Dialog.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/Belegflags.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/Belegsperre.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/BoundControl.h"
#include "ui/base/StandardForm2.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>

#include <functional>

namespace mivo::sales::forms {

using frame::geschuetzt;

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Z = F::auftragzusatz;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Also the key of this heading in gruppen_: boxes from the list whose group is "Status" land in
// the same group box as the locks and labels.
const QString kStatus = QStringLiteral("Status");
// Boxes stand in columns of kZeilen rows; the rows of the invoice kind, the sender or
// dispatcher and the colour follow below them across the heading.
constexpr int kZeilen = 5;
// Boxes fill rows 0 to 4 and then open a new column, so rows 5, 6 and 7 stay free for these lines
// however many boxes there are.
constexpr int kZeileRechnungsart = kZeilen;
constexpr int kZeilePerson = kZeilen + 1;
constexpr int kZeileFarbe = kZeilen + 2;

// A lock box: shows its field on every refresh and never writes it; a click asks for the
// lock change, which decides what the box shows next.
class Anzeigekasten : public QCheckBox, public ui::BoundControl {
public:
    using QCheckBox::QCheckBox;
    // setChecked does not emit clicked, the signal the lock change hangs on, so a refresh cannot
    // start a lock change.
    void refreshFromCursor() override {
        setChecked(boundValue().toBool());
        if (nachAuffrischen)
            nachAuffrischen();
    }
    void applyReadOnly(bool) override {}  // enabled on every refresh, also when read-only
    std::function<void()> nachAuffrischen;
};

// Runs the flags' refresh with every refresh of the form's bindings.
class Auffrischer : public QWidget, public ui::BoundControl {
public:
    // Has nothing to draw and exists only to be called by the binder, hence hidden from the start.
    Auffrischer(std::function<void()> fn, QWidget* parent) : QWidget(parent), fn_(std::move(fn)) { hide(); }
    void refreshFromCursor() override { fn_(); }
    void applyReadOnly(bool) override {}

private:
    std::function<void()> fn_;
};

// auf_ncolor holds red + green * 256 + blue * 65536.
QColor alsFarbe(qint64 wert) { return QColor(int(wert & 0xff), int((wert >> 8) & 0xff), int((wert >> 16) & 0xff)); }
// Inverse of alsFarbe; alpha is dropped. Red 10, green 20, blue 30 give 10 + 5120 + 1966080 =
// 1971210, and masking and shifting that value by 0, 8 and 16 bits returns 10, 20 and 30.
qint64 alsWert(const QColor& c) { return qint64(c.red()) + qint64(c.green()) * 256 + qint64(c.blue()) * 65536; }

// Describes a box that does not come from the list of the document's kind, with just what the
// tooltip lookup is given: the kind of record and its tag. The other members keep their defaults.
Statuskasten journalTag(const QString& tag) {
    Statuskasten k;
    k.aufzeichnung = Aufzeichnung::Aenderung;
    k.tag = tag;
    return k;
}

}  // namespace

// Prepares only the empty row. The group boxes follow in einrichten and inherit the small font set
// here.
BelegStatuskaesten::BelegStatuskaesten(BelegSeitenKontext& kontext, BelegKopfseite& kopf, QWidget* parent)
    : QWidget(parent), kontext_(kontext), kopf_(kopf) {
    setObjectName(QStringLiteral("statuskaesten"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    QFont klein = font();
    klein.setPointSize(8);
    setFont(klein);
}

// Creates a heading on its first request and returns the same one afterwards, so the headings
// stand from left to right in the order in which they were first asked for.
QGroupBox* BelegStatuskaesten::gruppeFuer(const QString& titel) {
    if (QGroupBox* g = gruppen_.value(titel))
        return g;
    auto* g = new QGroupBox(titel, this);
    g->setObjectName(QStringLiteral("grp") + titel);
    auto* grid = new QGridLayout(g);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(8);
    static_cast<QHBoxLayout*>(layout())->addWidget(g);
    gruppen_.insert(titel, g);
    return g;
}

// Into its heading, column by column.
void BelegStatuskaesten::setze(QWidget* w) {
    // The heading is found through the parent, so a widget must be created as a direct child of
    // its group box before it comes here.
    QGroupBox* g = qobject_cast<QGroupBox*>(w->parentWidget());
    const int i = belegt_.value(g, 0);
    const int zeilen = g == gruppen_.value(kStatus) ? statusZeilen_ : kZeilen;
    // The counter i starts at 0. The seventh widget (i = 6) goes to row 1, column 1 under a
    // heading of five rows, but to row 0, column 3 under one of two rows. Labels count as well,
    // even while they are hidden.
    static_cast<QGridLayout*>(g->layout())->addWidget(w, i % zeilen, i / zeilen);
    belegt_.insert(g, i + 1);
}

void BelegStatuskaesten::bindeAnFeld(QWidget* control, const QString& feld) { belegFeldBinden(kontext_, control, feld); }

// Runs once; the flag keeps a second call from adding the controls and connections again.
// statusZeilen_ has to be set before the first call of setze, which places the status boxes by it.
void BelegStatuskaesten::einrichten() {
    if (eingerichtet_)
        return;
    eingerichtet_ = true;
    SalesDocument& doc = kontext_.doc;
    // A kind of 0 in the document object counts as not set, and the stored field decides instead.
    const int art = doc.nstatus ? doc.nstatus : int(doc.auftrag().value(n(A::auf_nstatus)).toInt());
    const bool lesend = kontext_.form.lreadonly() || doc.lreadonly;
    // An inquiry's or offer's status heading stands alone on its row: its boxes go in two rows
    // side by side (the sender and colour lines span them below), so that the header stays low
    // enough for the position tree on a common screen.
    statusZeilen_ = art == belegart::kAnfrage || art == belegart::kAngebot ? 2 : kZeilen;

    // The boxes of the kind under their headings.
    for (const Statuskasten& k : statuskaesten(doc, lesend)) {
        auto* box = new ui::BaseCheckBox(k.caption, gruppeFuer(k.gruppe));
        box->setObjectName(k.feld);
        setze(box);
        bindeAnFeld(box, k.feld);
        box->setEnabled(k.aktiv);
        // Keeps the box usable where its entry asks for it, even when the form's controls are
        // switched to read-only.
        box->alwaysEnabled = k.immerAktiv;
        kaesten_.insert(k.feld, box);
        tooltips_.insert(box, k);
        box->installEventFilter(this);
        // Captures k by value, because the handler outlives the loop and the list it runs over.
        // The binder refresh shows other fields the change has touched and, through the hook bound
        // at the end, the labels and locks too.
        connect(box, &ui::BaseCheckBox::userChanged, this, [this, k] {
            geschuetzt(k.caption, [&] {
                statuskastenGeaendert(kontext_.doc, k);
                kontext_.form.binder().refresh();
            });
        });
    }

    // Locks, cancellation and invoice kind.
    QGroupBox* status = gruppeFuer(kStatus);
    // Orders are locked through auf_lsperre2, invoices and credit notes through auf_lsperre; the
    // other kinds get no lock box from this block.
    if (art == belegart::kAuftrag || art == belegart::kRechnung || art == belegart::kGutschrift) {
        const bool rechnung = art != belegart::kAuftrag;
        const QString feld = n(rechnung ? A::auf_lsperre : A::auf_lsperre2);
        auto* sperre = new Anzeigekasten(QStringLiteral("Gesperrt"), status);
        sperre->setObjectName(rechnung ? QStringLiteral("chkAuf_lsperre") : QStringLiteral("Basecheckbox16"));
        sperre->alwaysEnabled = true;
        setze(sperre);
        bindeAnFeld(sperre, feld);
        kaesten_.insert(feld, sperre);
        // Only the order lock gets a journal tooltip.
        if (!rechnung) {
            tooltips_.insert(sperre, journalTag(kTagGesperrt));
            sperre->installEventFilter(this);
        }
        // Qt has already flipped the box when clicked arrives. What it shows afterwards comes from
        // the field again, not from the click.
        connect(sperre, &QCheckBox::clicked, this, [this, rechnung] { sperreGeklickt(rechnung); });
    }
    // Created for each kind of document, with or without a lock box; auffrischen decides whether
    // it is visible.
    gesperrt_ = new ui::BaseLabel(QStringLiteral("GESPERRT"), status);
    gesperrt_->setObjectName(QStringLiteral("Baselabel7"));
    gesperrt_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    setze(gesperrt_);
    // Compares by order, so it depends on the numbering of the kinds: those numbered above the
    // offer can be cancelled.
    if (art > belegart::kAngebot) {
        auto* storno = new ui::BaseCheckBox(QStringLiteral("Storno"), status);
        storno->setObjectName(QStringLiteral("Basecheckbox11"));
        // Like the done flag it follows the read-only state: on a read-only form no save could
        // store the change. The locks store theirs at once and stay usable.
        storno->setEnabled(!lesend);
        setze(storno);
        bindeAnFeld(storno, n(A::auf_lstorno));
        kaesten_.insert(n(A::auf_lstorno), storno);
        tooltips_.insert(storno, journalTag(kTagStorno));
        storno->installEventFilter(this);
        connect(storno, &ui::BaseCheckBox::userChanged, this, [this] {
            geschuetzt(QStringLiteral("Storno"), [&] {
                stornoGeaendert(kontext_.doc);
                // Only the flags here are refreshed, which is enough to switch the "STORNO" label.
                auffrischen();
            });
        });
    }
    storno_ = new ui::BaseLabel(QStringLiteral("STORNO"), status);
    storno_->setObjectName(QStringLiteral("lbl_storno"));
    storno_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    setze(storno_);

    if (art == belegart::kRechnung || art == belegart::kGutschrift) {
        auto* zeile = new QWidget(status);
        auto* zl = new QHBoxLayout(zeile);
        zl->setContentsMargins(0, 0, 0, 0);
        rechnungsartLabel_ = new ui::BaseLabel(QStringLiteral("Rechnungsart"), zeile);
        rechnungsart_ = new QComboBox(zeile);
        rechnungsart_->setObjectName(QStringLiteral("Basecombo1"));
        arten_ = rechnungsarten();
        // The entries are added in the order of arten_, so an index in the combo box is also an
        // index into arten_. rechnungsartGewaehlt and auffrischen both rely on this.
        for (const Rechnungsart& r : arten_)
            rechnungsart_->addItem(r.text, r.nid);
        abschlagNrLabel_ = new ui::BaseLabel(QStringLiteral("Nr."), zeile);
        abschlagNr_ = new ui::BaseTextBox(zeile);
        abschlagNr_->setObjectName(QStringLiteral("txtAuf_arnr"));
        abschlagNr_->setMaximumWidth(70);
        bindeAnFeld(abschlagNr_, n(A::auf_narnr));
        zl->addWidget(rechnungsartLabel_);
        zl->addWidget(rechnungsart_, 1);
        zl->addWidget(abschlagNrLabel_);
        zl->addWidget(abschlagNr_);
        // Placed directly and not through setze, so the line takes no slot in the box count. It
        // spans two columns.
        static_cast<QGridLayout*>(status->layout())->addWidget(zeile, kZeileRechnungsart, 0, 1, 2);
        // activated comes only from a choice by the user; the setCurrentIndex in auffrischen does
        // not emit it and so cannot change the document.
        connect(rechnungsart_, &QComboBox::activated, this, [this](int i) { rechnungsartGewaehlt(i); });
    }

    // The offer's sender and the delivery note's dispatch.
    const auto person = [&](const char* von, const char* am, const char* feldVon, const char* feldAm) {
        // One line with a person and a date below the boxes, bound to the two fields passed in.
        // The field names also serve as object names, so the controls can be found by them.
        auto* zeile = new QWidget(status);
        auto* zl = new QHBoxLayout(zeile);
        zl->setContentsMargins(0, 0, 0, 0);
        auto* wer = new ui::BaseComboText(zeile);
        wer->setObjectName(n(feldVon));
        wer->settings.ntype = 8;
        wer->settings.canzeigefeld = n(F::person::per_cname);
        wer->settings.cnummerfeld = n(F::person::per_cnummer);
        auto* wann = new ui::BaseTextBox(zeile);
        wann->setObjectName(n(feldAm));
        wann->setMaximumWidth(art == belegart::kLieferschein ? 140 : 90);
        zl->addWidget(new ui::BaseLabel(n(von), zeile));
        zl->addWidget(wer, 1);
        zl->addWidget(new ui::BaseLabel(n(am), zeile));
        zl->addWidget(wann);
        bindeAnFeld(wer, n(feldVon));
        bindeAnFeld(wann, n(feldAm));
        static_cast<QGridLayout*>(status->layout())->addWidget(zeile, kZeilePerson, 0, 1, 2);
    };
    // At most one of the two lines is built, since both would use the same grid row. The offer's
    // fields belong to the document itself, the delivery note's to its additional record.
    if (art == belegart::kAngebot)
        person("von", "am", A::auf_nsuser, A::auf_dsdatum);
    else if (art == belegart::kLieferschein)
        person("Von:", "Am:", Z::afz_nperidversendet, Z::afz_tversendet);

    // The colour line appears unless the setting is exactly "1" after trimming; a missing setting
    // reads as "0" and shows it. Without the line farbfeld_ stays null, which farbeZeigen checks.
    if (frame::getglobsetting(QStringLiteral("Auftragsfarben"), QStringLiteral("0")).trimmed() != u"1") {
        auto* zeile = new QWidget(status);
        auto* zl = new QHBoxLayout(zeile);
        zl->setContentsMargins(0, 0, 0, 0);
        farbfeld_ = new QWidget(zeile);
        farbfeld_->setObjectName(QStringLiteral("farbe"));
        farbfeld_->setFixedSize(28, 14);
        // A plain QWidget does not paint its palette's window colour by itself; without this the
        // colour set in farbeZeigen would not show.
        farbfeld_->setAutoFillBackground(true);
        farbknopf_ = new QPushButton(QStringLiteral("..."), zeile);
        farbknopf_->setObjectName(QStringLiteral("cmdFarbe"));
        farbknopf_->setFixedWidth(28);
        zl->addWidget(new ui::BaseLabel(QStringLiteral("Farbe"), zeile));
        zl->addWidget(farbfeld_);
        zl->addWidget(farbknopf_);
        zl->addStretch(1);
        static_cast<QGridLayout*>(status->layout())->addWidget(zeile, kZeileFarbe, 0, 1, 2);
        connect(farbknopf_, &QPushButton::clicked, this, [this] { geschuetzt(QStringLiteral("Farbe"), [this] { farbeWaehlen(); }); });
    }

    // The page's own boxes: what they do beyond their fields, and their journal tooltips.
    if (ui::BaseCheckBox* erledigt = kopf_.haken(n(A::auf_lber))) {
        // The box belongs to the header page, which binds it; only the tooltip and the
        // consequences are added here. The same holds for the controls that follow, each skipped
        // when the page does not have it.
        tooltips_.insert(erledigt, journalTag(kTagErledigt));
        erledigt->installEventFilter(this);
        connect(erledigt, &ui::BaseCheckBox::userChanged, this, [this] {
            geschuetzt(QStringLiteral("erledigt"), [&] {
                erledigtGeaendert(kontext_.doc);
                kontext_.form.binder().refresh();
            });
        });
    }
    if (ui::BaseTextBox* am = kopf_.feld(n(Z::afz_dber)))
        connect(am, &ui::BaseTextBox::userChanged, this, [this] {
            geschuetzt(QStringLiteral("erledigt"), [&] {
                // Refreshes only when the function reports a change that has to be shown.
                if (erledigtAmGeaendert(kontext_.doc))
                    kontext_.form.binder().refresh();
            });
        });
    // On other kinds the box gets neither the tooltip nor the extra handling.
    if (ui::BaseCheckBox* ohne = kopf_.haken(n(A::auf_lohne)); ohne && (art == belegart::kAuftrag || art == belegart::kLieferschein)) {
        tooltips_.insert(ohne, journalTag(QStringLiteral("Ohne Berechnung")));
        ohne->installEventFilter(this);
        connect(ohne, &ui::BaseCheckBox::userChanged, this,
                [this] { geschuetzt(QStringLiteral("ohne Berechnung"), [&] { ohneBerechnungGeaendert(kontext_.doc); }); });
    }
    for (int j = 1; j <= 6; ++j) {
        ui::BaseCheckBox* kugel = kopf_.haken(QStringLiteral("auf_lf%1").arg(j));
        if (!kugel)
            continue;
        Statuskasten k;
        k.aufzeichnung = Aufzeichnung::Journal;
        // Each marker has its own journal kind: auf_lf1 gives 1001 and auf_lf6 gives 1006.
        k.journalArt = 1000 + j;
        tooltips_.insert(kugel, k);
        kugel->installEventFilter(this);
        connect(kugel, &ui::BaseCheckBox::userChanged, this,
                [this, j] { geschuetzt(QStringLiteral("Kugel"), [&] { kugelGeaendert(kontext_.doc, j); }); });
    }
    // Stores the choice as a local setting and not in the document, before the form is told to
    // show the monitor. In a form that is not an AuftragForm only the setting is saved.
    if (ui::BaseCheckBox* monitor = kopf_.haken(QStringLiteral("checkBoxProject")))
        connect(monitor, &QCheckBox::clicked, this, [this](bool an) {
            geschuetzt(QStringLiteral("Projektmonitor"), [&] {
                frame::savesetting(QStringLiteral("Projektmonitor"), an ? QStringLiteral("1") : QStringLiteral("0"));
                if (auto* form = qobject_cast<AuftragForm*>(&kontext_.form))
                    form->projektmonitorZeigen(true);
            });
        });

    auto* hook = new Auffrischer([this] { auffrischen(); }, this);
    // The field is only a place to attach to: the hook ignores its value and just needs to be
    // among the controls the binder refreshes.
    kontext_.form.binder().bind(*hook, QString::fromLatin1(SalesDocument::kAuftrag), n(A::auf_nid));
    static_cast<QHBoxLayout*>(layout())->addStretch(1);
    // Sets the first state directly, so the labels and the invoice kind are right without waiting
    // for a refresh.
    auffrischen();
}

void BelegStatuskaesten::auffrischen() {
    SalesDocument& doc = kontext_.doc;
    // Without a current document row there is nothing to read, and the controls keep their last
    // state.
    db::Cursor* auftrag = doc.findCursor(SalesDocument::kAuftrag);
    if (!auftrag || auftrag->eof())
        return;
    if (gesperrt_)
        gesperrt_->setVisible(gesperrtZeigen(doc));
    if (storno_)
        storno_->setVisible(stornoZeigen(doc));
    // Looks for both lock fields and skips the one this kind has no box for. Enabling again on
    // each refresh undoes a read-only switch, so a locked document can still be unlocked.
    for (const char* f : {A::auf_lsperre, A::auf_lsperre2})
        if (QCheckBox* k = kaesten_.value(n(f))) {
            k->setChecked(auftrag->value(n(f)).toBool());
            k->setEnabled(true);
        }
    if (rechnungsart_) {
        // A negative index means that no kind in the list matches and clears the selection; when
        // nothing is selected either, the call is skipped.
        const int i = rechnungsartIndex(doc, arten_);
        if (i >= 0 || rechnungsart_->currentIndex() >= 0)
            rechnungsart_->setCurrentIndex(i);
        const bool lesend = kontext_.form.lreadonly() || doc.lreadonly;
        // The invoice kind is fixed while the invoice is locked, even if the form itself can be
        // edited.
        rechnungsart_->setEnabled(!lesend && !auftrag->value(n(A::auf_lsperre)).toBool());
        // No matching kind leaves the number as it was.
        if (i >= 0) {
            // Only down-payment kinds have a number. The combo box is narrowed to 150 pixels to
            // leave room for it and may grow again for the others.
            const bool nr = arten_[std::size_t(i)].abschlag();
            abschlagNr_->setVisible(nr);
            abschlagNrLabel_->setVisible(nr);
            rechnungsart_->setMaximumWidth(nr ? 150 : QWIDGETSIZE_MAX);
        }
    }
    farbeZeigen();
}

void BelegStatuskaesten::sperreGeklickt(bool rechnung) {
    geschuetzt(QStringLiteral("Sperre"), [&] {
        SalesDocument& doc = kontext_.doc;
        frame::NavContext& nav = frame::appContext().nav;
        SperrUmgebung u;
        // Handed to the lock change, which decides whether to ask for the password; the answer is
        // passed back to it as true or false.
        u.passwort = [&] {
            // The prompt must be writable; the read-only flag gets its value back afterwards.
            const bool vorher = nav.lreadonly;
            nav.lreadonly = false;
            const bool ja = frame::passwort2(&doc.database(), QStringLiteral("Sperre"), false, {}, this);
            nav.lreadonly = vorher;
            return ja;
        };
        const Sperrart art = rechnung ? Sperrart::Rechnung : Sperrart::Auftrag;
        // No change was made, yet the click has already flipped the box, so the refresh puts it
        // back to the stored state.
        if (!sperreWechseln(doc, art, u)) {
            auffrischen();
            return;
        }
        // Read only after the change, so this is the new lock state, which the reopened form is
        // given.
        const bool gesperrt = doc.auftrag().value(n(rechnung ? A::auf_lsperre : A::auf_lsperre2)).toBool();
        // Must stay the last step, since reopening gives up the form this widget belongs to. A
        // form of another type is only refreshed.
        if (auto* form = dynamic_cast<AuftragForm*>(&kontext_.form))
            form->sperreNeuOeffnen(gesperrt);
        else
            auffrischen();
    });
}

void BelegStatuskaesten::rechnungsartGewaehlt(int index) {
    // Also turns away -1, the index of an empty selection, before it can reach arten_.
    if (index < 0 || index >= int(arten_.size()))
        return;
    geschuetzt(QStringLiteral("Rechnungsart"), [&] {
        // The kind is written before it is confirmed, so the confirmation already finds the new
        // kind in the document; the refresh then shows the result of both.
        rechnungsartWaehlen(kontext_.doc, arten_[std::size_t(index)]);
        rechnungsartBestaetigt(kontext_.doc);
        kontext_.form.binder().refresh();
    });
}

void BelegStatuskaesten::farbeZeigen() {
    if (!farbfeld_)
        return;
    QPalette p = farbfeld_->palette();
    // A field without a value reads as 0 and shows as black.
    p.setColor(QPalette::Window, alsFarbe(kontext_.doc.auftrag().value(n(A::auf_ncolor)).toInt()));
    farbfeld_->setPalette(p);
}

void BelegStatuskaesten::farbeWaehlen() {
    db::Cursor& auftrag = kontext_.doc.auftrag();
    const QColor farbe = QColorDialog::getColor(alsFarbe(auftrag.value(n(A::auf_ncolor)).toInt()), this);
    if (!farbe.isValid())
        return;  // cancelled: the colour stays
    // Writes the field of the current row; the refresh brings the new colour to the swatch through
    // auffrischen.
    auftrag.setValue(n(A::auf_ncolor), alsWert(farbe));
    kontext_.form.binder().refresh();
}

bool BelegStatuskaesten::eventFilter(QObject* watched, QEvent* event) {
    // Only boxes entered in tooltips_ are handled. The text is fetched at the moment of hovering,
    // so it reflects the journal as it is then.
    if (event->type() == QEvent::ToolTip && tooltips_.contains(watched)) {
        QString text;
        geschuetzt(QStringLiteral("Journal"), [&] { text = statuskastenTooltip(kontext_.doc, tooltips_.value(watched)).trimmed(); });
        auto* help = static_cast<QHelpEvent*>(event);
        // With no entry to show, a tooltip still open from another box is hidden rather than left
        // standing.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, static_cast<QWidget*>(watched));
        // Consumes the event, so the box does not go on to show a tooltip of its own.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace mivo::sales::forms
