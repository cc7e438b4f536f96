/*
 * Lets the user change the purchase prices of an article's lines in a grid, singly or all by a
 * percentage, and saves them on OK. The constructor uses the caller's session or opens one of its
 * own, loads `zeilen_` and builds the widgets; if a check fails it returns early and `geoeffnet_`
 * does not become true. Grid row r belongs to `zeilen_[r]` throughout, so the two must stay in the
 * same order. `accept` reads all entries first, then writes them to the line buffer and saves.
 */
#include "articles/bom/forms/AnpassungForm.h"

#include "articles/bom/Zeilenfelder.h"
#include "frame/data/SaveRoutine.h"
#include "frame/data/StandardHooks.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Reads a number in German notation: points are dropped as thousands separators and the comma
// becomes the decimal point, so "1.234,50" gives 1234.50. Empty text counts as 0; text that is no
// number gives no value.
std::optional<Decimal> betrag(QString text) {
    text = text.trimmed();
    text.remove(u'.');
    text.replace(u',', u'.');
    return text.isEmpty() ? std::optional<Decimal>(Decimal()) : Decimal::parse(text);
}

// A cell the user cannot edit. The table takes ownership of the item once it is set.
QTableWidgetItem* fest(const QString& text, bool rechts = false) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (rechts)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

// With `aufrufer` the form works in the caller's buffers, so new prices land there. Without it the
// form loads the article and its lines itself. `session_` is the pointer used from then on in
// either case.
AnpassungForm::AnpassungForm(db::Database& db, qint64 owner, db::DataSession* aufrufer, QWidget* parent)
    : QDialog(parent), session_(aufrufer), owner_(owner) {
    setObjectName(QStringLiteral("anpassung"));
    setWindowTitle(QStringLiteral("Stücklistenpreise anpassen"));
    // Purchase prices are not shown to a user who may not see them.
    if (frame::appContext().user.ldarfnichtekpreis) {
        frame::basemsgbox(QStringLiteral("Sie dürfen die Einkaufspreise nicht sehen."), frame::IconExclamation, QStringLiteral("Editieren"));
        return;
    }
    if (!session_) {
        // `eigene_` owns the session and keeps it alive as long as the form; `session_` only
        // points to it.
        eigene_ = std::make_unique<db::DataSession>(db);
        frame::attachStandardHooks(*eigene_, frame::appContext().user.nuserlogin);
        session_ = eigene_.get();
        session().openTable(n(art::kTable), n(art::kTable), db::OpenSpec::byKey(n(art::art_nid), owner));
        db::OpenSpec spec = db::OpenSpec::byKey(n(stu::stu_nartid), owner);
        // The id as second key gives lines with equal sort numbers a fixed order.
        spec.order = n(stu::stu_nsort) + QStringLiteral(",") + n(stu::stu_nid);
        session().openTable(n(stu::kTable), n(stu::kTable), spec);
    }
    const Seitenpuffer puffer;
    // A caller's session may lack one of the buffers or the article, so both are checked.
    // `locateById` also puts the article cursor on the owner.
    if (!session().cursor(puffer.stueckliste) || !session().cursor(puffer.artikel) || !session().cursor(puffer.artikel)->locateById(owner)) {
        frame::basemsgbox(QStringLiteral("Der Artikel wurde nicht gefunden."), frame::IconExclamation, QStringLiteral("Editieren"));
        return;
    }
    // Taken once, on opening: these rows hold the prices from before any change and are the base
    // for the percentage.
    zeilen_ = anpassZeilen(session(), owner_, puffer);
    if (zeilen_.empty()) {
        frame::basemsgbox(QStringLiteral("Die Stückliste hat keine Positionen."), frame::IconInformation, QStringLiteral("Editieren"));
        return;
    }

    // Widgets are created only from here on, after all checks. A form that returned earlier has no
    // grid, which is why `accept` asks for `geoeffnet_` before it touches one.
    auto* layout = new QVBoxLayout(this);
    grid = new QTableWidget(0, 7, this);
    grid->setObjectName(QStringLiteral("grdPreise"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Pos"), QStringLiteral("Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Menge"),
                                     QStringLiteral("Stamm-EK"), QStringLiteral("EK-Preis"), QStringLiteral("neuer EK-Preis")});
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(grid, 1);

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new ui::BaseLabel(QStringLiteral("Alle EK-Preise ändern um (%)"), this));
    prozent = new ui::BaseTextBox(this);
    prozent->setObjectName(QStringLiteral("prozent"));
    // Numeric field of width 6 with 2 decimals; the minus sign for a reduction is entered here
    // too.
    prozent->setFieldType(db::FieldMeta{QStringLiteral("prozent"), db::FieldType::Numeric, 6, 2});
    prozent->setToolTip(QStringLiteral("z. B. 5 für 5 % teurer, -5 für 5 % billiger; gilt für die Spalte \"neuer EK-Preis\""));
    zeile->addWidget(prozent);
    zeile->addStretch(1);
    layout->addLayout(zeile);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok = ui::addRowButton(knoepfe, this, QStringLiteral("OK"), [this] { accept(); });
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = ui::addRowButton(knoepfe, this, QStringLiteral("Abbrechen"), [this] { reject(); });
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    layout->addLayout(knoepfe);

    connect(prozent, &ui::BaseTextBox::userChanged, this, &AnpassungForm::prozentAnwenden);
    zeigen();
    resize(760, 420);
    // Set last, so it is true only for a form that is completely built.
    geoeffnet_ = true;
}

AnpassungForm::~AnpassungForm() = default;

// Fills the grid from `zeilen_`, one row for each entry in the same order. `prozentAnwenden` and
// `accept` rely on finding an item in column `kNeu` of each row.
void AnpassungForm::zeigen() {
    grid->setRowCount(int(zeilen_.size()));
    for (int r = 0; r < grid->rowCount(); ++r) {
        const AnpassZeile& z = zeilen_[std::size_t(r)];
        grid->setItem(r, 0, fest(z.pos));
        grid->setItem(r, 1, fest(z.nr));
        grid->setItem(r, 2, fest(z.bezeichnung));
        grid->setItem(r, 3, fest(zahlAnzeige(z.menge.normalized()), true));
        // A line without a component has no master price, so the cell stays empty instead of
        // showing 0.
        grid->setItem(r, 4, fest(z.komponente ? zahlAnzeige(z.stammEk, 2) : QString(), true));
        grid->setItem(r, 5, fest(zahlAnzeige(z.ek, 2), true));
        // The one editable cell of the row. It starts with the present price, so a line left alone
        // hands back the price shown.
        auto* neu = new QTableWidgetItem(zahlAnzeige(z.ek, 2));
        neu->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(r, kNeu, neu);
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

// A percentage given applies to every line's present price; the column stays editable.
void AnpassungForm::prozentAnwenden() {
    // The base is the price from opening, not the text in the column, so percentages do not add
    // up: for a price of 100, entering 5 and then 10 ends at 110, not 115.50. Prices typed by hand
    // before are overwritten; those typed afterwards stand.
    const Decimal p = prozent->value().toDecimal();
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->item(r, kNeu)->setText(zahlAnzeige(umProzent(zeilen_[std::size_t(r)].ek, p), 2));
}

void AnpassungForm::accept() {
    // When a check in the constructor failed there is nothing to save, so OK closes the form as if
    // cancelled.
    if (!geoeffnet_) {
        QDialog::reject();
        return;
    }
    // The prices are collected before anything is written. A wrong entry in the last row therefore
    // leaves the buffer as it was, and the user can correct it and press OK again.
    std::vector<std::pair<qint64, Decimal>> preise;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const AnpassZeile& z = zeilen_[std::size_t(r)];
        const QString text = grid->item(r, kNeu)->text();
        // A cleared cell is a valid entry and means a price of 0; only text that cannot be read as
        // a number is refused.
        const std::optional<Decimal> ek = betrag(text);
        if (!ek) {
            frame::basemsgbox(QStringLiteral("Der EK-Preis \"%1\" der Position %2 ist keine Zahl.").arg(text.trimmed(), z.pos), frame::IconExclamation,
                              windowTitle());
            // Puts the user on the cell at fault; the form stays open with all entries kept.
            grid->setCurrentCell(r, kNeu);
            return;
        }
        if (*ek < Decimal()) {
            frame::basemsgbox(QStringLiteral("Der EK-Preis der Position %1 darf nicht negativ sein.").arg(z.pos), frame::IconExclamation, windowTitle());
            grid->setCurrentCell(r, kNeu);
            return;
        }
        // Prices are passed by line id, so the write does not depend on grid rows. Unchanged lines
        // are included.
        preise.emplace_back(z.stuid, *ek);
    }
    // Stays false until the block below has come to a result, so if it breaks off early the form
    // is not closed as saved.
    bool gespeichert = false;
    frame::geschuetzt(windowTitle(), [&] {
        // A result of 0 needs no save and counts as success, so OK without a change simply closes
        // the form.
        if (preiseAnpassen(session(), owner_, preise) == 0) {
            gespeichert = true;
            return;
        }
        // A refused save keeps the new prices in the buffer and this form open.
        gespeichert = frame::mivo_tblupdate(session(), Seitenpuffer{}.stueckliste, true);
    });
    // Only here does the dialog end as accepted, so a caller that sees this result knows that the
    // save succeeded or none was needed.
    if (gespeichert)
        QDialog::accept();
}

}  // namespace mivo::articles::bom
