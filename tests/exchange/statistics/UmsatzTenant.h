#pragma once

#include "exchange/statistics/UmsatzAbfrage.h"
#include "platform/db/Cursor.h"
#include "tests/sales/documents/BelegTenant.h"

namespace mivo::test {

// A sales tenant with what the turnover query reads besides the documents: quotas, incoming
// invoices, plants, units, articles and the monthly turnover table; a customer "Adler".
class UmsatzTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"auftragquoten", "eingangsrg", "werk", "mengeneinheit", "artikel", "umsaetze"});
        kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Adler")}, {s("adr_cdeb"), s("10001")}});
    }

public:
    qint64 dokument(int art, const char* nr, const QDate& datum, const char* wert, QVariantMap v = {}) {
        v.insert(s("auf_cfaufnr"), s(nr));
        v.insert(s("auf_deing"), datum);
        if (!v.contains(s("auf_dbudat")))
            v.insert(s("auf_dbudat"), datum);
        v.insert(s("auf_nwert"), s(wert));
        if (!v.contains(s("auf_nwertv")))
            v.insert(s("auf_nwertv"), s(wert));
        if (!v.contains(s("auf_nadrid")))
            v.insert(s("auf_nadrid"), kunde);
        return beleg(art, v);
    }
    qint64 quote(qint64 auf, qint64 adt, int monat, int jahr, const char* proz, const char* wert) {
        return insert("auftragquoten", "auq_nid",
                      {{s("auq_naufid"), auf}, {s("auq_nadtid"), adt}, {s("auq_nmonat"), monat}, {s("auq_njahr"), jahr},
                       {s("auq_nproz"), s(proz)}, {s("auq_nwert"), s(wert)}});
    }
    qint64 ordner(const char* text, qint64 werk, int typ = 13) {
        return insert("kategorien", "kat_nid", {{s("kat_ctext"), s(text)}, {s("kat_nwerid"), werk}, {s("kat_ntyp"), typ}});
    }
    void ablegen(qint64 id, qint64 ordner, int art) {
        insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), id}, {s("akt_nkatid"), ordner}, {s("akt_nstatus"), art}});
    }

    // Runs the query with the area or plant, the period and work in progress.
    const db::Cursor& abfrage(sales::umsatz::Anfrage a) {
        sitzung = session();
        cwerk = exchange::statistics::umsaetze(*sitzung, a, QDate(2024, 6, 30));
        return *sitzung->cursor(s("currechnung"));
    }
    static sales::umsatz::Anfrage zeitraum(const QDate& von, const QDate& bis, bool teilfertig = true) {
        sales::umsatz::Anfrage a;
        a.von = von;
        a.bis = bis;
        a.lteilfertig = teilfertig;
        return a;
    }
    // The rows as "kind number amount quoted", in result order.
    static QStringList zeilen(const db::Cursor& c) {
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << s("%1 %2 %3 %4 %5")
                       .arg(c.value(r, c.fieldIndex(s("nart"))).toInt())
                       .arg(c.value(r, c.fieldIndex(s("auf_cfaufnr"))).toString().trimmed())
                       .arg(c.value(r, c.fieldIndex(s("auf_deing"))).toString().trimmed())
                       .arg(c.value(r, c.fieldIndex(s("auf_nwert"))).toDecimal().toString(2))
                       .arg(c.value(r, c.fieldIndex(s("quotiert"))).toDecimal().toString(2));
        return out;
    }
    static QString wert(const db::Cursor& c, int r, const char* feld) {
        const db::Value v = c.value(r, c.fieldIndex(s(feld)));
        return v.type() == db::FieldType::Numeric ? v.toDecimal().toString(2) : v.toString();
    }

    qint64 kunde = 0;
    std::unique_ptr<db::DataSession> sitzung;
    QString cwerk;
};

}  // namespace mivo::test
