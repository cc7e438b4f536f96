#include "production/weekplan/forms/Gruppenwahl.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::weekplan::forms {

namespace R = mivo::fields::fertgrp;

Gruppenwahl::Gruppenwahl(db::Database& db, QWidget* parent) : QComboBox(parent) {
    setObjectName(QString::fromUtf8(R::kTable));
    addItem(QString(), qint64(0));
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", R::fgr_nid, R::fgr_cbez, R::kTable, R::fgr_cbez)
                              .arg(db.falseLiteral()));
    while (q.next())
        addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
}

void Gruppenwahl::setGruppe(qint64 id) {
    int i = findData(QVariant(id));
    if (i < 0) {
        // A group that is gone still shows as its number.
        addItem(QString::number(id), id);
        i = count() - 1;
    }
    setCurrentIndex(i);
}

}  // namespace mivo::production::weekplan::forms
