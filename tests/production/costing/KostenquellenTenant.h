#pragma once

#include "articles/KalkDienste.h"
#include "articles/bom/Registration.h"
#include "production/costing/Kostenquellen.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QDir>
#include <QFile>

namespace mivo::test {

inline db::Decimal dz(const char* text) { return *db::Decimal::parse(QString::fromUtf8(text)); }

// An order numbered 4711 with the tables the cost sources read (articles and their bills of
// material, order bills, cost types, units, stock movements, purchases, incoming invoices, cost
// lines, cost centres), the bill of material's real services and the settings in the scratch
// folder. Cost types: labour (kind 1), material (2), outside work (3).
class KostenquellenTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"artikel", "artzusatz", "stueckliste", "stueckliste2", "stugrp", "mengeneinheit", "materf",
                                 "lagerbewegungen", "bestell", "bestelldetails", "auftragbestell", "eingangsrg", "kostst"});
        context->context().paths.cmivoglobini = folder.filePath(s("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        articles::bom::registerBomServices();
        stk = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Stk")}, {s("ein_ntyp"), 4}});
        lohn = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Lohn")}, {s("grp_nart"), 1}});
        material = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Material")}, {s("grp_nart"), 2}});
        fremd = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Fremdleistung")}, {s("grp_nart"), 3}});
        auftrag = beleg(11, {{s("auf_cfaufnr"), s("4711")}});
        basis.aufruf.nid = auftrag;
        basis.aufruf.dvon = QDate(2026, 1, 1);
        basis.aufruf.dbis = QDate(2026, 12, 31);
        basis.familie.push_back({auftrag, 11, 1});
    }
    void TearDown() override {
        articles::setKalkDienste({});
        BelegTenant::TearDown();
    }

public:
    // A position of `beleg` in the costing list, with its costing article and master article.
    qint64 kostenposition(const char* nr, const char* menge, qint64 kalk = 0, qint64 stamm = 0, qint64 beleg = 0) {
        const qint64 b = beleg ? beleg : auftrag;
        const qint64 p = position(b, "0", menge, {{s("adt_npos"), s(nr)}, {s("adt_nartid2"), stamm}});
        if (kalk)
            db->exec(s("UPDATE \"artikel\" SET \"art_nadtid\" = ? WHERE \"art_nid\" = ?"), {p, kalk});
        basis.positionen.push_back({p, kalk, dz(menge), s(nr), stamm, 0, b, {}});
        return p;
    }
    qint64 artikel(const char* kurz, QVariantMap v = {}) {
        v.insert(s("art_ckbez"), s(kurz));
        if (!v.contains(s("art_ngewart")))
            v.insert(s("art_ngewart"), 1);
        return insert("artikel", "art_nid", std::move(v));
    }
    // A bill-of-material line of `eigner` worth `menge` × `preis` (no factors but 1).
    qint64 zeile(qint64 eigner, const char* menge, const char* preis, QVariantMap v = {}) {
        v.insert(s("stu_nartid"), eigner);
        v.insert(s("stu_nmenge"), s(menge));
        v.insert(s("stu_npreis"), s(preis));
        if (!v.contains(s("stu_nkalk1")))
            v.insert(s("stu_nkalk1"), 1);
        return insert("stueckliste", "stu_nid", std::move(v));
    }
    qint64 kostenzeile(QVariantMap v) {
        if (!v.contains(s("maf_naufid")))
            v.insert(s("maf_naufid"), auftrag);
        return insert("materf", "maf_nid", std::move(v));
    }
    qint64 lieferant(const char* match, const char* zuschlag) {
        return insert("adresse", "adr_nid", {{s("adr_cmatch"), s(match)}, {s("adr_nzuschlag"), s(zuschlag)}});
    }
    void global(const char* key, const char* value) { frame::saveglobsetting(s(key), s(value)); }
    void importdatei(const char* name, const QByteArray& inhalt) {
        QDir(folder.path()).mkpath(s("import"));
        QFile f(folder.filePath(s("import/") + s(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    struct Lauf {
        sales::postcosting::Summen summen;
        std::vector<sales::postcosting::Kostenzeile> details, geliefert;
        // The sum of the listed lines' values of one `vorgang`.
        db::Decimal summe(const char* vorgang) const {
            db::Decimal r;
            for (const auto& z : details)
                if (z.vorgang == s(vorgang))
                    r = *db::Decimal::add(r, z.wert);
            return r;
        }
        int anzahl(const char* vorgang) const {
            return int(std::count_if(details.begin(), details.end(), [&](const auto& z) { return z.vorgang == s(vorgang); }));
        }
        // Every actual total (labour hours aside) as the sum of the listed lines.
        db::Decimal istGesamt() const {
            db::Decimal r;
            for (const db::Decimal* w : {&summen.nistmat, &summen.nistfremd, &summen.nistlohn2, &summen.nistrueck, &summen.nistmasch,
                                         &summen.nistsonst})
                r = *db::Decimal::add(r, *w);
            return r;
        }
        db::Decimal listenGesamt() const {
            db::Decimal r;
            for (const auto& z : details)
                r = *db::Decimal::add(r, z.wert);
            return r;
        }
    };
    Lauf rechnen() {
        Lauf l;
        auto sitzung = session();
        production::costing::zielUndIstkosten(*sitzung, basis, l.summen, l.details, l.geliefert);
        return l;
    }

    production::costing::Kalkulationsbasis basis;
    qint64 auftrag = 0, stk = 0, lohn = 0, material = 0, fremd = 0;
};

}  // namespace mivo::test
