/*
 * Applies a newly chosen customer to the document row. The address blocks come first, then the VAT
 * rate, the payment and delivery terms and the internal marks, followed by the warning for a
 * blocked customer and the credit-limit check. Customer data is read through one helper that
 * returns the columns in the order asked for, and callers pick them by position, so a field list
 * and the indexes used on it must change together.
 */
#include "sales/leasing/Leihkunde.h"

#include "frame/dialogs/MessageService.h"
#include "masters/Kreditlimit.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/leasing/Leihbeleg.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>

namespace mivo::sales::leasing {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;
namespace S = F::skonto;
namespace U = F::umsatzsteuer;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// The customer's fields in the order of `felder`; empty without the customer.
QVariantList lesen(db::Database& database, qint64 kunde, std::initializer_list<const char*> felder) {
    QStringList spalten;
    for (const char* f : felder)
        spalten << db::sqlText(u"{}", f);
    QSqlQuery q = database.exec(QStringLiteral("SELECT ") + spalten.join(u", ") + db::sqlText(u" FROM {} WHERE {} = ? AND ", Ad::kTable, Ad::adr_nid) +
                                    db::liveRows(database),
                                {kunde});
    QVariantList werte;
    if (q.next())
        for (int i = 0; i < int(felder.size()); ++i)
            werte << q.value(i);
    return werte;
}

// Overwrites the document's terms with the customer's: the discount term row behind adr_nskoid1
// first, then the thirteen ids and values that are copied one to one.
void bedingungen(SalesDocument& doc, qint64 kunde) {
    db::Database& database = doc.database();
    db::Cursor& a = doc.auftrag();
    const QVariantList k = lesen(database, kunde,
                                 {Ad::adr_nskoid1, Ad::adr_npgpid, Ad::adr_nvsdid, Ad::adr_nlbdid, Ad::adr_nvtrid1, Ad::adr_nvtrid2,
                                  Ad::adr_nvtrid3, Ad::adr_nvtrid4, Ad::adr_nvtrid5, Ad::adr_nprv1, Ad::adr_nprv2, Ad::adr_nprv3,
                                  Ad::adr_nprv4, Ad::adr_nprv5});
    if (k.isEmpty())
        return;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", S::sko_nsko1, S::sko_ntag1, S::sko_nsko2,
                                            S::sko_ntag2, S::sko_ntag, S::sko_mbem, S::kTable, S::sko_nid) +
                                    db::liveRows(database),
                                {k.value(0).toLongLong()});
    const bool term = q.next();
    const char* termFelder[] = {A::auf_nsko, A::auf_nsktag, A::auf_nsko2, A::auf_nsktag2, A::auf_nnetto};
    // The select list and termFelder run in the same order, so column i belongs to field i; column
    // 5 is the text stored below. Without a live term row the five fields become 0 and the text
    // empty, so nothing of the previous customer's term remains.
    for (int i = 0; i < 5; ++i)
        a.setValue(n(termFelder[i]), db::fromVariant(term ? q.value(i) : QVariant(0)));
    a.setValue(n(A::auf_mzahltxt), db::Value::memo(term ? q.value(5).toString() : QString()));
    const char* kopf[] = {A::auf_npgpid, A::auf_nvsdid, A::auf_nlbdid, A::auf_nvtrid1, A::auf_nvtrid2, A::auf_nvtrid3, A::auf_nvtrid4,
                          A::auf_nvtrid5, A::auf_nprv1, A::auf_nprv2, A::auf_nprv3, A::auf_nprv4, A::auf_nprv5};
    // Index 0 of `k` is the discount term, hence the shift by one: kopf[0] (auf_npgpid) takes k[1]
    // (adr_npgpid) and kopf[12] (auf_nprv5) takes k[13] (adr_nprv5). NULL is stored as 0.
    for (int i = 0; i < 13; ++i)
        a.setValue(n(kopf[i]), db::fromVariant(k.value(i + 1).isNull() ? QVariant(0) : k.value(i + 1)));
}
}  // namespace

void kundeGewechselt(SalesDocument& doc) {
    db::Database& database = doc.database();
    db::Cursor& a = doc.auftrag();
    const qint64 kunde = a.value(n(A::auf_nadrid)).toInt();
    // Called before the check for a customer, so the address blocks are also renewed when the
    // customer was removed.
    leihAnschrift(doc);
    if (kunde <= 0)
        return;
    const QVariantList k = lesen(database, kunde, {Ad::adr_numsart, Ad::adr_lintern, Ad::adr_lsperre, Ad::adr_msperre});
    if (k.isEmpty())
        return;
    if (const int art = k.value(0).toInt(); art > 0) {
        // Sorted by start of validity, newest first, with future rates left out. With rates valid
        // since 30 and 10 days ago and one starting tomorrow, the one from 10 days ago is taken.
        // If no rate matches, the document keeps its present one.
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <= ? AND ", U::ums_nid, U::kTable, U::ums_nart,
                                                U::ums_nguel) +
                                        db::liveRows(database) + db::sqlText(u" ORDER BY {} DESC, {}", U::ums_nguel, U::ums_nid),
                                    {art, QDate::currentDate()});
        if (q.next())
            a.setValue(n(A::auf_nust), db::Value(q.value(0).toLongLong()));
    }
    // A blank terms text counts as "no terms yet": the left side is then true and the question is
    // not evaluated, so the customer's terms are copied directly.
    if (a.value(n(A::auf_mzahltxt)).toString().trimmed().isEmpty() ||
        frame::basemsgbox(QStringLiteral("Möchten Sie die bisherigen Zahlungs- und Lieferbedingungen überschreiben"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral(" ")) == frame::ResultYes)
        bedingungen(doc, kunde);
    if (db::storedBool(k.value(1)))
        for (const char* f : {A::auf_lintern, A::auf_lpruefk, A::auf_lprueft})
            a.setValue(n(f), true);
    if (db::storedBool(k.value(2)))
        frame::basemsgbox(QStringLiteral("Kunde ist gesperrt\n") + k.value(3).toString(), frame::IconExclamation, QStringLiteral("Sperre"));
    masters::limit(kunde, true);
    doc.stand.limit = true;
    // The cursor is put on the document row again as the last step, so the caller continues there.
    a.locateById(doc.aufnid);
}

}  // namespace mivo::sales::leasing
