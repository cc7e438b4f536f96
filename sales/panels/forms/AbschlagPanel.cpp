/*
 * Builds the page for instalments, retentions and guarantees of a sales document and fills its
 * lists. The constructor creates both tabs and the guarantee table, then loads the guarantees and
 * sets the visibility of the total. Retentions are read only when their tab is opened and again
 * after each edit or deletion. Tables carry record ids in their items' user data, and the click
 * handlers read them back to call the functions in panels. Everything works on the document in the
 * shared kontext_, and most calls into panels run inside geschuetzt.
 */
#include "sales/panels/forms/AbschlagPanel.h"

#include "frame/core/AppContext.h"
#include "frame/errors/Geschuetzt.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/panels/Abschlagsseite.h"
#include "sales/panels/Buergschaftsliste.h"
#include "sales/panels/Einbehalt.h"
#include "sales/panels/forms/EinbehaltForm.h"
#include "sales/receivables/Abschlaege.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardIcons.h"
#include "platform/db/Cursor.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::sales::forms {

using frame::geschuetzt;

namespace A = mivo::fields::auftrag;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("Konditionen");
constexpr int kOeffnenBreite = 40;

// Drawn in code, so the reminder buttons have a picture even when no usable image file is found.
// The tick is painted last because it lies over the sheet.
QPixmap kalenderBlatt(bool markiert) {
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.fillRect(QRectF(2, 3, 12, 3), QColor(200, 40, 40));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    // The steps give x = 4, 7, 10 and y = 8, 11, so six dots stand for the days.
    for (int x = 4; x <= 12; x += 3)
        for (int y = 8; y <= 12; y += 3)
            p.drawPoint(x, y);
    if (markiert) {
        p.setPen(QPen(QColor(0, 150, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{4, 9}, {7, 12.5}, {13, 5}}));
    }
    return bild;
}

// German number with the decimals it has.
QString zahl(const db::Decimal& d) { return d.normalized().shortest().replace(u'.', u','); }

// Cells cannot be edited and one whole row is selected at a time, so the current row identifies
// the record that the buttons act on.
QTableWidget* liste(const QStringList& spalten, QWidget* parent) {
    auto* t = new QTableWidget(0, int(spalten.size()), parent);
    t->setHorizontalHeaderLabels(spalten);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// An id of 0 is not stored. Reading the role from such an item gives an invalid variant, which
// converts back to 0, so readers need no special case.
QTableWidgetItem* zelle(const QString& text, qint64 id = 0) {
    auto* item = new QTableWidgetItem(text);
    if (id)
        item->setData(Qt::UserRole, id);
    return item;
}

QToolButton* werkzeug(const QString& name, const QString& tip, QStyle::StandardPixmap bild, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIcon(ui::standardIcon(*parent, bild));
    // Without a focus policy a click leaves the focus in the field being edited, so clicking does
    // not by itself make that field lose it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
}  // namespace

// An image file below the configured path wins; if it does not exist or cannot be loaded as a
// picture, the drawn calendar sheet is used.
QIcon erinnerungsSymbol(bool markiert) {
    QString datei = panels::erinnerungsBild(markiert);
    // The name may contain backslashes, which are turned into forward slashes because Qt's path
    // functions expect those on every platform.
    datei.replace(u'\\', u'/');
    const QString pfad = QDir(frame::appContext().paths.cdefpath).filePath(datei);
    if (QFileInfo::exists(pfad)) {
        const QPixmap bild(pfad);
        if (!bild.isNull())
            return QIcon(bild);
    }
    return QIcon(kalenderBlatt(markiert));
}

// The context is kept by reference and has to outlive the panel. The reminder buttons start
// unmarked, since the constructor does not look up the marks; erinnerungenMarkieren does that.
AbschlagPanel::AbschlagPanel(BelegSeitenKontext& kontext, QWidget* parent) : QWidget(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("abschlaege"));
    auto* aussen = new QHBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);

    seiten_ = new QTabWidget(this);
    seiten_->setObjectName(QStringLiteral("Basepageframe1"));
    seiten_->addTab(abschlagSeite(), QStringLiteral("Abschläge"));
    seiten_->addTab(einbehaltSeite(), QStringLiteral("Einbehalte"));
    // Connected after the tabs are added, so the signal from inserting the first tab does not
    // reach the handler. Index 1 is the retentions tab, and each change to it reads the list
    // again, so the order of the addTab calls matters.
    connect(seiten_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            einbehalteAuffrischen();
    });
    aussen->addWidget(seiten_, 1);

    auto* rechts = new QVBoxLayout;
    aussen->addLayout(rechts, 1);
    auto* kopf = new QHBoxLayout;
    buergschaften_ = liste({QStringLiteral("Bürgschaft"), QStringLiteral("BelegNr"), QStringLiteral("Einbehalt"),
                            QStringLiteral("Sicher. einbe."), QStringLiteral("Öffnen")},
                           this);
    buergschaften_->setObjectName(QStringLiteral("buergschaften"));
    // The last column holds only a button, so it must not take up the spare width; buergschaften()
    // sets its width instead.
    buergschaften_->horizontalHeader()->setStretchLastSection(false);
    neueBuergschaft_ = werkzeug(QStringLiteral("cmdNeueBuergschaft"), QStringLiteral("Neue Bürgschaft"), QStyle::SP_FileIcon, this);
    kopf->addWidget(buergschaften_, 1);
    kopf->addWidget(neueBuergschaft_, 0, Qt::AlignTop);
    rechts->addLayout(kopf, 1);
    textLabel_ = new ui::BaseLabel(QStringLiteral("geleistete Abschlagszahlungen"), this);
    text_ = new ui::BaseEdit(this);
    text_->setObjectName(n(A::auf_mabszahl));
    text_->setMinimumHeight(60);
    rechts->addWidget(textLabel_);
    rechts->addWidget(text_, 1);
    belegFeldBinden(kontext_, text_, n(A::auf_mabszahl));

    connect(neueBuergschaft_, &QToolButton::clicked, this, [this] { buergschaftNeu(); });
    // Only the label depends on this; the text box below it is there either way.
    textLabel_->setVisible(panels::abschlagstextBeschriftet());
    geschuetzt(kTitel, [this] { buergschaften(); });
    // Has to come after abschlagSeite(), which creates the label and the box whose visibility is
    // set here.
    auffrischen();
}

QWidget* AbschlagPanel::abschlagSeite() {
    auto* seite = new QWidget(this);
    auto* raster = new QGridLayout(seite);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Abschläge "), seite), 0, 1, 1, 2);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Termin"), seite), 0, 3);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("berechnet"), seite), 0, 4);
    // Slots count from 1 and match the grid row, as row 0 holds the headings. The button array
    // counts from 0, so slot 1 is stored at index 0.
    for (int i = 1; i <= panels::kAbschlagSlots; ++i) {
        const abschlag::SlotFelder& f = abschlag::slot(i);
        raster->addWidget(new ui::BaseLabel(QStringLiteral("%1. Abschlag").arg(i), seite), i, 0);
        auto* prozent = new ui::BaseTextBox(seite);
        prozent->setObjectName(n(f.prozent));
        prozent->setMaximumWidth(70);
        raster->addWidget(prozent, i, 1);
        raster->addWidget(new ui::BaseLabel(QStringLiteral("%"), seite), i, 2);
        auto* termin = new ui::BaseTextBox(seite);
        termin->setObjectName(n(f.termin));
        termin->setMaximumWidth(95);
        raster->addWidget(termin, i, 3);
        auto* berechnet = new ui::BaseCheckBox(QString(), seite);
        berechnet->setObjectName(n(f.berechnet));
        berechnet->setFocusPolicy(Qt::NoFocus);
        raster->addWidget(berechnet, i, 4, Qt::AlignHCenter);
        auto* knopf = new QToolButton(seite);
        knopf->setObjectName(QStringLiteral("basebutton%1").arg(i));
        knopf->setToolTip(QStringLiteral("Erinnerung anlegen"));
        knopf->setFocusPolicy(Qt::NoFocus);
        knopf->setIcon(erinnerungsSymbol(false));
        // The picture's name is kept beside the icon, because a QIcon does not tell which file it
        // came from. Whoever changes the icon has to change this property too, as
        // erinnerungenMarkieren does.
        knopf->setProperty("picture", panels::erinnerungsBild(false));
        raster->addWidget(knopf, i, 5);
        erinnerung_[std::size_t(i - 1)] = knopf;
        // The object name doubles as the document field to bind, so the names must be set before
        // this loop runs.
        for (QWidget* w : std::initializer_list<QWidget*>{prozent, termin, berechnet})
            belegFeldBinden(kontext_, w, w->objectName());
        // The slot number and the date box are captured by value, because both local variables are
        // gone when the click arrives.
        connect(knopf, &QToolButton::clicked, this, [this, i, termin] {
            // The button takes no focus: a date still being typed counts as shown.
            if (termin->hasFocus() && !termin->confirm())
                return;
            geschuetzt(QStringLiteral("Wiedervorlage"), [&] { panels::erinnerungAnlegen(kontext_.doc, i); });
        });
    }
    // The total goes into the row below the last slot, so it moves along if kAbschlagSlots
    // changes.
    const int unten = panels::kAbschlagSlots + 1;
    summeLabel_ = new ui::BaseLabel(QStringLiteral("Summe Abschlagsrechnungen"), seite);
    summe_ = new ui::BaseTextBox(seite);
    summe_->setObjectName(n(A::auf_nabsrg));
    summe_->setMaximumWidth(120);
    raster->addWidget(summeLabel_, unten, 0, 1, 3);
    raster->addWidget(summe_, unten, 3, 1, 2);
    belegFeldBinden(kontext_, summe_, n(A::auf_nabsrg));
    // An empty column and an empty row take the spare space, which keeps the fields together at
    // the top left.
    raster->setColumnStretch(6, 1);
    raster->setRowStretch(unten + 1, 1);
    return seite;
}

QWidget* AbschlagPanel::einbehaltSeite() {
    auto* seite = new QWidget(this);
    auto* l = new QHBoxLayout(seite);
    einbehalte_ = liste({QStringLiteral("Satz"), QStringLiteral("Zweck")}, seite);
    einbehalte_->setObjectName(QStringLiteral("einbehalte"));
    l->addWidget(einbehalte_, 1);
    auto* knoepfe = new QVBoxLayout;
    neu_ = werkzeug(QStringLiteral("cmdEinbehaltNeu"), QStringLiteral("Neuer Einbehalt"), QStyle::SP_FileIcon, seite);
    bearbeiten_ = werkzeug(QStringLiteral("cmdEinbehaltBearbeiten"), QStringLiteral("Einbehalt bearbeiten"),
                           QStyle::SP_FileDialogDetailedView, seite);
    loeschen_ = werkzeug(QStringLiteral("cmdEinbehaltLoeschen"), QStringLiteral("Einbehalt löschen"), QStyle::SP_TrashIcon, seite);
    for (QToolButton* b : {neu_, bearbeiten_, loeschen_})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
    // Id 0 asks for a new retention; the edit button passes the id of the current row.
    connect(neu_, &QToolButton::clicked, this, [this] { einbehaltOeffnen(0); });
    connect(bearbeiten_, &QToolButton::clicked, this, [this] { einbehaltOeffnen(einbehaltAuswahl()); });
    connect(loeschen_, &QToolButton::clicked, this, [this] { einbehaltWeg(); });
    // Uses the row that was clicked rather than the selection, and does nothing if that row has no
    // item.
    connect(einbehalte_, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        if (QTableWidgetItem* item = einbehalte_->item(zeile, 0))
            einbehaltOeffnen(item->data(Qt::UserRole).toLongLong());
    });
    return seite;
}

void AbschlagPanel::erinnerungenMarkieren() {
    // Initialised to false, so that all buttons show the unmarked picture if the lookup brings no
    // result.
    std::array<bool, panels::kAbschlagSlots> marken{};
    geschuetzt(kTitel, [&] { marken = panels::erinnerungsMarken(kontext_.doc.database(), kontext_.doc.aufnid); });
    for (int i = 0; i < panels::kAbschlagSlots; ++i) {
        erinnerung_[std::size_t(i)]->setIcon(erinnerungsSymbol(marken[std::size_t(i)]));
        erinnerung_[std::size_t(i)]->setProperty("picture", panels::erinnerungsBild(marken[std::size_t(i)]));
    }
}

// Shows or hides the instalment total according to the document's kind. Label and box are switched
// together, and no list is read again.
void AbschlagPanel::auffrischen() {
    const int art = int(kontext_.doc.auftrag().value(n(A::auf_nstatus)).toInt());
    const bool sichtbar = panels::abschlagssummeSichtbar(art);
    summeLabel_->setVisible(sichtbar);
    summe_->setVisible(sichtbar);
}

// The row count is set first, since setItem only works on rows that exist; it also drops surplus
// rows. The table takes ownership of the new items and deletes those they replace.
void AbschlagPanel::einbehalteAuffrischen() {
    const std::vector<panels::EinbehaltZeile> zeilen = panels::einbehalte(kontext_.doc);
    einbehalte_->setRowCount(int(zeilen.size()));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const panels::EinbehaltZeile& z = zeilen[std::size_t(r)];
        einbehalte_->setItem(r, 0, zelle(zahl(z.satz), z.id));
        einbehalte_->setItem(r, 1, zelle(z.zweck, z.id));
    }
    // Selecting the first row gives the edit and delete buttons a record to act on. After each
    // refresh the selection is therefore back at the top, not on the record last edited.
    if (!zeilen.empty())
        einbehalte_->selectRow(0);
}

// Gives 0 when the table has no current row or that row has no item.
qint64 AbschlagPanel::einbehaltAuswahl() const {
    const int r = einbehalte_->currentRow();
    QTableWidgetItem* item = r >= 0 ? einbehalte_->item(r, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

// The list is read again whatever the dialog's outcome, so the table follows the document after a
// cancelled edit as well.
void AbschlagPanel::einbehaltOeffnen(qint64 adtid) {
    geschuetzt(QStringLiteral("Einbehalt"), [&] { panels::einbehaltBearbeiten(kontext_.doc, adtid, einbehaltFormular()); });
    einbehalteAuffrischen();
}

// The id is taken before the list is rebuilt, because the refresh moves the selection.
void AbschlagPanel::einbehaltWeg() {
    geschuetzt(QStringLiteral("Einbehalt"), [&] { panels::einbehaltLoeschen(kontext_.doc, einbehaltAuswahl()); });
    einbehalteAuffrischen();
}

// Rebuilds the guarantee table from scratch and gives true when the list was built. If the
// document leads to no order, table and button are hidden and the result is false.
bool AbschlagPanel::buergschaften() {
    // Cleared first and set again only at the very end, so that after a rebuild that breaks off
    // half way buergschaftOeffnen refuses the incomplete rows.
    buergschaftslisteGebaut_ = false;
    // Removing all rows also removes the open buttons of the previous list, whose captured row
    // numbers would no longer fit.
    buergschaften_->setRowCount(0);
    const std::optional<qint64> auftrag = panels::buergschaftsAuftrag(kontext_.doc);
    buergschaften_->setVisible(auftrag.has_value());
    neueBuergschaft_->setVisible(auftrag.has_value());
    if (!auftrag)
        return false;
    const std::vector<panels::AuftragsBuergschaft> zeilen = panels::auftragsBuergschaften(kontext_.doc.database(), *auftrag);
    buergschaften_->setRowCount(int(zeilen.size()));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const panels::AuftragsBuergschaft& z = zeilen[std::size_t(r)];
        buergschaften_->setItem(r, 0, zelle(z.art, z.id));
        // The status sits in a second role beside the id, since buergschaftOeffnen needs both and
        // the visible columns show neither.
        buergschaften_->item(r, 0)->setData(Qt::UserRole + 1, z.status);
        buergschaften_->setItem(r, 1, zelle(z.belegnr));
        buergschaften_->setItem(r, 2, zelle(z.einbehalt));
        buergschaften_->setItem(r, 3, zelle(z.sicher));
        auto* oeffnen = new QToolButton(buergschaften_);
        oeffnen->setObjectName(QStringLiteral("cmdOeffnen"));
        oeffnen->setIcon(ui::standardIcon(*this, QStyle::SP_FileDialogContentsView));
        oeffnen->setToolTip(QStringLiteral("Öffnen"));
        oeffnen->setFocusPolicy(Qt::NoFocus);
        // The row number is fixed when the button is built. That holds only as long as rows are
        // not sorted, inserted or removed one by one; the table is always refilled as a whole.
        connect(oeffnen, &QToolButton::clicked, this, [this, r] { buergschaftOeffnen(r); });
        buergschaften_->setCellWidget(r, 4, oeffnen);
    }
    buergschaften_->resizeColumnsToContents();
    // Has to follow the resize, which would overwrite it. A computed width of 28 becomes 40, while
    // 55 stays 55.
    buergschaften_->setColumnWidth(4, std::max(kOeffnenBreite, buergschaften_->columnWidth(4)));
    buergschaftslisteGebaut_ = true;
    return true;
}

void AbschlagPanel::buergschaftOeffnen(int zeile) {
    // Without a completely built list, or with a row outside it, there is no item and the click
    // does nothing.
    QTableWidgetItem* item = buergschaftslisteGebaut_ ? buergschaften_->item(zeile, 0) : nullptr;
    if (!item)
        return;
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    // This is the value that buergschaften() stored as the status; it is passed on as the last
    // member of the record.
    const int art = item->data(Qt::UserRole + 1).toInt();
    geschuetzt(QStringLiteral("Bürgschaft"), [&] { panels::buergschaftOeffnen(kontext_.doc, {id, 0, 0, art}); });
}

// The table is not read again here; a new guarantee appears in it with the next call of
// buergschaften().
void AbschlagPanel::buergschaftNeu() {
    // Made for this document, so that the guarantee joins the order's list.
    geschuetzt(QStringLiteral("Bürgschaft"), [&] { panels::buergschaftNeu(kontext_.doc, false); });
}

}  // namespace mivo::sales::forms
