/*
 * Lets the user tick invoices and credit notes of one payer in a modal dialog and returns the
 * ticked ids as text. The ids passed in are parsed into a set, the query fills the list with one
 * checkable entry per document, and after OK the ticks are read back from the entries, where each
 * id is stored as item data.
 */
#include "sales/receivables/forms/RechnungsAuswahl.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/receivables/OffenePosten.h"
#include "schema/Fields.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QListWidget>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <set>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

QVariant auswahlRechnungen(QWidget* parent, db::Database& d, qint64 zahler, const QString& mrg) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Rechnungen auswählen"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* liste = new QListWidget(&dialog);
    liste->setObjectName(QStringLiteral("rechnungen"));
    layout->addWidget(liste);
    // The set drops duplicate ids and makes the lookup for each row cheap.
    const std::vector<qint64> gewaehlt = idListe(mrg);
    const std::set<qint64> an(gewaehlt.begin(), gewaehlt.end());
    // Filled in three stages: sqlText() puts the names into the braces, arg() puts the database's
    // own literal for false in place of %1, and the payer is bound to the question mark.
    QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} IN (13, 51, 913) AND {} = ? AND \"row_deleted\" = %1"
                                     u" ORDER BY {}, {}",
                                     A::auf_nid, A::auf_cfaufnr, A::auf_nstatus, A::auf_cbetreff, A::kTable, A::auf_nstatus,
                                     A::auf_nadrid, A::auf_deing, A::auf_cfaufnr)
                             .arg(d.falseLiteral()),
                         {zahler});
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // Kind 51 is labelled as a credit note, 13 and 913 both as an invoice. The arg() call with
        // three texts replaces them in one pass, so a "%1" inside the subject is left as it is.
        auto* item = new QListWidgetItem(QStringLiteral("%1 %2  %3")
                                             .arg(q.value(2).toInt() == 51 ? QStringLiteral("Gutschrift") : QStringLiteral("Rechnung"),
                                                  q.value(1).toString().trimmed(), q.value(3).toString().trimmed()),
                                         liste);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Only documents found by the query get an entry, so an id in mrg that is not among them
        // is absent from the result after OK.
        item->setCheckState(an.count(id) ? Qt::Checked : Qt::Unchecked);
    }
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(knoepfe);
    // Cancelling gives an invalid value, whereas OK with nothing ticked gives a valid, empty text.
    // Callers have to tell the two apart by isValid().
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList ids;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            ids << QString::number(liste->item(i)->data(Qt::UserRole).toLongLong());
    // Ticked ids 12 and 15 come back as "12", a line feed and "15", in list order, not in the
    // order of mrg.
    return ids.join(QLatin1Char('\n'));
}

}  // namespace mivo::sales
