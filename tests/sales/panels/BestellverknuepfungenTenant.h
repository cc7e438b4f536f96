#pragma once

#include "sales/panels/Bestellverknuepfungen.h"
#include "tests/sales/documents/editor/DocumentTenant.h"

#include <QDate>

namespace mivo::test {

// A sales order "A-100" with two positions and the purchase documents that serve it in every
// way the purchase links page tells apart, beside those that must never show. Over the
// document tenant or the form tenant.
template <class Basis = DocumentTenant>
class BestellverknuepfungenTenantAuf : public Basis {
protected:
    void SetUp() override {
        Basis::SetUp();
        createSchemaTables(*this->db, {"zeugnis"});
    }

public:
    qint64 bestellung(const char* nr, int art, QVariantMap v = {}) {
        v.insert(s("bes_nextid"), s(nr));
        v.insert(s("bes_nstatus"), art);
        return this->insert("bestell", "bes_nid", std::move(v));
    }
    qint64 bpos(qint64 bes, const char* nr, const char* menge, const char* preis, QVariantMap v = {}) {
        v.insert(s("bdt_nbesid"), bes);
        v.insert(s("bdt_npos"), s(nr));
        v.insert(s("bdt_nmenge"), s(menge));
        v.insert(s("bdt_npreis"), s(preis));
        return this->insert("bestelldetails", "bdt_nid", std::move(v));
    }
    qint64 link(qint64 bes, qint64 bdt, qint64 adt, const char* menge, const char* geliefert, const char* berechnet, qint64 auf = 0,
                QVariantMap v = {}) {
        v.insert(s("aub_nbesid"), bes);
        v.insert(s("aub_nbdtid"), bdt);
        v.insert(s("aub_nadtid"), adt);
        v.insert(s("aub_naufid"), auf != 0 ? auf : this->auf);
        v.insert(s("aub_nmenge"), s(menge));
        v.insert(s("aub_nmenge2"), s(geliefert));
        v.insert(s("aub_nueber"), s(berechnet));
        return this->insert("auftragbestell", "aub_nid", std::move(v));
    }

    // The purchase documents of every kind and link the page tells apart.
    void szenario() {
        auf = this->dokument(11, {{s("auf_cfaufnr"), s("A-100")}});
        p1 = this->position(auf, "1", "1", {{s("adt_npos"), s("001")}});
        p2 = this->position(auf, "1", "1", {{s("adt_npos"), s("002")}});
        andere = this->dokument(11, {{s("auf_cfaufnr"), s("A-200")}});
        q1 = this->position(andere, "1", "1", {{s("adt_npos"), s("001")}});
        const qint64 stahl = this->adresse("STAHL");
        const qint64 lager = this->adresse("LAGERHAUS");
        const QDate frueher(2020, 2, 1);

        // Its own link to position 1, a confirmed date, sent, two certificates.
        e1 = bestellung("B-001", 0, {{s("bes_nadrid"), stahl}, {s("bes_lbestellt"), true}, {s("bes_dldate"), QDate(2020, 1, 10)},
                                     {s("bes_dldate3"), frueher}, {s("bes_cbetreff"), s("Bleche 100%")}});
        b1 = bpos(e1, "001", "10", "2.50",
                  {{s("bdt_nadtid"), p1}, {s("bdt_nmenge2"), s("4")}, {s("bdt_nueber"), s("2")}, {s("bdt_dldate"), QDate(2026, 1, 10)},
                   {s("bdt_dldate4"), QDate(2026, 1, 15)}, {s("bdt_mpos"), s("Blech 2 mm\r\nverzinkt")}, {s("bdt_lha"), true}});
        this->insert("zeugnis", "zeu_nid", {{s("zeu_nbdtid"), b1}, {s("zeu_cnr"), s("Z-1")}, {s("zeu_cart"), s("3.1")}, {s("zeu_mbem"), s("geheim")}});
        this->insert("zeugnis", "zeu_nid", {{s("zeu_nbdtid"), b1}, {s("zeu_cnr"), s("Z-2")}});
        // Assigned by its header only; more delivered than ordered, long ago.
        e2 = bestellung("B-002", 0, {{s("bes_naufid"), auf}, {s("bes_nadrid"), stahl}, {s("bes_dldate"), QDate(2099, 1, 1)}});
        b2 = bpos(e2, "001", "5", "10.00", {{s("bdt_nmenge2"), s("6")}, {s("bdt_nueber"), s("5")}, {s("bdt_dldate2"), QDate(2020, 1, 1)}});
        // "diverse": shared between both positions by links only.
        e3 = bestellung("B-003", 0, {{s("bes_nadrid"), stahl}});
        b3 = bpos(e3, "001", "10", "1.00", {{s("bdt_caufnr"), s("diverse")}});
        l31 = link(e3, b3, p1, "6", "6", "0");
        l32 = link(e3, b3, p2, "4", "1", "1");
        // Its own link to position 2 and a link row to the same position; a deleted link.
        e4 = bestellung("B-004", 0, {{s("bes_nadrid"), stahl}});
        b4 = bpos(e4, "001", "3", "5.00", {{s("bdt_nadtid"), p2}, {s("bdt_lstorno"), true}});
        l4 = link(e4, b4, p2, "2", "0", "0");
        link(e4, b4, p2, "9", "0", "0", 0, {{s("row_deleted"), true}});
        // A stock request for position 1.
        e5 = bestellung("L-005", 4, {{s("bes_nadrid"), lager}});
        b5 = bpos(e5, "001", "1", "7.00", {{s("bdt_nadtid"), p1}});
        // Added to the whole document by a link without positions.
        e6 = bestellung("B-006", 0, {{s("bes_nadrid"), stahl}});
        b6 = bpos(e6, "001", "2", "3.00");
        link(e6, 0, 0, "0", "0", "0");
        // A material request: one position delivered, one open with an open and a closed link.
        e7 = bestellung("M-007", 10, {{s("bes_nadrid"), stahl}});
        bpos(e7, "001", "5", "1.00", {{s("bdt_nadtid"), p1}, {s("bdt_nmenge2"), s("5")}});
        b7 = bpos(e7, "002", "5", "1.00", {{s("bdt_nadtid"), p1}, {s("bdt_nmenge2"), s("2")}});
        link(e7, b7, p2, "2", "2", "0");
        l7 = link(e7, b7, p2, "1", "0", "0");
        // A done material request.
        bpos(bestellung("M-008", 10, {{s("bes_lerledigt"), true}}), "001", "1", "1.00", {{s("bdt_nadtid"), p1}});
        // A call-off order: one position called off in full.
        e9 = bestellung("C-009", 5);
        bpos(e9, "001", "5", "1.00", {{s("bdt_nadtid"), p2}, {s("bdt_nabruf"), s("5")}});
        bpos(e9, "002", "5", "1.00", {{s("bdt_nadtid"), p2}, {s("bdt_nabruf"), s("1")}});
        // Contract work.
        bpos(bestellung("W-010", 3), "001", "2", "1.00", {{s("bdt_nadtid"), p2}});
        // Not deliverable, and one for the other document: never listed here.
        bpos(bestellung("B-011", 0, {{s("bes_lohne"), true}}), "001", "1", "1.00", {{s("bdt_nadtid"), p1}});
        bpos(bestellung("B-012", 0, {{s("bes_naufid"), andere}}), "001", "1", "1.00", {{s("bdt_nadtid"), q1}});
        // A done stock request for position 1 at a price that rounds.
        e13 = bestellung("L-013", 4, {{s("bes_lerledigt"), true}, {s("bes_nadrid"), lager}, {s("bes_dldate"), frueher}});
        bpos(e13, "001", "1.333", "1.50", {{s("bdt_nadtid"), p1}});
    }

    // The rows of curbestell, one text each: the documents view by number, the details view by
    // number, position, "D" for a purchase position's own row or "L" for a link, and quantity.
    QStringList zeilen(db::DataSession& session) {
        db::Cursor* c = session.cursor(s(sales::panels::kCurbestell));
        QStringList out;
        if (!c)
            return out;
        const bool details = c->hasField(s("aub_nid"));
        for (int r = 0; r < c->rowCount(); ++r) {
            if (!c->isVisible(r))
                continue;
            const auto t = [&](const char* f) { return c->value(r, c->fieldIndex(s(f))).toString().trimmed(); };
            if (!details)
                out << t("nr");
            else if (t("bezeichnung") == u"Gesamtsumme")
                out << s("Gesamtsumme");
            else
                out << s("%1 %2 %3 %4").arg(t("nr"), t("pos"), c->value(r, c->fieldIndex(s("aub_nid"))).toInt() ? s("L") : s("D"),
                                             c->value(r, c->fieldIndex(s("bestellmenge"))).toDecimal().toString(3));
        }
        return out;
    }
    QVariantMap zeile(db::DataSession& session, int row) {
        db::Cursor& c = *session.cursor(s(sales::panels::kCurbestell));
        QVariantMap out;
        for (int f = 0; f < c.fieldCount(); ++f)
            out.insert(c.fields()[std::size_t(f)].name, c.value(row, f).toVariant());
        return out;
    }
    // The first row whose column holds the value.
    int finde(db::DataSession& session, const char* feld, const QVariant& wert) {
        db::Cursor& c = *session.cursor(s(sales::panels::kCurbestell));
        for (int r = 0; r < c.rowCount(); ++r)
            if (c.value(r, c.fieldIndex(s(feld))).toVariant() == wert)
                return r;
        return -1;
    }

    qint64 auf = 0, p1 = 0, p2 = 0, andere = 0, q1 = 0;
    qint64 e1 = 0, e2 = 0, e3 = 0, e4 = 0, e5 = 0, e6 = 0, e7 = 0, e9 = 0, e13 = 0;
    qint64 b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, b7 = 0;
    qint64 l31 = 0, l32 = 0, l4 = 0, l7 = 0;
};
using BestellverknuepfungenTenant = BestellverknuepfungenTenantAuf<>;

}  // namespace mivo::test
