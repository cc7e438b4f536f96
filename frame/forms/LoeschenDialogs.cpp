/*
 * Builds four modal dialogs and the free functions that run them and hand back the outcome. The
 * two choice dialogs keep the picked number in a member, which is read after exec() returns. The
 * two list dialogs work directly on a cursor that the free function fetches from the session by
 * name; they and their models hold plain references, so the cursor must outlive the dialog. In the
 * deletion list the ticks are written into that cursor, and the returned flag only tells the
 * caller whether to go on.
 */
#include "frame/forms/LoeschenDialogs.h"

#include "frame/dialogs/MessageService.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/selection/Auswahl.h"
#include "frame/selection/Loeschen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace mivo::frame {
namespace {

// Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one of
// them. Switching that off means a choice needs a click or a key on the focused button.
QPushButton* addButton(QWidget* parent, QBoxLayout* layout, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

// Rows with a non-empty `lfett` in bold.
class BoldRowsModel : public AuswahlModel {
public:
    BoldRowsModel(db::Cursor& c, std::vector<int> columns, QStringList headers, QObject* parent)
        : AuswahlModel(c, std::move(columns), std::move(headers), parent), cursor_(c) {}
    QVariant data(const QModelIndex& index, int role) const override {
        // The model's row is used directly as the cursor's row, so this holds only while rows are
        // shown in cursor order. Other roles are left to the base model.
        if (role == Qt::FontRole && loeschenRowBold(cursor_, index.row())) {
            QFont f;
            f.setPointSize(8);
            f.setBold(true);
            return f;
        }
        return AuswahlModel::data(index, role);
    }

private:
    db::Cursor& cursor_;
};

// The cursor's fields by index, read-only.
class CursorGridModel : public QAbstractTableModel {
public:
    CursorGridModel(db::Cursor& c, std::vector<int> columns, QObject* parent)
        : QAbstractTableModel(parent), cursor_(c), columns_(std::move(columns)) {}
    // A valid parent gets 0 because the rows of a table have no children.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : cursor_.rowCount(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(columns_.size()); }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || role != Qt::DisplayRole)
            return {};
        // The model column is a position in columns_, not a field number: with columns_ holding 0
        // and 3, model column 1 reads field 3. headerData takes the same two steps, which keeps
        // titles and values together.
        return cursor_.value(i.row(), columns_[std::size_t(i.column())]).displayText();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return auswahlHeader(cursor_.fields()[std::size_t(columns_[std::size_t(section)])].name, false, nullptr);
    }

private:
    db::Cursor& cursor_;
    std::vector<int> columns_;
};

// The dialog as large as its list: every column, the last one too, and as many rows as the
// screen has room for, so that a list of usual length reads without scrolling.
void fitToList(QDialog& dialog, QTableView& grid) {
    // Must come first, because the header's length() below sums the widths set here.
    grid.resizeColumnsToContents();
    const int frame = 2 * grid.frameWidth();
    const int bar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    // The size at which nothing scrolls, with room kept for both scroll bars. For example, a
    // header 30 high, ten rows of 24, a frame of 2 and a bar of 16 make a height of 288.
    const QSize list(grid.verticalHeader()->sizeHint().width() + grid.horizontalHeader()->length() + frame + bar + 4,
                     grid.horizontalHeader()->sizeHint().height() + grid.verticalHeader()->length() + frame + bar);
    // The dialog has not been shown yet, so the layout is made to work out its sizes now, before
    // the hints are read.
    dialog.layout()->activate();
    const QMargins m = dialog.layout()->contentsMargins();
    // The height swaps the grid's own hint for the full list: a dialog hint of 300 with a grid
    // hint of 192 and a list of 288 gives 396.
    QSize want(std::max(dialog.sizeHint().width(), list.width() + m.left() + m.right()),
               dialog.sizeHint().height() - grid.sizeHint().height() + list.height());
    if (const QScreen* screen = dialog.screen()) {
        // At most nine tenths of the usable screen, so 1000 pixels allow 900; a longer list
        // scrolls.
        const QSize room = screen->availableGeometry().size() * 9 / 10;
        want = want.boundedTo(room);
    }
    // The minimum is applied last and so wins over the screen limit.
    dialog.resize(want.expandedTo(dialog.minimumSizeHint()));
}

}  // namespace

DLoeschenDialog::DLoeschenDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("d_loeschen"));
    setWindowTitle(QStringLiteral("Eintrag löschen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Löschen"), this));
    choice_ = new QButtonGroup(this);
    for (const DLoeschenChoice& c : dLoeschenChoices()) {
        auto* r = new QRadioButton(c.text, this);
        r->setChecked(c.nwahl == 1);
        // The button's id is the nwahl itself, so checkedId() gives the result without a lookup.
        choice_->addButton(r, c.nwahl);
        layout->addWidget(r);
    }
    auto* row = new QHBoxLayout;
    connect(addButton(this, row, "ok", QStringLiteral("OK")), &QPushButton::clicked, this, [this] {
        nwahl_ = choice_->checkedId();
        accept();
    });
    connect(addButton(this, row, "abbrechen", QStringLiteral("Abbrechen")), &QPushButton::clicked, this, [this] {
        // Escape does not pass through here, but nwahl_ starts at 0 and gives the same answer.
        nwahl_ = 0;
        reject();
    });
    layout->addLayout(row);
}

int d_loeschen(QWidget* parent) {
    DLoeschenDialog d(parent);
    d.exec();
    return d.nwahl();
}

UndoderDialog::UndoderDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("undoder"));
    setWindowTitle(QStringLiteral("Verknüpfung"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(undoderPrompt(), this));
    // Both tables are indexed by ntype - 1, so ntype 2 gives "nicht" and "NOT". undoderChoices()
    // must deliver only 1 to 3, in any order; another number would read outside the arrays.
    const char* names[] = {"oder", "nicht", "und"};
    const char* texts[] = {"OR", "NOT", "AND"};
    for (const UndoderChoice& c : undoderChoices()) {
        auto* row = new QHBoxLayout;
        QPushButton* b = addButton(this, row, names[c.ntype - 1], QString::fromLatin1(texts[c.ntype - 1]));
        auto* text = new QLabel(c.explanation, this);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        // Copied for the lambda, which runs long after the loop variable is gone.
        const int ntype = c.ntype;
        connect(b, &QPushButton::clicked, this, [this, ntype] {
            ntype_ = ntype;
            accept();
        });
        layout->addLayout(row);
    }
}

// The base version, which would reject the dialog, is not called. The close is let through only
// once a button has set the result to Accepted.
void UndoderDialog::closeEvent(QCloseEvent* event) {
    if (result() == QDialog::Accepted)
        event->accept();
    else
        event->ignore();
}

int undoder(QWidget* parent) {
    UndoderDialog d(parent);
    d.exec();
    return d.ntype();
}

LoeschenDialog::LoeschenDialog(db::Cursor& cursor, const QString& caption, bool hideTwo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("loeschen"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Löschen") : caption);
    std::vector<int> columns = loeschenColumns(cursor, hideTwo);
    // The guard matters because erasing from an empty vector is undefined. The headers are built
    // after this step so that they match the remaining columns one to one.
    if (!columns.empty())
        columns.erase(columns.begin());  // the tick is the model's first column
    QStringList headers;
    for (int c : columns)
        headers << auswahlHeader(cursor.fields()[std::size_t(c)].name, false, nullptr);
    model_ = new BoldRowsModel(cursor, columns, headers, this);
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    layout->addWidget(grid_);
    auto* row = new QHBoxLayout;
    // The ticks change in the cursor behind the model's back, so the model has to be refreshed for
    // the grid to show them.
    connect(addButton(this, row, "alle", QStringLiteral("Alle auswählen")), &QPushButton::clicked, this, [this, &cursor] {
        setAllTicks(cursor, true);
        model_->refresh();
    });
    connect(addButton(this, row, "keine", QStringLiteral("Alle nicht auswählen")), &QPushButton::clicked, this,
            [this, &cursor] {
                setAllTicks(cursor, false);
                model_->refresh();
            });
    connect(addButton(this, row, "ok", QStringLiteral("OK")), &QPushButton::clicked, this, &QDialog::accept);
    connect(addButton(this, row, "abbrechen", QStringLiteral("Abbrechen")), &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(row);
    // Called last, since it measures the finished layout with the grid already filled.
    fitToList(*this, *grid_);
}

bool loeschen(db::DataSession& session, const QString& caption, bool hideTwo, QWidget* parent) {
    db::Cursor* c = session.cursor(QStringLiteral("curloeschen"));
    if (!c) {
        basemsgbox(loeschenMissingText(), IconStop);
        return true;
    }
    LoeschenDialog d(*c, caption, hideTwo, parent);
    // True tells the caller to stop; Escape and the close box count as a cancel too. Ticks set by
    // the buttons for all or none stay in the cursor after a cancel, as nothing here puts them
    // back.
    return d.exec() != QDialog::Accepted;
}

FehlermeldungenDialog::FehlermeldungenDialog(db::Cursor& cursor, const QString& heading, QWidget* parent)
    : QDialog(parent), cursor_(cursor) {
    setObjectName(QStringLiteral("fehlermeldungen"));
    setWindowTitle(heading.isEmpty() ? QStringLiteral("Fehlermeldungen") : heading);
    auto* layout = new QVBoxLayout(this);
    // Taken from the window title, so the label shares its fallback when the heading is empty.
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("heading"));
    layout->addWidget(title);
    const std::vector<int> columns = fehlerColumns(cursor);
    // A plain read-only grid: every column but the last.
    auto* model = new CursorGridModel(cursor, columns, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model);
    layout->addWidget(grid_);
    auto* row = new QHBoxLayout;
    connect(addButton(this, row, "export", QStringLiteral("Excel-Export")), &QPushButton::clicked, this, [this] {
        const QString file = frame::dateiSpeichern(this, QStringLiteral("Excel-Export"),
                                                   QStringLiteral("fehlermeldungen.csv"),
                                                   QStringLiteral("CSV (*.csv)"));
        if (!file.isEmpty())
            exportTo(file);
    });
    connect(addButton(this, row, "ok", QStringLiteral("OK")), &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(row);
    fitToList(*this, *grid_);
}

// exportFehler returns an error text, empty on success. The message is shown here, which is why
// the button's handler can ignore the result.
bool FehlermeldungenDialog::exportTo(const QString& file) {
    const QString error = exportFehler(cursor_, file);
    if (!error.isEmpty())
        basemsgbox(error, IconExclamation);
    return error.isEmpty();
}

void fehlermeldungen(db::DataSession& session, const QString& heading, QWidget* parent) {
    // The pointer is tested only by fehlermeldungenOpens, so a true answer must also mean that it
    // is not null: it is dereferenced right after.
    db::Cursor* c = session.cursor(QStringLiteral("fehler"));
    if (!fehlermeldungenOpens(c))
        return;
    FehlermeldungenDialog d(*c, heading, parent);
    d.exec();
}

}  // namespace mivo::frame
