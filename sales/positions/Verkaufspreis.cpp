#include "sales/positions/Verkaufspreis.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::artikel;
namespace R = F::artpreis;

namespace {

QString lebend(db::Database& database) { return QStringLiteral(" AND ") + db::liveRows(database); }

constexpr const char* kMengen[] = {A::art_nmeng1, A::art_nmeng2, A::art_nmeng3, A::art_nmeng4, A::art_nmeng5,
                                   A::art_nmeng6, A::art_nmeng7, A::art_nmeng8, A::art_nmeng9};
constexpr const char* kRabatte[] = {A::art_nrab1, A::art_nrab2, A::art_nrab3, A::art_nrab4, A::art_nrab5,
                                    A::art_nrab6, A::art_nrab7, A::art_nrab8, A::art_nrab9};
constexpr const char* kPreise[] = {A::art_nvk1, A::art_nvk2, A::art_nvk3, A::art_nvk4, A::art_nvk5,
                                   A::art_nvk6, A::art_nvk7, A::art_nvk8, A::art_nvk9};
constexpr const char* kGruppenpreise[] = {R::apr_nvk1, R::apr_nvk2, R::apr_nvk3, R::apr_nvk4, R::apr_nvk5,
                                          R::apr_nvk6, R::apr_nvk7, R::apr_nvk8, R::apr_nvk9};

QString spalten(const char* const (&felder)[9]) {
    QStringList s;
    for (const char* f : felder)
        s << db::Database::quote(QString::fromUtf8(f));
    return s.join(QStringLiteral(", "));
}

}  // namespace

Staffeln artikelStaffeln(db::Database& database, qint64 artid) {
    Staffeln staffeln{};
    QSqlQuery q = database.exec(QStringLiteral("SELECT ") + spalten(kMengen) + QStringLiteral(", ") + spalten(kRabatte) +
                                    QStringLiteral(", ") + spalten(kPreise) +
                                    db::sqlText(u" FROM {} WHERE {} = ?", A::kTable, A::art_nid) + lebend(database),
                                {artid});
    if (!q.next())
        return staffeln;
    for (int i = 0; i < 9; ++i)
        staffeln[std::size_t(i)] = {db::storedDecimal(q.value(i)), db::storedDecimal(q.value(9 + i)),
                                    db::storedDecimal(q.value(18 + i))};
    return staffeln;
}

std::optional<Decimal> gruppenpreis(db::Database& database, qint64 preisgruppe, qint64 artid, std::optional<int> staffel) {
    if (preisgruppe == 0)
        return std::nullopt;
    const QString stufe = staffel ? db::Database::quote(QString::fromUtf8(kGruppenpreise[*staffel])) : QStringLiteral("0");
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, ", R::apr_nvk) + stufe +
                                    db::sqlText(u" FROM {} WHERE {} = ? AND {} = ?", R::kTable, R::apr_npgpid, R::apr_nartid) +
                                    lebend(database) + db::sqlText(u" ORDER BY {}", R::apr_nid),
                                {preisgruppe, artid});
    if (!q.next())
        return std::nullopt;
    const Decimal stufenpreis = db::storedDecimal(q.value(1));
    return stufenpreis.isZero() ? db::storedDecimal(q.value(0)) : stufenpreis;
}

Decimal verkaufspreis(db::DataSession& session, qint64 artid, const Decimal& menge, qint64 aufid) {
    db::Database& database = session.database();
    const Staffeln staffeln = artikelStaffeln(database, artid);
    const std::optional<int> staffel = staffelFuer(staffeln, menge);
    const qint64 preisgruppe =
        aufid == 0 ? 0
                   : database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::auftrag::auf_npgpid, F::auftrag::kTable,
                                                 F::auftrag::auf_nid),
                                     {aufid})
                         .toLongLong();
    if (const std::optional<Decimal> gruppe = gruppenpreis(database, preisgruppe, artid, staffel))
        return *gruppe;
    if (staffel && !staffeln[std::size_t(*staffel)].preis.isZero())
        return staffeln[std::size_t(*staffel)].preis;
    return db::storedDecimal(
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_nvk, A::kTable, A::art_nid) + lebend(database), {artid}));
}

}  // namespace mivo::sales
