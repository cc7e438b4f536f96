/*
 * Lists an article's packing units in a grid over a work cursor held by the form's session. The
 * first activation loads the stored rows into the cursor and attaches the grid; adding and
 * deleting afterwards change only that cursor. Each grid row gets a pick button that makes its row
 * current and passes the click on to the article form. As the buttons are tied to row numbers,
 * knoepfeSetzen has to run after every change to the rows.
 */
#include "articles/forms/VpeSeite.h"

#include "articles/forms/ArtikelForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/StandardForm2.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::articles {

namespace F = mivo::fields;

VpeSeite::VpeSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    auto* l = new QVBoxLayout(this);
    grid = new ui::BaseGrid(this, kontext_.form.lreadonly());
    grid->setObjectName(QStringLiteral("grid1"));
    l->addWidget(grid, 1);
    auto* knoepfe = new QHBoxLayout;
    neu = new QPushButton(QStringLiteral("Hinzufügen"), this);
    weg = new QPushButton(QStringLiteral("Löschen  "), this);
    weg->setToolTip(QStringLiteral("Löschen"));
    knoepfe->addWidget(neu);
    knoepfe->addWidget(weg);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
    connect(neu, &QPushButton::clicked, this, [this] { hinzufuegen(); });
    connect(weg, &QPushButton::clicked, this, [this] { loeschen(); });
    for (QPushButton* b : {neu, weg})
        b->setEnabled(!kontext_.form.lreadonly());
}

void VpeSeite::aktivieren(bool) {
    db::DataSession& s = kontext_.form.session();
    const QString alias = QString::fromUtf8(kAlias);
    // Loaded only once per session, so rows added, changed or deleted but not yet saved survive a
    // change of page.
    if (!s.cursor(alias)) {
        namespace V = F::artikel_vpe;
        namespace E = F::verpackungseinheiten;
        // The first three fields are the visible grid columns. The article id and curid, the id of
        // the stored row, travel along unseen.
        db::Cursor& c = s.createCursor(alias, {{QStringLiteral("bezeichnung"), db::FieldType::Character, 50, 0, QStringLiteral("Bezeichnung"), {}},
                                               {QStringLiteral("suchen"), db::FieldType::Integer, 0, 0, QStringLiteral("Suchen"), {}},
                                               {QStringLiteral("menge"), db::FieldType::Numeric, 10, 2, QStringLiteral("Menge"), {}},
                                               {F::artikel_vpe::avp_nartid, db::FieldType::Integer, 0, 0, {}, {}},
                                               {QStringLiteral("curid"), db::FieldType::Integer, 0, 0, {}, {}}});
        db::Database& db = s.database();
        const QString f = db.falseLiteral();
        // The edited article's rows: a copy's are its own, a new article has none yet.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT e.{}, a.{}, a.{}, a.{} FROM {} a JOIN {} e ON e.{} = a.{} AND e.\"row_deleted\" = %1 "
                                          u"WHERE a.{} = ? AND a.{} > 0 AND a.\"row_deleted\" = %1 ORDER BY a.{}",
                                          E::vpe_cbez, V::avp_nvpeid, V::avp_nmenge, V::avp_nid, V::kTable, E::kTable, E::vpe_nid,
                                          V::avp_nvpeid, V::avp_nartid, V::avp_nvpeid, V::avp_nid)
                                  .arg(f),
                              {kontext_.artnid});
        while (q.next()) {
            c.append();
            c.setValue(QStringLiteral("bezeichnung"), q.value(0).toString().trimmed());
            c.setValue(QStringLiteral("suchen"), qint64(q.value(1).toLongLong()));
            c.setValue(QStringLiteral("menge"), db::Value::numeric(db::fromVariant(q.value(2)).toDecimal(), 2));
            c.setValue(F::artikel_vpe::avp_nartid, kontext_.artnid);
            c.setValue(QStringLiteral("curid"), qint64(q.value(3).toLongLong()));
        }
        // Appending left the cursor at the last row; the grid should start at the first.
        c.first();
        grid->setRecordSource(s, alias,
                              {{QStringLiteral("bezeichnung"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")},
                               {QStringLiteral("suchen"), QStringLiteral("suchen"), QStringLiteral("Suchen")},
                               {QStringLiteral("menge"), QStringLiteral("menge"), QStringLiteral("Menge")}});
        grid->verticalHeader()->setDefaultSectionSize(22);
    }
    knoepfeSetzen();
    grid->resizeColumnsToContents();
    // Set after the automatic sizing, which would otherwise overwrite the narrow width meant for
    // the pick button.
    grid->setColumnWidth(1, 32);
}

// The pick button in every row of the second column.
void VpeSeite::knoepfeSetzen() {
    QAbstractItemModel* m = grid->model();
    if (!m)
        return;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex i = m->index(r, 1);
        // May be called repeatedly: setIndexWidget replaces the widget that a cell already has,
        // and the grid owns the buttons.
        auto* b = new QToolButton(grid);
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        b->setObjectName(QStringLiteral("suchen"));
        b->setEnabled(!kontext_.form.lreadonly());
        // The row number is captured by value and is right only until rows are added or removed.
        connect(b, &QToolButton::clicked, this, [this, r] {
            // A click on an index widget need not move the grid's current row, and vpeclick is
            // given no row, so the row is made current first.
            grid->selectRow(r);
            grid->setCurrentIndex(grid->model()->index(r, 0));
            if (auto* form = qobject_cast<ArtikelForm*>(&kontext_.form))
                form->vpeclick();
        });
        grid->setIndexWidget(i, b);
    }
}

void VpeSeite::hinzufuegen() {
    db::Cursor* c = kontext_.form.session().cursor(QString::fromUtf8(kAlias));
    if (!c)
        return;
    c->append();
    c->setValue(F::artikel_vpe::avp_nartid, kontext_.artnid);
    // Rows read from the database carry their stored id here; -1 marks a row that has none yet.
    c->setValue(QStringLiteral("curid"), -1);
    grid->refresh();
    knoepfeSetzen();
}

void VpeSeite::loeschen() {
    db::Cursor* c = kontext_.form.session().cursor(QString::fromUtf8(kAlias));
    // Without a current row there is nothing to delete, as in an empty list.
    if (!c || c->eof())
        return;
    c->markDeleted();
    // Moves the cursor off the row just marked before the grid is drawn again.
    c->first();
    grid->refresh();
    knoepfeSetzen();
}

}  // namespace mivo::articles
