/*
 * Fills a tenant's database with a small set of linked rows and leaves their ids in the RobotStamm
 * passed in, so that forms can be opened on records that exist. Rows go in before the rows that
 * refer to them: addresses and their folders, unit, article, then one order and one purchase order
 * with a position each. Each id comes from insertRow and serves as the reference in later rows.
 * The caller must set the db pointer first, because both functions here dereference it.
 */
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "tests/app/program/FormRobot.h"

#include <QDate>

namespace mivo::test {

namespace {
namespace F = mivo::fields;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

// Opens a session for this one insert, so it works independently of stammAnlegen and needs nothing
// but a set db pointer.
qint64 RobotStamm::zeile(const char* tabelle, const QVariantMap& werte) { return db::DataSession(*db).insertRow(n(tabelle), werte); }

// Looks nothing up first: a second call on the same database would try to insert the same match
// codes and numbers again and overwrite the ids kept from the first.
void stammAnlegen(RobotStamm& stamm) {
    db::DataSession s(*stamm.db);
    namespace A = F::adresse;
    stamm.kunde = s.insertRow(n(A::kTable), {{n(A::adr_cmatch), QStringLiteral("KUNDE")},
                                             {n(A::adr_cname), QStringLiteral("Schlosserei Kunde")},
                                             {n(A::adr_cort), QStringLiteral("Ulm")}});
    stamm.lieferant = s.insertRow(n(A::kTable), {{n(A::adr_cmatch), QStringLiteral("LIEFERANT")},
                                                 {n(A::adr_cname), QStringLiteral("Stahlhandel Lieferant")},
                                                 {n(A::adr_cort), QStringLiteral("Essen")}});
    // Address boxes offer the addresses of their folder kinds: the customer stands in a
    // customer folder, the supplier in a supplier folder, as a user files them.
    namespace K = F::kategorien;
    namespace Z = F::katzuordnung;
    // Needs two inserts in this order, since the assignment row stores the id of the folder just
    // created. The folder hangs below "ADR"; art sets its kind, 1 for the customer folder and 2
    // for the supplier folder.
    const auto ablegen = [&](qint64 adresse, const char* key, const char* text, int art) {
        const qint64 ordner = s.insertRow(n(K::kTable), {{n(K::kat_ckey), n(key)}, {n(K::kat_cparent), QStringLiteral("ADR")},
                                                         {n(K::kat_ctext), n(text)}, {n(K::kat_ntyp), 1}, {n(K::kat_nart), art}});
        s.insertRow(n(Z::kTable), {{n(Z::akt_nzuord), adresse}, {n(Z::akt_nkatid), ordner}, {n(Z::akt_nstatus), 1}});
    };
    ablegen(stamm.kunde, "ADR-ROBOT-K", "Kunden", 1);
    ablegen(stamm.lieferant, "ADR-ROBOT-L", "Lieferanten", 2);
    namespace E = F::mengeneinheit;
    // Must exist before the article, which refers to this one unit in both of its unit fields.
    stamm.einheit = s.insertRow(n(E::kTable), {{n(E::ein_cbez), QStringLiteral("Stk")}, {n(E::ein_ntyp), 4}});
    namespace R = F::artikel;
    stamm.artikel = s.insertRow(n(R::kTable), {{n(R::art_nnr), QStringLiteral("A-0001")},
                                               {n(R::art_ckbez), QStringLiteral("Flachstahl 40x5")},
                                               {n(R::art_neinid), stamm.einheit},
                                               {n(R::art_neinid2), stamm.einheit}});
    namespace U = F::auftrag;
    // Belongs to the customer, while the purchase order below belongs to the supplier; both
    // positions refer to the same article.
    stamm.auftrag = s.insertRow(n(U::kTable), {{n(U::auf_nstatus), 11},
                                               {n(U::auf_cfaufnr), QStringLiteral("AU-0001")},
                                               {n(U::auf_nadrid), stamm.kunde},
                                               {n(U::auf_derst), QDate::currentDate()}});
    namespace D = F::auftragdetail;
    stamm.auftragspos = s.insertRow(n(D::kTable), {{n(D::adt_naufid), stamm.auftrag},
                                                   {n(D::adt_npos), 1},
                                                   {n(D::adt_nartid), stamm.artikel},
                                                   {n(D::adt_nmenge), 2}});
    namespace B = F::bestell;
    stamm.bestellung = s.insertRow(n(B::kTable), {{n(B::bes_nstatus), 0},
                                                  {n(B::bes_nextid), QStringLiteral("B-0001")},
                                                  {n(B::bes_nadrid), stamm.lieferant},
                                                  {n(B::bes_dbdate), QDate::currentDate()}});
    namespace P = F::bestelldetails;
    // The position number is text here ("001"), unlike the number 1 in the order's position.
    stamm.bestellpos = s.insertRow(n(P::kTable), {{n(P::bdt_nbesid), stamm.bestellung},
                                                  {n(P::bdt_npos), QStringLiteral("001")},
                                                  {n(P::bdt_nartid), stamm.artikel},
                                                  {n(P::bdt_nmenge), 5}});
}

}  // namespace mivo::test
