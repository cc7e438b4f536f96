/*
 * Ties an article to federal states, an engine type and an interval. The constructor does most of
 * the work: it reads the linked states, builds the check-box tree and only then connects
 * itemChanged, so that a later tick goes through setzen into the bundesland_artikel cursor. Engine
 * type and interval take another way: the form's binder links them to fields of artzusatz.
 */
#include "articles/forms/BundeslandSeite.h"

#include "articles/pages/Seitenregeln.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSet>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTreeWidget>

namespace mivo::articles {

namespace bun = mivo::fields::bundesland;
namespace bua = mivo::fields::bundesland_artikel;
namespace kd2 = mivo::fields::kdzusatz2;
namespace Z = mivo::fields::artzusatz;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kLinks = QStringLiteral("bundesland_artikel");
const QString kZusatz = QStringLiteral("artzusatz");
}  // namespace

BundeslandSeite::BundeslandSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("bundeslandplz"));
    db::DataSession& s = kontext_.form.session();
    if (!s.cursor(kLinks))
        s.openTable(n(bua::kTable), kLinks, db::OpenSpec::byKey(n(bua::bua_nartid), kontext_.artnid));
    baum = new QTreeWidget(this);
    baum->setObjectName(QStringLiteral("tree1"));
    baum->setHeaderLabel(QStringLiteral("Bundesland"));
    baum->setRootIsDecorated(false);
    {
        // The ids of the linked states, taken from the cursor and not by a new query, so ticks not
        // saved yet count as well. Rows the cursor hides are left out.
        QSet<qint64> markiert;
        const db::Cursor& links = *s.cursor(kLinks);
        for (int r = 0; r < links.rowCount(); ++r)
            if (links.isVisible(r))
                markiert.insert(links.value(r, links.fieldIndex(n(bua::bua_nbunid))).toInt());
        QSqlQuery q = s.database().exec(db::sqlText(u"SELECT {}, {} FROM {} ORDER BY {}", bun::bun_nid, bun::bun_cland, bun::kTable, bun::bun_nid));
        while (q.next()) {
            auto* item = new QTreeWidgetItem(baum, {q.value(1).toString().trimmed()});
            const qint64 id = q.value(0).toLongLong();
            item->setData(0, Qt::UserRole, id);
            item->setData(0, Qt::UserRole + 1, QStringLiteral("_%1").arg(id));
            item->setCheckState(0, markiert.contains(id) ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Connected after the filling: setCheckState on an item in the tree raises itemChanged, and an
    // earlier connection would send the states through setzen while the page is being built.
    connect(baum, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        setzen(item->data(0, Qt::UserRole).toLongLong(), item->checkState(0) == Qt::Checked);
    });

    // The engine types: an empty entry, then the lines of the choice list 15.
    QStringList typen;
    // Without this row typen stays empty and lacks even the blank entry.
    QSqlQuery q = s.database().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", kd2::kd2_mauswahl, kd2::kTable, kd2::kd2_nid), {15});
    if (q.next()) {
        typen << QString();
        // Takes three styles of line end, with \r\n first so that it counts as one break; blank
        // lines drop out. "Diesel\r\n\r\n Gas" gives the entries "", "Diesel" and "Gas".
        for (const QString& zeile : q.value(0).toString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            if (!zeile.trimmed().isEmpty())
                typen << zeile.trimmed();
    }
    motortyp = new ui::BaseCombo(this);
    motortyp->setObjectName(n(Z::arz_cmotortyp));
    motortyp->setRowSource(typen);
    kontext_.form.binder().bind(*motortyp, kZusatz, n(Z::arz_cmotortyp));
    intervall = new ui::BaseTextBox(this);
    intervall->setObjectName(n(Z::arz_nintervall));
    kontext_.form.binder().bind(*intervall, kZusatz, n(Z::arz_nintervall));

    auto* rechts = new QGridLayout;
    rechts->addWidget(new ui::BaseLabel(QStringLiteral("Für welchen Motortyp soll dieser Artikel gültig sein?"), this), 0, 0, 1, 2);
    rechts->addWidget(motortyp, 1, 0, 1, 2);
    rechts->addWidget(new ui::BaseLabel(QStringLiteral("Intervall"), this), 2, 0);
    rechts->addWidget(intervall, 2, 1);
    rechts->setRowStretch(3, 1);
    auto* l = new QHBoxLayout(this);
    l->addWidget(baum, 1);
    l->addLayout(rechts, 1);
}

void BundeslandSeite::aktivieren(bool) { auffrischen(); }

// Goes through the binder only; the tree keeps the ticks it has, as they are read from the cursor
// in the constructor.
void BundeslandSeite::auffrischen() { kontext_.form.binder().refresh(); }

// Called directly, this changes the link rows but not the check box; without the cursor it does
// nothing.
void BundeslandSeite::setzen(qint64 bundesland, bool gueltig) {
    if (db::Cursor* links = kontext_.form.session().cursor(kLinks))
        pages::bundeslandSetzen(*links, kontext_.artnid, bundesland, gueltig);
}

}  // namespace mivo::articles
