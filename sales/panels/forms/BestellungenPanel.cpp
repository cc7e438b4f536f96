/*
 * Shows purchase orders linked to a sales document or to one of its positions in a grid with
 * search, totals and commands, and puts that panel on two pages. refreshview is the centre: it
 * remembers the columns, has the cursor kCurbestell rebuilt, binds the grid to it and sets the
 * totals. Painting, searching and opening work on that same cursor, so a grid row has to pass
 * through cursorZeile first. gezeigtDetails_ names the view that is really in the grid, which can
 * differ from the check box while a rebuild is under way. The pages rebuild on activation and only
 * re-enable the controls on a refresh.
 */
#include "sales/panels/forms/BestellungenPanel.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/errors/Geschuetzt.h"
#include "frame/forms/Dateiwahl.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/panels/BestellverknuepfungenBefehle.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/CtlResize.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

namespace mivo::sales::panels::forms {

namespace {

const QString kPfad = QStringLiteral("Auftrag");
const QString kDetailsSetting = QStringLiteral("Details anzeigen");
const QString kOeffnenSetting = QStringLiteral("Bestellung öffnen");
constexpr int kHakenBreite = 22;  // the tick box and a little room

QString n(const char* t) { return QString::fromUtf8(t); }

// The columns of the view the grid shows, by grid column.
const Bestellspalte* spalte(const ui::BaseGrid& grid, bool details, int column) {
    const ui::CursorTableModel* m = grid.cursorModel();
    if (!m || column < 0 || column >= int(m->columns().size()))
        return nullptr;
    // The match goes by field name, because the grid holds only the columns marked sichtbar. If
    // the second entry of the view is not visible, grid column 1 is the third entry, so the number
    // cannot serve as an index.
    for (const Bestellspalte& s : bestellspalten(details))
        if (s.feld == m->columns()[std::size_t(column)].field)
            return &s;
    return nullptr;
}

// Draws cancelled rows struck through and the flag columns of the documents view as a green
// (set) or red ball.
class Zeichner : public QStyledItemDelegate {
public:
    // details is kept as a reference to the panel's gezeigtDetails_, so one delegate serves both
    // views and follows each switch without being replaced.
    Zeichner(BestellungenPanel& panel, db::DataSession& session, const bool& details)
        : QStyledItemDelegate(&panel), panel_(panel), session_(session), details_(details) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const db::Cursor* c = session_.cursor(n(kCurbestell));
        // Sorting moves grid rows away from cursor rows, so the row is translated before the
        // cursor is asked; -1 means there is no cursor row and the style stays plain.
        const int row = panel_.cursorZeile(index.row());
        if (c && row >= 0 && bestellzeileStorniert(*c, row))
            option->font.setStrikeOut(true);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const Bestellspalte* s = spalte(*panel_.grid, details_, index.column());
        const db::Cursor* c = session_.cursor(n(kCurbestell));
        const int row = panel_.cursorZeile(index.row());
        // Anything but a ball column with a readable row gets the standard drawing, which also
        // applies the strike-out through initStyleOption.
        if (!s || s->art != Bestellspalte::Kugel || !c || row < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        // Without text and tick box the style draws just the cell's background and selection, and
        // the ball goes on top of that.
        o.text.clear();
        o.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        const bool an = c->value(row, c->fieldIndex(s->feld)).toBool();
        // The ball is 6 pixels smaller than the shorter side: a cell 40 wide and 20 high gives d =
        // 14, centred. A side of 6 or less gives no ball, and the return comes before
        // painter->save(), so save and restore stay paired.
        const int d = std::min(o.rect.height(), o.rect.width()) - 6;
        if (d <= 0)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(an ? QColor(0, 160, 0) : QColor(210, 0, 0));
        painter->drawEllipse(QRect(o.rect.center().x() - d / 2, o.rect.center().y() - d / 2, d, d));
        painter->restore();
    }

private:
    BestellungenPanel& panel_;
    db::DataSession& session_;
    const bool& details_;
};

// The tool tips of the header ("Hautpauftrag" over "HA", ...).
class KopfTipps : public QObject {
public:
    // The grid is the parent and deletes the filter. As in the delegate, details is a reference,
    // so the tips change with the view.
    KopfTipps(ui::BaseGrid& grid, const bool& details) : QObject(&grid), grid_(grid), details_(details) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        auto* hilfe = static_cast<QHelpEvent*>(event);
        // logicalIndexAt allows for moved and scrolled columns. Beside the last column it gives
        // -1, for which spalte returns null, and a tip still showing is hidden.
        const Bestellspalte* s = spalte(grid_, details_, grid_.horizontalHeader()->logicalIndexAt(hilfe->pos()));
        if (s && !s->tooltip.isEmpty())
            QToolTip::showText(hilfe->globalPos(), s->tooltip, grid_.horizontalHeader());
        else
            QToolTip::hideText();
        // The event ends here, so the header does not go on to show a tip of its own.
        return true;
    }

private:
    ui::BaseGrid& grid_;
    const bool& details_;
};

ui::BaseButton* knopf(const QString& text, const char* name, QWidget* parent) {
    auto* b = new ui::BaseButton(text, parent);
    b->setObjectName(n(name));
    // These buttons stay usable on a read-only document.
    b->setAlwaysEnabled(true);
    return b;
}

// A locked box for a total: the user cannot type in it, and refreshview fills it. It is marked as
// a purchase price.
ui::BaseTextBox* summenfeld(const char* name, QWidget* parent) {
    auto* t = new ui::BaseTextBox(parent);
    t->setObjectName(n(name));
    t->setPriceKind(ui::PriceKind::Purchase);
    t->setLocked(true);
    t->setAlignment(Qt::AlignRight);
    t->setMinimumWidth(110);
    return t;
}

}  // namespace

BestellungenPanel::BestellungenPanel(db::DataSession& session, std::function<void()> speichern, QWidget* parent)
    : QWidget(parent), session_(session), speichern_(std::move(speichern)) {
    setObjectName(QStringLiteral("bestellungen"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* mitte = new QHBoxLayout;
    aussen->addLayout(mitte, 1);

    auto* links = new QVBoxLayout;
    mitte->addLayout(links);
    details = new ui::BaseCheckBox(QStringLiteral("Details anzeigen"), this);
    details->setObjectName(QStringLiteral("chkDetails"));
    // Without a stored setting the detail view is on. A stored value other than "1", apart from
    // blanks around it, turns it off.
    details->setChecked(frame::getsetting(kDetailsSetting, QStringLiteral("1"), kPfad).toString().trimmed() == u"1");
    links->addWidget(details);
    arten = new ui::BaseOptGrp(QString(), this);
    arten->setObjectName(QStringLiteral("optArten"));
    for (const QString& text : bestellauswahlTexte())
        arten->addOption(text);
    arten->setValue(int(Bestellauswahl::Bestellungen));
    links->addWidget(arten);
    oeffnen = new ui::BaseOptGrp(QString(), this);
    oeffnen->setObjectName(QStringLiteral("optOeffnen"));
    oeffnen->addOption(QStringLiteral("Position öffnen"));
    QRadioButton* bestellungOeffnen = oeffnen->addOption(QStringLiteral("Bestellung öffnen"));
    // Only a stored "2" selects the second option; a missing or unexpected value falls back to 1,
    // so the group always starts with a valid choice.
    oeffnen->setValue(frame::getsetting(kOeffnenSetting, QStringLiteral("1"), kPfad).toString().trimmed() == u"2" ? 2 : 1);
    oeffnen->setVisible(details->isChecked());
    links->addWidget(oeffnen);
    links->addWidget(new QLabel(QStringLiteral("Vs = Bestellung versandt"), this));
    links->addWidget(new QLabel(QStringLiteral("We = Wareneingang"), this));
    links->addStretch(1);

    grid = new ui::BaseGrid(this, true);
    grid->setObjectName(QStringLiteral("grdBestellungen"));
    grid->lSortable = false;  // the user's columns last for the panel's life only
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    QFont klein = grid->font();
    klein.setPointSize(8);
    grid->setFont(klein);
    // The indicator is cleared before sorting is enabled, because setSortingEnabled(true) sorts at
    // once by the column the indicator names. With -1 the rows keep their own order.
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid->setSortingEnabled(true);
    grid->setItemDelegate(new Zeichner(*this, session_, gezeigtDetails_));
    // The filter sits on the header's viewport, since that widget receives the tool tip events and
    // their positions are in its coordinates.
    grid->horizontalHeader()->viewport()->installEventFilter(new KopfTipps(*grid, gezeigtDetails_));
    mitte->addWidget(grid, 1);

    auto* unten = new QHBoxLayout;
    aussen->addLayout(unten);
    unten->addWidget(new QLabel(QStringLiteral("Suchen"), this));
    suchen = new ui::BaseTextBox(this);
    suchen->setObjectName(QStringLiteral("txtSuchen"));
    suchen->setMinimumWidth(180);
    unten->addWidget(suchen);
    unten->addStretch(1);
    neu = knopf(QStringLiteral("Neue Bestellung"), "cmdNeu", this);
    hinzufuegen = knopf(QStringLiteral("Bestellung hinzufügen"), "cmdHinzufuegen", this);
    exportieren = knopf(QStringLiteral("Export"), "cmdExport", this);
    aktualisieren = knopf(QStringLiteral("Ansicht aktualisieren"), "cmdAktualisieren", this);
    for (ui::BaseButton* b : {neu, hinzufuegen, exportieren, aktualisieren})
        unten->addWidget(b);

    auto* summen = new QHBoxLayout;
    aussen->addLayout(summen);
    summen->addStretch(1);
    summe = summenfeld("txtSumme", this);
    offenLieferung = summenfeld("txtOffen", this);
    offenRechnung = summenfeld("txtOffenRechnung", this);
    for (const auto& [text, box] : {std::pair{"Summe Bestellungen:", summe}, std::pair{"offen (Lieferung)", offenLieferung},
                                    std::pair{"offen (Rechnung)", offenRechnung}}) {
        summen->addWidget(new QLabel(n(text), this));
        summen->addWidget(box);
    }

    // The export button reads this member at the click, so a function assigned to it later is the
    // one that runs.
    exportDatei = [this] {
        return frame::dateiSpeichern(this, QStringLiteral("Exportieren"), QStringLiteral("export.xls"), QStringLiteral("XLS (*.xls)"));
    };

    // Reading, searching and opening stay possible on a read-only document.
    for (ui::BoundControl* c : std::initializer_list<ui::BoundControl*>{details, arten, oeffnen, suchen})
        c->alwaysEnabled = true;
    grid->setProperty("lAlwaysEnabled", true);  // never editable, always open by double click

    // clicked reports the user's action but not setChecked, so setting the box from code neither
    // writes the setting nor rebuilds the view.
    connect(details, &QCheckBox::clicked, this, [this](bool an) {
        frame::savesetting(kDetailsSetting, an ? QStringLiteral("1") : QStringLiteral("0"), kPfad);
        oeffnen->setVisible(an);
        refreshview();
    });
    // The second opening option is relabelled to suit the chosen kind of rows before the grid is
    // rebuilt.
    connect(arten, &ui::BaseOptGrp::userChanged, this, [this, bestellungOeffnen] {
        bestellungOeffnen->setText(bestellungOeffnenText(Bestellauswahl(arten->value())));
        refreshview();
    });
    // Storing is enough here: zeileOeffnen reads the choice at the double click, and the rows do
    // not depend on it.
    connect(oeffnen, &ui::BaseOptGrp::userChanged, this,
            [this] { frame::savesetting(kOeffnenSetting, QString::number(oeffnen->value()), kPfad); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { zeileOeffnen(i.row()); });
    connect(suchen, &QLineEdit::textChanged, this, [this] { suchenGeaendert(); });
    connect(neu, &QPushButton::clicked, this, [this] {
        frame::geschuetzt(QStringLiteral("Neue Bestellung"), [this] {
            // The host is put together for each click from the panel's session and the save
            // callback that the page supplied.
            BestellHost host{session_, speichern_};
            neueBestellung(host);
        });
    });
    connect(hinzufuegen, &QPushButton::clicked, this, [this] {
        frame::geschuetzt(QStringLiteral("Bestellung hinzufügen"), [this] {
            BestellHost host{session_, speichern_};
            const Zuordnung z = bestellungHinzufuegen(host);
            // For these two results the grid is left alone, because a rebuild would also drop the
            // search text and the header sorting.
            if (z != Zuordnung::Keine && z != Zuordnung::BereitsZugeordnet)
                refreshview();
        });
    });
    connect(exportieren, &QPushButton::clicked, this,
            [this] { frame::geschuetzt(QStringLiteral("Export"), [this] { bestellungenExportieren(session_, exportDatei); }); });
    connect(aktualisieren, &QPushButton::clicked, this, [this] { refreshview(); });
    bedienbar();
}

// A naufid of 0 means "the same again" and ignores nposid. After (120, 7) a call with 0 shows
// position 7 of 120 once more, while (120, 0) drops the position and shows the whole document.
void BestellungenPanel::refreshview(qint64 naufid, qint64 nposid) {
    if (naufid != 0) {
        naufid_ = naufid;
        nposid_ = nposid;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // This has to come before the rebuild: afterwards the grid has new columns and gezeigtDetails_
    // may name the other view, so the user's choice would be filed under the wrong one.
    spaltenMerken();
    const Bestellansicht ansicht{naufid_, nposid_, details->isChecked(), Bestellauswahl(arten->value()),
                                 frame::appContext().user.ldarfnichtekpreis};
    frame::geschuetzt(QStringLiteral("Bestellungen"), [&] {
        const std::optional<Bestellsummen> summen = bestellungenAufbauen(session_, ansicht);
        // Set only after the rows are built. If building throws, the flag still names the view
        // whose columns are in the grid.
        gezeigtDetails_ = ansicht.details;
        spaltenEinrichten();
        if (summen) {
            summe->setValue(db::Value::numeric(summen->gesamt, 2));
            offenLieferung->setValue(db::Value::numeric(summen->offen, 2));
            offenRechnung->setValue(db::Value::numeric(summen->offenRechnung, 2));
        }
    });
    // The new rows carry no filter: the box shows none either.
    suchen->blockSignals(true);
    // With signals on, clearing would run suchenGeaendert and filter and refresh the new rows a
    // second time.
    suchen->clear();
    suchen->blockSignals(false);
    bedienbar();
    QApplication::restoreOverrideCursor();
}

void BestellungenPanel::spaltenMerken() {
    // On the first refresh there are no columns to remember yet.
    if (!gebaut_ || !grid->cursorModel())
        return;
    std::vector<Spaltengedaechtnis::Spalte> s;
    const auto& columns = grid->cursorModel()->columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        s.push_back({columns[i].caption, !grid->isColumnHidden(int(i))});
    // Visibility is stored by caption and separately for the two views, so a column hidden in one
    // does not vanish from the other.
    spalten_.merken(gezeigtDetails_, s);
}

void BestellungenPanel::spaltenEinrichten() {
    std::vector<ui::GridColumn> columns;
    QStringList captions;
    // columns and captions grow together, so index i means the same column in both, in the grid
    // and in the result of anwenden.
    for (const Bestellspalte& s : bestellspalten(gezeigtDetails_))
        if (s.sichtbar) {
            columns.push_back({s.feld, s.feld, s.caption, s.art == Bestellspalte::Haken});
            captions << s.caption;
        }
    grid->setRecordSource(session_, n(kCurbestell), columns);
    // The rows come in the page's order; a header click sorts them.
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    gebaut_ = true;
    // The date is taken once for each build, so all rows are judged against the same day until the
    // next refresh.
    const QDate heute = QDate::currentDate();
    if (ui::CursorTableModel* m = grid->cursorModel()) {
        m->dynamicForeColor = [heute](const db::Cursor& c, int row) {
            return bestellzeileRot(c, row, heute) ? QColor(Qt::red) : QColor(Qt::black);
        };
        m->dynamicBold = [](const db::Cursor& c, int row) { return bestellzeileFett(c, row); };
    }
    // The new columns come up visible or hidden as the user last left them in this view.
    const std::vector<bool> sichtbar = spalten_.anwenden(gezeigtDetails_, captions);
    for (int i = 0; i < int(sichtbar.size()); ++i)
        grid->setColumnHidden(i, !sichtbar[std::size_t(i)]);
    // Fitting to the contents comes first, so that the fixed width of the tick columns set below
    // is not overwritten.
    grid->resizeColumnsToContents();
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[std::size_t(i)].tick) {
            grid->horizontalHeader()->setSectionResizeMode(i, QHeaderView::Fixed);
            grid->horizontalHeader()->resizeSection(i, kHakenBreite);
        } else {
            // Set explicitly because the mode belongs to the column's place in the header: a place
            // that held a tick column in the other view would otherwise stay Fixed.
            grid->horizontalHeader()->setSectionResizeMode(i, QHeaderView::Interactive);
        }
    grid->syncToCursor();
}

// Translates in two steps: the proxy undoes the sorting, then the model turns its row into a
// cursor row. If sorting puts source row 4 on top, grid row 0 becomes 4, and cursorRow(4) gives
// the result. It returns -1 without a model or proxy, or for a row that does not exist.
int BestellungenPanel::cursorZeile(int gridZeile) const {
    const ui::CursorTableModel* m = grid->cursorModel();
    if (!m || !grid->proxy() || gridZeile < 0)
        return -1;
    const QModelIndex quelle = grid->proxy()->mapToSource(grid->proxy()->index(gridZeile, 0));
    return quelle.isValid() ? m->cursorRow(quelle.row()) : -1;
}

void BestellungenPanel::zeileOeffnen(int gridZeile) {
    const int row = cursorZeile(gridZeile);
    if (row < 0)
        return;
    // The view is taken from gezeigtDetails_, which matches the columns of the clicked row. The
    // last argument is true for the option "Bestellung öffnen" and false for "Position öffnen".
    frame::geschuetzt(QStringLiteral("Bestellungen"),
                      [&] { bestellzeileOeffnen(session_, row, gezeigtDetails_, oeffnen->value() == 2); });
}

void BestellungenPanel::suchenGeaendert() {
    db::Cursor* c = session_.cursor(n(kCurbestell));
    if (!c || !grid->cursorModel())
        return;
    // The search works on the cursor itself, so the model must be refreshed afterwards to show the
    // result. Nothing is rebuilt, and the totals stay as refreshview set them.
    bestellungenSuchen(*c, suchen->text());
    grid->cursorModel()->refresh();
    grid->syncToCursor();
}

// Makes the controls usable again whatever read-only or disabled state was applied to them before.
// It changes no data, so it can run on every refresh.
void BestellungenPanel::bedienbar() {
    details->setEnabled(true);
    arten->applyReadOnly(false);
    oeffnen->applyReadOnly(false);
    arten->setEnabled(true);
    oeffnen->setEnabled(true);
    grid->setEnabled(true);
    suchen->setEnabled(true);
    suchen->applyReadOnly(false);
    for (ui::BaseButton* b : {neu, hinzufuegen, exportieren, aktualisieren})
        b->setEnabled(true);
}

BestellungenSeite::BestellungenSeite(sales::forms::BelegSeitenKontext& kontext, QWidget* parent)
    : BelegSeite(parent), kontext_(kontext) {
    // The save callback looks up the document when it is called, not when the page is built, so it
    // saves the state of that moment. It uses kontext_, which has to outlive the page.
    flach()->addWidget(panel_ = new BestellungenPanel(
                           kontext_.doc.session(), [this] { sales::speichern(kontext_.doc.session(), kontext_.doc.auftrag(), kontext_.doc.stand); },
                           this));
    ui::ctlresize(panel_);
}

// Position 0 asks for the rows of the whole document.
void BestellungenSeite::aktivieren(bool) { panel_->refreshview(kontext_.doc.aufnid, 0); }

void BestellungenSeite::auffrischen() { panel_->bedienbar(); }

BestellungenPositionSeite::BestellungenPositionSeite(sales::forms::PositionSeitenKontext& kontext, QWidget* parent)
    : PositionSeite(parent), kontext_(kontext) {
    // The same panel, but its commands save through the position being edited instead of the
    // document.
    flach()->addWidget(panel_ = new BestellungenPanel(kontext_.edit.session(), [this] { sales::positionSpeichern(kontext_.edit); }, this));
    ui::ctlresize(panel_);
}

void BestellungenPositionSeite::aktivieren(bool) {
    namespace P = mivo::fields::auftragdetail;
    // Both keys are read from the position row on each activation, so the panel follows when the
    // form has moved to another position.
    db::Cursor& p = kontext_.edit.position();
    panel_->refreshview(p.value(n(P::adt_naufid)).toInt(), p.value(n(P::adt_nid)).toInt());
}

// Only the controls are re-enabled; the rows stay as they were at the last activation or rebuild,
// which keeps the search and the sorting.
void BestellungenPositionSeite::auffrischen() { panel_->bedienbar(); }

}  // namespace mivo::sales::panels::forms
