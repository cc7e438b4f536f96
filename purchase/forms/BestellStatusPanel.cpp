/*
 * Builds the group boxes of progress marks, dates and persons for one kind of document and runs
 * what a change to one of them sets off. The constructor turns the list from `bestellStatus` into
 * controls bound to the document's cursor, and connects those with an action to `geaendert`. That
 * method reads the changed value back from the cursor rather than from the control, picks the
 * handler by action and then has the form refresh itself. The panel holds no document data of its
 * own: session, binder, document and stock context all come from the form, which must outlive it.
 */
#include "purchase/forms/BestellStatusPanel.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "purchase/BestellJournal.h"
#include "purchase/BestellOeffnen.h"
#include "purchase/Erledigt.h"
#include "purchase/PurchaseDocument.h"
#include "purchase/forms/BestellForm.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <memory>
#include <utility>

namespace mivo::purchase::forms {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kBestell = QString::fromLatin1(S::kTable);
const QString kPos = QString::fromLatin1(kPositionen);

}  // namespace

BestellStatusPanel::BestellStatusPanel(BestellForm& form, int nstatus, QWidget* parent)
    : QGroupBox(QStringLiteral("Status"), parent), form_(form), nstatus_(nstatus) {
    setObjectName(QStringLiteral("grpStatus"));
    QFont klein = font();
    klein.setPointSize(8);
    setFont(klein);
    // Three groups a row, so that an order's six groups stay within the form's width.
    constexpr int kJeReihe = 3;
    auto* reihe = new QGridLayout(this);
    reihe->setContentsMargins(4, 2, 4, 2);
    reihe->setSpacing(4);
    // Only a stored "1", spaces aside, switches this on; a missing setting counts as "0".
    const bool mangel = frame::getglobsetting(QStringLiteral("Bestellung in Folge von Mangel"), QStringLiteral("0")).trimmed() == u"1";
    for (const StatusGruppe& g : bestellStatus(nstatus, mangel)) {
        auto* box = new QGroupBox(g.titel, this);
        // The size is read before the box is appended, so the first group is `grpStatus0` and the
        // number equals the index that `gruppe()` takes.
        box->setObjectName(QStringLiteral("grpStatus%1").arg(gruppen_.size()));
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(4, 2, 4, 2);
        grid->setVerticalSpacing(1);
        // Entries fill three rows, then the next pair of columns; a date without caption
        // stands beside the mark before it.
        constexpr int kZeilen = 3;
        int eintrag = -1;
        bool nachMarke = false;
        // Gives the row and first column of an entry; each entry owns three grid columns. The
        // fourth entry has `eintrag` 3 and lands in row 0, column 3. With `neben` the counter
        // stands still, so the control shares the cell block of the entry before it.
        const auto platz = [&](bool neben) {
            if (!neben)
                ++eintrag;
            return std::pair{eintrag % kZeilen, (eintrag / kZeilen) * 3};
        };
        for (const StatusFeld& f : g.felder) {
            QWidget* control = nullptr;
            if (f.art == StatusArt::Marke) {
                auto* m = new ui::BaseCheckBox(f.caption, box);
                form.binder().bind(*m, kBestell, n(f.feld));
                // The lambda takes `f` by value, here and below, because it runs long after the
                // loop variable is gone.
                if (f.aktion != StatusAktion::Keine)
                    connect(m, &ui::BaseCheckBox::userChanged, this, [this, f] { geaendert(f); });
                // A mark spans two of its three columns; the third stays free for a date without
                // caption.
                const auto [z, sp] = platz(false);
                grid->addWidget(m, z, sp, 1, 2);
                control = m;
            } else if (f.art == StatusArt::Person || f.art == StatusArt::Lagerplatz) {
                auto* b = new ui::BaseComboText(box);
                if (f.art == StatusArt::Person) {
                    b->settings.ntype = 8;
                    b->settings.canzeigefeld = n(F::person::per_cname);
                    b->settings.cnummerfeld = n(F::person::per_cnummer);
                } else {
                    b->settings.ntype = 7;
                    b->settings.canzeigefeld = n(F::lagerplatz::lpl_cbez);
                }
                // Room for a name beside the two buttons.
                b->textBox()->setMinimumWidth(70);
                form.binder().bind(*b, kBestell, n(f.feld));
                if (f.aktion != StatusAktion::Keine)
                    connect(b, &ui::BaseComboText::changeRaised, this, [this, b, f] {
                        if (!b->changed)
                            return;
                        // Cleared before the handler runs, so that a further `changeRaised`
                        // without a new change does not repeat the action.
                        b->changed = false;
                        geaendert(f);
                    });
                control = b;
            } else {
                auto* t = new ui::BaseTextBox(box);
                form.binder().bind(*t, kBestell, n(f.feld));
                t->setMinimumWidth(f.art == StatusArt::Text ? 110 : 80);
                if (f.art == StatusArt::Datum)
                    t->setMaximumWidth(90);
                if (f.aktion != StatusAktion::Keine) {
                    // The confirmed date only when the entry changed it; the completion date whenever it holds one.
                    auto neu = std::make_shared<bool>(false);
                    connect(t, &ui::BaseTextBox::userChanged, this, [neu] { *neu = true; });
                    connect(t, &QLineEdit::editingFinished, this, [this, f, neu] {
                        // `exchange` stands first in the condition so that the flag is reset for
                        // every action, not just for the confirmed date.
                        if (!std::exchange(*neu, false) && f.aktion == StatusAktion::BestaetigterTermin)
                            return;
                        geaendert(f);
                    });
                }
                control = t;
            }
            if (f.art != StatusArt::Marke) {
                // Only directly after a mark can a control stand beside it; a second one without
                // caption gets an entry of its own, with the label column left empty.
                const bool neben = nachMarke && f.caption.isEmpty();
                const auto [z, sp] = platz(neben);
                if (neben) {
                    grid->addWidget(control, z, sp + 2);
                } else {
                    if (!f.caption.isEmpty())
                        grid->addWidget(new ui::BaseLabel(f.caption, box), z, sp);
                    grid->addWidget(control, z, sp + 1, 1, 2);
                }
            }
            nachMarke = f.art == StatusArt::Marke;
            control->setObjectName(n(f.feld));
            if (!f.tooltip.isEmpty())
                control->setToolTip(f.tooltip);
            // Keyed by the field name, which is what `feld()` looks up.
            felder_.insert(n(f.feld), control);
        }
        // The row below the three used ones takes the spare height, which keeps the entries
        // together at the top when a neighbouring box is taller.
        grid->setRowStretch(kZeilen, 1);
        // The group with index 4 goes to row 1, column 1.
        reihe->addWidget(box, int(gruppen_.size()) / kJeReihe, int(gruppen_.size()) % kJeReihe);
        gruppen_ << box;
    }
}

void BestellStatusPanel::geaendert(const StatusFeld& f) {
    // Controls without a caption, such as a date beside its mark, run under the title "Status".
    frame::geschuetzt(f.caption.trimmed().isEmpty() ? QStringLiteral("Status") : f.caption.trimmed(), [&] {
        db::DataSession& s = form_.session();
        db::Cursor& c = *s.cursor(kBestell);
        db::Cursor& p = *s.cursor(kPos);
        const qint64 user = frame::appContext().user.nuserlogin;
        const QDate heute = QDate::currentDate();
        switch (f.aktion) {
        case StatusAktion::Versandt:
            versandtGeklickt(c, user, heute);
            form_.dokument().setPruefen(true);
            break;
        case StatusAktion::Erledigt:
            erledigtGeklickt();
            break;
        case StatusAktion::ErledigtDatum:
            // The date is taken from the document's buffer and offered to the positions under the
            // given question.
            datumInPositionen(p, B::bdt_dldate2, c.value(n(S::bes_dldate2)).toDate(),
                              QStringLiteral("Möchten Sie dieses Datum auch in allen Positionen eintragen"));
            break;
        case StatusAktion::Storno:
            stornoInPositionen(c, p);
            break;
        case StatusAktion::Terminsicherung:
            terminsicherungGeklickt(c, user, heute);
            break;
        case StatusAktion::RechnungGeprueft:
            rechnungGeprueftGeaendert(c, p, user, heute);
            break;
        case StatusAktion::KomplettBerechnet:
            // Acts only when the mark was taken away; setting it changes nothing in the positions
            // here.
            if (!c.value(n(S::bes_lueber)).toBool())
                komplettBerechnetZurueck(s.database(), p, c.id());
            break;
        case StatusAktion::GutschriftErwartet: {
            // The journal entry names the document by its id and by the kind the panel was built
            // for.
            BestellJournalEintrag e;
            e.besid = c.id();
            e.dokumentArt = nstatus_;
            e.art = kJournalGutschriftErwartet;
            bestellJournal(s.database(), e);
            break;
        }
        case StatusAktion::BestaetigterTermin:
            // The field numbers differ on purpose of the call: the document's `bes_dldate3` goes
            // into `bdt_dldate4` of the positions.
            datumInPositionen(p, B::bdt_dldate4, c.value(n(S::bes_dldate3)).toDate(),
                              QStringLiteral("Diesen Termin in alle Positionen eintragen ?"));
            break;
        case StatusAktion::Bereitstellung:
            bereitstellungInPositionen(p, c.value(n(S::bes_nlagbereit)).toInt());
            break;
        case StatusAktion::Keine:
            break;
        }
        // Runs after every action, since the handlers work on the buffers and not on the controls.
        form_.auffrischen();
    });
}

// The mark goes through the postings: the buffers are stored first, so that what is posted
// and reset is what the form shows; the mark itself is stored with the document.
void BestellStatusPanel::erledigtGeklickt() {
    db::DataSession& s = form_.session();
    db::Cursor& c = *s.cursor(kBestell);
    const QString feld = n(S::bes_lerledigt);
    // The buffer already holds the state after the click, so true means the mark was just ticked.
    const bool setzen = c.value(feld).toBool();
    // Back to the state before the click, so that `vorBuchung` does not store a mark whose posting
    // has not happened yet. If it refuses, the refresh shows this old state again.
    c.setValue(feld, !setzen);
    if (!form_.vorBuchung()) {
        form_.auffrischen();
        return;
    }
    // Kept quantities (No) still untick the mark; a refused reversal keeps it ticked.
    stock::StockContext kontext = form_.lagerKontext();
    // On ticking, the buffer stands at false and turns true only if `erledigtSetzen` succeeds. On
    // unticking it stands at true; `Fehlgeschlagen` leaves it so, any other result writes false.
    const bool ok = setzen ? erledigtSetzen(s, kontext) : erledigtZuruecknehmen(s, kontext) != Ruecknahme::Fehlgeschlagen;
    if (ok)
        c.setValue(feld, setzen);
    // The positions are read anew whether or not the posting succeeded, before `geaendert`
    // refreshes the form from them.
    s.cursor(kPos)->requery();
    form_.dokument().setPruefen(true);
}

}  // namespace mivo::purchase::forms
