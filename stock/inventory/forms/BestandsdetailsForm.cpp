/*
 * Shows the stock check of one article as two trees on two tabs, with an export. aufbauen is the
 * centre: it runs once at the end of the constructor when the article exists and again on each tab
 * change, reads `bestand` afresh and fills only the tree of the current tab. The export writes the
 * `bestand` of the last build. Both trees share `nindex`, the article id last selected in either
 * of them.
 */
#include "stock/inventory/forms/BestandsdetailsForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::stock::inventory::forms {

namespace R = mivo::fields::artikel;

namespace {

QTreeWidget* baum(QWidget* parent, const QString& name) {
    auto* t = new QTreeWidget(parent);
    t->setObjectName(name);
    t->setColumnCount(6);
    t->setHeaderLabels({QStringLiteral("Artikel"), QStringLiteral("Artikel-Nr."), QStringLiteral("benötigt"),
                        QStringLiteral("verfügbar"), QStringLiteral("Fehlmenge"), QStringLiteral("Einheit")});
    t->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    return t;
}

// `eltern` holds the path from the root to the last node, one entry per depth. For the levels 1,
// 2, 3, 2 the depths are 0, 1, 2, 1: the fourth node cuts the path back to one entry and so
// becomes a second child of the first. Depth is counted from the first node's level, and a node
// above that level is treated as a root.
void fuellen(QTreeWidget& t, const std::vector<Bestandsknoten>& knoten) {
    t.clear();
    std::vector<QTreeWidgetItem*> eltern;
    for (const Bestandsknoten& k : knoten) {
        // A level deeper than its predecessor's child hangs under the last node.
        const std::size_t stufe = std::size_t(std::max(0, k.stufe - knoten.front().stufe));
        eltern.resize(std::min(stufe, eltern.size()));
        auto* item = eltern.empty() ? new QTreeWidgetItem(&t, k.spalten) : new QTreeWidgetItem(eltern.back(), k.spalten);
        // The article id travels in the first column, where the selection handler reads it.
        item->setData(0, Qt::UserRole, k.nid);
        for (int c = 2; c <= 4; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (k.fehlmenge.sign() < 0)
            item->setForeground(4, Qt::red);
        eltern.push_back(item);
    }
    t.expandAll();
    // Done after expandAll, so that nested rows count towards the width; column 0 stretches
    // instead.
    for (int c = 1; c < 6; ++c)
        t.resizeColumnToContents(c);
}

}  // namespace

BestandsdetailsForm::BestandsdetailsForm(db::Database& db, qint64 nartid, const db::Decimal& nmenge, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), db_(db), nartid_(nartid), nmenge_(nmenge) {
    setObjectName(QStringLiteral("bestandsdetails"));
    setWindowTitle(QStringLiteral("Bestandsprüfung"));
    // Ids of 0 or below are ruled out without a query, and a row marked deleted counts as missing.
    geoeffnet_ = nartid > 0 && db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", R::art_nid,
                                                     R::kTable, R::art_nid)
                                             .arg(db.falseLiteral()),
                                         {nartid})
                                   .isValid();
    auto* layout = new QVBoxLayout(this);
    seiten = new QTabWidget(this);
    hierarchie = baum(this, QStringLiteral("hierarchie"));
    summen = baum(this, QStringLiteral("summen"));
    seiten->addTab(hierarchie, QStringLiteral("Artikel hierarisch anzeigen"));
    seiten->addTab(summen, QStringLiteral("Artikel aufsummieren"));
    layout->addWidget(seiten, 1);
    auto* knoepfe = new QHBoxLayout;
    export_ = new QPushButton(QStringLiteral("Excel export"), this);
    export_->setObjectName(QStringLiteral("excelexport"));
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    knoepfe->addWidget(export_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(ok);
    layout->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(export_, &QPushButton::clicked, this, [this] { exportieren(); });
    // Connected after both addTab calls, because adding the first tab already emits currentChanged
    // and would start a build too early.
    connect(seiten, &QTabWidget::currentChanged, this, [this] { aufbauen(); });
    for (QTreeWidget* t : {hierarchie, summen}) {
        connect(t, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            // Clearing a tree can report a null item; `nindex` then keeps its last value.
            if (item)
                nindex = item->data(0, Qt::UserRole).toLongLong();
        });
        connect(t, &QTreeWidget::itemDoubleClicked, this, [this] {
            // Opens the article form for the selected id; 0 means nothing has been selected yet.
            if (nindex > 0)
                nav::openEntryForm({QStringLiteral("artikel"), {nindex}, true, false});
        });
    }
    resize(760, 480);
    if (geoeffnet_)
        aufbauen();
}

// Each call uses a new session, so stock changed in the meantime shows up after a tab change.
// Messages appear one by one before the tree is filled.
void BestandsdetailsForm::aufbauen() {
    db::DataSession session(db_);
    QStringList meldungen;
    bestand = bestandAufbauen(session, nartid_, nmenge_, &meldungen);
    for (const QString& m : meldungen)
        frame::basemsgbox(m, frame::IconExclamation, QString::number(nartid_));
    if (seiten->currentIndex() == 0)
        fuellen(*hierarchie, hierarchisch(bestand));
    else
        fuellen(*summen, aufsummiert(bestand));
}

// Returns false both when the save dialog is cancelled, without a message, and when writing fails,
// after showing the reason.
bool BestandsdetailsForm::exportieren(QString pfad) {
    if (pfad.isEmpty())
        pfad = frame::dateiSpeichern(this, QStringLiteral("Speichern"), QStringLiteral("export.xlsx"),
                                     QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"));
    // Still empty after the dialog means the user chose no file.
    if (pfad.isEmpty())
        return false;
    QString fehler;
    if (!bestandExportieren(bestand, pfad, &fehler)) {
        frame::basemsgbox(fehler, frame::IconStop);
        return false;
    }
    return true;
}

}  // namespace mivo::stock::inventory::forms
