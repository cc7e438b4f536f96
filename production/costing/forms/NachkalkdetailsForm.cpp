/*
 * Presents the cost lines of a post-costing as a three-level tree with sums, and lets the user
 * print, export or open the source of a line. The lines are handed over once and stay unchanged in
 * zeilen_; tree nodes refer to them by index under kZeilenRolle. aufbauen() recreates the tree and
 * sums from them, and runs at construction, on window activation and after a source was opened.
 * Since this deletes the nodes each time, gewaehlt_ remembers the chosen line by index and not by
 * item pointer.
 */
#include "production/costing/forms/NachkalkdetailsForm.h"

#include "frame/nav/EntryForms.h"
#include "output/BelegtexteFormat.h"
#include "output/Programmkontext.h"
#include "output/ReportRun.h"
#include "production/costing/Kostendetails.h"
#include "sales/postcosting/Nachkalkdienste.h"
#include "ui/base/BaseButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::production::costing::forms {

namespace {

// The sources a line opens in (quelleDerZeile).
constexpr const char* kQuelleFormNames[] = {"position2", "eingangsrg", "artikel"};

// One opener shared by all instances of the form. As a static inside the function it exists from
// the first access, so setOeffner() may be called before a form is created.
std::function<void(const QString&, qint64)>& oeffner() {
    static std::function<void(const QString&, qint64)> o = [](const QString& form, qint64 id) {
        nav::openEntryForm({form, {id}, true, false});
    };
    return o;
}

ui::BaseButton* knopf(const char* text, const char* name, QWidget* parent) {
    auto* b = new ui::BaseButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAlwaysEnabled(true);
    return b;
}

// Only the nodes of single cost lines carry this role. A node without valid data under it is a
// heading, which is how the methods below tell the two apart.
constexpr int kZeilenRolle = Qt::UserRole + 1;
// The columns holding amounts and quantities, shown right-aligned.
bool zahlenspalte(int c) { return c == 4 || (c >= 7 && c <= 9) || (c >= 11 && c <= 16); }

}  // namespace

// Replaces the opener for forms that are already open too, and for the rest of the program run. An
// empty function must not be passed, as oeffnen() calls it unchecked.
void NachkalkdetailsForm::setOeffner(std::function<void(const QString&, qint64)> o) { oeffner() = std::move(o); }

NachkalkdetailsForm::NachkalkdetailsForm(const ui::FormSetup& setup, std::vector<nk::Kostenzeile> zeilen, bool geliefert, QWidget* parent)
    : StandardForm(setup, parent), zeilen_(std::move(zeilen)) {
    setWindowTitle(QStringLiteral("Info"));
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Details zur Nachkalkulation"), this);
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);
    haupt->addWidget(kopf);
    if (geliefert)
        haupt->addWidget(new QLabel(QStringLiteral("gelieferte Bestellungen"), this));

    baum = new QTreeWidget(this);
    baum->setObjectName(QStringLiteral("baum"));
    // The column count follows detailspalten(), but zahlenspalte() uses fixed positions and has to
    // be adapted when columns move.
    const QStringList spalten = detailspalten();
    baum->setColumnCount(int(spalten.size()));
    baum->setHeaderLabels(spalten);
    baum->setAlternatingRowColors(true);
    haupt->addWidget(baum, 1);

    auto* unten = new QHBoxLayout;
    auto* summenteil = new QVBoxLayout;
    summenteil->addWidget(new QLabel(QStringLiteral("Summen"), this));
    summen = new QTableWidget(this);
    summen->setObjectName(QStringLiteral("summen"));
    summen->setColumnCount(2);
    summen->setHorizontalHeaderLabels({QStringLiteral("Vorgang"), QStringLiteral("Summe")});
    summen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    summen->verticalHeader()->hide();
    QFont klein = summen->font();
    klein.setPointSizeF(klein.pointSizeF() * 0.85);
    summen->setFont(klein);
    summen->setMaximumHeight(150);
    summenteil->addWidget(summen);
    unten->addLayout(summenteil, 1);

    auto* rechts = new QVBoxLayout;
    auto* gesamtzeile = new QHBoxLayout;
    gesamtzeile->addWidget(new QLabel(QStringLiteral("Gesamt"), this));
    gesamt = new QLabel(this);
    gesamt->setObjectName(QStringLiteral("gesamt"));
    gesamt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fett = gesamt->font();
    fett.setBold(true);
    gesamt->setFont(fett);
    gesamtzeile->addWidget(gesamt);
    rechts->addLayout(gesamtzeile);
    rechts->addStretch();
    auto* knoepfe = new QHBoxLayout;
    drucken = knopf("Drucken", "drucken", this);
    exportieren = knopf("Export", "export", this);
    schliessen = knopf("Schließen", "schliessen", this);
    knoepfe->addWidget(drucken);
    knoepfe->addWidget(exportieren);
    knoepfe->addWidget(schliessen);
    rechts->addLayout(knoepfe);
    unten->addLayout(rechts);
    haupt->addLayout(unten);
    resize(1100, 650);

    connect(drucken, &QPushButton::clicked, this, [this] { druckenClick(); });
    connect(exportieren, &QPushButton::clicked, this, [this] { exportClick(); });
    connect(schliessen, &QPushButton::clicked, this, [this] { schliessenClick(); });
    // Headings and an empty selection leave gewaehlt_ as it is. That way the last chosen line
    // survives the clearing of the tree.
    connect(baum, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* k) {
        const QVariant z = k ? k->data(0, kZeilenRolle) : QVariant();
        if (z.isValid())
            gewaehlt_ = z.toInt();
    });
    connect(baum, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* k) { oeffnen(k); });
    // Comes last because it writes to the tree, the sum table and the total label.
    aufbauen();
}

// The base class handles the event first. The test for baum covers an activation that arrives
// before the tree exists.
bool NachkalkdetailsForm::event(QEvent* e) {
    const bool r = StandardForm::event(e);
    // Rebuilt whenever it is active again, e.g. after the form it opened closed.
    if (e->type() == QEvent::WindowActivate && baum)
        aufbauen();
    return r;
}

void NachkalkdetailsForm::aufbauen() {
    // Taken before clear(), since changes of the current item during the rebuild can write to
    // gewaehlt_.
    const int vorher = gewaehlt_;
    baum->clear();
    QTreeWidgetItem* gruppe = nullptr;
    QTreeWidgetItem* vorgang = nullptr;
    QTreeWidgetItem* wieder = nullptr;
    const QColor hellblau(0xd8, 0xe8, 0xff);
    // The nodes must arrive parent first: level 1 hangs under the last level 0 node and deeper
    // levels under the last level 1 node. In another order they would get a wrong parent or none.
    for (const Detailknoten& k : detailbaum(zeilen_)) {
        // Empty parts are kept, so "a;b;;c" fills four columns with the third one blank and later
        // columns stay in place.
        const QStringList spalten = k.text.split(u';');
        QTreeWidgetItem* item = nullptr;
        if (k.ebene == 0) {
            item = gruppe = new QTreeWidgetItem(baum, spalten);
            for (int c = 0; c < baum->columnCount(); ++c) {
                item->setBackground(c, hellblau);
                QFont f = item->font(c);
                f.setBold(true);
                item->setFont(c, f);
            }
        } else if (k.ebene == 1) {
            item = vorgang = new QTreeWidgetItem(gruppe, spalten);
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
        } else {
            item = new QTreeWidgetItem(vorgang, spalten);
            // The index of the line in zeilen_, not the position in the tree.
            item->setData(0, kZeilenRolle, k.zeile);
            if (k.zeile == vorher)
                wieder = item;
        }
        for (int c = 0; c < baum->columnCount(); ++c)
            if (zahlenspalte(c))
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        item->setExpanded(true);
    }
    for (int c = 0; c < baum->columnCount(); ++c)
        baum->resizeColumnToContents(c);
    // The items are new after the rebuild, so the selection is restored through the node found for
    // the remembered index.
    if (wieder) {
        baum->setCurrentItem(wieder);
        baum->scrollToItem(wieder);
    }
    // Also keeps the remembered line if no node was found for it.
    gewaehlt_ = vorher;

    const std::vector<Vorgangssumme> s = vorgangssummen(zeilen_);
    // Rows left over from an earlier call are cut off, and setItem() deletes the items it
    // replaces.
    summen->setRowCount(int(s.size()));
    for (int r = 0; r < int(s.size()); ++r) {
        summen->setItem(r, 0, new QTableWidgetItem(s[std::size_t(r)].vorgang));
        auto* betrag = new QTableWidgetItem(output::betragText(s[std::size_t(r)].summe));
        betrag->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        summen->setItem(r, 1, betrag);
    }
    summen->resizeColumnsToContents();
    // Calculated from the cost lines themselves, not added up from the texts shown.
    gesamt->setText(output::betragText(gesamtwert(zeilen_)));
}

// Reads the current node and not gewaehlt_, so it returns -1 on a heading even though a line
// chosen earlier is still remembered.
int NachkalkdetailsForm::gewaehlteZeile() const {
    const QTreeWidgetItem* k = baum->currentItem();
    const QVariant z = k ? k->data(0, kZeilenRolle) : QVariant();
    return z.isValid() ? z.toInt() : -1;
}

// Selecting the node also updates gewaehlt_ through the signal. If no node carries the index, the
// selection stays as it was.
void NachkalkdetailsForm::waehlen(int zeile) {
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        if ((*it)->data(0, kZeilenRolle).isValid() && (*it)->data(0, kZeilenRolle).toInt() == zeile) {
            baum->setCurrentItem(*it);
            return;
        }
}

void NachkalkdetailsForm::oeffnen(QTreeWidgetItem* knoten) {
    const QVariant z = knoten ? knoten->data(0, kZeilenRolle) : QVariant();
    if (!z.isValid())
        return;  // a group node opens nothing
    // A copy is needed here: while the opened form is running, this window can become active again
    // and rebuild the tree, which deletes knoten. Do not use knoten after the opener call.
    const Quelle q = quelleDerZeile(zeilen_[std::size_t(z.toInt())]);
    // A line without a source form cannot be opened.
    if (q.form.isEmpty())
        return;
    oeffner()(q.form, q.id);
    aufbauen();
}

void NachkalkdetailsForm::druckenClick() {
    // The whole list, whatever line is chosen.
    const report::Rows rows = kostenzeilenliste(zeilen_, false);
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    output::ReportData data;
    // The report data only points to rows, so rows must outlive the prg_report() call.
    data.rows = &rows;
    output::ReportArgs args;
    args.creport = QStringLiteral("kalkdetails2");
    output::prg_report(druck, data, args);
}

void NachkalkdetailsForm::exportClick() {
    const nk::NachkalkDienste& d = nk::nachkalkDienste();
    // The export is a service that may not be registered; the user is told so instead of an empty
    // function being called.
    if (!d.excelExport) {
        nk::dienstFehlt(QStringLiteral("excelExport"));
        return;
    }
    // The export asks for the file itself and shows the workbook.
    d.excelExport(kostenzeilenliste(zeilen_, true));
}

void NachkalkdetailsForm::schliessenClick() {
    // Set before finish(), so that the flag is already in place for whoever reacts to the closing.
    labort = true;
    finish(QDialog::Rejected);
}

}  // namespace mivo::production::costing::forms
