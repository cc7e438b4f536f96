/*
 * Reads cost lines together with invoice, supplier and article in one query and hands them on as
 * plain working copies. The selection is built first, as SQL text with its bound values in step,
 * and the kind of row is then added as a condition on the invoice id. While copying, rows with
 * unknown units are dropped and empty units and prices are filled in, so callers can calculate
 * without checking these again.
 */
#include "production/costing/KostenquellenMaterf.h"

#include "platform/db/Database.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlText.h"
#include "production/costing/NachkalkLesen.h"
#include "schema/Fields.h"

namespace mivo::production::costing::quellen {

namespace M = mivo::fields::materf;
namespace E = mivo::fields::eingangsrg;
namespace R = mivo::fields::adresse;
namespace A = mivo::fields::artikel;

std::vector<Materfzeile> materfLesen(Kontext& k, Zeilenart art) {
    std::vector<Materfzeile> r;
    QString auswahl;
    QVariantList p;
    // A given position decides alone; the family and the list of positions then play no part.
    if (k.position() != 0) {
        auswahl = db::sqlText(u"m.{} = ?", M::maf_nadtid);
        p << k.position();
    } else {
        QStringList teile;
        // A line without position belongs to the family by its own document or, when it names
        // none, by the document of its invoice. The second way relies on the alias e joined below.
        if (!k.familie.isEmpty()) {
            teile << db::sqlText(u"(m.{} = 0 AND (m.{} IN %1 OR (m.{} = 0 AND e.{} IN %1)))", M::maf_nadtid, M::maf_naufid, M::maf_naufid,
                                 E::erg_naufid)
                         .arg(inListe(k.familie.size()));
            // The family is bound twice because its IN list stands twice in the text above.
            p += k.familie;
            p += k.familie;
        }
        // Joined to the family condition by OR within one WHERE, so a line that fits both is still
        // read once.
        if (!k.positionen.isEmpty()) {
            teile << db::sqlText(u"m.{} IN ", M::maf_nadtid) + inListe(k.positionen.size());
            p += k.positionen;
        }
        // With neither family nor positions there is no condition to put in the brackets, so the
        // answer is empty without a query.
        if (teile.isEmpty())
            return r;
        auswahl = QLatin1Char('(') + teile.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    const QString ergid = art == Zeilenart::ausser_sollwerte ? QStringLiteral("<> -2") : art == Zeilenart::istwerte ? QStringLiteral("= -1")
                                                                                                                  : QStringLiteral("= -2");
    // Invoices are joined only for ids above 0, so the rows marked -1 and -2 get empty invoice and
    // supplier columns. These are left joins: a line whose invoice, supplier or article is deleted
    // is still read.
    zeilenDurchgehen(k.db,
        db::sqlText(u"SELECT m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, "
                    u"m.{}, m.{}, e.{}, e.{}, e.{}, e.{}, e.{}, r.{}, r.{}, a.{}, a.{} FROM {} m "
                    u"LEFT JOIN {} e ON e.{} = m.{} AND m.{} > 0 AND e.\"row_deleted\" = %1 "
                    u"LEFT JOIN {} r ON r.{} = e.{} AND r.\"row_deleted\" = %1 "
                    u"LEFT JOIN {} a ON a.{} = m.{} AND a.\"row_deleted\" = %1 "
                    u"WHERE m.\"row_deleted\" = %1 AND m.{} %2 AND %3 ORDER BY m.{}",
                    M::maf_nid, M::maf_nadtid, M::maf_neinid, M::maf_neinid2, M::maf_nmenge, M::maf_npreisf, M::maf_npreis, M::maf_nergid,
                    M::maf_nartid, M::maf_ngrpid, M::maf_nek, M::maf_ngew, M::maf_cbez, M::maf_mbez, M::maf_ntz, M::maf_nrab, M::maf_nlz,
                    M::maf_nsz, M::maf_ntza, M::maf_ntzb, E::erg_nid, E::erg_nart, E::erg_crgnr, E::erg_ddatum, E::erg_nrab,
                    R::adr_cmatch, R::adr_nzuschlag, A::art_cteilart, A::art_nkalk, M::kTable, E::kTable, E::erg_nid, M::maf_nergid,
                    M::maf_nergid, R::kTable, R::adr_nid, E::erg_nadrid, A::kTable, A::art_nid, M::maf_nartid, M::maf_nergid, M::maf_nid)
            .arg(k.live(), ergid, auswahl),
        p, [&](const db::ResultRows& q) {
        Materfzeile z;
        z.nid = id(q, 0);
        z.position = id(q, 1);
        z.einheit = id(q, 2);
        z.einheit2 = id(q, 3);
        // The check looks at the stored units, before 0 is replaced by the piece unit. The return
        // leaves out this row only and the reading goes on.
        if (!k.stamm.einheitGibtEs(z.einheit) || !k.stamm.einheitGibtEs(z.einheit2))
            return;
        if (z.einheit == 0)
            z.einheit = k.stamm.stueck();
        if (z.einheit2 == 0)
            z.einheit2 = k.stamm.stueck();
        z.menge = dez(q, 4);
        z.preis = dez(q, 6);
        z.preisf = dez(q, 5);
        // Zero counts as not entered: a post-costing price of 0 with a price of 12.50 becomes
        // 12.50, so zero cannot be used to make a line free of charge.
        if (z.preisf.isZero())
            z.preisf = z.preis;
        z.ergid = id(q, 7);
        z.artikel = id(q, 8);
        z.grpid = id(q, 9);
        z.ek = dez(q, 10);
        z.gewicht = dez(q, 11);
        z.bez = text(q, 12);
        z.langtext = text(q, 13);
        z.tz = dez(q, 14), z.rab = dez(q, 15), z.lz = dez(q, 16), z.sz = dez(q, 17), z.tza = dez(q, 18), z.tzb = dez(q, 19);
        // False while ergid is above 0 means that the line names an invoice that is deleted or
        // does not exist; kostenzeilen leaves such lines out.
        z.mitRechnung = !q.value(20).isNull() && id(q, 20) != 0;
        z.gutschrift = q.value(21).toInt() == 1;
        z.rgnr = text(q, 22).trimmed();
        z.rgdatum = datum(q, 23);
        z.rgRabatt = dez(q, 24);
        z.match = text(q, 25).trimmed();
        z.zuschlag = dez(q, 26);
        // Taken from the article's part kind, not from the line itself.
        z.elektroteil = elektro(text(q, 27));
        z.aufschlagVk = dez(q, 28);
        r.push_back(std::move(z));
    });
    return r;
}

}  // namespace mivo::production::costing::quellen
