// The turnover lists over `auftrag`: per customer by booking year (-1013) and by booking month
// (-3013), per head office by booking year (-2013). Each row is a group of invoices and credit
// notes; it stands on the group's latest booking (its id is that document's), and the sums come
// from prepared lookups, so the list needs no grouping of the listed table. The places and
// tendencies are worked out after the build.
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/CaseSql.h"
#include "navigator/lists/SalesCommon.h"

#include <QDate>

namespace F = mivo::fields;

namespace mivo::navigator::lists {

namespace {

namespace FA = F::auftrag;
namespace FD = F::adresse;

const QString A = QStringLiteral("auftrag");
const QString AD = QStringLiteral("adresse");

class Turnover {
public:
    Turnover(ListQuery& q, const ListRequest& r, CaseState& s) : q_(q), r_(r), s_(s), type_(r.typeCode) {
        const QDate d = r.date.isValid() ? r.date : QDate::currentDate();
        if (type_ == -3013) {
            // The month of the list date against the calendar month before it.
            from_ = QDate(d.year(), d.month(), 1).addMonths(-1);
            to_ = QDate(d.year(), d.month(), 1).addMonths(1);
        } else {
            // The booking year of the list date against the year before, as the ranking compares.
            from_ = QDate(d.year() - 1, 1, 1);
            to_ = QDate(d.year() + 1, 1, 1);
        }
    }

    void run() {
        s_.replacesBaseFilter = true;
        s_.yearText = QString::number(to_.addDays(-1).year());
        documents();
        sums();
        // One lookup row per group, joined to the document it stands on; of the common joins
        // only the address is read by these columns.
        q_.joinLookup(true, QStringLiteral("curumsatz"), sql(QStringLiteral("\"curumsatz\".\"nid\" = ") + q_.ref(A, FA::auf_nid)));
        q_.join(type_ == -2013, AD, AD, sql(q_.ref(A, FA::auf_nadrid) + db::sqlText(u" = \"adresse\".{}", FD::adr_nid)));
        if (type_ == -2013)
            q_.join(true, AD, QStringLiteral("adresse2"), sql(q_.ref(AD, FD::adr_nzentrale) + db::sqlText(u" = \"adresse2\".{}", FD::adr_nid)));
        columns();
    }

private:
    // The group key of the list's rows, as columns of the lookups.
    QStringList key() const {
        if (type_ == -3013)
            return {QStringLiteral("partner"), QStringLiteral("jahr"), QStringLiteral("monat")};
        return {QStringLiteral("partner"), QStringLiteral("jahr")};
    }
    QString b(const QString& field) const {
        (void)q_.fieldOf(A, field);
        return QStringLiteral("\"b\".") + db::Database::quote(field);
    }

    // The documents counted: invoices and credit notes, not cancelled, booked in the period; each
    // with its group, its signed amounts and its place among the group's bookings, latest first.
    void documents() {
        const QString sign = QStringLiteral("(CASE WHEN %1 = 51 THEN -1 ELSE 1 END)").arg(b(FA::auf_nstatus));
        const QString booked = b(FA::auf_dbudat);
        const QString partner = type_ == -2013 ? db::sqlText(u"\"c\".{}", FD::adr_nzentrale) : b(FA::auf_nadrid);
        QStringList group{partner, yearOf(q_, booked)};
        if (type_ == -3013)
            group << monthOf(q_, booked);
        // A down-payment invoice counts with its full net, unless the older treatment is asked for.
        const QString turnover = r_.on(QStringLiteral("umsatzabschlag")) || type_ == -2013
                                     ? QStringLiteral("%1 * %2").arg(sign, b(FA::auf_nwertv))
                                     : QStringLiteral("%1 * CASE WHEN %2 = 3 THEN %3 ELSE %4 END")
                                           .arg(sign, b(FA::auf_nrgtyp), b(FA::auf_nwert), b(FA::auf_nwertv));
        QString text = QStringLiteral("SELECT %1 AS \"nid\", %2 AS \"partner\", %3 AS \"jahr\", ")
                           .arg(b(FA::auf_nid), partner, group[1]);
        if (type_ == -3013)
            text += group[2] + QStringLiteral(" AS \"monat\", ");
        text += QStringLiteral("%1 AS \"vz\", %2 AS \"umsatz\", %1 * %3 AS \"netto\", "
                               "ROW_NUMBER() OVER (PARTITION BY %4 ORDER BY %5 DESC, %6 DESC) AS \"platz\" FROM \"auftrag\" \"b\" ")
                    .arg(sign, turnover, b(FA::auf_nwertv), group.join(QStringLiteral(", ")), booked, b(FA::auf_nid));
        const QString live = q_.boolLiteral(false);
        if (type_ == -2013)
            // Only customers with a head office count.
            text += db::sqlText(u"INNER JOIN \"adresse\" \"c\" ON \"c\".{} = %1 AND \"c\".\"row_deleted\" = %2 "
                                u"INNER JOIN \"adresse\" \"h\" ON \"h\".{} = \"c\".{} AND \"h\".\"row_deleted\" = %2 ",
                                FD::adr_nid, FD::adr_nid, FD::adr_nzentrale)
                        .arg(b(FA::auf_nadrid), live);
        text += QStringLiteral("WHERE \"b\".\"row_deleted\" = %1 AND %2 IN (13, 51) AND %3 = %1 AND %4 >= ? AND %4 < ?")
                    .arg(live, b(FA::auf_nstatus), b(FA::auf_lstorno), booked);
        q_.with(QStringLiteral("curbelege"), sql(text, {from_, to_}));
    }

    // The group sums, each group once with the document it stands on (its latest booking):
    // turnover and net values, and the costs of the positions (credit-note positions count
    // negative, as their value does).
    void sums() {
        const QString k = QStringLiteral("\"") + key().join(QStringLiteral("\", \"")) + QStringLiteral("\"");
        QStringList bk, match;
        for (const QString& part : key()) {
            bk << QStringLiteral("\"curbelege\".\"%1\"").arg(part);
            match << QStringLiteral("\"k\".\"%1\" = \"u\".\"%1\"").arg(part);
        }
        const QString live = q_.boolLiteral(false);
        const QString totals = QStringLiteral("SELECT %1, SUM(\"umsatz\") AS \"umsatz\", SUM(\"netto\") AS \"netto\", "
                                              "MAX(CASE WHEN \"platz\" = 1 THEN \"nid\" END) AS \"nid\" FROM \"curbelege\" GROUP BY %1")
                                   .arg(k);
        if (type_ == -2013) {
            q_.with(QStringLiteral("curumsatz"), sql(totals));
            return;
        }
        auto cost = [&](const char* field, const char* name) {
            return QStringLiteral("COALESCE(%1, 0) AS \"%2\"")
                .arg(rounded(q_, db::sqlText(u"SUM(\"curbelege\".\"vz\" * \"d\".{} * COALESCE(\"z\".{}, 0))",
                                             F::auftragdetail::adt_nmenge, field)),
                     QString::fromUtf8(name));
        };
        q_.with(QStringLiteral("curDeck"),
                sql(db::sqlText(u"SELECT %1, %2, %3, %4 FROM \"curbelege\" "
                                u"INNER JOIN \"auftragdetail\" \"d\" ON \"d\".{} = \"curbelege\".\"nid\" AND \"d\".\"row_deleted\" = %5 "
                                u"LEFT JOIN \"adtzusatz\" \"z\" ON \"z\".{} = \"d\".{} AND \"z\".\"row_deleted\" = %5 "
                                u"GROUP BY %1",
                                F::auftragdetail::adt_naufid, F::adtzusatz::adz_nadtid, F::auftragdetail::adt_nid)
                        .arg(bk.join(QStringLiteral(", ")), cost(F::adtzusatz::adz_nherkost, "nherkost"),
                             cost(F::adtzusatz::adz_nmatkost, "nmatkosten"), cost(F::adtzusatz::adz_nlohnkost, "nlohnkosten"), live)));
        q_.with(QStringLiteral("curumsatz"),
                sql(QStringLiteral("SELECT \"u\".*, COALESCE(\"k\".\"nherkost\", 0) AS \"nherkost\", "
                                   "COALESCE(\"k\".\"nmatkosten\", 0) AS \"nmatkosten\", COALESCE(\"k\".\"nlohnkosten\", 0) AS \"nlohnkosten\" "
                                   "FROM (%1) \"u\" LEFT JOIN \"curDeck\" \"k\" ON %2")
                        .arg(totals, match.join(QStringLiteral(" AND ")))));
    }

    void columns() {
        q_.column(QStringLiteral("Jahr"), sql(QStringLiteral("\"curumsatz\".\"jahr\"")), ColumnKind::Integer);
        if (type_ == -3013)
            q_.column(QStringLiteral("Monat"), sql(QStringLiteral("\"curumsatz\".\"monat\"")), ColumnKind::Integer);
        const QString partner = type_ == -2013 ? QStringLiteral("adresse2") : AD;
        q_.field(partner, FD::adr_cmatch, type_ == -2013 ? QStringLiteral("Zentrale") : QStringLiteral("Kunde"));
        q_.field(partner, FD::adr_cplz, QStringLiteral("Postleitzahl"));
        q_.field(partner, FD::adr_cort, QStringLiteral("Ort"));
        money(type_ == -3013 ? "Umsatz" : "umsatz", QStringLiteral("\"curumsatz\".\"umsatz\""));
        q_.column(QStringLiteral("rang"), textValue(q_, QString(15, u' ')), ColumnKind::Text);
        q_.column(QStringLiteral("Tendenz"), textValue(q_, QStringLiteral(" ")), ColumnKind::Text);
        if (type_ != -2013)
            q_.field(AD, FD::adr_cstrasse);
        q_.column(QStringLiteral("interne_adrid"), sql(QStringLiteral("\"curumsatz\".\"partner\"")), ColumnKind::Integer);
        if (type_ == -2013)
            return;
        auto deck = [](const char* c) { return QStringLiteral("\"curumsatz\".\"%1\"").arg(QString::fromUtf8(c)); };
        money("Herstellkosten", deck("nherkost"));
        money("Deckungsbeitrag", rounded(q_, QStringLiteral("\"curumsatz\".\"netto\" - ") + deck("nherkost")));
        money("Materialkosten", deck("nmatkosten"));
        money("Lohnkosten", deck("nlohnkosten"));
        money("MaterialDeckungsbeitrag", rounded(q_, QStringLiteral("\"curumsatz\".\"netto\" - ") + deck("nmatkosten")));
    }
    void money(const char* name, const QString& expr) {
        if (r_.priceVisible)
            q_.column(QString::fromUtf8(name), sql(expr), ColumnKind::Number);
    }

    ListQuery& q_;
    const ListRequest& r_;
    CaseState& s_;
    int type_;
    QDate from_, to_;
};

}  // namespace

void turnoverCase(ListQuery& q, const ListRequest& r, CaseState& state) { Turnover(q, r, state).run(); }

}  // namespace mivo::navigator::lists
