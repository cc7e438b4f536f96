/*
 * Runs a dialog for manual stock postings and keeps its fields in step with the chosen article, a
 * row of that article's parcel list and one or two order positions. Article choices, whether from
 * the lookup box or the number search, end in artikelWechsel, which reloads liste_ and on a new
 * choice lets postenNehmen copy a row into the fields. The ids behind the visible texts live in
 * nartid_, nadtid_, nadtid2_ and nalaid_, and buchen combines them with the widget values into one
 * request. While oeffnung_ is true the constructor can run the same methods without overwriting
 * the saved mode or dropping the handed position.
 */
#include "stock/postings/forms/BestandsbuchungForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "stock/postings/ArtikelSuche.h"
#include "stock/postings/AuftragsPosition.h"
#include "stock/postings/forms/Buchungskontext.h"
#include "stock/postings/forms/Eingaben.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::stock::postings::forms {

namespace {

// Key and section are shared by the read in the constructor and the write in setArt, so both must
// keep using the same pair or the mode is no longer remembered.
const QString kSchluessel = QStringLiteral("Art der Lagerbuchung");
const QString kAbschnitt = QStringLiteral("Bestandsbuchung");
constexpr int kChargeBreite = 30;   // ala_cser
constexpr int kDetailsBreite = 80;  // ala_ctext

// As the number boxes show them: the workstation's decimal sign, no thousands separator.
QString zahl(const db::Decimal& d, int stellen) {
    // With a German locale, 1234.5 at two places becomes "1234,50" rather than "1.234,50".
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(d.toDouble(), 'f', stellen);
}

// Clears only the editable flag, so a cell can still be selected and clicked. The item has no
// owner until setItem hands it to a table.
QTableWidgetItem* zelle(const QString& text, bool rechts = false) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (rechts)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Whole-row, single selection lets the callers treat currentRow() as the one chosen entry.
QTableWidget* tabelle(QWidget* parent, const QString& name, const QStringList& spalten) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setColumnCount(int(spalten.size()));
    t->setHorizontalHeaderLabels(spalten);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

}  // namespace

// Creates all widgets first, then connects them, then runs the opening through setArt and
// artikelWechsel, which touch nearly every control and so need them to exist.
BestandsbuchungForm::BestandsbuchungForm(db::Database& db, qint64 artikel, qint64 adtid, QWidget* parent)
    : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("bestandsbuchung"));
    setWindowTitle(QStringLiteral("Lagerbuchungen"));
    auto* layout = new QVBoxLayout(this);

    auto* optionen = new QHBoxLayout;
    modus = new QButtonGroup(this);
    const QStringList titel{QStringLiteral("aus dem Lager"), QStringLiteral("ins Lager"), QStringLiteral("Umbuchen Lagerort"),
                            QStringLiteral("Umbuchen Auftrag")};
    // The button ids run from 1 to 4 and are cast directly to Buchungsart, so the order of the
    // titles must follow the values of that enum. The same numbers are what the workstation
    // setting stores.
    for (int i = 0; i < titel.size(); ++i) {
        auto* o = new QRadioButton(titel[i], this);
        o->setObjectName(QStringLiteral("option%1").arg(i + 1));
        modus->addButton(o, i + 1);
        optionen->addWidget(o);
    }
    optionen->addStretch(1);
    layout->addLayout(optionen);

    auto* g = new QGridLayout;
    int z = 0;
    // Adds a label in column 0 and an empty row layout in column 1, then advances z. Because z is
    // captured by reference, the hit table can take a grid row of its own in between: number in
    // row 0, hits in row 1, article in row 2.
    auto zeile = [&](const QString& beschriftung) {
        g->addWidget(new QLabel(beschriftung, this), z, 0);
        auto* reihe = new QHBoxLayout;
        g->addLayout(reihe, z++, 1);
        return reihe;
    };
    nummer = new QLineEdit(this);
    nummer->setObjectName(QStringLiteral("nummer"));
    zeile(QStringLiteral("Art.Nr. / Bestell-Nr."))->addWidget(nummer);
    treffer = tabelle(this, QStringLiteral("treffer"), {QStringLiteral("Nummer"), QStringLiteral("Rev."), QStringLiteral("Bezeichnung")});
    treffer->setMaximumHeight(160);
    treffer->hide();
    g->addWidget(treffer, z++, 1);
    artikelBox = forms::artikelBox(this, QStringLiteral("artikel"), 2);
    zeile(QStringLiteral("Artikel"))->addWidget(artikelBox);
    {
        auto* reihe = zeile(QStringLiteral("Lagerort"));
        von = new QLabel(QStringLiteral("von"), this);
        lagerort = lagerortBox(this, QStringLiteral("lagerort"));
        nach = new QLabel(QStringLiteral("nach"), this);
        lagerort2 = lagerortBox(this, QStringLiteral("lagerort2"));
        reihe->addWidget(von);
        reihe->addWidget(lagerort, 1);
        reihe->addWidget(nach);
        reihe->addWidget(lagerort2, 1);
    }
    {
        auto* reihe = zeile(QStringLiteral("Auftrag/Position"));
        position = new QLineEdit(this);
        position->setObjectName(QStringLiteral("position"));
        position->setMaxLength(20);
        positionOeffnen = new ui::BaseButton(QStringLiteral("Öffnen"), this);
        positionOeffnen->setObjectName(QStringLiteral("cmdPosition"));
        nachPosition = new QLabel(QStringLiteral("nach"), this);
        position2 = new QLineEdit(this);
        position2->setObjectName(QStringLiteral("position2"));
        position2->setMaxLength(20);
        position2Oeffnen = new ui::BaseButton(QStringLiteral("Öffnen"), this);
        position2Oeffnen->setObjectName(QStringLiteral("cmdPosition2"));
        for (QWidget* w : std::initializer_list<QWidget*>{position, positionOeffnen, nachPosition, position2, position2Oeffnen})
            reihe->addWidget(w);
    }
    {
        auto* reihe = zeile(QStringLiteral("Länge"));
        laenge = mengenBox(this, QStringLiteral("laenge"), 2);
        breite = mengenBox(this, QStringLiteral("breite"), 2);
        staerke = mengenBox(this, QStringLiteral("staerke"), 2);
        reihe->addWidget(laenge);
        reihe->addWidget(new QLabel(QStringLiteral("Breite"), this));
        reihe->addWidget(breite);
        reihe->addWidget(new QLabel(QStringLiteral("Stärke"), this));
        reihe->addWidget(staerke);
        reihe->addStretch(1);
    }
    {
        auto* reihe = zeile(QStringLiteral("Charge"));
        charge = new QLineEdit(this);
        charge->setObjectName(QStringLiteral("charge"));
        // postenNehmen cuts parcel texts to the same widths, since a stored text may be longer
        // than the field accepts.
        charge->setMaxLength(kChargeBreite);
        details = new QLineEdit(this);
        details->setObjectName(QStringLiteral("details"));
        details->setMaxLength(kDetailsBreite);
        reihe->addWidget(charge);
        reihe->addWidget(new QLabel(QStringLiteral("Details"), this));
        reihe->addWidget(details, 1);
    }
    buchungstext = new QComboBox(this);
    buchungstext->setObjectName(QStringLiteral("buchungstext"));
    buchungstext->setEditable(true);
    buchungstext->addItems(fruehereBuchungstexte(db_));
    // Filling an empty combo box selects its first entry, so without this line an earlier posting
    // text would stand in the field, and be posted, without having been chosen.
    buchungstext->setCurrentText(QString());
    zeile(QStringLiteral("Buchungstext"))->addWidget(buchungstext, 1);
    {
        auto* reihe = zeile(QStringLiteral("Preis"));
        preis = mengenBox(this, QStringLiteral("preis"), 2);
        menge = mengenBox(this, QStringLiteral("menge"), 3);
        datum = datumBox(this, QStringLiteral("datum"));
        reihe->addWidget(preis);
        reihe->addWidget(new QLabel(QStringLiteral("Menge"), this));
        reihe->addWidget(menge);
        reihe->addWidget(new QLabel(QStringLiteral("Bewegungsdatum"), this));
        reihe->addWidget(datum);
        reihe->addStretch(1);
    }
    gesamtbestand = new QLineEdit(this);
    gesamtbestand->setObjectName(QStringLiteral("gesamtbestand"));
    gesamtbestand->setReadOnly(true);
    gesamtbestand->setAlignment(Qt::AlignRight);
    gesamtbestand->setFocusPolicy(Qt::NoFocus);
    {
        auto* reihe = zeile(QStringLiteral("Gesamtbestand"));
        reihe->addWidget(gesamtbestand);
        reihe->addStretch(1);
    }
    g->setColumnStretch(1, 1);
    layout->addLayout(g);

    posten = tabelle(this, QStringLiteral("posten"),
                   {QStringLiteral("Lagerort"), QStringLiteral("Länge"), QStringLiteral("Breite"), QStringLiteral("Stärke"),
                    QStringLiteral("Mindestbest."), QStringLiteral("Bestand"), QStringLiteral("Charge"), QStringLiteral("Details")});
    layout->addWidget(posten, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    cmdBuchen = new ui::BaseButton(QStringLiteral("Buchen"), this);
    cmdBuchen->setObjectName(QStringLiteral("cmdBuchen"));
    cmdBuchenSchliessen = new ui::BaseButton(QStringLiteral("Buchen u. Schließen"), this);
    cmdBuchenSchliessen->setObjectName(QStringLiteral("cmdBuchenSchliessen"));
    cmdEnde = new ui::BaseButton(QStringLiteral("Ende"), this);
    cmdEnde->setObjectName(QStringLiteral("cmdEnde"));
    for (ui::BaseButton* b : {cmdBuchen, cmdBuchenSchliessen, cmdEnde})
        knoepfe->addWidget(b);
    layout->addLayout(knoepfe);

    // idClicked reports user clicks only. The setChecked call inside setArt therefore does not
    // lead back here.
    connect(modus, &QButtonGroup::idClicked, this, [this](int id) { setArt(Buchungsart(id)); });
    // textEdited, unlike textChanged, stays silent on setText, so a number written by
    // artikelWechsel or by a click in the hit list starts no new search.
    connect(nummer, &QLineEdit::textEdited, this, &BestandsbuchungForm::nummerGetippt);
    connect(nummer, &QLineEdit::editingFinished, this, &BestandsbuchungForm::nummerVerlassen);
    // A single click only copies the texts of the hit. Its setText also resets the modified flag
    // that nummerVerlassen tests, and it is the double click that takes the article by its id.
    connect(treffer, &QTableWidget::cellClicked, this, [this](int row, int) {
        nummer->setText(treffer->item(row, 0)->text());
        artikelBox->textBox()->setText(treffer->item(row, 2)->text());
    });
    connect(treffer, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        treffer->hide();
        artikelNehmen(treffer->item(row, 0)->data(Qt::UserRole).toLongLong());
    });
    connect(artikelBox, &ui::BaseComboText::changeRaised, this, [this] { artikelWechsel(artikelBox->value(), true); });
    // The signal also fires when listeZeigen sets the current cell. Without the flag, each reload
    // after a posting would overwrite the fields the user wants to keep.
    connect(posten, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!fuellen_)
            postenNehmen(row);
    });
    connect(position, &QLineEdit::editingFinished, this, [this] { positionVerlassen(false); });
    connect(position2, &QLineEdit::editingFinished, this, [this] { positionVerlassen(true); });
    connect(positionOeffnen, &QPushButton::clicked, this, [this] { positionWaehlen(false); });
    connect(position2Oeffnen, &QPushButton::clicked, this, [this] { positionWaehlen(true); });
    connect(cmdBuchen, &QPushButton::clicked, this, [this] { buchen(false); });
    connect(cmdBuchenSchliessen, &QPushButton::clicked, this, [this] { buchen(true); });
    connect(cmdEnde, &QPushButton::clicked, this, &QDialog::reject);

    for (ui::BaseComboText* box : {artikelBox, lagerort, lagerort2})
        box->Init();
    // The mode from the workstation before the opening runs.
    bool ok = false;
    const int gespeichert = frame::getsetting(kSchluessel, QStringLiteral("1"), kAbschnitt).toString().toInt(&ok);
    // A stored "3" selects mode 3, while "7" or a text that is no number falls back to
    // AusDemLager. The range check has to come before the cast.
    setArt(ok && gespeichert >= 1 && gespeichert <= 4 ? Buchungsart(gespeichert) : Buchungsart::AusDemLager);
    // The opening: the handed position is the source; a handed article runs the article change.
    nadtid_ = adtid;
    // With an article, the full change runs but keeps nadtid_, because oeffnung_ is still true.
    // Without one, the call only empties the list and shows the text of the handed position.
    if (artikel > 0) {
        artikelBox->setValue(artikel);
        artikelWechsel(artikel, true);
    } else {
        artikelWechsel(0, false);
    }
    menge->setValue(0);
    // From here on setArt saves the mode, and a new article drops the source position.
    oeffnung_ = false;
    resize(900, 760);
}

// checkedId() is -1 while no option is checked; the bound turns that into 1, so the cast stays
// within the four modes.
Buchungsart BestandsbuchungForm::art() const { return Buchungsart(qBound(1, modus->checkedId(), 4)); }

// Checks the option as well, so that calls from code and clicks end in the same state. The first
// place and the first position stay visible in all modes; only the target controls and the
// "von"/"nach" labels depend on the mode.
void BestandsbuchungForm::setArt(Buchungsart a) {
    if (QAbstractButton* o = modus->button(int(a)))
        o->setChecked(true);
    const bool ort = a == Buchungsart::UmbuchenLagerort, auftrag = a == Buchungsart::UmbuchenAuftrag;
    von->setVisible(ort);
    nach->setVisible(ort);
    lagerort2->setVisible(ort);
    nachPosition->setVisible(auftrag);
    position2->setVisible(auftrag);
    position2Oeffnen->setVisible(auftrag);
    if (!oeffnung_)
        frame::savesetting(kSchluessel, QString::number(int(a)), kAbschnitt);
}

void BestandsbuchungForm::listeZeigen(int zeile) {
    // Raised for the whole refill, since both the changed row count and setCurrentCell can move
    // the current cell and would otherwise reach postenNehmen.
    fuellen_ = true;
    posten->setRowCount(int(liste_.size()));
    for (int r = 0; r < int(liste_.size()); ++r) {
        const Lagerposten& p = liste_[std::size_t(r)];
        const QStringList texte{p.lagerort, zahl(p.laenge, 2), zahl(p.breite, 2), zahl(p.staerke, 2), zahl(p.mindestbestand, 2),
                                zahl(p.bestand, 3), p.charge, p.details};
        // Columns 1 to 5 hold the numbers, from length to stock, and are right-aligned. A column
        // inserted into texte shifts this range and must match the headers given in the
        // constructor.
        for (int c = 0; c < texte.size(); ++c)
            posten->setItem(r, c, zelle(texte[c], c >= 1 && c <= 5));
    }
    // Keeps the former row if it still exists. If row 4 was current and only three rows remain, or
    // no row was current (-1), row 0 is chosen.
    if (!liste_.empty())
        posten->setCurrentCell(zeile >= 0 && zeile < int(liste_.size()) ? zeile : 0, 0);
    fuellen_ = false;
}

// Both kinds of call refresh the list, the number, the total and the position texts. Only
// `geaendert` touches the input fields, which is why buchen passes false to keep them for a
// repeated posting.
void BestandsbuchungForm::artikelWechsel(qint64 id, bool geaendert) {
    nartid_ = id;
    // Read before the refill, because rebuilding the rows can change the current one.
    const int vorher = posten->currentRow();
    liste_ = lagerposten(db_, id);
    listeZeigen(vorher);
    const std::optional<ArtikelAngaben> a = artikelAngaben(db_, id);
    nummer->setText(a ? a->nummer : QString());
    gesamtbestand->setText(zahl(postings::gesamtbestand(liste_), 3));
    if (geaendert) {
        // Positions chosen for the previous article must not be carried over to the new one. Only
        // at opening does the source survive, because it was handed in together with the article.
        if (!oeffnung_)
            nadtid_ = 0;
        nadtid2_ = 0;
        posten->setFocus();
        if (!liste_.empty()) {
            // Called explicitly because fuellen_ held back the row signal during listeZeigen.
            postenNehmen(posten->currentRow());
        } else {
            // Without parcels the article's own dimensions apply, or zero for an unknown article.
            // Clearing nalaid_ makes sure that buchen does not pass on a parcel of the previous
            // article.
            setzen(*laenge, a ? a->laenge : db::Decimal());
            setzen(*breite, a ? a->breite : db::Decimal());
            setzen(*staerke, a ? a->staerke : db::Decimal());
            lagerort->setValue(0);
            lagerort2->setValue(0);
            charge->clear();
            nalaid_.reset();
        }
        menge->setValue(0);
        // A dimension can be edited only if the article asks for it. With no article details all
        // three boxes are locked, though code can still fill them.
        staerke->setEnabled(a && a->staerkeAbfragen);
        breite->setEnabled(a && a->breiteAbfragen);
        laenge->setEnabled(a && a->laengeAbfragen);
    }
    positionenZeigen();
}

// The bounds check covers the -1 that currentRow() gives when no row is current, as well as the
// same value sent by the signal.
void BestandsbuchungForm::postenNehmen(int row) {
    if (row < 0 || row >= int(liste_.size()))
        return;
    const Lagerposten& p = liste_[std::size_t(row)];
    // Remembers which parcel the fields came from; buchen compares it with the current row before
    // naming that parcel in the request.
    nalaid_ = p.alaid;
    setzen(*laenge, p.laenge);
    setzen(*breite, p.breite);
    setzen(*staerke, p.staerke);
    charge->setText(p.charge.left(kChargeBreite));
    details->setText(p.details.left(kDetailsBreite));
    setzen(*preis, p.preis);
    lagerort->setValue(p.platzid);
    menge->setFocus();
}

// Also reached with id 0 when a typed number led to no hit. The full change still runs, so that
// nartid_ does not keep the previous article.
void BestandsbuchungForm::artikelNehmen(qint64 id) {
    // Into the box without its own look-up by short name: of articles sharing one, the chosen stays.
    artikelBox->setValue(id);
    artikelWechsel(id, true);
}

void BestandsbuchungForm::nummerGetippt(const QString& text) {
    const QString t = text.trimmed().toLower();
    treffer->setRowCount(0);
    // Text beginning with "id" in any case, such as "ID123", starts no search; nummerVerlassen
    // passes it to artikelNachId. The old rows are already removed here, so no outdated hit can be
    // picked later.
    if (t.isEmpty() || t.startsWith(QLatin1String("id"))) {
        treffer->hide();
        return;
    }
    const std::vector<ArtikelTreffer> hits = artikelSuchen(db_, text);
    treffer->setRowCount(int(hits.size()));
    for (int r = 0; r < int(hits.size()); ++r) {
        const ArtikelTreffer& h = hits[std::size_t(r)];
        auto* erste = zelle(h.nummer);
        // The id travels with the first cell, because the double click and nummerVerlassen take
        // the article by id and not by its displayed number.
        erste->setData(Qt::UserRole, h.id);
        treffer->setItem(r, 0, erste);
        treffer->setItem(r, 1, zelle(h.revision));
        treffer->setItem(r, 2, zelle(h.kurzbez));
    }
    treffer->setVisible(!hits.empty());
    if (!hits.empty()) {
        // The first hit becomes the current row, which is the one nummerVerlassen takes when the
        // user simply leaves the field. Its short name is shown at once as a preview, while
        // nartid_ stays unchanged.
        treffer->setCurrentCell(0, 0);
        artikelBox->textBox()->setText(hits.front().kurzbez);
    }
}

void BestandsbuchungForm::nummerVerlassen() {
    // Only typing sets the modified flag; setText clears it. Passing through the field therefore
    // does not run the article change again and reset the quantity.
    if (!nummer->isModified())
        return;
    // Into a list of several hits the user goes to choose one; a single hit leaves no choice
    // and is taken at once, wherever the focus went.
    if (QApplication::focusWidget() == treffer && treffer->rowCount() != 1)
        return;
    // editingFinished can come twice, on Enter and again when the focus leaves. With the flag
    // cleared, the second signal returns at the top.
    nummer->setModified(false);
    const QString text = nummer->text();
    if (const std::optional<qint64> id = artikelNachId(db_, text)) {
        treffer->hide();
        artikelNehmen(*id);
        return;
    }
    if (text.trimmed().isEmpty())
        return;
    const int row = treffer->currentRow();
    // Must be worked out before hide(), after which isVisible() would be false. A hidden list
    // counts as no hit and gives id 0, as does a missing row.
    const qint64 id = treffer->isVisible() && row >= 0 && treffer->item(row, 0) ? treffer->item(row, 0)->data(Qt::UserRole).toLongLong() : 0;
    treffer->hide();
    artikelNehmen(id);
}

// The texts are derived from the ids. positionVerlassen relies on this, as it compares a field
// with positionsText of its id to see whether the user changed it.
void BestandsbuchungForm::positionenZeigen() {
    position->setText(positionsText(db_, nadtid_));
    position2->setText(positionsText(db_, nadtid2_));
}

void BestandsbuchungForm::positionVerlassen(bool ziel) {
    QLineEdit* feld = ziel ? position2 : position;
    // A reference, so that the result below lands in the member belonging to the chosen field.
    qint64& id = ziel ? nadtid2_ : nadtid_;
    if (feld->text().trimmed() == positionsText(db_, id))
        return;
    const PositionsSuche r = ziel ? zielPosition(db_, feld->text()) : quellPosition(db_, feld->text());
    if (!r.meldung.isEmpty())
        frame::basemsgbox(r.meldung, frame::IconStop);
    // The id is taken over after a message too, and the field is rewritten from it, so text and id
    // agree whatever was typed.
    id = r.adtid;
    feld->setText(positionsText(db_, id));
}

void BestandsbuchungForm::positionWaehlen(bool ziel) {
    // Positions of offers and orders for the source, of orders for the target.
    const std::optional<ui::LookupPick> pick = ui::navigatorPick({ziel ? 11 : 9911, 0, {}, this}, QStringLiteral("Positionsauswahl"));
    // Cancelling the picker, or choosing an entry without a position, leaves both field and id as
    // they were.
    if (!pick || pick->pos == 0)
        return;
    QLineEdit* feld = ziel ? position2 : position;
    feld->setText(positionsText(db_, pick->pos));
    (ziel ? nadtid2_ : nadtid_) = -1;  // resolved again, so that a picked offer position is not taken
    // A picked position goes through the same look-up as a typed one, including its message.
    positionVerlassen(ziel);
}

bool BestandsbuchungForm::buchen(bool schliessen) {
    BestandsbuchungEingabe e;
    e.art = art();
    e.artikel = artikelBox->value();
    e.lagerort = lagerort->displayValue();
    e.lagerort2 = lagerort2->displayValue();
    e.nadtid = nadtid_;
    // The target field may be hidden and still hold a position. If nadtid2_ is 57 and the mode is
    // UmbuchenLagerort, 0 is passed instead.
    e.nadtid2 = e.art == Buchungsart::UmbuchenAuftrag ? nadtid2_ : 0;
    e.laenge = wert(*laenge);
    e.breite = wert(*breite);
    e.staerke = wert(*staerke);
    e.charge = charge->text();
    e.details = details->text();
    e.buchungstext = buchungstext->currentText();
    e.preis = wert(*preis);
    e.menge = wert(*menge);
    e.datum = datum->date();
    // Thirty days from today, not from the movement date in the form: on 1 March this gives 31
    // March.
    e.reservierenBis = QDate::currentDate().addDays(30);
    const int row = posten->currentRow();
    // The parcel is named only if the current row is still the one the fields were taken from.
    // After a reload the same row number may hold a different parcel, and then gewaehlt is left
    // unset.
    if (nalaid_ && row >= 0 && row < int(liste_.size()) && liste_[std::size_t(row)].alaid == *nalaid_)
        e.gewaehlt = liste_[std::size_t(row)];
    // Built for each posting, so changed posting settings apply without reopening the dialog.
    StockContext context = buchungskontext(db_);
    const BestandsbuchungMeldung m = bestandsbuchungBuchen(context, e);
    if (!m.abgelehnt)
        frame::appContext().refresh.laktualisieren = true;
    // The fields keep their values, so that the same posting can be repeated at once.
    artikelWechsel(nartid_, false);
    // Only an accepted posting closes the dialog. After a refusal it stays open with the entries
    // in place for correction.
    if (schliessen && !m.abgelehnt)
        accept();
    return !m.abgelehnt;
}

}  // namespace mivo::stock::postings::forms
