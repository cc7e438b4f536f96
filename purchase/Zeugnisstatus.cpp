/*
 * Derives the certificate state of a purchase document from the states of its positions.
 * zeugnissePruefen reads the positions from the database, takes the cancelled flag from the
 * cursor, lets dokumentZeugnisstatus decide and puts a differing result into the cursor row.
 */
#include "purchase/Zeugnisstatus.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::purchase {

namespace F = mivo::fields;

int dokumentZeugnisstatus(const std::vector<int>& positionsstatus, bool storniert) {
    if (storniert)
        return 0;
    const auto hat = [&](int s) { return std::find(positionsstatus.begin(), positionsstatus.end(), s) != positionsstatus.end(); };
    // An empty list also ends here, as does one holding only 0 and 1.
    if (!std::any_of(positionsstatus.begin(), positionsstatus.end(), [](int s) { return s > 1; }))
        return 1;
    // State 4 outranks 2, and 2 outranks 3: {3, 4, 2} gives 4, {1, 3, 2} gives 2, {1, 3} gives 3.
    if (hat(4))
        return 4;
    return hat(2) ? 2 : 3;
}

void zeugnissePruefen(db::Cursor& bestell) {
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    if (bestell.eof() || bestell.bof())
        return;
    const qint64 besid = bestell.value(QString::fromUtf8(S::bes_nid)).toInt();
    db::Database& database = bestell.session().database();
    std::vector<int> status;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", B::bdt_nzeugnis,
                                            B::kTable, B::bdt_nbesid)
                                    .arg(database.falseLiteral()),
                                {besid});
    while (q.next())
        status.push_back(q.value(0).toInt());
    const bool storniert = bestell.value(QString::fromUtf8(S::bes_lohne)).toBool();
    const int neu = dokumentZeugnisstatus(status, storniert);
    // Set only on a difference, so a row that is already right is not touched.
    if (bestell.value(QString::fromUtf8(S::bes_nzeugnis)).toInt() != neu)
        bestell.setValue(QString::fromUtf8(S::bes_nzeugnis), db::Value(neu));
}

}  // namespace mivo::purchase
