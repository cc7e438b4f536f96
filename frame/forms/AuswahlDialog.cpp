/*
 * Lets the user tick rows of the session's cursor "curauswahl" in a modal grid. AuswahlModel reads
 * and writes the cursor directly and a sort proxy sits between it and the grid, so a grid row must
 * be mapped to its source row before it addresses the cursor. Buttons, filter and header clicks
 * change the cursor without the model noticing and call refresh() afterwards. The constructor
 * builds the controls that the dialog kind and mode need; ok() checks the ticks, then saves,
 * collects the options and takes over the sorting. auswahl() runs the window and hands back its
 * result.
 */
#include "frame/forms/AuswahlDialog.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace mivo::frame {

// columns and headers run in parallel: headers[i] is the caption of columns[i]. The cursor has to
// outlive the model.
AuswahlModel::AuswahlModel(db::Cursor& cursor, std::vector<int> columns, QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), cursor_(cursor), columns_(std::move(columns)), headers_(std::move(headers)) {}

int AuswahlModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cursor_.rowCount(); }
// One more than the data columns, for the tick column at position 0: three fields give four
// columns. A valid parent has no children, since this is a table and not a tree.
int AuswahlModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()) + 1; }

QVariant AuswahlModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const db::Value v = cursor_.value(index.row(), field(index.column()));
    if (index.column() == 0) {
        if (role == Qt::CheckStateRole)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    if (role == Qt::DisplayRole) {
        // Numbers with the German decimal comma, as every other grid of the program shows them.
        using T = db::FieldType;
        const T typ = cursor_.fields()[std::size_t(field(index.column()))].type;
        QString text = v.displayText();
        // Limited to number types, so 12.5 shows as 12,5 while the dots in a text or date stay.
        if (typ == T::Numeric || typ == T::Currency || typ == T::Double)
            text.replace(QLatin1Char('.'), QLatin1Char(','));
        return text;
    }
    // The proxy sorts by this role. By shown text, 10 would come before 9.
    if (role == Qt::EditRole)  // sorting by value, not by shown text
        return v.toVariant();
    return {};
}

// Accepts nothing but a tick in column 0, so the other columns are read-only. The new state goes
// into the cursor at once, not when OK is pressed.
bool AuswahlModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    cursor_.setValue(index.row(), 0, db::Value(value.toInt() == Qt::Checked));
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags AuswahlModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant AuswahlModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section == 0)
        return {};
    // Section 0 has no caption, so section 1 takes headers_[0].
    return headers_.value(section - 1);
}

// A full reset makes the grid read every value again. It also clears the grid's current row.
void AuswahlModel::refresh() {
    beginResetModel();
    endResetModel();
}

AuswahlWindow::AuswahlWindow(db::DataSession& session, const Options& options, QWidget* parent)
    : QDialog(parent), session_(session), options_(options) {
    setObjectName(options.dialog == AuswahlDialog::Auswahl ? QStringLiteral("auswahl")
                  : options.dialog == AuswahlDialog::Auswahl2 ? QStringLiteral("auswahl2")
                                                              : QStringLiteral("auswahl3"));
    setWindowTitle(options.caption);
    setModal(true);
    // The session must already hold this cursor when the window is created.
    db::Cursor& cursor = *session.cursor(QStringLiteral("curauswahl"));
    cursor.first();
    const std::vector<int> columns = auswahlColumns(cursor, options.dialog, options.mode, options.columnCount);
    QStringList headers;
    const bool addressCaptions = options.dialog == AuswahlDialog::Auswahl && options.mode == 1;
    for (int c : columns)
        headers << auswahlHeader(cursor.fields()[std::size_t(c)].name, addressCaptions, session.catalog());
    model_ = new AuswahlModel(cursor, columns, headers, this);
    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(model_);
    proxy_->setSortRole(Qt::EditRole);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(options.text, this);
    heading->setObjectName(QStringLiteral("heading"));
    layout->addWidget(heading);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(proxy_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->setDefaultSectionSize(17);
    // Sorting by header is offered in Auswahl2 only; ok() later carries that order over to the
    // cursor.
    grid_->setSortingEnabled(options.dialog == AuswahlDialog::Auswahl2);
    grid_->resizeColumnsToContents();
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &AuswahlWindow::headerClicked);
    layout->addWidget(grid_);

    // Must be set before the controls below, which take their choices and starting states from it.
    result_.options = auswahlOptions(options.mode, options.callerSortorder);
    // auswahlFilter is asked only for Auswahl2, and without a result no filter row is built.
    if (options.dialog == AuswahlDialog::Auswahl2 && (filterInfo_ = auswahlFilter(cursor))) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(filterInfo_->caption, this));
        filter_ = new QComboBox(this);
        filter_->setObjectName(QStringLiteral("filter"));
        // The blank entry comes first so that no filter seems chosen at the start. Picking it
        // leaves the ticks as they are.
        filter_->addItem(QString());
        filter_->addItems(filterInfo_->values);
        connect(filter_, &QComboBox::textActivated, this, [this](const QString& v) {
            if (v.isEmpty())
                return;
            tickOnly(*session_.cursor(QStringLiteral("curauswahl")), filterInfo_->column, v);
            model_->refresh();
        });
        row->addWidget(filter_);
        layout->addLayout(row);
    }
    if (options.dialog == AuswahlDialog::Auswahl) {
        if (!result_.options.sortChoices.isEmpty()) {
            auto* box = new QVBoxLayout;
            box->addWidget(new QLabel(QStringLiteral("Sortierung"), this));
            sort_ = new QButtonGroup(this);
            for (int i = 0; i < result_.options.sortChoices.size(); ++i) {
                auto* r = new QRadioButton(result_.options.sortChoices.at(i), this);
                r->setChecked(i + 1 == result_.options.nsortorder);
                // Button ids count from 1 like nsortorder: a value of 2 checks sortChoices.at(1),
                // and ok() reads the same number back through checkedId().
                sort_->addButton(r, i + 1);
                box->addWidget(r);
            }
            layout->addLayout(box);
        }
        if (result_.options.showZeit) {
            zeit_ = new QCheckBox(QStringLiteral("Zeiten am Ende drucken"), this);
            zeit_->setChecked(result_.options.nsortzeit);
            layout->addWidget(zeit_);
        }
        if (result_.options.showLalle) {
            lalle_ = new QCheckBox(QStringLiteral("Für alle übernehmen"), this);
            layout->addWidget(lalle_);
        }
    }
    if (options.dialog == AuswahlDialog::Auswahl3 && options.kindChoice) {
        kind_ = new QButtonGroup(this);
        auto* row = new QHBoxLayout;
        const QString kinds[] = {QStringLiteral("kaufmännische Dokumente"), QStringLiteral("technische Dokumente")};
        for (int i = 0; i < 2; ++i) {
            auto* r = new QRadioButton(kinds[i], this);
            // The first kind is checked from the start, so ntype becomes 1 or 2 on OK.
            r->setChecked(i == 0);
            kind_->addButton(r, i + 1);
            row->addWidget(r);
        }
        layout->addLayout(row);
    }
    auto* buttons = new QHBoxLayout;
    auto add = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the grid
        // could then press one.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    if (options.dialog != AuswahlDialog::Auswahl3) {
        connect(add("alle", QStringLiteral("Alle auswählen")), &QPushButton::clicked, this, [this] {
            setAllTicks(*session_.cursor(QStringLiteral("curauswahl")), true);
            model_->refresh();
        });
        connect(add("keine", QStringLiteral("Alle nicht auswählen")), &QPushButton::clicked, this, [this] {
            setAllTicks(*session_.cursor(QStringLiteral("curauswahl")), false);
            model_->refresh();
        });
    }
    if (options.dialog == AuswahlDialog::Auswahl3 && options.mode == 1)
        connect(add("umbenennen", QStringLiteral("Umbenennen")), &QPushButton::clicked, this, &AuswahlWindow::umbenennen);
    connect(add("ok", QStringLiteral("OK")), &QPushButton::clicked, this, &AuswahlWindow::ok);
    connect(add("abbrechen", QStringLiteral("Abbrechen")), &QPushButton::clicked, this, &AuswahlWindow::abbrechen);
    layout->addLayout(buttons);
    // Wide enough for every column, within the screen.
    int breite = grid_->verticalHeader()->sizeHint().width() + 2 * grid_->frameWidth() + 40;
    for (int c = 0; c < proxy_->columnCount(); ++c)
        breite += grid_->columnWidth(c);
    const QRect schirm = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    // The upper limit is raised to at least the size hint because std::clamp needs low <= high. On
    // a screen 1280 wide the window grows to 1152 at most, unless its size hint is wider.
    resize(std::clamp(breite, sizeHint().width(), std::max(sizeHint().width(), schirm.width() * 9 / 10)),
           std::max(sizeHint().height(), 360));
}

AuswahlWindow::~AuswahlWindow() = default;

// Clicks on the tick column's header change ticks; the other headers are left to the grid's own
// sorting.
void AuswahlWindow::headerClicked(int section) {
    if (section != 0)
        return;
    db::Cursor& c = *session_.cursor(QStringLiteral("curauswahl"));
    const QModelIndex current = grid_->currentIndex();
    // tickHeaderClicked is given the cursor placed on the grid's current row, or on row 0 if there
    // is none.
    c.go(current.isValid() ? proxy_->mapToSource(current).row() : 0);
    tickHeaderClicked(c, options_.dialog);
    model_->refresh();
}

void AuswahlWindow::umbenennen() {
    db::Cursor& c = *session_.cursor(QStringLiteral("curauswahl"));
    const QModelIndex current = grid_->currentIndex();
    const int row = current.isValid() ? proxy_->mapToSource(current).row() : 0;
    const int field = c.fieldIndex(QStringLiteral("dateiname"));
    // Covers a cursor without this field and an empty cursor, where the assumed row 0 does not
    // exist.
    if (field < 0 || row >= c.rowCount())
        return;
    const QString old = c.value(row, field).toString().trimmed();
    const QVariant answer = input(QStringLiteral("Dateinamen ändern"), QStringLiteral("Dateiname"), old);
    // The file is renamed before the cursor is touched, so after an error the cursor still holds
    // the old name.
    const QString error = renameAttachment(options_.folder, old, answer.toString());
    if (!error.isEmpty()) {
        basemsgbox(error, IconStop);
        return;
    }
    // An empty answer, or one of blanks only, leaves the name in the cursor alone.
    if (!answer.toString().trimmed().isEmpty())
        c.setValue(row, field, db::Value(answer.toString().trimmed()));
    model_->refresh();
}

void AuswahlWindow::ok() {
    db::Cursor& c = *session_.cursor(QStringLiteral("curauswahl"));
    // A refusal keeps the window open with the ticks unchanged, and nothing has been saved or
    // stored yet.
    const QString refusal = auswahlRefusal(options_.dialog, options_.mode, tickCount(c));
    if (!refusal.isEmpty()) {
        basemsgbox(refusal, options_.dialog == AuswahlDialog::Auswahl ? IconStop : 0);
        return;
    }
    // Only a table cursor with pending changes is committed.
    if (c.kind() == db::CursorKind::Table && c.hasPendingChanges())
        session_.commit(c);
    // Controls the constructor did not build are skipped, so result_ keeps the value it started
    // with.
    if (sort_)
        result_.options.nsortorder = sort_->checkedId();
    if (zeit_)
        result_.options.nsortzeit = zeit_->isChecked();
    if (lalle_)
        result_.options.lalle = lalle_->isChecked();
    if (kind_)
        result_.ntype = kind_->checkedId();
    if (options_.dialog == AuswahlDialog::Auswahl)
        storeAuswahlOptions(options_.mode, result_.options);
    // A sort column of -1 means the proxy still shows the cursor's own order, and there is nothing
    // to carry over.
    if (options_.dialog == AuswahlDialog::Auswahl2 && proxy_->sortColumn() >= 0) {
        std::vector<int> order;
        // Collects the source rows in shown order: if the grid shows source rows 2, 0, 1 from the
        // top, order is {2, 0, 1}.
        for (int r = 0; r < proxy_->rowCount(); ++r)
            order.push_back(proxy_->mapToSource(proxy_->index(r, 0)).row());
        // Detached first, so the grid does not read rows while the cursor is being rearranged.
        grid_->setModel(nullptr);
        reorderCursor(session_, QStringLiteral("curauswahl"), order);
    }
    accept();
}

// Marks the result as cancelled but leaves the ticks in the cursor as the user last set them.
void AuswahlWindow::abbrechen() {
    result_.labort = true;
    reject();
}

AuswahlResult auswahl(db::DataSession& session, const AuswahlWindow::Options& options, QWidget* parent) {
    AuswahlWindow w(session, options, parent);
    // Escape rejects the dialog without passing through abbrechen(), so labort is still false and
    // is set on a copy. Callers can therefore test labort alone.
    if (w.exec() != QDialog::Accepted && !w.result().labort) {
        AuswahlResult cancelled = w.result();
        cancelled.labort = true;  // closed by Escape
        return cancelled;
    }
    return w.result();
}

}  // namespace mivo::frame
