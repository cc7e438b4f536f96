/*
 * Lets the user build a list of materials with quantities in a temporary cursor that lives in the
 * session passed in. The cursor is the single source: the grid is only a picture of it, redrawn by
 * anzeigen() after each change, and the two input boxes work on the cursor's current row.
 * Selecting a grid row moves the cursor and loads the boxes; a change in a box goes the other way,
 * into the row and then the grid. Signal blockers keep these two directions from triggering each
 * other. The way the dialog ends decides whether the cursor survives.
 */
#include "articles/forms/MaterialsAuswahl.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::articles {

namespace mat = mivo::fields::material;

namespace {
const QString kMaterials = QStringLiteral("materials");
const QString kMenge = QStringLiteral("menge"), kName = QStringLiteral("material"), kId = QStringLiteral("nmatid");

db::FieldMeta feld(const QString& name, db::FieldType typ, int breite, int stellen = 0) {
    db::FieldMeta f;
    f.name = name;
    f.type = typ;
    f.width = breite;
    f.decimals = stellen;
    return f;
}
}  // namespace

MaterialsAuswahl::MaterialsAuswahl(db::DataSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(kMaterials);
    setWindowTitle(QStringLiteral("Material"));
    // The field order is free, since values are reached by name, but the cursor has to exist
    // before the material box is bound to it below.
    session_.createCursor(kMaterials, {feld(kMenge, db::FieldType::Numeric, 12), feld(kName, db::FieldType::Character, 50),
                                       feld(kId, db::FieldType::Integer, 4)});
    liste = new QTableWidget(this);
    liste->setObjectName(QStringLiteral("grid"));
    liste->setColumnCount(2);
    liste->setHorizontalHeaderLabels({QStringLiteral("Menge (Stück)"), QStringLiteral("Material")});
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells can't be typed into, because text entered there would never reach the cursor; changes
    // go through the two boxes.
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    material = new ui::BaseComboText(this);
    material->setObjectName(QStringLiteral("material"));
    material->settings.ntype = 61;
    material->settings.canzeigefeld = QString::fromUtf8(mat::mat_cbez);
    material->Init();
    material->bind(&session_, kMaterials, kId);
    menge = new QSpinBox(this);
    menge->setObjectName(kMenge);
    // The upper limit has nine digits, so it fits an int as well as the 12 wide quantity field.
    menge->setRange(0, 999999999);
    auto* hinzu = new ui::BaseButton(QStringLiteral("Hinzufügen"), this);
    auto* weg = new ui::BaseButton(QStringLiteral("Löschen"), this);
    // Without a focus policy, a click on this button leaves the keyboard focus in the box the user
    // was in.
    weg->setFocusPolicy(Qt::NoFocus);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Material"), this), 0, 0);
    g->addWidget(material, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Menge (Stück)"), this), 1, 0);
    g->addWidget(menge, 1, 1);
    g->addWidget(hinzu, 2, 0);
    g->addWidget(weg, 2, 1);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(hinzu, &QPushButton::clicked, this, &MaterialsAuswahl::hinzufuegen);
    connect(weg, &QPushButton::clicked, this, &MaterialsAuswahl::loeschen);
    connect(material, &ui::BaseComboText::changeRaised, this, &MaterialsAuswahl::materialGewaehlt);
    connect(menge, &QSpinBox::valueChanged, this, &MaterialsAuswahl::mengeGeaendert);
    // Grid row numbers are used directly as cursor row numbers, which holds because anzeigen()
    // fills the rows in cursor order. The row is -1 when the grid has no current cell.
    connect(liste, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        db::Cursor* c = session_.cursor(kMaterials);
        if (!c || zeile < 0)
            return;
        c->go(zeile);
        // Loading the quantity must not count as user input: unblocked, setValue() would call
        // mengeGeaendert(), which writes the value back and redraws the grid while its selection
        // is still changing.
        const QSignalBlocker b(menge);
        material->Refresh();
        menge->setValue(int(c->value(kMenge).toInt()));
    });
    auto* l = new QVBoxLayout(this);
    l->addWidget(liste, 1);
    l->addLayout(g);
    l->addWidget(knoepfe);
}

void MaterialsAuswahl::anzeigen() {
    db::Cursor* c = session_.cursor(kMaterials);
    if (!c)
        return;
    // The cells are read by row number without go(), so the row being edited stays current during
    // the redraw.
    const int pos = c->position();
    // setRowCount() and setCurrentCell() can emit currentCellChanged, whose handler moves the
    // cursor and reloads the boxes. That must not happen in the middle of a redraw.
    const QSignalBlocker sperre(liste);
    liste->setRowCount(c->rowCount());
    for (int r = 0; r < c->rowCount(); ++r) {
        // The grid owns its items and deletes the old one when a new one is set, so repeated
        // redraws don't pile up.
        liste->setItem(r, 0, new QTableWidgetItem(c->value(r, c->fieldIndex(kMenge)).toDecimal().shortest()));
        liste->setItem(r, 1, new QTableWidgetItem(c->value(r, c->fieldIndex(kName)).toString().trimmed()));
    }
    if (pos >= 0 && pos < c->rowCount())
        liste->setCurrentCell(pos, 0);
}

void MaterialsAuswahl::hinzufuegen() {
    db::Cursor* c = session_.cursor(kMaterials);
    if (!c)
        return;
    // The new row starts with quantity 1 and id 0, which stands for no material chosen yet; the
    // name is filled by materialGewaehlt().
    c->appendWithDefaults(false);
    c->setValue(kMenge, 1);
    c->setValue(kId, 0);
    anzeigen();
    // The row already holds the 1, so the box is set silently; the focus then goes to the
    // material, the value still to be entered.
    const QSignalBlocker b(menge);
    material->Refresh();
    menge->setValue(1);
    material->textBox()->setFocus();
}

void MaterialsAuswahl::loeschen() {
    db::Cursor* c = session_.cursor(kMaterials);
    if (!c || c->eof() || c->bof())
        return;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen ?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Löschen")) != frame::ResultYes)
        return;
    c->markDeleted();
    c->first();
    anzeigen();
}

void MaterialsAuswahl::materialGewaehlt() {
    // The box wrote the id into the row; the row keeps the name beside it.
    db::Cursor* c = session_.cursor(kMaterials);
    if (!c || c->eof() || c->bof())
        return;
    // An id of 0 clears the name, so a row whose material was removed doesn't keep the old text.
    c->setValue(kName, material->value() != 0 ? material->displayValue().trimmed() : QString());
    anzeigen();
}

void MaterialsAuswahl::mengeGeaendert(int wert) {
    db::Cursor* c = session_.cursor(kMaterials);
    if (!c || c->eof() || c->bof())
        return;
    c->setValue(kMenge, wert);
    anzeigen();
}

// OK, Abbrechen and closing the window all end here. The cursor is closed before the base call, so
// it is already gone when the dialog reports its result.
void MaterialsAuswahl::done(int result) {
    if (result != QDialog::Accepted)
        session_.close(kMaterials);
    QDialog::done(result);
}

}  // namespace mivo::articles
