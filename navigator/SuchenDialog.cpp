/*
 * Runs the extended search from the toolbar to the rebuilt list. openSearchDialog() opens the
 * dialog over the current result set with the rows confirmed last; OK stores new rows and "Filter
 * aufheben" drops them, both followed by a new build of the list, while any other way of closing
 * changes nothing. The rows live in a DialogRows object owned by the window, so they outlast the
 * dialog, and listSearch() hands them out with the text of the search box. Inside the dialog,
 * rows() and setRows() translate between the controls and SearchRow values.
 */
#include "navigator/SuchenDialog.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "navigator/FolderTree.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/lists/ResultSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace mivo::navigator {

using lists::Comparison;
using lists::SearchRow;

namespace {
const QString kTitle = QStringLiteral("Suchen");

// A cell as the user reads and types it: dates day.month.year, numbers with a decimal comma.
QString shown(const QVariant& v, lists::ColumnKind kind) {
    switch (kind) {
    case lists::ColumnKind::Date:
        return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    case lists::ColumnKind::DateTime:
        return v.toDateTime().isValid() ? v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
    case lists::ColumnKind::Number:
        // 1234.5 is shown as "1234,50"; a null value converts to 0 and is shown as "0,00".
        return QString::number(v.toDouble(), 'f', 2).replace(u'.', u',');
    case lists::ColumnKind::Integer:
        return QString::number(v.toLongLong());
    default:
        return v.toString();
    }
}

// The rows the dialog last confirmed, kept with the list window.
class DialogRows : public QObject {
public:
    explicit DialogRows(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("suchenRows")); }
    std::vector<SearchRow> rows;
    static DialogRows& of(MainForm& form) {
        // The class has no Q_OBJECT, so findChild() tells it apart by object name; the name must
        // stay unique among the form's direct children.
        if (auto* r = form.findChild<DialogRows*>(QStringLiteral("suchenRows"), Qt::FindDirectChildrenOnly))
            return *r;
        return *new DialogRows(&form);
    }
};
}  // namespace

// list_ is kept as a reference, so the result set must outlive the dialog; fieldChosen() reads the
// column's values from it.
SuchenDialog::SuchenDialog(db::Database& db, const lists::ResultSet& rows, const QString& listKey, int userId, QWidget* parent)
    : QDialog(parent), saved_(db, listKey, userId), list_(rows), fields_(lists::dialogFields(rows)) {
    setObjectName(QStringLiteral("suchen"));
    setWindowTitle(kTitle);
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(kTitle, this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    outer->addWidget(title);

    auto* grid = new QGridLayout;
    const QStringList heads{QStringLiteral("Feldname"), QStringLiteral("Operator"), QStringLiteral("Bedingung"), QString(),
                            QStringLiteral("Typ")};
    for (int c = 0; c < heads.size(); ++c)
        grid->addWidget(new QLabel(heads[c], this), 0, c);
    for (int n = 0; n < lists::SavedSearches::kRows; ++n) {
        Row& r = rows_[std::size_t(n)];
        // Grid row 0 holds the headings. Search row n sits at 1 + 2n and its connector one below:
        // row 0 at 1, its connector at 2, row 1 at 3.
        const int line = 1 + 2 * n;
        r.field = new QComboBox(this);
        r.field->setObjectName(QStringLiteral("cboFeld%1").arg(n + 1));
        // The empty entry carries no data, so rows() reads an empty field name from a row left on
        // it.
        r.field->addItem(QString());
        for (const lists::DialogField& f : fields_)
            r.field->addItem(f.caption, f.name);
        r.field->setMinimumWidth(180);
        r.op = new QComboBox(this);
        r.op->setObjectName(QStringLiteral("cboVgl%1").arg(n + 1));
        r.op->addItems(lists::comparisonEntries());
        r.value = new QComboBox(this);
        r.value->setObjectName(QStringLiteral("Basecombo%1").arg(n + 1));
        r.value->setEditable(true);
        r.value->setInsertPolicy(QComboBox::NoInsert);
        r.value->setMinimumWidth(200);
        r.negate = new QCheckBox(QStringLiteral("Nicht"), this);
        r.negate->setObjectName(QStringLiteral("Check%1").arg(n + 1));
        r.type = new QLabel(this);
        r.type->setObjectName(QStringLiteral("Baselabel%1").arg(n + 1));
        r.type->setMinimumWidth(80);
        grid->addWidget(r.field, line, 0);
        grid->addWidget(r.op, line, 1);
        grid->addWidget(r.value, line, 2);
        grid->addWidget(r.negate, line, 3);
        grid->addWidget(r.type, line, 4);
        // Connected after the boxes of the row exist and are filled: adding the first entry to a
        // combo box already changes its current index, and fieldChosen() needs r.value and r.type.
        connect(r.field, &QComboBox::currentIndexChanged, this, [this, n] { fieldChosen(n); });
        if (n + 1 < lists::SavedSearches::kRows) {
            auto* connector = new QComboBox(this);
            connector->setObjectName(QStringLiteral("Combo%1").arg(n + 1));
            connector->addItems({QStringLiteral("UND"), QStringLiteral("ODER")});
            connectors_[std::size_t(n)] = connector;
            grid->addWidget(connector, line + 1, 0, Qt::AlignLeft);
        }
    }
    outer->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this));
    names_ = new QComboBox(this);
    names_->setObjectName(QStringLiteral("CboBez"));
    names_->setEditable(true);
    names_->setInsertPolicy(QComboBox::NoInsert);
    names_->setMinimumWidth(200);
    bottom->addWidget(names_, 1);
    auto* store = new QPushButton(QStringLiteral("Speichern"), this);
    store->setObjectName(QStringLiteral("speichern"));
    bottom->addWidget(store);
    bottom->addSpacing(20);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* clear = new QPushButton(QStringLiteral("Filter aufheben"), this);
    clear->setObjectName(QStringLiteral("aufheben"));
    bottom->addWidget(ok);
    bottom->addWidget(clear);
    outer->addLayout(bottom);

    connect(store, &QPushButton::clicked, this, [this] { save(); });
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(clear, &QPushButton::clicked, this, [this] {
        // Closing by Escape also ends in Rejected; the flag, set before the dialog closes, tells
        // the two apart.
        cleared_ = true;
        reject();
    });
    // activated fires on the user's choice, not on setCurrentText(), so putting a name back does
    // not load a search.
    connect(names_, &QComboBox::activated, this, [this](int index) { load(names_->itemText(index)); });
    fillNames();
}

void SuchenDialog::fillNames() {
    // clear() empties the edit field as well, so the typed name is put back at the end, also after
    // a failed read.
    const QString typed = names_->currentText();
    names_->blockSignals(true);
    names_->clear();
    try {
        names_->addItems(saved_.names());
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die gespeicherten Suchen konnten nicht gelesen werden."), std::current_exception(),
                           QStringLiteral("suchen"));
    }
    names_->setCurrentText(typed);
    names_->blockSignals(false);
}

void SuchenDialog::fieldChosen(int n) {
    Row& r = rows_[std::size_t(n)];
    const QString name = r.field->currentData().toString();
    r.value->clear();
    const int column = name.isEmpty() ? -1 : list_.column(name);
    // No field chosen, or a name the list does not have: the value list stays empty and the type
    // label is cleared.
    if (column < 0) {
        r.type->clear();
        return;
    }
    const lists::ColumnKind kind = list_.kinds()[std::size_t(column)];
    r.type->setText(lists::typeWord(kind));
    // The distinct values of the column in the list, in list order.
    QSet<QString> seen;
    QStringList values;
    for (int i = 0; i < list_.rowCount(); ++i) {
        // Values are compared as shown, so 1.001 and 1.004 in a Number column give one entry
        // "1,00".
        const QString v = shown(list_.value(i, column), kind);
        if (!seen.contains(v)) {
            seen.insert(v);
            values << v;
        }
    }
    r.value->addItems(values);
    // Filling an empty combo box selects its first entry; this is undone here, or that value would
    // stand as a condition nobody typed.
    r.value->setCurrentIndex(-1);
    r.value->setEditText(QString());
}

std::vector<SearchRow> SuchenDialog::rows() const {
    std::vector<SearchRow> out;
    // The result has kRows entries, unused rows included, so an index in it is the row's position
    // in the dialog.
    for (int n = 0; n < lists::SavedSearches::kRows; ++n) {
        const Row& r = rows_[std::size_t(n)];
        SearchRow s;
        s.field = r.field->currentData().toString();
        // Comparison is counted from 1 and the combo box from 0, so the order of
        // lists::comparisonEntries() must match the enum; setRows() subtracts the 1 again.
        s.op = Comparison(r.op->currentIndex() + 1);
        s.value = r.value->currentText();
        s.negate = r.negate->isChecked();
        // A connector is stored with the row below it: connectors_[0] at ODER (index 1) sets
        // orBefore of row 1. Row 0 has none before it.
        s.orBefore = n > 0 && connectors_[std::size_t(n - 1)]->currentIndex() == 1;
        out.push_back(s);
    }
    return out;
}

void SuchenDialog::setRows(const std::vector<SearchRow>& rows) {
    for (int n = 0; n < lists::SavedSearches::kRows; ++n) {
        // Rows beyond the given ones get a default SearchRow, so a longer search shown before
        // leaves nothing behind.
        const SearchRow s = n < int(rows.size()) ? rows[std::size_t(n)] : SearchRow{};
        Row& r = rows_[std::size_t(n)];
        // Field first: choosing it refills the value list.
        const int field = s.field.isEmpty() ? 0 : r.field->findData(s.field);
        r.field->setCurrentIndex(field < 0 ? 0 : field);
        // setCurrentIndex() emits nothing when the index stays the same; the direct call empties
        // the value box in that case too. The value has to be written after it, since
        // fieldChosen() clears the edit field.
        fieldChosen(n);
        r.op->setCurrentIndex(int(s.op) - 1);
        r.value->setEditText(s.value);
        r.negate->setChecked(s.negate);
        if (n > 0)
            connectors_[std::size_t(n - 1)]->setCurrentIndex(s.orBefore ? 1 : 0);
    }
}

bool SuchenDialog::confirm() {
    const QString error = lists::checkRows(fields_, rows());
    if (!error.isEmpty()) {
        frame::basemsgbox(error, 48, kTitle);
        return false;
    }
    accept();
    return true;
}

bool SuchenDialog::save() {
    QString error;
    try {
        // A refusal comes back as false with its text in error, other failures arrive as
        // exceptions; both are shown to the user and leave the dialog open.
        if (!saved_.save(names_->currentText(), rows(), &error)) {
            frame::basemsgbox(error, 48, kTitle);
            return false;
        }
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Suche konnte nicht gespeichert werden."), std::current_exception(), QStringLiteral("suchen"));
        return false;
    }
    fillNames();
    return true;
}

void SuchenDialog::load(const QString& name) {
    try {
        // Loaded completely before setRows(), so a failed read leaves the rows on screen as they
        // were.
        const std::vector<SearchRow> stored = saved_.load(name);
        setRows(stored);
        // A stored field the list no longer has is named, the row stays empty.
        for (std::size_t i = 0; i < stored.size(); ++i)
            if (!stored[i].field.isEmpty() && rows_[i].field->findData(stored[i].field) < 0)
                frame::basemsgbox(QStringLiteral("Zeile %1: Das Feld \"%2\" gibt es in dieser Liste nicht.").arg(i + 1).arg(stored[i].field),
                                  48, kTitle);
        names_->setCurrentText(name);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Suche konnte nicht gelesen werden."), std::current_exception(), QStringLiteral("suchen"));
    }
}

lists::ListSearch listSearch(MainForm& form, bool nodeClick) {
    lists::ListSearch s;
    // The type matters in this lookup: the dialog carries the object name "suchen" as well.
    if (auto* box = form.findChild<QLineEdit*>(QStringLiteral("suchen")))
        s.text = box->text();
    DialogRows& stored = DialogRows::of(form);
    // Clears the stored rows themselves, not just this result, so later rebuilds start without
    // them too.
    if (nodeClick)
        stored.rows.clear();
    s.dialogRows = stored.rows;
    return s;
}

void setDialogRows(MainForm& form, std::vector<SearchRow> rows) { DialogRows::of(form).rows = std::move(rows); }

void openSearchDialog(MainForm& form) {
    ListArea& area = ListArea::of(form);
    QTreeWidgetItem* item = form.tree() ? form.tree()->currentItem() : nullptr;
    if (!area.rows() || !item) {
        frame::basemsgbox(QStringLiteral("Keine Suche möglich"), 48, kTitle);
        return;
    }
    NodeSelection selection = form.selection(item);
    SuchenDialog dialog(form.database(), *area.rows(), selection.node.key, frame::appContext().user.nuserlogin, &form);
    dialog.setRows(DialogRows::of(form).rows);
    const int answer = dialog.exec();
    if (answer == QDialog::Accepted)
        setDialogRows(form, dialog.rows());
    else if (dialog.cleared())
        setDialogRows(form, {});
    else
        return;
    // show() comes after the rows are stored, so a list build that calls listSearch() finds the
    // new ones.
    selection.lsearch = true;
    area.show(selection);
}

}  // namespace mivo::navigator
