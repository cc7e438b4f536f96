/*
 * Fills a combo box with the business units from the database and passes the chosen one on to the
 * user context, the stored setting and the folder tree. The constructor sets the context from the
 * stored choice without refreshing the tree; choose runs on each selection by the user, saves it
 * and refreshes the tree.
 */
#include "navigator/BusinessUnitBox.h"

#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/Hauptfrm.h"
#include "navigator/services/NavSettings.h"

#include <QSqlQuery>

namespace mivo::navigator {

namespace F = mivo::fields;

namespace {
const QString kAll = QStringLiteral("Alle Bereiche");
const QString kSetting = QStringLiteral("baum2");
}  // namespace

BusinessUnitBox::BusinessUnitBox(MainForm& form, QWidget* parent) : QComboBox(parent), form_(form) {
    setObjectName(QStringLiteral("Basecombo2"));
    hide();
    if (form_.nstatus() != 0)
        return;
    db::Database& db = form_.database();
    try {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", F::werk::wer_nid,
                                          F::werk::wer_cbez, F::werk::kTable, F::werk::wer_cbez)
                                  .arg(db.falseLiteral()));
        while (q.next())
            addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    } catch (const std::exception&) {
        clear();  // no units table: no box
    }
    // Checked before kAll is added, as the box would otherwise never count as empty.
    if (count() == 0)
        return;
    addItem(kAll, qint64(0));
    // The setting holds the caption, not the id: a unit renamed or deleted since then is not
    // found, and the last entry, kAll, is taken.
    const int stored = findText(getsetting(kSetting, kAll).toString().trimmed());
    setCurrentIndex(stored >= 0 ? stored : count() - 1);
    frame::appContext().user.nuserwerk = int(currentData().toLongLong());
    show();
    connect(this, &QComboBox::activated, this, &BusinessUnitBox::choose);
}

void BusinessUnitBox::choose(int index) {
    if (index < 0 || index >= count())
        return;
    // Does not emit activated, which comes only from the user's own selection, so choose is not
    // called again.
    setCurrentIndex(index);
    frame::AppContext& app = frame::appContext();
    app.user.nuserwerk = int(itemData(index).toLongLong());
    // Kept at once, so that a unit chosen and never left is not lost.
    savesetting(kSetting, currentText());
    app.refresh.lbaumaktualisieren = true;
    form_.treerefresh(true);
}

}  // namespace mivo::navigator
