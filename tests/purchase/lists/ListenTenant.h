#pragma once

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/sales/receivables/SkontoTenant.h"

#include <QDate>
#include <ostream>

// Readable texts in failures.
inline void PrintTo(const QString& t, std::ostream* os) { *os << '"' << t.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral("; ")).toStdString() << ']'; }

namespace mivo::test {

// The tenant of the purchasing lists: purchase orders with positions and their links to sales
// positions, incoming invoices with cost lines, cost centres and accounts, holidays, reminder
// texts, tasks and units, on top of the sales tenant with its folders and plants.
class ListenTenant : public SkontoTenant {
protected:
    void SetUp() override {
        SkontoTenant::SetUp();
        createSchemaTables(*db, {"bestell", "bestelldetails", "auftragbestell", "eingangsrg", "materf", "kostst", "konten", "feiertag",
                                 "texte", "aufgaben", "auferinner", "mengeneinheit", "artikel"});
        lieferant = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Stahl Nord")}, {s("adr_cdeb"), s("70001")}});
        zweiter = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Alu Süd")}, {s("adr_cdeb"), s("70002")}});
    }

public:
    // A purchase document (kind 0 unless given) of the supplier.
    qint64 bestellung(const char* nummer, qint64 an, QVariantMap v = {}) {
        if (!v.contains(s("bes_nstatus")))
            v.insert(s("bes_nstatus"), 0);
        v.insert(s("bes_nextid"), s(nummer));
        v.insert(s("bes_nadrid"), an);
        if (!v.contains(s("bes_dbdate")))
            v.insert(s("bes_dbdate"), QDate(2026, 3, 2));
        return insert("bestell", "bes_nid", v);
    }
    // A position with ordered, delivered and claimed quantity.
    qint64 bpos(qint64 bes, const char* nummer, const char* bestellt, const char* geliefert = "0", const char* reklamiert = "0",
                QVariantMap v = {}) {
        v.insert(s("bdt_nbesid"), bes);
        v.insert(s("bdt_npos"), s(nummer));
        v.insert(s("bdt_nmenge"), s(bestellt));
        v.insert(s("bdt_nmenge2"), s(geliefert));
        v.insert(s("bdt_nmenge3"), s(reklamiert));
        return insert("bestelldetails", "bdt_nid", v);
    }
    // A link of a purchase position to a sales position or document.
    qint64 link(qint64 bes, qint64 bdt, qint64 auf, qint64 adt, const char* menge, const char* geliefert = "0", const char* reklamiert = "0") {
        return insert("auftragbestell", "aub_nid",
                      {{s("aub_nbesid"), bes}, {s("aub_nbdtid"), bdt}, {s("aub_naufid"), auf}, {s("aub_nadtid"), adt},
                       {s("aub_nmenge"), s(menge)}, {s("aub_nmenge2"), s(geliefert)}, {s("aub_nmenge3"), s(reklamiert)}});
    }
    // An incoming invoice (kind 0) or credit note (kind 1) of the supplier.
    qint64 eingang(const char* nummer, qint64 an, int art, const QDate& datum, QVariantMap v = {}) {
        v.insert(s("erg_crgnr"), s(nummer));
        v.insert(s("erg_nadrid"), an);
        v.insert(s("erg_nart"), art);
        v.insert(s("erg_ddatum"), datum);
        if (!v.contains(s("erg_dnetto")))
            v.insert(s("erg_dnetto"), datum.addDays(30));
        if (!v.contains(s("erg_nust")))
            v.insert(s("erg_nust"), ust19);
        return insert("eingangsrg", "erg_nid", v);
    }
    // The main list: one row per document, marked as given.
    void markieren(db::DataSession& ses, const std::vector<std::pair<qint64, bool>>& rows) {
        if (ses.cursor(s("curerg")))
            ses.close(s("curerg"));
        db::Cursor& erg = ses.createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical}, {s("interne_id"), db::FieldType::Integer}});
        for (const auto& [id, marked] : rows) {
            erg.append();
            erg.setValue(s("auswahl"), db::Value(marked));
            erg.setValue(s("interne_id"), db::Value(id));
        }
        erg.first();
    }
    static QString text(const db::Cursor& c, int r, const char* f) { return c.value(r, c.fieldIndex(s(f))).toString().trimmed(); }
    static QString zahl(const db::Cursor& c, int r, const char* f, int stellen) {
        const db::Value v = c.value(r, c.fieldIndex(s(f)));
        return v.isNull() ? QString() : v.toDecimal().toString(stellen);
    }

    qint64 lieferant = 0, zweiter = 0;
};

}  // namespace mivo::test
