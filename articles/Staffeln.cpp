/*
 * Loads an article's quantity tiers in one query and evaluates them in memory. The loader turns 27
 * columns of one row into an array of tiers; the tier search and the net price work on values
 * alone and need no database.
 */
#include "articles/Staffeln.h"

#include "articles/Rechnen.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QStringList>

namespace mivo::articles {

namespace A = fields::artikel;
using namespace rechnen;

namespace {

// The three lists run in parallel: the same index means the same tier, and their order fixes the
// column positions in the query result.
constexpr const char* kMengen[] = {A::art_nmeng1, A::art_nmeng2, A::art_nmeng3, A::art_nmeng4, A::art_nmeng5,
                                   A::art_nmeng6, A::art_nmeng7, A::art_nmeng8, A::art_nmeng9};
constexpr const char* kRabatte[] = {A::art_nrab1, A::art_nrab2, A::art_nrab3, A::art_nrab4, A::art_nrab5,
                                    A::art_nrab6, A::art_nrab7, A::art_nrab8, A::art_nrab9};
constexpr const char* kPreise[] = {A::art_nvk1, A::art_nvk2, A::art_nvk3, A::art_nvk4, A::art_nvk5,
                                   A::art_nvk6, A::art_nvk7, A::art_nvk8, A::art_nvk9};

// Takes an array of exactly `kStaffelAnzahl` names, so a list of another length does not compile.
QString spalten(const char* const (&felder)[kStaffelAnzahl]) {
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
                                    db::sqlText(u" FROM {} WHERE {} = ? AND ", A::kTable, A::art_nid) + db::liveRows(database),
                                {artid});
    if (!q.next())
        return staffeln;
    // Quantities are in columns 0 to 8, discounts in 9 to 17, prices in 18 to 26. The third tier
    // (i = 2) therefore reads columns 2, 11 and 20.
    for (int i = 0; i < kStaffelAnzahl; ++i)
        staffeln[std::size_t(i)] = {db::storedDecimal(q.value(i)), db::storedDecimal(q.value(kStaffelAnzahl + i)),
                                    db::storedDecimal(q.value(2 * kStaffelAnzahl + i))};
    return staffeln;
}

// With tier quantities 10, 50, 0, 100 and `menge` 60 the result is index 1: 50 beats 10, 0 is
// unused and 100 is too high. Of two equal quantities the first stays.
std::optional<int> staffelFuer(const Staffeln& staffeln, const Decimal& menge) {
    std::optional<int> beste;
    for (int i = 0; i < int(staffeln.size()); ++i) {
        const Staffel& s = staffeln[std::size_t(i)];
        if (s.menge != Decimal(0) && s.menge <= menge && (!beste || s.menge > staffeln[std::size_t(*beste)].menge))
            beste = i;
    }
    return beste;
}

// Rounds once, at the end: 9.99 with 15 % gives 9.99 × 85 / 100 = 8.4915, so 8.49.
Decimal staffelNetto(const Decimal& preis, const Decimal& rabatt) {
    const Decimal hundert = zahl(100);
    return runden(div(mul(preis, sub(hundert, rabatt)), hundert), 2);
}

}  // namespace mivo::articles
