#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "tests/app/program/FormRobot.h"

#include <QDate>

namespace mivo::test {

namespace {

namespace F = mivo::fields;
QString n(const char* name) { return QString::fromUtf8(name); }

// A folder of the kind `typ` with its number range. The entry given is filed in it and the
// navigator stands on it, as while the entry's form is open. Gives the folder's key.
QString ordner(RobotStamm& stamm, int typ, const char* key, const char* text, qint64 eintrag = 0) {
    namespace K = F::kategorien;
    const qint64 id = stamm.zeile(K::kTable, {{n(K::kat_ckey), n(key)}, {n(K::kat_ctext), n(text)}, {n(K::kat_ntyp), typ}});
    namespace R = F::nummern;
    stamm.zeile(R::kTable, {{n(R::num_ckey), n(key)}, {n(R::num_cmaske), n(key).section(u'-', 0, 0) + QStringLiteral("-#####")},
                             {n(R::num_nvon), 1}, {n(R::num_nbis), 99999}, {n(R::num_ntyp), 1}});
    if (eintrag == 0)
        return n(key);
    namespace Z = F::katzuordnung;
    stamm.zeile(Z::kTable, {{n(Z::akt_nzuord), eintrag}, {n(Z::akt_nkatid), id}, {n(Z::akt_nstatus), typ}});
    frame::NavContext& nav = frame::appContext().nav;
    nav.akt_ckey = n(key);
    nav.akt_ntyp = typ;
    nav.akt_ckategorie = n(text);
    nav.akt_nkategorie = id;
    nav.akt_nid = eintrag;
    return n(key);
}

// The purchase order open in its form: filed in an order folder.
QString bestellform(RobotStamm& stamm) { return ordner(stamm, 12, "BES-ROBOT", "Bestellungen", stamm.bestellung); }

// A second supplier of the article: the one a further price request can go to.
qint64 zweiterLieferant(RobotStamm& stamm) {
    namespace A = F::adresse;
    const qint64 adr = stamm.zeile(A::kTable, {{n(A::adr_cmatch), QStringLiteral("LIEFERANT2")},
                                                {n(A::adr_cname), QStringLiteral("Blechhandel Zwei")},
                                                {n(A::adr_cort), QStringLiteral("Hagen")}});
    namespace L = F::artlief;
    stamm.zeile(L::kTable, {{n(L::arl_nartid), stamm.artikel}, {n(L::arl_nadrid), adr}, {n(L::arl_cartnr), QStringLiteral("FL-40")}});
    return adr;
}

// A price request (kind 1) of the supplier with one position of the article.
qint64 preisanfrage(RobotStamm& stamm) {
    namespace B = F::bestell;
    const qint64 bes = stamm.zeile(B::kTable, {{n(B::bes_nstatus), 1},
                                                {n(B::bes_nextid), QStringLiteral("PA-0001")},
                                                {n(B::bes_nadrid), stamm.lieferant},
                                                {n(B::bes_dbdate), QDate::currentDate()}});
    namespace P = F::bestelldetails;
    stamm.zeile(P::kTable, {{n(P::bdt_nbesid), bes}, {n(P::bdt_npos), QStringLiteral("001")}, {n(P::bdt_nartid), stamm.artikel}, {n(P::bdt_nmenge), 5}});
    return bes;
}

// An incoming invoice of the supplier for the purchase order, with one cost line on the sales
// order.
qint64 eingangsrechnung(RobotStamm& stamm) {
    namespace E = F::eingangsrg;
    const qint64 erg = stamm.zeile(E::kTable, {{n(E::erg_nart), 0},
                                                {n(E::erg_nadrid), stamm.lieferant},
                                                {n(E::erg_crgnr), QStringLiteral("RE-4711")},
                                                {n(E::erg_nbesid), stamm.bestellung},
                                                {n(E::erg_naufid), stamm.auftrag},
                                                {n(E::erg_ddatum), QDate::currentDate()},
                                                {n(E::erg_nrgnetto), 100}});
    namespace M = F::materf;
    stamm.zeile(M::kTable, {{n(M::maf_nergid), erg}, {n(M::maf_nadrid), stamm.lieferant}, {n(M::maf_nartid), stamm.artikel},
                             {n(M::maf_nbdtid), stamm.bestellpos}, {n(M::maf_naufid), stamm.auftrag}, {n(M::maf_nmenge), 5},
                             {n(M::maf_npreis), 100}});
    return erg;
}

// Today's date for each of the date boxes named.
QMap<QString, QString> heute(std::initializer_list<const char*> boxen) {
    QMap<QString, QString> m;
    for (const char* b : boxen)
        m.insert(n(b), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    return m;
}

}  // namespace

std::vector<RobotAufruf> einkaufAufrufe() {
    return {
        // The stock check of the article page: article and quantity.
        {QStringLiteral("bestandsdetails"), [](RobotStamm& s) { return QVariantList{s.artikel, 1}; }, true},
        // The article's purchase orders: its id negated, kind 0, from an article, the supplier.
        // Its first question, whether to make a new order, is answered No: the list shows.
        {QStringLiteral("bestell2"), [](RobotStamm& s) { return QVariantList{-s.artikel, 0, true, s.lieferant}; }, true, nullptr,
         [](frame::ScriptedMessageService& m) { m.answerMessage(frame::ResultNo); }},
        // "Einkauf" of the sales order: the order's purchase orders (kind 0).
        {QStringLiteral("bestell3"), [](RobotStamm& s) { return QVariantList{s.auftrag, 0, 0}; }},
        {QStringLiteral("einkauf"), [](RobotStamm& s) { return QVariantList{s.auftrag}; }},
        {QStringLiteral("einkauf_alt"), [](RobotStamm& s) { return QVariantList{s.auftrag, s.auftragspos}; }},
        // "Kontierung" of the incoming invoice form.
        {QStringLiteral("kontierung"), [](RobotStamm& s) { return QVariantList{eingangsrechnung(s)}; }, true},
        // "Material" of the sales order form.
        {QStringLiteral("materf"), [](RobotStamm& s) { return QVariantList{s.auftrag}; }},
        // A material inquiry (119) over the order bill of material marked in the list; its line
        // is bought outside ("F").
        {QStringLiteral("matanf"),
         [](RobotStamm& s) {
             namespace K = F::stueckliste2;
             const qint64 kopf = s.zeile(K::kTable, {{n(K::st2_naufid), s.auftrag}, {n(K::st2_nadtid), s.auftragspos}, {n(K::st2_nmenge), 1}});
             namespace S = F::stueckliste;
             s.zeile(S::kTable, {{n(S::stu_nst2id), kopf}, {n(S::stu_cpos), QStringLiteral("1")}, {n(S::stu_nuartid), s.artikel},
                                  {n(S::stu_nmenge), 2}, {n(S::stu_ndispid), 2}, {n(S::stu_cartbez), QStringLiteral("Flachstahl 40x5")}});
             return QVariantList{119, QVariantList{kopf}};
         }},
        // "Weitere Preis." of a price request.
        {QStringLiteral("mehrerelieferanten"),
         [](RobotStamm& s) {
             zweiterLieferant(s);
             const qint64 anfrage = preisanfrage(s);
             ordner(s, 19, "PA-ROBOT", "Preisanfragen", anfrage);
             return QVariantList{anfrage};
         },
         true},
        // A position of the purchase order opened from its list.
        {QStringLiteral("position2"), [](RobotStamm& s) { return QVariantList{s.bestellpos}; }},
        // "als neue Position" of the article form called from a sales position.
        {QStringLiteral("position4"), [](RobotStamm& s) { return QVariantList{0, s.auftrag, s.artikel, s.auftragspos}; }, true},
        // "Rücksendung" of the purchase order: its positions into a return (2012).
        {QStringLiteral("posueber2"),
         [](RobotStamm& s) {
             bestellform(s);
             return QVariantList{s.bestellung, 2012, 0};
         },
         true},
        // "Beistell-LS" of the purchase order: a first one, and the list once one exists.
        {QStringLiteral("posueber_beistell"), [](RobotStamm& s) { return QVariantList{s.bestellung, bestellform(s)}; }, true},
        {QStringLiteral("ubestell"),
         [](RobotStamm& s) {
             namespace B = F::bestell;
             s.zeile(B::kTable, {{n(B::bes_nstatus), 6}, {n(B::bes_nextid), QStringLiteral("BL-0001")}, {n(B::bes_ndach), s.bestellung},
                                  {n(B::bes_nadrid), s.lieferant}, {n(B::bes_dbdate), QDate::currentDate()}});
             return QVariantList{s.bestellung, bestellform(s)};
         },
         true},
        // "Details" of an article bill-of-material line that names the purchase position.
        {QStringLiteral("preisvgl"),
         [](RobotStamm& s) {
             namespace R = F::artikel;
             const qint64 baugruppe = s.zeile(R::kTable, {{n(R::art_nnr), QStringLiteral("A-0002")}, {n(R::art_ckbez), QStringLiteral("Rahmen")},
                                                           {n(R::art_neinid), s.einheit}, {n(R::art_neinid2), s.einheit}});
             namespace S = F::stueckliste;
             const qint64 linie = s.zeile(S::kTable, {{n(S::stu_nartid), baugruppe}, {n(S::stu_nuartid), s.artikel}, {n(S::stu_nmenge), 2},
                                                       {n(S::stu_nbdtid), s.bestellpos}});
             return QVariantList{linie, s.bestellpos};
         },
         true},
        // "Rg.-Prüfung" of the purchase order; the invoice it makes goes to the one folder of
        // incoming invoices.
        {QStringLiteral("rechnungspruefung"),
         [](RobotStamm& s) {
             ordner(s, 32, "ERG-ROBOT", "Eingangsrechnungen");
             bestellform(s);
             return QVariantList{s.bestellung};
         },
         true, nullptr, {}, false, heute({"datum", "eingang", "buchung", "faellig", "ueberweisen"})},
        // The serial numbers of the position: its id and quantity.
        {QStringLiteral("serials"), [](RobotStamm& s) { return QVariantList{s.bestellpos, QStringLiteral("5")}; }, true},
        // The partial deliveries of the position, and a new one.
        {QStringLiteral("teilliefer"), [](RobotStamm& s) { return QVariantList{s.bestellpos, false}; }, true},
        {QStringLiteral("teilliefer2"), [](RobotStamm& s) { return QVariantList{0, s.bestellpos}; }, true},
        // "Wareneingang" of the purchase order.
        {QStringLiteral("wareneingang"),
         [](RobotStamm& s) {
             bestellform(s);
             return QVariantList{s.bestellung};
         }},
        // "Export Mandant" of the article list: the marked articles; the tenants offered are the
        // program folder's others, and the robot's tenant stands alone there.
        {QStringLiteral("exportarticlesintoclient"),
         [](RobotStamm& s) { return QVariantList{QVariantMap{{QStringLiteral("aArticleID"), QVariantList{s.artikel}}}}; }, true,
         "needs a second tenant in the program folder (driven by the article transfer's callers test)"},
        // "Übersetzen" of the article form; a foreign language besides the own one.
        {QStringLiteral("translate"),
         [](RobotStamm& s) {
             namespace L = F::sprachen;
             const QString anzahl = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"row_deleted\" = %2").arg(n(L::kTable), s.db->falseLiteral());
             for (const char* sprache : {"Deutsch", "Englisch"})
                 if (s.db->scalar(anzahl).toInt() < 2)
                     s.zeile(L::kTable, {{n(L::spr_csprache), QString::fromUtf8(sprache)}, {n(L::spr_clang), QString::fromUtf8(sprache)}});
             return QVariantList{s.artikel};
         },
         true},
        // "weitere Felder" of the article: the custom fields of its folder.
        {QStringLiteral("afelder2"),
         [](RobotStamm& s) {
             namespace K = F::kategorien;
             const qint64 ordner = s.zeile(K::kTable, {{n(K::kat_ckey), QStringLiteral("ROBOT")}, {n(K::kat_ctext), QStringLiteral("Robot-Artikel")},
                                                        {n(K::kat_ntyp), 2}});
             namespace Z = F::katzuordnung;
             s.zeile(Z::kTable, {{n(Z::akt_nzuord), s.artikel}, {n(Z::akt_nkatid), ordner}, {n(Z::akt_nstatus), 2}});
             namespace A = F::afelder;
             s.zeile(A::kTable, {{n(A::afe_nkatid), ordner}, {n(A::afe_cname), QStringLiteral("Werkstoff")}, {n(A::afe_ckbez), QStringLiteral("werkstoff")},
                                  {n(A::afe_ctyp), QStringLiteral("Text")}, {n(A::afe_norder), 1}});
             return QVariantList{s.artikel, ordner};
         },
         true},
        // "Editieren" of the article's bill of material: the owner article.
        {QStringLiteral("anpassung"),
         [](RobotStamm& s) {
             namespace R = F::artikel;
             const qint64 baugruppe = s.zeile(R::kTable, {{n(R::art_nnr), QStringLiteral("A-0003")}, {n(R::art_ckbez), QStringLiteral("Gestell")},
                                                           {n(R::art_neinid), s.einheit}, {n(R::art_neinid2), s.einheit}});
             namespace S = F::stueckliste;
             s.zeile(S::kTable, {{n(S::stu_nartid), baugruppe}, {n(S::stu_nuartid), s.artikel}, {n(S::stu_nmenge), 2}, {n(S::stu_npos), 1},
                                  {n(S::stu_nek), 12.5}, {n(S::stu_neinid), s.einheit}, {n(S::stu_neinid2), s.einheit}});
             return QVariantList{baugruppe};
         },
         true},
        // "Messmittel" of a task.
        {QStringLiteral("messmittel"),
         [](RobotStamm& s) {
             namespace T = F::aufgaben;
             return QVariantList{s.zeile(T::kTable, {{n(T::auf_ntyp), 1}, {n(T::auf_cbetreff), QStringLiteral("Prüfen")},
                                                      {n(T::auf_ddate), QDate::currentDate()}, {n(T::auf_nuser), s.person}})};
         },
         true},
        // The stock posting finds its article by the typed number.
        {QStringLiteral("bestandsbuchung"), {}, false, nullptr, {}, false, {{QStringLiteral("nummer"), QStringLiteral("A-0001")}}},
        // The quick entry and the split dialog of a purchase order and its position.
        {QStringLiteral("preisvergleich"), [](RobotStamm& s) { return QVariantList{s.bestellung}; }, true, nullptr, {}, false,
         {{QStringLiteral("txtArtikelnr"), QStringLiteral("A-0001")}}},
        {QStringLiteral("bdtaufteil"), [](RobotStamm& s) { return QVariantList{s.bestellpos, s.bestellung}; }, true},
    };
}

}  // namespace mivo::test
