/*
 * Runs a modal dialog that lists a lookup's type-ahead rows under an edit line and returns the id
 * of the row chosen. A local refill step queries the search again on each edit and swaps the table
 * model. When the dialog is accepted, the id is read from the model that the view shows at that
 * moment.
 */
#include "ui/base/LookupListPicker.h"

#include "platform/db/ListCursor.h"
#include "ui/base/ListTableModel.h"
#include "ui/base/LookupSearch.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mivo::ui {

std::optional<LookupPick> pickFromList(const LookupSearch& search, const QString& text, QWidget* parent) {
    const LookupConfig& c = search.config();
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("lookupPicker"));
    dialog.setWindowTitle(QStringLiteral("Auswahl"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* line = new QLineEdit(text, &dialog);
    auto* view = new QTableView(&dialog);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(line);
    layout->addWidget(view);
    layout->addWidget(buttons);

    std::unique_ptr<ListTableModel> model;
    // Run once by hand for the text passed in, because textEdited reports user edits and not the
    // initial text.
    const auto fill = [&] {
        std::vector<GridColumn> columns{{{}, c.numberField, {}, false}};
        if (c.shownField.compare(c.numberField, Qt::CaseInsensitive) != 0)
            columns.push_back({{}, c.shownField, {}, false});
        auto next = std::make_unique<ListTableModel>(search.typeAhead(line->text(), 100), columns);
        // The view gets the new model before the old one is released by the assignment below, so
        // it is not left pointing at a destroyed model.
        view->setModel(next.get());
        model = std::move(next);
        if (model->rowCount() > 0)
            view->selectRow(0);
    };
    fill();
    QObject::connect(line, &QLineEdit::textEdited, &dialog, fill);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(view, &QTableView::doubleClicked, &dialog, &QDialog::accept);
    dialog.resize(520, 420);
    // With no rows there is no current index, so pressing OK on an empty list gives the same
    // result as cancelling.
    if (dialog.exec() != QDialog::Accepted || !view->currentIndex().isValid())
        return std::nullopt;
    const db::ListCursor& list = model->list();
    const int row = view->currentIndex().row();
    return LookupPick{list.value(row, list.columnIndex(c.idField)).toInt(), 0};
}

}  // namespace mivo::ui
