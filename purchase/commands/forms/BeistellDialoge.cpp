/*
 * Two dialogs around the supplied-material notes of an order. The list shows the existing notes
 * and opens one or starts the second dialog, which offers the order's positions and makes a new
 * note from the ticked rows. Both hand their result over in the shared `uebernahmeergebnis`, set
 * before the dialog is accepted, so a caller reads it only after acceptance. Table rows and the
 * vectors behind them share the same index, so the tables must not be sorted or filtered on their
 * own.
 */
#include "purchase/commands/forms/BeistellDialoge.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/DataSession.h"
#include "platform/expr/Functions.h"
#include "purchase/Uebernahmeergebnis.h"
#include "stock/StockSettings.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::purchase::commands::forms {

namespace {

// Needs a tenant with an open database; the pointer is not checked.
db::Database& datenbank() { return *frame::appContext().tenant.database; }

QTableWidget* liste(QWidget* parent, const QStringList& spalten) {
    auto* t = new QTableWidget(parent);
    t->setColumnCount(int(spalten.size()));
    t->setHorizontalHeaderLabels(spalten);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

}  // namespace

BeistellDialog::BeistellDialog(qint64 besid, QString ckey, QWidget* parent) : QDialog(parent), besid_(besid), ckey_(std::move(ckey)) {
    setObjectName(QStringLiteral("posueber_beistell"));
    setWindowTitle(QStringLiteral("Beistell-Lieferschein"));
    resize(640, 400);
    auto* v = new QVBoxLayout(this);
    tabelle_ = liste(this, {QStringLiteral("Pos"), QStringLiteral("Bezeichnung"), QStringLiteral("Menge")});
    zeilen_ = beistellAngebot(datenbank(), besid_);
    tabelle_->setRowCount(int(zeilen_.size()));
    for (int i = 0; i < int(zeilen_.size()); ++i) {
        const BeistellZeile& z = zeilen_[std::size_t(i)];
        auto* pos = new QTableWidgetItem(z.pos);
        // Number and text leave out the editable flag, while the quantity item keeps Qt's default
        // flags. So only the tick and the quantity can be changed.
        pos->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        pos->setCheckState(Qt::Checked);
        tabelle_->setItem(i, 0, pos);
        auto* text = new QTableWidgetItem(z.text);
        text->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tabelle_->setItem(i, 1, text);
        // Shown the German way with three decimals, 1234.5 as "1.234,500"; `anlegen` reads the
        // same form back.
        tabelle_->setItem(i, 2, new QTableWidgetItem(QLocale(QLocale::German).toString(z.menge.toString().toDouble(), 'f', 3)));
    }
    tabelle_->resizeColumnToContents(0);
    v->addWidget(tabelle_, 1);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    v->addWidget(knoepfe);
    // The dialog stays open when nothing was made, so that the input can be corrected.
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        if (anlegen())
            accept();
    });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool BeistellDialog::anlegen() {
    // Works on a copy, so a failed attempt leaves the offered rows as they were.
    std::vector<BeistellZeile> gewaehlt = zeilen_;
    for (int i = 0; i < int(gewaehlt.size()); ++i) {
        BeistellZeile& z = gewaehlt[std::size_t(i)];
        z.auswahl = tabelle_->item(i, 0)->checkState() == Qt::Checked;
        const QString text = tabelle_->item(i, 2)->text().trimmed();
        // Grouping dots go first, then the comma becomes the decimal point: "1.234,500" turns into
        // "1234.500". The other way round the new decimal point would be removed too.
        const std::optional<db::Decimal> menge = db::Decimal::parse(QString(text).remove(u'.').replace(u',', u'.'));
        // Only a ticked row must hold a number; an unticked one with unreadable text keeps its
        // offered quantity.
        if (z.auswahl && !menge) {
            frame::basemsgbox(QStringLiteral("Die Menge \"%1\" der Position %2 ist keine Zahl.").arg(text, z.pos), frame::IconExclamation);
            return false;
        }
        if (menge)
            z.menge = *menge;
    }
    // Becomes true only once the note exists, so an earlier end of the guarded block reports
    // false.
    bool ok = false;
    frame::geschuetzt(windowTitle(), [&] {
        db::DataSession session(datenbank());
        stock::StockContext context;
        context.database = &datenbank();
        context.userId = frame::appContext().user.nuserlogin;
        context.settings = stock::readPostingSettings();
        const BeistellErgebnis e = beistellscheinAnlegen(session, context, besid_, ckey_, gewaehlt);
        if (!e.besid) {
            frame::basemsgbox(e.fehler, frame::IconExclamation);
            return;
        }
        uebernahmeergebnis() = {e.besid, ckey_, false};
        ok = true;
    });
    return ok;
}

BeistellListe::BeistellListe(qint64 besid, QString ckey, QWidget* parent) : QDialog(parent), besid_(besid), ckey_(std::move(ckey)) {
    setObjectName(QStringLiteral("ubestell"));
    setWindowTitle(QStringLiteral("Beistell-Lieferscheine"));
    resize(420, 300);
    auto* v = new QVBoxLayout(this);
    tabelle_ = liste(this, {QStringLiteral("Nr.")});
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    scheine_ = beistellscheine(datenbank(), besid_);
    tabelle_->setRowCount(int(scheine_.size()));
    for (int i = 0; i < int(scheine_.size()); ++i)
        tabelle_->setItem(i, 0, new QTableWidgetItem(scheine_[std::size_t(i)].nummer));
    // The first row is the newest note, so "Öffnen" works at once. In an empty list the current
    // row is -1, which `oeffnen` ignores.
    if (!scheine_.empty())
        tabelle_->selectRow(0);
    v->addWidget(tabelle_, 1);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    auto* oeffnen = knoepfe->addButton(QStringLiteral("Öffnen"), QDialogButtonBox::AcceptRole);
    auto* neu = knoepfe->addButton(QStringLiteral("Neuer Beistell-LS"), QDialogButtonBox::ActionRole);
    v->addWidget(knoepfe);
    // `this->` is needed here: the local button of the same name would otherwise hide the method.
    connect(oeffnen, &QPushButton::clicked, this, [this] { this->oeffnen(tabelle_->currentRow()); });
    connect(tabelle_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { this->oeffnen(row); });
    connect(neu, &QPushButton::clicked, this, [this] { this->neu(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void BeistellListe::oeffnen(int row) {
    if (row < 0 || row >= int(scheine_.size()))
        return;
    uebernahmeergebnis() = {scheine_[std::size_t(row)].besid, ckey_, false};
    accept();
}

void BeistellListe::neu() {
    BeistellDialog dialog(besid_, ckey_, this);
    // The inner dialog has already set the result, so the list only closes. After a cancel it
    // stays open.
    if (dialog.exec() == QDialog::Accepted)
        accept();
}

}  // namespace mivo::purchase::commands::forms
