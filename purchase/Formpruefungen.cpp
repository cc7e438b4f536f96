/*
 * Supplies the purchase form with a shipping notice, a tax check of the account and two display
 * texts, each looked up in the database on call. The functions keep no state and do not call one
 * another. kontoPruefen is the one with side effects: it reads the document from the cursor's
 * current row, may show a message and may change that row's buffer.
 */
#include "purchase/Formpruefungen.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace S = F::bestell;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }

QString zahl(const db::Decimal& d) {
    // Whole numbers without decimals, others as they are, with the German comma.
    QString t = d.toString();
    // Zeros are stripped only behind a decimal point; without this test "100" would shrink to "1".
    // "2.500" becomes "2.5" and then "2,5"; "10.00" becomes "10." and then "10".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}
}  // namespace

QString versandkostenfreiText(db::Database& database, qint64 supplier) {
    if (supplier <= 0)
        return {};
    namespace A = F::adresse;
    const db::Decimal schwelle = db::fromVariant(database.scalar(
                                                     db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::adr_nversandfrei, A::kTable, A::adr_nid), {supplier}))
                                     .toDecimal();
    if (schwelle.isZero())
        return {};
    return QStringLiteral("Versandkostenfrei ab einem Bestellwert von ") +
           expr::fn::transformNumber(schwelle, QStringLiteral("###,###,###.## €")).trimmed();
}

int kontoPruefen(db::Database& database, db::Cursor& bestell, bool kontoLeeren) {
    const qint64 konto = bestell.value(n(S::bes_nkonid)).toInt();
    if (konto == 0)
        return 0;
    namespace U = F::umsatzsteuer;
    namespace K = F::konten;
    // The document stores the id of a rate row, not its tax kind, so the kind is looked up before
    // it can be compared with the account's.
    const int ustArt =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", U::ums_nart, U::kTable, U::ums_nid), {bestell.value(n(S::bes_nust)).toInt()})
            .toInt();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kon_nust, K::kTable, K::kon_nid), {konto});
    if (!q.next())
        return 0;
    const int kontoArt = q.value(0).toInt();
    if (kontoArt == 0 || kontoArt == ustArt)
        return 0;
    frame::basemsgbox(QStringLiteral("Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer"), frame::IconStop);
    // The result stays 1 after clearing, so the caller still learns of the mismatch. A further
    // call then finds account 0 and returns 0 without a message.
    if (kontoLeeren)
        bestell.setValue(n(S::bes_nkonid), 0);
    return 1;
}

QString getartnr(db::Database& database, qint64 article) {
    const QString leer(30, QLatin1Char(' '));
    if (article <= 0)
        return leer;
    namespace R = F::artikel;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_nnr, R::kTable, R::art_nid), {article});
    if (!q.next())
        return leer;
    // The last argument also cuts longer numbers, so the result has exactly 30 characters for any
    // article found.
    return db::fromVariant(q.value(0)).toString().trimmed().leftJustified(30, QLatin1Char(' '), true);
}

QString getvpename(db::Database& database, const db::Decimal& menge, const db::Decimal& menge2, qint64 einheit, qint64 /*article*/) {
    if (menge.isZero())
        return {};
    namespace E = F::mengeneinheit;
    const QString name =
        einheit > 0
            ? database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", E::ein_cbez, E::kTable, E::ein_nid), {einheit}).toString().trimmed()
            : QString();
    QString t = zahl(menge);
    // Quantity 10, second quantity 5 and a unit named Karton give "10 x 5 Karton"; with no unit
    // name the text ends at "10 x 5", without a trailing blank.
    if (!menge2.isZero())
        t += QStringLiteral(" x ") + zahl(menge2);
    return name.isEmpty() ? t : t + QLatin1Char(' ') + name;
}

}  // namespace mivo::purchase
