/*
 * Shows and edits the prices of the current line in the host form's line buffer. The handlers
 * share one path: the buffer is changed, aufrollen recalculates and keeps the result in stand_,
 * zeigen writes it into the fields, and listeNeuAufbauen asks the page to rebuild its list.
 * aufrollen itself sends no signal, so a page may call it without setting off a rebuild. Users
 * barred from purchase prices see "*" instead of the values.
 */
#include "articles/bom/forms/Preisbereich.h"

#include "articles/bom/Zeilenfelder.h"
#include "articles/bom/forms/Zeilenbausteine.h"
#include "frame/core/AppContext.h"
#include "frame/data/SaveRoutine.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm.h"

#include <QGridLayout>
#include <QLineEdit>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
namespace adr = mivo::fields::adresse;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

// The host is kept by reference and its binder ties two boxes to the line buffer, so the form has
// to outlive this widget. puffer holds cursor names only; the cursors are looked up in the session
// at each use.
Preisbereich::Preisbereich(ui::StandardForm& host, qint64 owner, Seitenpuffer puffer, AufrollArt art, QWidget* parent)
    : QWidget(parent), host_(host), owner_(owner), puffer_(std::move(puffer)), art_(art) {
    setObjectName(QStringLiteral("preisbereich"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new ui::BaseLabel(QStringLiteral("EK-Preis / per Einheit"), this), 0, 0);
    ekpreis = new ui::BaseTextBox(this);
    ekpreis->setObjectName(n(stu::stu_nek));
    ekpreis->setPriceKind(ui::PriceKind::Purchase);
    host_.binder().bind(*ekpreis, puffer_.stueckliste, n(stu::stu_nek));
    g->addWidget(ekpreis, 0, 1);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Stamm-EK"), this), 0, 2);
    stammEk = anzeigefeld(this, "stammek");
    g->addWidget(stammEk, 0, 3);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Lieferant"), this), 1, 0);
    lieferant = new ui::BaseComboText(this);
    lieferant->setObjectName(QStringLiteral("lieferanten"));
    lieferant->settings.ntype = 1;
    lieferant->settings.subtype = 2;  // creditor folders
    lieferant->settings.canzeigefeld = n(adr::adr_cmatch);
    host_.binder().bind(*lieferant, puffer_.stueckliste, n(stu::stu_nadrid));
    g->addWidget(lieferant, 1, 1, 1, 3);

    const struct {
        const char* text;
        const char* name;
        QLineEdit** feld;
    } werte[] = {{"Einzel-EK", "ekpreis", &einzelEk}, {"Verschnitt", "verschnitt", &verschnitt}, {"GK", "gk", &gk},
                 {"Einzel", "einzelsumme", &einzel}, {"Gesamt", "ekpreis2", &gesamt}};
    int spalte = 0;
    // Each entry names the label, the object name and the member to fill. The label goes into grid
    // row 2 and its field into row 3 below; the column moves on only after the field, which keeps
    // the two aligned.
    for (const auto& w : werte) {
        g->addWidget(new ui::BaseLabel(QString::fromUtf8(w.text), this), 2, spalte);
        *w.feld = anzeigefeld(this, w.name);
        g->addWidget(*w.feld, 3, spalte++);
    }
    aktualisieren = new ui::BaseButton(QStringLiteral("EK-Preise aktualisieren"), this);
    aktualisieren->setObjectName(QStringLiteral("cmdekpreise"));
    aktualisieren->setToolTip(QStringLiteral("Aktualisiert die Preis der Stücklistenartikel aus den Stammdaten"));
    editierenKnopf = new ui::BaseButton(QStringLiteral("&Editieren"), this);
    editierenKnopf->setObjectName(QStringLiteral("cmdeditieren"));
    g->addWidget(aktualisieren, 4, 0, 1, 2);
    g->addWidget(editierenKnopf, 4, 2, 1, 2);
    // Who may not see purchase prices gets neither button.
    const bool ekVerborgen = frame::appContext().user.ldarfnichtekpreis;
    // The buttons are hidden, not left out, so the page can use both pointers for any user.
    aktualisieren->setVisible(!ekVerborgen);
    editierenKnopf->setVisible(!ekVerborgen);

    connect(aktualisieren, &QPushButton::clicked, this, &Preisbereich::ekPreiseAktualisieren);
    connect(editierenKnopf, &QPushButton::clicked, this, &Preisbereich::editieren);
    // Leaving the price box commits the line; a changed price rolls the line up.
    connect(ekpreis, &ui::BaseTextBox::userChanged, this, [this] {
        // The order counts: the typed price is committed, then rolled up, and only then is the
        // list rebuilt, so that it shows recalculated values.
        frame::mivo_tblupdate(host_.session(), puffer_.stueckliste);
        aufrollen();
        emit listeNeuAufbauen();
    });
    // Fills the fields for the line current at construction; no one can be connected to the signal
    // yet, and none is sent.
    aufrollen();
}

void Preisbereich::aufrollen() {
    // The result is replaced as a whole. stand() hands out these real values even where the fields
    // show "*".
    stand_ = zeileAufrollen(host_.session(), owner_, puffer_, art_);
    zeigen();
}

void Preisbereich::zeigen() {
    const bool verborgen = frame::appContext().user.ldarfnichtekpreis;
    // One function formats each price field, so the masking is decided in a single place. P, W and
    // G use the page's number of decimals, S and T have two.
    const auto text = [verborgen](const Decimal& d, int stellen) { return verborgen ? QStringLiteral("*") : zahlAnzeige(d, stellen); };
    einzelEk->setText(text(stand_.werte.P, art_.stellen));
    verschnitt->setText(text(stand_.werte.W, art_.stellen));
    gk->setText(text(stand_.werte.G, art_.stellen));
    einzel->setText(text(stand_.werte.S, 2));
    gesamt->setText(text(stand_.werte.T, 2));
    // The component's master price without surcharge.
    Decimal stamm;
    // Read from the article table by query, since the component is another article than the owner.
    // Without a current line no query runs and stamm keeps its initial value.
    if (const db::Cursor* l = host_.session().cursor(puffer_.stueckliste); l && !l->eof() && !l->bof()) {
        db::Database& db = host_.session().database();
        stamm = db::fromVariant(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", art::art_nek, art::kTable, art::art_nid),
                                          {l->value(n(stu::stu_nuartid)).toInt()}))
                    .toDecimal();
    }
    stammEk->setText(text(stamm, 2));
    // The roll-up may have written to the line; the bound boxes, price and supplier, have to read
    // it again.
    host_.binder().refresh();
}

void Preisbereich::ekPreiseAktualisieren() {
    // The qualified name reaches the free function; unqualified, the member of the same name would
    // be found and would not accept the arguments.
    articles::bom::ekPreiseAktualisieren(host_.session(), owner_, puffer_);
    aufrollen();
    emit listeNeuAufbauen();
}

void Preisbereich::editieren() {
    // Pending input is committed before the form opens, because the form works on the same buffer.
    // The session is passed as a plain void pointer inside a QVariant, so the receiver has to cast
    // it back to exactly db::DataSession*; it is only borrowed and stays with the host form.
    frame::mivo_tblupdate(host_.session(), puffer_.stueckliste, true);
    // The form changes the lines in this page's buffer, which the page shows and saves.
    nav::openEntryForm({QStringLiteral("anpassung"), {owner_, QVariant::fromValue(static_cast<void*>(&host_.session()))}, true, false});
    // The owner is made the current article again before the roll-up, wherever the form has left
    // that cursor.
    if (db::Cursor* a = host_.session().cursor(puffer_.artikel))
        a->locateById(owner_);
    aufrollen();
    emit listeNeuAufbauen();
    ekpreis->setFocus();
}

}  // namespace mivo::articles::bom
