#include "masters/Kreditlimit.h"

#include "platform/db/StoredValues.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "masters/LimitWindow.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <unordered_map>
#include <vector>

namespace mivo::masters {

namespace F = mivo::fields;
namespace A = F::adresse;
namespace O = F::auftrag;
namespace D = F::auftragdetail;

namespace {

using db::Decimal;

constexpr int kOrder = 11, kInvoice = 13, kDeliveryNote = 14, kCreditNote = 51;

Decimal checked(std::optional<Decimal> d) {
    if (!d)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Numerischer Überlauf"));
    return *d;
}
Decimal add(const Decimal& a, const Decimal& b) { return checked(Decimal::add(a, b)); }
Decimal sub(const Decimal& a, const Decimal& b) { return checked(Decimal::sub(a, b)); }
Decimal mul(const Decimal& a, const Decimal& b) { return checked(Decimal::mul(a, b)); }
Decimal cents(const Decimal& d) { return checked(d.rescaled(2)); }

// A date column: a date on PostgreSQL, 'YYYY-MM-DD' on SQLite; the empty date is invalid.
QDate dateOf(const QVariant& v) {
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() && d.year() > 1 ? d : QDate();
}

struct Address {
    bool exists = false;
    Decimal nlimit;
    QDate dlimit;
    bool llimit = false;
};

Address readAddress(db::Database& database, qint64 id) {
    static const QString sql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1",
                                           A::adr_nlimit, A::adr_dlimit, A::adr_llimit, A::kTable, A::adr_nid);
    QSqlQuery q = database.exec(sql.arg(database.falseLiteral()), {id});
    const db::Row row(q);
    Address a;
    if (!q.next())
        return a;
    a.exists = true;
    a.nlimit = db::storedDecimal(row.value(A::adr_nlimit));
    a.dlimit = dateOf(row.value(A::adr_dlimit));
    a.llimit = db::storedBool(row.value(A::adr_llimit));
    return a;
}

// The document's discount factor: the position prices already hold the document discount
// (`auf_nrab`), so only the separate discount of the volume view applies to them.
Decimal factorOf(bool lvolumen, const Decimal& nrab2) {
    static const Decimal one(1), hundred(100), percent = Decimal::fromParts(1, 2);
    return lvolumen ? mul(sub(hundred, nrab2), percent) : one;
}

// Document totals and the order stock of "aufsum", from the address's documents of kinds above 10.
void sumDocuments(db::Database& database, const LimitSettings& settings, qint64 nadrid, bool lvolumen, qint64 naufid,
                  LimitSums& sums, Decimal& orderValues) {
    static const QString sql =
        db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} > 10 AND \"row_deleted\" = %1",
                    O::auf_nid, O::auf_nstatus, O::auf_lber, O::auf_labruf, O::auf_lstorno, O::auf_nrgtyp, O::auf_nwertv,
                    O::auf_nwert, O::auf_ndach, O::kTable, O::auf_nadrid, O::auf_nstatus);
    QSqlQuery q = database.exec(sql.arg(database.falseLiteral()), {nadrid});
    const db::Row row(q);
    Decimal invoices, creditNotes, deliveries, volume;
    while (q.next()) {
        const int kind = row.value(O::auf_nstatus).toInt();
        const bool done = db::storedBool(row.value(O::auf_lber));
        const bool frame = db::storedBool(row.value(O::auf_labruf));
        const bool cancelled = db::storedBool(row.value(O::auf_lstorno));
        if (settings.aufsum && kind == kOrder && !done)
            orderValues = add(orderValues, db::storedDecimal(row.value(O::auf_nwert)));
        if (frame || cancelled || (done && !lvolumen))
            continue;
        const Decimal value = db::storedDecimal(row.value(O::auf_nwertv));
        if (!done && kind == kInvoice && row.value(O::auf_nrgtyp).toInt() <= 2)
            sums.offrech = add(sums.offrech, value);
        if (!done && kind == kCreditNote)
            sums.offgut = add(sums.offgut, value);
        if (kind == kOrder)
            volume = add(volume, value);
        if (naufid != 0 && row.id(O::auf_ndach) != naufid)
            continue;
        if (kind == kDeliveryNote)
            deliveries = add(deliveries, value);
        else if (kind == kInvoice)
            invoices = add(invoices, value);
        else if (kind == kCreditNote)
            creditNotes = add(creditNotes, value);
    }
    sums.lief_gesamt = deliveries;
    sums.rech_gesamt = sub(invoices, creditNotes);
    if (lvolumen)
        sums.aufvolumen = settings.aufsum ? add(volume, orderValues) : volume;
}

// The open order positions and what was delivered and invoiced of each.
struct OpenPosition {
    Decimal value;
    Decimal delivered, invoiced;  // unrounded until summed
};

void sumPositions(db::Database& database, const LimitSettings& settings, qint64 nadrid, bool lvolumen, qint64 naufid,
                  LimitSums& sums) {
    // Positions of the counted documents; delivery and invoice positions only when they can
    // count (a source position, a quantity and a price), the rest is decided below.
    static const QString sql = db::sqlText(
        u"SELECT o.{}, o.{}, o.{}, o.{}, d.{}, d.{}, d.{}, d.{} FROM {} o JOIN {} d ON d.{} = o.{} "
        u"WHERE o.{} = ? AND o.\"row_deleted\" = %1 AND o.{} = %1 AND o.{} = %1%2 "
        u"AND (o.{} = 11 OR (o.{} IN (13, 14) AND d.{} <> 0 AND d.{} <> 0 AND d.{} <> 0)) "
        u"AND d.\"row_deleted\" = %1 AND d.{} = %1 AND d.{} = %1 AND d.{} = %1 AND d.{} = %1",
        O::auf_nid, O::auf_nstatus, O::auf_nrab2, O::auf_nwertv, D::adt_nid, D::adt_nadtid2, D::adt_nmenge, D::adt_nvk,
        O::kTable, D::kTable, D::adt_naufid, O::auf_nid,                                    //
        O::auf_nadrid, O::auf_labruf, O::auf_lstorno,                                       //
        O::auf_nstatus, O::auf_nstatus, D::adt_nadtid2, D::adt_nmenge, D::adt_nvk,          //
        D::adt_laktiv, D::adt_lstorno, D::adt_lintpos, D::adt_lzwischen2);
    static const QString notDone = db::sqlText(u" AND o.{} = ", O::auf_lber);
    // Without the volume only documents not done count.
    const QString doneFilter = lvolumen ? QString() : notDone + database.falseLiteral();
    QSqlQuery q = database.exec(sql.arg(database.falseLiteral(), doneFilter), {nadrid});
    std::unordered_map<qint64, OpenPosition> open;
    struct Later {
        qint64 source;
        bool delivery;
        Decimal amount;
    };
    std::vector<Later> later;  // delivery and invoice positions, matched once every order is read
    qint64 lastDoc = -1;
    Decimal factor, documentValue;
    const db::Row row(q);
    while (q.next()) {
        const qint64 doc = row.id(O::auf_nid);
        const int kind = row.value(O::auf_nstatus).toInt();
        if (doc != lastDoc) {
            lastDoc = doc;
            factor = factorOf(lvolumen, db::storedDecimal(row.value(O::auf_nrab2)));
            documentValue = db::storedDecimal(row.value(O::auf_nwertv));
        }
        const Decimal qty = db::storedDecimal(row.value(D::adt_nmenge));
        const Decimal price = db::storedDecimal(row.value(D::adt_nvk));
        if (kind == kOrder) {
            if (naufid != 0 && doc != naufid)
                continue;
            const Decimal unit = mul(settings.kreditaddition ? documentValue : price, factor);
            open[row.id(D::adt_nid)].value = cents(mul(qty, unit));
        } else {
            later.push_back({row.id(D::adt_nadtid2), kind == kDeliveryNote, mul(mul(qty, price), factor)});
        }
    }
    for (const Later& l : later) {
        auto it = open.find(l.source);
        if (it == open.end())
            continue;
        Decimal& into = l.delivery ? it->second.delivered : it->second.invoiced;
        into = add(into, l.amount);
    }
    for (const auto& [id, p] : open) {
        const Decimal delivered = cents(p.delivered);
        sums.aufbestand = add(sums.aufbestand, sub(p.value, delivered));
        sums.offlief = add(sums.offlief, sub(delivered, cents(p.invoiced)));
    }
}

// Shows the busy pointer and the status text while it lives.
class BusyScope {
public:
    BusyScope() {
        limitWindow().setBusy(true);
        frame::setStatusText(QStringLiteral("Überprüfung des Kreditlimits"));
    }
    ~BusyScope() {
        frame::setStatusText(QString());
        limitWindow().setBusy(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Every sum with its two decimals.
LimitSums rounded(LimitSums sums) {
    for (Decimal* d : {&sums.aufbestand, &sums.offlief, &sums.offrech, &sums.offgut, &sums.lief_gesamt, &sums.rech_gesamt})
        *d = cents(*d);
    if (sums.aufvolumen)
        sums.aufvolumen = cents(*sums.aufvolumen);
    return sums;
}

bool on(const QString& value) { return value.trimmed() == QLatin1String("1"); }

}  // namespace

Decimal LimitSums::exposure() const { return sub(add(add(aufbestand, offlief), offrech), offgut); }

QString LimitSums::aufvolumenText() const { return aufvolumen ? aufvolumen->toString() : QStringLiteral("nicht berechnet"); }

LimitSettings readLimitSettings() {
    LimitSettings s;
    s.nolimit = on(frame::getglobsetting(QStringLiteral("nolimit"), QStringLiteral("0")));
    s.limitAenderungen = on(frame::gettestsetting(QStringLiteral("limitAenderungen")));
    s.kreditaddition = on(frame::gettestsetting(QStringLiteral("kreditaddition")));
    s.aufsum = on(frame::getglobsetting(QStringLiteral("aufsum"), QStringLiteral("0")));
    return s;
}

std::optional<LimitSums> limit(db::Database& database, const LimitEnvironment& env, qint64 nadrid, bool lshow,
                               bool lvolumen, qint64 naufid) {
    const LimitSettings& settings = env.settings;
    if (lshow && settings.nolimit)
        return std::nullopt;
    const Address address = readAddress(database, nadrid);
    if (!address.exists) {
        frame::basemsgbox(QStringLiteral("Die Adresse mit der Nummer %1 gibt es nicht.").arg(nadrid), frame::IconExclamation);
        LimitSums none;
        if (lvolumen)
            none.aufvolumen = Decimal();
        return rounded(none);
    }
    // A user who may not see prices is still warned; the window hides the amounts.
    if (lshow && (address.llimit || (!settings.limitAenderungen && address.nlimit.isZero())))
        return std::nullopt;

    LimitSums sums;
    {
        BusyScope busy;
        db::Transaction tx(database);  // one view of the documents for both reads
        Decimal orderValues;
        sumDocuments(database, settings, nadrid, lvolumen, naufid, sums, orderValues);
        sumPositions(database, settings, nadrid, lvolumen, naufid, sums);
        if (settings.aufsum)
            sums.aufbestand = orderValues;
        tx.commit();  // it only read; a caller's open transaction goes on untouched
    }
    sums = rounded(sums);

    if (lshow && !address.llimit) {
        const QDate end = address.dlimit.isValid() ? address.dlimit : env.today.addDays(14);
        if (sums.exposure() > address.nlimit || end < env.today.addDays(7)) {
            LimitWindowValues w;
            w.limit = address.nlimit;
            w.offeneAuftraege = sums.aufbestand;
            w.offeneLieferscheine = sums.offlief;
            w.offeneRechnungen = sums.offrech;
            w.offeneGutschriften = sums.offgut;
            w.gueltigBis = address.dlimit;
            w.today = env.today;
            w.betraegeVerborgen = env.ldarfnichtpreis;
            limitWindow().show(w);
        }
    }
    return sums;
}

std::optional<LimitSums> limit(qint64 nadrid, bool lshow, bool lvolumen, qint64 naufid) {
    const frame::AppContext& app = frame::appContext();
    if (!app.tenant.database) {
        frame::basemsgbox(QStringLiteral("Die Limitüberprüfung ist ohne geöffneten Mandanten nicht verfügbar."),
                          frame::IconExclamation);
        return std::nullopt;
    }
    LimitEnvironment env;
    env.settings = readLimitSettings();
    env.ldarfnichtpreis = app.user.ldarfnichtpreis;
    env.today = app.tenant.database->serverTime().date();
    return limit(*app.tenant.database, env, nadrid, lshow, lvolumen, naufid);
}

}  // namespace mivo::masters
