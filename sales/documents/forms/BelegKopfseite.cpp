/*
 * Builds the page with a document's header fields, totals, payments and position tree, and keeps
 * it in step with the document. The constructor creates the widgets and files them in lookup
 * tables by field name, caption or command. einrichten then binds them to the buffer and shows
 * what the view settings of the kind ask for, so it has to run before the payments are shown.
 * Labels, button states, totals, payments and tree can each be refreshed afterwards. Position
 * commands leave the page as a signal with the command's name; only expanding and collapsing are
 * done here.
 */
#include "sales/documents/forms/BelegKopfseite.h"

#include "sales/documents/forms/BelegartenAuswahl.h"

#include "articles/NumFormat.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/BelegSummen.h"
#include "sales/documents/editor/Einkaufsbefehle.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/PositionsBaumAnsicht.h"
#include "sales/documents/forms/BelegStatuskaesten.h"
#include "sales/documents/forms/KundenKopfteil.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/BoundControl.h"
#include "ui/base/StandardForm2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Z = F::auftragzusatz;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
QString betrag(const db::Decimal& d) { return articles::deutscheZahl(d, 2); }

// These texts are captions and also the keys under which the value boxes are stored. summenZeigen
// looks the boxes up by the same words, so a caption changed here must be changed there as well.
const QStringList kSummen = {QStringLiteral("Summe"), QStringLiteral("Transportkosten"), QStringLiteral("Zeit (Std)"),
                             QStringLiteral("Gewicht (kg)"), QStringLiteral("Fläche (qm)")};
// The commands beside the position tree: name (the command's key and, but for the time
// estimate, its caption) and tooltip.
struct Knopf {
    const char* name;
    const char* tooltip;
};
// The order fixes the layout, since the buttons are placed three to a row in this sequence. The
// names are also the keys that knoepfeAnwenden uses and the text sent with the signal, so renaming
// one reaches beyond its caption.
const Knopf kPositionsKnoepfe[] = {
    {"Neue Position", "Neue Position anlegen"},
    {"Zwischenfügen", "Eine neue Position über der aktuell selektierten Position einfügen. Die nachfolgenden Positionen "
                      "werden neu durchnummeriert."},
    {"123", "Positionen neu durchnummerieren"},
    {"Bearbeiten", "Mehere Positionen bearbeiten"},
    {"Löschen", "Positionen löschen"},
    {"Wiederherst.", "gelöschte Positionen wiederherstellen"},
    {"Import", "Import von Excell-Dateien"},
    {"Schnellerfassung", "Positions-Schnellerfassung"},
    {"aus Zeiterfassung", "aus der Zeiterfassung übernehmen"},
    {"Hinzufügen", "Aus anderen Aufträgen hinzufügen"},
    {"Kopieren", "ausgewählte position kopieren"},
    {"Neue Gruppe", "Neue Gruppe anlegen"},
    {"Neue Unterpos.", "Neue Unterposition anlegen"},
    {"Musterpositionen", "Musterpositionen übernehmen"},
    {"Zeit schätzen", "Zeit schätzen"},
    {"Suchen", "Nach Position suchen"},
    {"Alles expandieren", "Alles expandieren"},
    {"Alles reduzieren", "Alles reduzieren"},
    {"GAEB-Datei", "GAEB-Datei einlesen"},
    {"vorh. Pos.", ""},
    {"Export Pos.", ""},
};
constexpr int kDatumBreite = 96;  // room for dd.MM.yyyy
constexpr int kBaumMindestHoehe = 170;  // the tree shows some rows at the least window size
constexpr int kKnopfSpalten = 3;

// The time estimate's button shows a clock face, drawn so that no font has to hold the sign.
QIcon uhrSymbol() {
    // Drawn on call and not kept as a static object, because a QPixmap needs a running
    // QGuiApplication. The circle starts at 1.5 and is 13 wide, so its centre is 1.5 + 6.5 = 8,
    // the point where both hands begin.
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    return QIcon(bild);
}
}  // namespace

// Files the box under the field name, and einrichten later binds each filed box to the field of
// that name. A key that is no database field therefore needs an exception there, as "frist" has.
// Placing the box and its label in a layout is left to the caller.
ui::BaseTextBox* BelegKopfseite::textfeld(const QString& feld, const char* text) {
    label(feld, QString::fromUtf8(text));
    auto* box = new ui::BaseTextBox(this);
    box->setObjectName(feld);
    felder_.insert(feld, box);
    return box;
}

// The label shares its key with the box it describes, which lets both be shown or hidden together.
QLabel* BelegKopfseite::label(const QString& name, const QString& text) {
    auto* l = new ui::BaseLabel(text, this);
    l->setObjectName(QStringLiteral("lbl_") + name);
    beschriftungen_.insert(name, l);
    return l;
}

// As with the text boxes, the key serves as field name when einrichten binds; "checkBoxProject" is
// the exception.
ui::BaseCheckBox* BelegKopfseite::kasten(const QString& feld, const QString& text) {
    auto* h = new ui::BaseCheckBox(text, this);
    h->setObjectName(feld);
    haken_.insert(feld, h);
    return h;
}

QLineEdit* BelegKopfseite::summenfeld(const QString& caption) {
    // Shown values only: the totals are stored by the save, never by their display.
    auto* e = new QLineEdit(this);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(90);
    summen_.insert(caption, e);
    return e;
}

// Left: customer, number, dates, predecessor, division.
void BelegKopfseite::kopfLinksBauen(QHBoxLayout* oben) {
    auto* links = new QGridLayout;
    // Counts the grid rows; whoever fills a row moves it on.
    int z = 0;
    kunde_ = new ui::BaseComboText(this);
    kunde_->setObjectName(QStringLiteral("cboKunde"));
    kunde_->settings.ntype = 1;
    kunde_->settings.canzeigefeld = n(F::adresse::adr_cmatch);
    kunde_->settings.cnummerfeld = n(F::adresse::adr_ckdnr);  // the customer number, not the internal id
    links->addWidget(label(n(A::auf_nadrid), QStringLiteral("Kunde")), z, 0);
    // The chooser spans columns 1 to 3, the width that a box, a second label and a second box take
    // in the rows below.
    links->addWidget(kunde_, z++, 1, 1, 3);
    // Adds one row of one or two labelled boxes; a null f2 leaves columns 2 and 3 free. textfeld
    // has to run before the label is fetched, because it is what creates and files the label.
    const auto reihe = [&](const char* f1, const char* t1, const char* f2, const char* t2) {
        ui::BaseTextBox* b1 = textfeld(n(f1), t1);
        links->addWidget(beschriftungen_.value(n(f1)), z, 0);
        links->addWidget(b1, z, 1);
        if (f2) {
            ui::BaseTextBox* b2 = textfeld(n(f2), t2);
            b2->setMaximumWidth(kDatumBreite + 40);
            links->addWidget(beschriftungen_.value(n(f2)), z, 2);
            links->addWidget(b2, z, 3);
        }
        ++z;
    };
    reihe(A::auf_cfaufnr, "Nummer", A::auf_deing, "Datum");
    reihe(A::auf_crnr, "Vorgänger:", A::auf_drdate, "Datum");
    reihe(A::auf_csparte, "Sparte", nullptr, nullptr);
    felder_.value(n(A::auf_csparte))->setMaximumWidth(80);
    // The document type beside the division; the values follow a changed type.
    belegart_ = new BelegartenAuswahl(kontext_, this);
    // The customer fills row 0 and the three calls above fill rows 1 to 3, so z is 4 by now and z
    // - 1 is the division's row. Its columns 2 and 3 are free because that call had no second
    // field.
    links->addWidget(label(n(A::auf_naauid), QStringLiteral("Auftragsart")), z - 1, 2);
    links->addWidget(belegart_, z - 1, 3);
    connect(belegart_, &BelegartenAuswahl::verlassen, this, [this] { summenZeigen(); });
    links->setColumnStretch(1, 1);
    oben->addLayout(links, 3);
}

// Middle: deadline, delivery, offer validity, priority, supplementary offer, done date.
void BelegKopfseite::kopfMitteBauen(QHBoxLayout* oben) {
    auto* mitte = new QGridLayout;
    int z = 0;
    const auto mreihe = [&](QWidget* l, QWidget* f) {
        mitte->addWidget(l, z, 0);
        mitte->addWidget(f, z++, 1);
    };
    const auto mfeld = [&](const QString& feld, const char* text) {
        ui::BaseTextBox* b = textfeld(feld, text);
        mreihe(beschriftungen_.value(feld), b);
        return b;
    };
    // The deadline box is bound per kind (the deadline, or the dunning level of an invoice).
    auto* frist = mfeld(QStringLiteral("frist"), "Abgabefrist ");
    mfeld(n(A::auf_dldate), "Liefertermin");
    mfeld(n(A::auf_dadatum2), "Ang. gültig bis");
    // The number box and the lookup box share this one row, and einrichten shows one of the two.
    // The holder keeps the row in place whichever it is.
    auto* prio = new QWidget(this);
    auto* pl = new QHBoxLayout(prio);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(textfeld(n(A::auf_nprio), "Priorität"));
    prioritaet_ = new ui::BaseComboText(prio);
    prioritaet_->setObjectName(QStringLiteral("cboPrioritaet"));
    prioritaet_->settings.ntype = 1236;
    prioritaet_->settings.canzeigefeld = n(F::prioritaeten::pri_ctext);
    pl->addWidget(prioritaet_, 1);
    pl->addStretch(1);
    mreihe(beschriftungen_.value(n(A::auf_nprio)), prio);
    // Two labelled boxes share this row as well, but each pair is shown or hidden by its own
    // setting.
    auto* na = new QWidget(this);
    auto* nl = new QHBoxLayout(na);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->addWidget(textfeld(n(Z::afz_nna), "NA:"));
    ui::BaseTextBox* am = textfeld(n(Z::afz_dber), "am:");
    nl->addWidget(beschriftungen_.value(n(Z::afz_dber)));
    nl->addWidget(am);
    mreihe(beschriftungen_.value(n(Z::afz_nna)), na);
    // Works on boxes filed by the calls above, so it has to follow them: value() gives a null
    // pointer for a key not yet filed.
    for (const char* f : {A::auf_dldate, A::auf_dadatum2, Z::afz_dber})
        felder_.value(n(f))->setMaximumWidth(kDatumBreite + 40);
    frist->setMaximumWidth(kDatumBreite + 40);
    feld(n(A::auf_nprio))->setMaximumWidth(60);
    feld(n(Z::afz_nna))->setMaximumWidth(60);
    nl->addStretch(1);
    mitte->setColumnStretch(2, 1);
    oben->addLayout(mitte, 2);
}

// Right: status boxes and the six free markers.
void BelegKopfseite::statusBauen(QHBoxLayout* oben) {
    auto* status = new QGridLayout;
    status->setVerticalSpacing(2);
    int sz = 0;
    for (const auto& [feld, text] : {std::pair{A::auf_lgeplant, "Eingeplant"}, std::pair{A::auf_lber, "erledigt"},
                                     std::pair{A::auf_lohne, "ohne Berechnung"}, std::pair{A::auf_labruf, "auf Abruf"}})
        status->addWidget(kasten(n(feld), QString::fromUtf8(text)), sz++, 0);
    auto* monitor = kasten(QStringLiteral("checkBoxProject"), QStringLiteral("Projektmonitor"));
    monitor->setToolTip(QStringLiteral("Projektmonitor ein- oder ausblenden"));
    status->addWidget(monitor, sz++, 0);
    // The markers fill column 1 from row 0 to row 5, beside the four status boxes in rows 0 to 3
    // and the monitor box in row 4. Row 6 lies below both columns and takes the spare height,
    // which keeps the boxes close together.
    for (int j = 1; j <= 6; ++j)
        status->addWidget(kasten(QStringLiteral("auf_lf%1").arg(j), QStringLiteral("frei%1").arg(j)), j - 1, 1);
    status->setRowStretch(6, 1);
    oben->addLayout(status, 2);
    // Passed on as a signal, since the page itself changes nothing when the call-off mark does.
    connect(haken_.value(n(A::auf_labruf)), &ui::BaseCheckBox::userChanged, this, [this] { emit abrufGeaendert(); });
}

// Totals and open amounts, the payments list beside them.
void BelegKopfseite::werteReiheBauen(QVBoxLayout* aussen) {
    auto* mittelReihe = new QHBoxLayout;
    aussen->addLayout(mittelReihe);
    summenBlock_ = new QGroupBox(QStringLiteral("Werte"), this);
    auto* sg = new QGridLayout(summenBlock_);
    sg->setVerticalSpacing(2);
    // Each value gets its own column, with the caption in row 0 and the box in row 1.
    for (int i = 0; i < kSummen.size(); ++i) {
        sg->addWidget(new QLabel(kSummen[i], summenBlock_), 0, i);
        sg->addWidget(summenfeld(kSummen[i]), 1, i);
    }
    mittelReihe->addWidget(summenBlock_, 3);
    restwertBlock_ = new QGroupBox(QStringLiteral("Restwert"), this);
    auto* rg = new QGridLayout(restwertBlock_);
    rg->setVerticalSpacing(2);
    rg->addWidget(new QLabel(QStringLiteral("Netto"), restwertBlock_), 0, 0);
    // Net and gross boxes go into the same table as the totals. Both summenZeigen and
    // zahlungenZeigen write them, so the later call decides what is seen.
    rg->addWidget(summenfeld(QStringLiteral("Netto")), 1, 0);
    rg->addWidget(new QLabel(QStringLiteral("Brutto"), restwertBlock_), 0, 1);
    rg->addWidget(summenfeld(QStringLiteral("Brutto")), 1, 1);
    mittelReihe->addWidget(restwertBlock_, 1);
    // The payments list beside them only where the kind shows it: a list made and hidden
    // costs more than the totals beside it.
    werteReihe_ = mittelReihe;
}

// Makes the list on the first call and hands out the same one afterwards, so the signal is
// connected once. It needs the row layout that werteReiheBauen has stored.
QTableWidget* BelegKopfseite::zahlungslisteBauen() {
    if (zahlungen_)
        return zahlungen_;
    zahlungen_ = new QTableWidget(0, 3, this);
    zahlungen_->setObjectName(QStringLiteral("grdZahlungen"));
    zahlungen_->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Art"), QStringLiteral("Betrag")});
    QFont klein = zahlungen_->font();
    klein.setPointSize(8);
    zahlungen_->setFont(klein);
    zahlungen_->horizontalHeader()->setFont(klein);
    zahlungen_->verticalHeader()->hide();
    zahlungen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zahlungen_->setSelectionBehavior(QAbstractItemView::SelectRows);
    zahlungen_->setMaximumHeight(90);
    werteReihe_->addWidget(zahlungen_, 2);
    // A payment row opens its payment, a set-off row the document it came from.
    connect(zahlungen_, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        // Both ids are kept on the item in column 0, so a double click in any column reads them
        // there. A row without that item does nothing.
        if (QTableWidgetItem* z = zahlungen_->item(zeile, 0))
            zahlungszeileOeffnen(z->data(Qt::UserRole).toLongLong(), z->data(Qt::UserRole + 1).toLongLong());
    });
    return zahlungen_;
}

// The position tree takes the free space; the position commands beside it.
void BelegKopfseite::baumReiheBauen(QVBoxLayout* aussen) {
    auto* baumReihe = new QHBoxLayout;
    baumReihe->setContentsMargins(4, 0, 4, 4);
    aussen->addLayout(baumReihe, 1);
    baum_ = new PositionsBaumAnsicht(kontext_.doc, this);
    baum_->setObjectName(QStringLiteral("tree"));
    baum_->setMinimumHeight(kBaumMindestHoehe);
    baumReihe->addWidget(baum_, 1);
    // Three columns of commands: the column stays as high as the tree's least height.
    auto* knoepfe = new QVBoxLayout;
    knoepfe->setSpacing(2);
    auto* textKnoepfe = new QGridLayout;
    textKnoepfe->setSpacing(2);
    knoepfe->addLayout(textKnoepfe);
    int textKnopf = 0;
    auto* symbole = new QHBoxLayout;
    // Creates a button for each table entry and sorts it into the grid of captions or the row of
    // symbols by the length of its text.
    for (const Knopf& def : kPositionsKnoepfe) {
        const QString name = QString::fromUtf8(def.name);
        // The time estimate has a symbol only; expand and collapse all as well.
        auto* b = new QPushButton(this);
        if (name == u"Zeit schätzen")
            b->setIcon(uhrSymbol());
        else if (name == u"Alles expandieren")
            b->setText(QStringLiteral("+"));
        else if (name == u"Alles reduzieren")
            b->setText(QStringLiteral("\u2212"));
        else
            b->setText(name);
        b->setObjectName(name);
        b->setToolTip(QString::fromUtf8(def.tooltip));
        knoepfe_.insert(name, b);
        // The clock button has no text, and plus and minus have one character, so these three
        // become narrow symbol buttons; "123" has three characters and goes to the grid. A future
        // caption of a single character would land among the symbols.
        if (b->text().size() <= 1) {
            b->setFixedWidth(32);
            symbole->addWidget(b);
        } else {
            // Only captioned buttons are counted, so the symbols leave no gaps. "Suchen" comes
            // after fourteen of them and has index 14: row 14 / 3 = 4, column 14 % 3 = 2.
            textKnoepfe->addWidget(b, textKnopf / kKnopfSpalten, textKnopf % kKnopfSpalten);
            ++textKnopf;
        }
        // The name is captured by value because the loop variable is gone when the click arrives.
        // Expanding and collapsing touch the view alone and are done at once.
        connect(b, &QPushButton::clicked, this, [this, name] {
            if (name == u"Alles expandieren")
                baum_->expandAll();
            else if (name == u"Alles reduzieren")
                baum_->collapseAll();
            else
                emit befehl(name);
        });
    }
    knoepfe->addLayout(symbole);
    knoepfe->addStretch(1);
    baumReihe->addLayout(knoepfe);
}

BelegKopfseite::BelegKopfseite(BelegSeitenKontext& kontext, QWidget* parent) : QWidget(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("Page1"));
    // The header's parts sit in a scrolled holder: a window lower than they need scrolls them
    // instead of squeezing them; the position tree below keeps its rows in view and takes the
    // height left.
    auto* rahmen = new QVBoxLayout(this);
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->setSpacing(2);
    rollbereich_ = new ui::Rollbereich(this);
    rollbereich_->setObjectName(QStringLiteral("scrDaten"));
    auto* inhalt = new QWidget(rollbereich_);
    inhalt->setObjectName(QStringLiteral("inhalt"));
    rollbereich_->setInhalt(inhalt);
    rollbereich_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);  // the tree takes what is left
    rahmen->addWidget(rollbereich_);
    aussen_ = new QVBoxLayout(inhalt);
    QVBoxLayout* aussen = aussen_;
    aussen->setContentsMargins(4, 4, 4, 4);

    auto* oben = new QHBoxLayout;
    aussen->addLayout(oben);

    // The order of these calls is the order on screen, from left to right for the first three.
    kopfLinksBauen(oben);
    kopfMitteBauen(oben);
    statusBauen(oben);
    werteReiheBauen(aussen);
    // Goes into the outer layout, not the scrolled one, which keeps the tree outside the scrolled
    // holder.
    baumReiheBauen(rahmen);

    // The status boxes of the kind below the header fields.
    statuskaesten_ = new BelegStatuskaesten(kontext_, *this, this);
    aussen->insertWidget(1, statuskaesten_);
    // The customer part below the header fields; the chooser follows a changed customer.
    kundenteil_ = new KundenKopfteil(kontext_, this);
    // Uses index 1 a second time on purpose: the status boxes just put there move to 2. From top
    // to bottom the holder then has header fields, customer part, status boxes and totals.
    aussen->insertWidget(1, kundenteil_);
    // Queued, so the delivery addresses are applied from the event loop after the chooser's own
    // handling of the change has returned, not in the middle of it.
    connect(kunde_, &ui::BaseComboText::changeRaised, kundenteil_, &KundenKopfteil::lieferadressenAnwenden, Qt::QueuedConnection);
}

void BelegKopfseite::binden(QWidget* control, const QString& feld) { belegFeldBinden(kontext_, control, feld); }

// Binds the controls first, then applies visibility and captions, and at the end lets the embedded
// parts set themselves up. The view passed in is not kept; what later refreshes need of it is
// copied into members.
void BelegKopfseite::einrichten(const BelegAnsicht& a) {
    binden(kunde_, n(A::auf_nadrid));
    // Leaves out the deadline box, whose key is no field, and the priority number when the lookup
    // box stands in for it.
    for (auto it = felder_.cbegin(); it != felder_.cend(); ++it)
        if (it.key() != u"frist" && (it.key() != n(A::auf_nprio) || !a.prioritaetAuswahl))
            binden(it.value(), it.key());
    // The kind decides which field lies behind the deadline box, so the field comes from the view
    // settings.
    binden(felder_.value(QStringLiteral("frist")), a.beschriftung.fristFeld);
    for (auto it = haken_.cbegin(); it != haken_.cend(); ++it)
        if (it.key() != u"checkBoxProject")
            binden(it.value(), it.key());
    // Only the priority control shown is bound (the lookup box reads its type code's set-up).
    if (a.prioritaetAuswahl)
        binden(prioritaet_, n(Z::afz_npriid));

    // The list counts from 0 and the fields from 1: entry 0 belongs to auf_lf1, entry 5 to
    // auf_lf6. The page has six such boxes, so the list must not be longer.
    for (std::size_t j = 0; j < a.kugeln.size(); ++j) {
        ui::BaseCheckBox* k = haken_.value(QStringLiteral("auf_lf%1").arg(j + 1));
        k->setVisible(a.kugeln[j].sichtbar);
        if (a.kugeln[j].sichtbar)
            k->setText(a.kugeln[j].caption);
    }
    // The two priority controls get opposite settings, so exactly one of them is shown, matching
    // the one bound above.
    prioritaet_->setVisible(a.prioritaetAuswahl);
    feld(n(A::auf_nprio))->setVisible(!a.prioritaetAuswahl);
    for (QWidget* w : {static_cast<QWidget*>(feld(n(Z::afz_nna))), static_cast<QWidget*>(beschriftung(n(Z::afz_nna)))})
        w->setVisible(a.naSichtbar);
    for (QWidget* w : {static_cast<QWidget*>(feld(n(Z::afz_dber))), static_cast<QWidget*>(beschriftung(n(Z::afz_dber)))})
        w->setVisible(a.erledigtAmSichtbar);
    haken(n(A::auf_lgeplant))->setVisible(a.eingeplantSichtbar);
    haken(n(A::auf_lohne))->setVisible(a.ohneBerechnungSichtbar);
    haken(n(A::auf_lohne))->setText(a.ohneBerechnung);
    // Needs both conditions: the document is an order, and the caption settings allow the call-off
    // mark.
    haken(n(A::auf_labruf))->setVisible(kontext_.doc.nstatus == belegart::kAuftrag && a.beschriftung.abrufSichtbar);
    haken(QStringLiteral("checkBoxProject"))->setChecked(a.projektmonitor);
    restwertBlock_->setVisible(a.restwertSichtbar);
    // Remembered for zahlungenZeigen. Whenever this is true the list has been built in the next
    // step, so that method can use it without a null check.
    zahlungenSichtbar_ = a.zahlungenSichtbar;
    if (a.zahlungenSichtbar)
        zahlungslisteBauen()->show();
    else if (zahlungen_)
        zahlungen_->hide();
    // Only stored here; the columns are hidden by the next baumAktualisieren.
    entfernteSpalten_ = a.entfernteBaumSpalten;
    beschriften(a.beschriftung);
    statuskaesten_->einrichten();
    kundenteil_->einrichten();
    belegart_->einrichten();
}

// Sets texts and visibility but binds nothing, so it can be repeated on a bound page. A label and
// its box are switched together, so that no caption is left without its field. The button states
// follow at the end.
void BelegKopfseite::beschriften(const BelegBeschriftung& b) {
    beschriftung(n(A::auf_deing))->setText(b.datum);
    beschriftung(n(A::auf_crnr))->setText(b.vorgaengerNr);
    for (QWidget* w : {static_cast<QWidget*>(beschriftung(n(A::auf_crnr))), static_cast<QWidget*>(feld(n(A::auf_crnr)))})
        w->setVisible(b.vorgaengerNrSichtbar);
    beschriftung(n(A::auf_drdate))->setText(b.vorgaengerDatum);
    for (QWidget* w : {static_cast<QWidget*>(beschriftung(n(A::auf_drdate))), static_cast<QWidget*>(feld(n(A::auf_drdate)))})
        w->setVisible(b.vorgaengerDatumSichtbar);
    beschriftung(QStringLiteral("frist"))->setText(b.frist);
    for (QWidget* w : {static_cast<QWidget*>(beschriftung(QStringLiteral("frist"))), static_cast<QWidget*>(feld(QStringLiteral("frist")))})
        w->setVisible(b.fristSichtbar);
    beschriftung(n(A::auf_dldate))->setText(b.liefertermin);
    haken(n(A::auf_lber))->setText(b.erledigt);
    for (QWidget* w : {static_cast<QWidget*>(beschriftung(n(A::auf_cfaufnr))), static_cast<QWidget*>(feld(n(A::auf_cfaufnr)))})
        w->setVisible(b.nummerSichtbar);
    for (QWidget* w : {static_cast<QWidget*>(beschriftung(n(A::auf_dadatum2))), static_cast<QWidget*>(feld(n(A::auf_dadatum2)))})
        w->setVisible(b.angebotGueltigSichtbar);
    knoepfeAnwenden();
}

// Sets the position buttons from the document's state and the form's read-only state. Searching,
// expanding and collapsing are not among them and stay as they were built.
void BelegKopfseite::knoepfeAnwenden() {
    SalesDocument& doc = kontext_.doc;
    db::Cursor* auftrag = doc.findCursor(SalesDocument::kAuftrag);
    // A missing cursor or one without a row counts as no labour leasing, so the buttons can be set
    // even without a loaded document row.
    const bool leiharbeit = auftrag && !auftrag->eof() && auftrag->value(n(A::auf_lauel)).toBool();
    const PositionsKnoepfe k = positionsKnoepfe(doc, kontext_.form.lreadonly(), leiharbeit);
    // The name must match an entry of kPositionsKnoepfe letter for letter, because the button
    // found is used without a null check. Leaving out the last argument shows the button.
    const auto setze = [this](const char* name, bool aktiv, bool sichtbar = true) {
        QPushButton* b = knopf(QString::fromUtf8(name));
        b->setEnabled(aktiv);
        b->setVisible(sichtbar);
    };
    setze("Neue Position", k.neu);
    setze("Zwischenfügen", k.zwischen);
    setze("123", k.neuordnen);
    setze("Bearbeiten", k.bearbeiten);
    setze("Löschen", k.loeschen);
    setze("Wiederherst.", k.wiederherstellen);
    setze("Schnellerfassung", k.schnell);
    setze("aus Zeiterfassung", k.zeiterfassung, k.zeiterfassungSichtbar);
    setze("Hinzufügen", k.hinzufuegen, k.hinzufuegenSichtbar);
    setze("Kopieren", k.kopieren);
    setze("Neue Gruppe", k.gruppe);
    setze("Neue Unterpos.", k.unterposition, k.unterpositionSichtbar);
    // Follows the permission for a new position and has no rule of its own.
    setze("Musterpositionen", k.neu);
    setze("Zeit schätzen", k.schaetzen, k.schaetzenSichtbar);
    setze("Import", !kontext_.form.lreadonly());
    // The construction program's commands serve inquiries, offers and orders.
    const bool konstruktion = doc.nstatus == belegart::kAnfrage || doc.nstatus == belegart::kAngebot || doc.nstatus == belegart::kAuftrag;
    // These two depend on the kind alone: they stay enabled on a read-only form and are hidden for
    // the other kinds.
    setze("vorh. Pos.", true, konstruktion);
    setze("Export Pos.", true, konstruktion);
}

// Takes all figures from one awert call, so the boxes show values of the same moment.
void BelegKopfseite::summenZeigen() {
    const BelegSummenAnzeige s = awert(kontext_.doc);
    summe(QStringLiteral("Summe"))->setText(betrag(s.summe));
    summe(QStringLiteral("Transportkosten"))->setText(betrag(s.transportkosten));
    summe(QStringLiteral("Zeit (Std)"))->setText(betrag(s.zeitStunden));
    summe(QStringLiteral("Gewicht (kg)"))->setText(betrag(s.gewicht));
    summe(QStringLiteral("Fläche (qm)"))->setText(betrag(s.flaeche));
    // isVisibleTo(this) asks about the block within the page, so the amounts are also filled while
    // the page itself is not on screen. When the condition fails, the boxes keep their earlier
    // text.
    if (restwertBlock_->isVisibleTo(this) && s.restwertGezeigt) {
        summe(QStringLiteral("Netto"))->setText(betrag(s.restNetto));
        summe(QStringLiteral("Brutto"))->setText(betrag(s.restBrutto));
    }
}

void BelegKopfseite::zahlungenZeigen() {
    if (!zahlungenSichtbar_)
        return;
    const Restwerte r = refreshzahlungen(kontext_.doc);
    // A shorter list drops its surplus rows here. The rows that remain get new items, and the
    // table deletes the ones they replace.
    zahlungen_->setRowCount(int(r.zahlungen.size()));
    for (int i = 0; i < int(r.zahlungen.size()); ++i) {
        const Zahlung& z = r.zahlungen[std::size_t(i)];
        auto* datum = new QTableWidgetItem(z.datum.toString(QStringLiteral("dd.MM.yyyy")));
        // Column 0 carries the payment id and, one role further, the credit note id; the double
        // click reads both from there.
        datum->setData(Qt::UserRole, z.zahId);
        datum->setData(Qt::UserRole + 1, z.gutschriftId);
        zahlungen_->setItem(i, 0, datum);
        zahlungen_->setItem(i, 1, new QTableWidgetItem(z.art.trimmed()));
        auto* b = new QTableWidgetItem(betrag(z.brutto));
        b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        zahlungen_->setItem(i, 2, b);
        // Runs after all three items of the row exist, since item() gives null for an empty cell.
        for (int spalte = 0; spalte < 3; ++spalte)
            zahlungen_->item(i, spalte)->setToolTip(z.text.trimmed());
    }
    zahlungen_->resizeColumnsToContents();
    // The remaining amounts come from the same result as the rows, so list and boxes agree.
    summe(QStringLiteral("Netto"))->setText(betrag(r.netto));
    summe(QStringLiteral("Brutto"))->setText(betrag(r.brutto));
}

// Hides the columns after every refresh and not once at set-up, so the choice also holds for a
// tree filled anew.
void BelegKopfseite::baumAktualisieren() {
    baum_->aktualisieren();
    for (int spalte : entfernteSpalten_)
        baum_->setColumnHidden(spalte, true);
}

// Reports a press on the page's free area. A press that a child widget accepts does not reach this
// handler.
void BelegKopfseite::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    emit angeklickt();
}

// Puts the focus into the chooser's inner text box, ready for typing. A disabled chooser leaves
// the focus where it is.
void BelegKopfseite::fokus() {
    if (kunde_->isEnabled() && kunde_->textBox())
        kunde_->textBox()->setFocus();
}

}  // namespace mivo::sales::forms
