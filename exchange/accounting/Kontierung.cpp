#include "exchange/accounting/Kontierung.h"

#include "articles/ArtikelKopie.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>
#include <stdexcept>

namespace mivo::exchange::accounting {

namespace M = mivo::fields::materf;
namespace E = mivo::fields::eingangsrg;
namespace KO = mivo::fields::konten;
namespace AD = mivo::fields::adresse;
namespace AU = mivo::fields::auftrag;
namespace BD = mivo::fields::bestelldetails;
namespace BE = mivo::fields::bestell;
namespace AR = mivo::fields::artikel;
namespace AL = mivo::fields::artlief;
namespace EI = mivo::fields::mengeneinheit;
namespace US = mivo::fields::umsatzsteuer;

using db::Decimal;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
Decimal dez(const QVariant& v) { return db::storedDecimal(v); }
Decimal runden(const Decimal& d) { return Decimal::parse(d.toString(2)).value_or(Decimal()); }
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(Decimal()); }
Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }
}  // namespace

Kontierung::Kontierung(db::DataSession& session, qint64 rechnung) : session_(session), rechnung_(rechnung) {
    db::Database& db = session_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT e.{}, e.{}, e.{}, e.{}, e.{}, k.{}, a.{} FROM {} e LEFT JOIN {} k ON k.{} = e.{} "
                                      u"LEFT JOIN {} a ON a.{} = e.{} WHERE e.{} = ? AND e.\"row_deleted\" = ",
                                      E::erg_naufid, E::erg_nrgnetto, E::erg_nadrid, E::erg_crgnr, E::erg_nart, KO::kon_ckonto, AD::adr_cmatch,
                                      E::kTable, KO::kTable, KO::kon_nid, E::erg_nkonid, AD::kTable, AD::adr_nid, E::erg_nadrid, E::erg_nid) +
                              db.falseLiteral(),
                          {rechnung});
    if (rechnung == 0 || !q.next())
        throw std::runtime_error("Eingangsrechnung nicht vorhanden");
    const db::Row row(q);
    auftrag_ = row.id(E::erg_naufid);
    netto_ = dez(row.value(E::erg_nrgnetto));
    lieferantRechnung_ = row.id(E::erg_nadrid);
    rechnungsnummer_ = row.text(E::erg_crgnr).trimmed();
    gutschrift_ = row.value(E::erg_nart).toInt() == 1;
    konto_ = row.text(KO::kon_ckonto).trimmed();
    lieferantName_ = row.text(AD::adr_cmatch).trimmed();
    artikelKopieren = [this](qint64 artikel) {
        articles::KopieAufruf a;
        a.ncopy = artikel;
        return articles::copy_artikel(session_, a);
    };
    lesen();
}

void Kontierung::lesen() {
    db::Database& db = session_.database();
    zeilen_.clear();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ",
                                      M::maf_nid, M::maf_ckto, M::maf_ckostst, M::maf_naufid, M::maf_cbukreis, M::maf_npreis, M::maf_nmenge,
                                      M::maf_nust, M::maf_ccode, M::maf_cbu, M::maf_nbdtid, M::maf_nartid, M::maf_cbez, M::maf_nadrid, M::kTable,
                                      M::maf_nergid) +
                              db.falseLiteral() + db::sqlText(u" ORDER BY {}", M::maf_nid),
                          {rechnung_});
    const db::Row row(q);
    while (q.next()) {
        Kostenzeile z;
        z.nid = row.id(M::maf_nid);
        z.konto = row.text(M::maf_ckto).trimmed();
        z.kostenstelle = row.text(M::maf_ckostst).trimmed();
        z.auftrag = row.id(M::maf_naufid);
        z.buchungskreis = row.text(M::maf_cbukreis).trimmed();
        z.betrag = dez(row.value(M::maf_npreis));
        z.menge = dez(row.value(M::maf_nmenge));
        z.ust = row.id(M::maf_nust);
        z.steuercode = row.text(M::maf_ccode).trimmed();
        z.buchungsschluessel = row.text(M::maf_cbu).trimmed();
        z.bestellposition = row.id(M::maf_nbdtid);
        z.artikel = row.id(M::maf_nartid);
        z.text = row.text(M::maf_cbez).trimmed();
        z.lieferant = row.id(M::maf_nadrid);
        zeilen_.push_back(z);
    }
    for (Kostenzeile& z : zeilen_) {
        z.kostentraeger = auftragsnummer(z.auftrag);
        z.bestellung = bestellungText(z.bestellposition);
    }
}

QString Kontierung::auftragsnummer(qint64 auftrag) const {
    if (auftrag == 0)
        return {};
    return session_.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AU::auf_cfaufnr, AU::kTable, AU::auf_nid), {auftrag}).toString().trimmed();
}

QString Kontierung::bestellungText(qint64 bdt) const {
    if (bdt == 0)
        return {};
    db::Database& db = session_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT b.{}, d.{} FROM {} d LEFT JOIN {} b ON b.{} = d.{} WHERE d.{} = ?", BE::bes_nextid, BD::bdt_npos,
                                      BD::kTable, BE::kTable, BE::bes_nid, BD::bdt_nbesid, BD::bdt_nid),
                          {bdt});
    const db::Row row(q);
    return q.next() ? row.text(BE::bes_nextid).trimmed() + u'/' + row.text(BD::bdt_npos).trimmed() : QString();
}

Decimal Kontierung::gesamtsumme() const {
    Decimal summe;
    for (const Kostenzeile& z : zeilen_)
        summe = plus(summe, mal(z.menge, z.betrag));
    return runden(summe);
}

std::vector<int> Kontierung::gefiltert(const QString& suche) const {
    std::vector<int> out;
    for (int i = 0; i < int(zeilen_.size()); ++i)
        if (suche.isEmpty() || zeilen_[std::size_t(i)].kostenstelle.contains(suche, Qt::CaseInsensitive) ||
            zeilen_[std::size_t(i)].kostentraeger.contains(suche, Qt::CaseInsensitive))
            out.push_back(i);
    return out;
}

int Kontierung::indexVon(qint64 nid) const {
    for (int i = 0; i < int(zeilen_.size()); ++i)
        if (zeilen_[std::size_t(i)].nid == nid)
            return i;
    return -1;
}

void Kontierung::setzeKonto(int i, const QString& v) { zeilen_.at(std::size_t(i)).konto = v.trimmed(), zeilen_.at(std::size_t(i)).geaendert = true; }
void Kontierung::setzeKostenstelle(int i, const QString& v) { zeilen_.at(std::size_t(i)).kostenstelle = v.trimmed(), zeilen_.at(std::size_t(i)).geaendert = true; }
void Kontierung::setzeBuchungskreis(int i, const QString& v) { zeilen_.at(std::size_t(i)).buchungskreis = v.trimmed(), zeilen_.at(std::size_t(i)).geaendert = true; }
void Kontierung::setzeSteuercode(int i, const QString& v) { zeilen_.at(std::size_t(i)).steuercode = v.trimmed(), zeilen_.at(std::size_t(i)).geaendert = true; }
void Kontierung::setzeBuchungsschluessel(int i, const QString& v) {
    zeilen_.at(std::size_t(i)).buchungsschluessel = v.trimmed();
    zeilen_.at(std::size_t(i)).geaendert = true;
}

void Kontierung::setzeAuftrag(int i, qint64 auftrag) {
    Kostenzeile& z = zeilen_.at(std::size_t(i));
    z.auftrag = auftrag;
    z.kostentraeger = auftragsnummer(auftrag);
    z.geaendert = true;
}

void Kontierung::setzeUst(int i, qint64 ust) {
    Kostenzeile& z = zeilen_.at(std::size_t(i));
    z.ust = ust;
    z.steuercode = session_.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", US::ums_ccode, US::kTable, US::ums_nid), {ust}).toString().trimmed();
    z.geaendert = true;
}

int Kontierung::betragVerlassen(int i, const Decimal& betrag) {
    Kostenzeile& z = zeilen_.at(std::size_t(i));
    z.betrag = runden(betrag);
    z.geaendert = true;
    if (!(gesamtsumme() == netto_))
        return hinzufuegen(i);
    return -1;
}

void Kontierung::zeileSchreiben(Kostenzeile& z) {
    const QVariantMap w{{n(M::maf_ckto), z.konto},
                        {n(M::maf_ckostst), z.kostenstelle},
                        {n(M::maf_naufid), z.auftrag},
                        {n(M::maf_cbukreis), z.buchungskreis},
                        {n(M::maf_npreis), z.betrag.toString()},
                        {n(M::maf_npreisf), z.betrag.toString()},
                        {n(M::maf_nek), z.betrag.toString()},
                        {n(M::maf_nmenge), z.menge.toString()},
                        {n(M::maf_nust), z.ust},
                        {n(M::maf_ccode), z.steuercode},
                        {n(M::maf_cbu), z.buchungsschluessel},
                        {n(M::maf_nbdtid), z.bestellposition},
                        {n(M::maf_nartid), z.artikel}};
    session_.updateWhere(n(M::kTable), w, db::sqlText(u"{} = ?", M::maf_nid), {z.nid});
    z.geaendert = false;
}

void Kontierung::speichern() {
    db::Transaction tx(session_.database());
    for (Kostenzeile& z : zeilen_)
        if (z.geaendert)
            zeileSchreiben(z);
    tx.commit();
}

int Kontierung::hinzufuegen(int aktuell) {
    speichern();
    const Decimal differenz = plus(netto_, -gesamtsumme());
    if (differenz.sign() < 0)
        frame::basemsgbox(QStringLiteral("Wert der Eingangsrechung wurde überschritten"), frame::IconExclamation);
    db::Database& db = session_.database();
    const qint64 stueck = db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = 4 AND \"row_deleted\" = ", EI::ein_nid, EI::kTable, EI::ein_ntyp) +
                                    db.falseLiteral())
                              .toLongLong();
    const Decimal kalk3 = Decimal::parse(frame::getglobsetting(QStringLiteral("defkalk3"), QStringLiteral("0")).trimmed().replace(u',', u'.'))
                              .value_or(Decimal());
    Kostenzeile z;
    z.bestellposition = aktuell >= 0 && aktuell < int(zeilen_.size()) ? zeilen_[std::size_t(aktuell)].bestellposition : 0;
    z.auftrag = auftrag_;
    z.menge = Decimal(1);
    z.betrag = differenz;
    z.buchungskreis = QStringLiteral("01");
    z.konto = konto_;
    z.lieferant = lieferantRechnung_;
    z.nid = session_.insertRow(n(M::kTable), {{n(M::maf_nergid), rechnung_},
                                              {n(M::maf_naufid), z.auftrag},
                                              {n(M::maf_nbdtid), z.bestellposition},
                                              {n(M::maf_nmenge), 1},
                                              {n(M::maf_npreis), differenz.toString()},
                                              {n(M::maf_npreisf), differenz.toString()},
                                              {n(M::maf_nek), differenz.toString()},
                                              {n(M::maf_cbukreis), z.buchungskreis},
                                              {n(M::maf_ckto), konto_},
                                              {n(M::maf_nkalk3), kalk3.toString()},
                                              {n(M::maf_neinid), stueck},
                                              {n(M::maf_neinid2), stueck},
                                              {n(M::maf_nadrid), lieferantRechnung_},
                                              {n(M::maf_clief), lieferantName_},
                                              {n(M::maf_cregnr), rechnungsnummer_}});
    z.kostentraeger = auftragsnummer(z.auftrag);
    z.bestellung = bestellungText(z.bestellposition);
    zeilen_.push_back(z);
    return int(zeilen_.size()) - 1;
}

void Kontierung::loeschen(const std::vector<qint64>& ids) {
    speichern();
    for (qint64 id : ids) {
        if (session_.deleteWhere(n(M::kTable), db::sqlText(u"{} = ? AND {} = ?", M::maf_nid, M::maf_nergid), {id, rechnung_}) == 0)
            frame::basemsgbox(QStringLiteral("Löschen fehlgeschlagen %1").arg(id), frame::IconStop, QStringLiteral("Löschen"));
    }
    lesen();
}

int Kontierung::kopieren(int i) {
    speichern();
    const qint64 quelle = zeilen_.at(std::size_t(i)).nid;
    db::Database& db = session_.database();
    // Every field but the key, as stored.
    db::Transaction tx(db);
    QSqlQuery q = db.exec(db::sqlText(u"SELECT * FROM {} WHERE {} = ?", M::kTable, M::maf_nid), {quelle});
    if (!q.next())
        throw std::runtime_error("Die Kostenzeile ist nicht mehr vorhanden.");
    const QSet<QString> technisch{n(M::maf_nid), QStringLiteral("row_id"), QStringLiteral("row_deleted"), QStringLiteral("row_version")};
    QVariantMap w;
    const QSqlRecord rec = q.record();
    for (int f = 0; f < rec.count(); ++f) {
        const QString name = rec.fieldName(f);
        if (!technisch.contains(name) && !name.startsWith(QStringLiteral("row_")) && !q.value(f).isNull())
            w.insert(name, q.value(f));
    }
    const qint64 kopie = session_.insertRow(n(M::kTable), w);
    const qint64 artikel = zeilen_.at(std::size_t(i)).artikel;
    if (artikel != 0) {
        const int art = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AR::art_nfert, AR::kTable, AR::art_nid), {artikel}).toInt();
        if (art == 3 || art == 5) {
            // A laser part belongs to one line: the line copied from gets its own copy.
            const qint64 neu = artikelKopieren ? artikelKopieren(artikel) : 0;
            if (neu == 0)
                throw std::runtime_error("Der Artikel der Kostenzeile konnte nicht kopiert werden.");
            session_.updateWhere(n(M::kTable), {{n(M::maf_nartid), neu}}, db::sqlText(u"{} = ?", M::maf_nid), {quelle});
        }
    }
    tx.commit();
    lesen();
    return indexVon(kopie);
}

bool Kontierung::bestellpositionWaehlen(int i, qint64 bestellposition) {
    if (bestellposition == 0) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie eine Position aus"), frame::IconExclamation, QStringLiteral("keine Position"));
        return false;
    }
    Kostenzeile& z = zeilen_.at(std::size_t(i));
    z.bestellposition = bestellposition;
    z.bestellung = bestellungText(bestellposition);
    z.geaendert = true;
    return true;
}

qint64 Kontierung::inStammdaten(int i) {
    speichern();
    Kostenzeile z = zeilen_.at(std::size_t(i));
    db::Database& db = session_.database();
    const QVariant ek = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", M::maf_nek, M::kTable, M::maf_nid), {z.nid});
    const QVariant lieferant = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", M::maf_nadrid, M::kTable, M::maf_nid), {z.nid});
    const qint64 adr = lieferant.toLongLong();
    const QString preis = dez(ek).toString();
    db::Transaction tx(db);
    qint64 artikel = z.artikel;
    const bool vorhanden = artikel != 0 &&
                           db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = ", AR::kTable, AR::art_nid) + db.falseLiteral(),
                                     {artikel})
                                   .toInt() > 0;
    if (!vorhanden)
        artikel = session_.insertRow(n(AR::kTable), {{n(AR::art_ckbez), z.text}, {n(AR::art_cname), z.text}, {n(AR::art_nek), preis}});
    else
        session_.updateWhere(n(AR::kTable), {{n(AR::art_nek), preis}}, db::sqlText(u"{} = ?", AR::art_nid), {artikel});
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = ", AL::arl_nid, AL::arl_npreis,
                                      AL::arl_npreis2, AL::arl_nlz, AL::arl_nrab, AL::kTable, AL::arl_nartid, AL::arl_nadrid) +
                              db.falseLiteral() + db::sqlText(u" ORDER BY {}", AL::arl_nid),
                          {artikel, adr});
    qint64 zeile = 0;
    QVariantMap vorher;
    const db::Row row(q);
    if (q.next()) {
        zeile = row.id(AL::arl_nid);
        vorher = {{n(AL::arl_npreis3), row.value(AL::arl_npreis2)},
                  {n(AL::arl_npreis4), row.value(AL::arl_npreis)},
                  {n(AL::arl_nlz2), row.value(AL::arl_nlz)},
                  {n(AL::arl_nrab2), row.value(AL::arl_nrab)}};
    } else if (frame::basemsgbox(QStringLiteral("Lieferant für diesen Artikel nicht vorhanden, anlegen ?"), frame::ButtonsYesNo + frame::IconQuestion) ==
               frame::ResultYes) {
        zeile = session_.insertRow(n(AL::kTable), {{n(AL::arl_nartid), artikel}, {n(AL::arl_nadrid), adr}});
    }
    if (zeile != 0) {
        QVariantMap w = vorher;
        w.insert(n(AL::arl_nartid), artikel);
        w.insert(n(AL::arl_nadrid), adr);
        w.insert(n(AL::arl_npreis2), preis);
        w.insert(n(AL::arl_npreis), preis);
        w.insert(n(AL::arl_nvpe), 1);
        w.insert(n(AL::arl_dpreis), QDate::currentDate());
        session_.updateWhere(n(AL::kTable), w, db::sqlText(u"{} = ?", AL::arl_nid), {zeile});
    }
    session_.updateWhere(n(M::kTable), {{n(M::maf_nartid), artikel}}, db::sqlText(u"{} = ?", M::maf_nid), {z.nid});
    tx.commit();
    zeilen_.at(std::size_t(i)).artikel = artikel;
    return artikel;
}

bool Kontierung::ok() {
    speichern();
    for (const Kostenzeile& z : zeilen_)
        if (z.auftrag == 0) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie ein Projekt ein"), frame::IconExclamation);
            return false;
        }
    db::Database& db = session_.database();
    const QString live = QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral();
    db::Transaction tx(db);
    QSet<qint64> positionen;
    for (const Kostenzeile& z : zeilen_)
        if (z.bestellposition != 0)
            positionen.insert(z.bestellposition);
    QSet<qint64> belege;
    for (qint64 bdt : positionen) {
        const Decimal menge = dez(db.scalar(db::sqlText(u"SELECT SUM({}) FROM {} WHERE {} = ?", M::maf_nmenge, M::kTable, M::maf_nbdtid) + live, {bdt}));
        session_.updateWhere(n(BD::kTable), {{n(BD::bdt_nueber), menge.toString()}}, db::sqlText(u"{} = ?", BD::bdt_nid), {bdt});
        const qint64 beleg = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", BD::bdt_nbesid, BD::kTable, BD::bdt_nid), {bdt}).toLongLong();
        if (beleg != 0)
            belege.insert(beleg);
    }
    for (qint64 beleg : belege) {
        // Fully invoiced while no position is short of its ordered quantity; a later correction
        // that leaves one short takes the mark away again.
        const int offen = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND COALESCE({}, 0) < COALESCE({}, 0)", BD::kTable, BD::bdt_nbesid,
                                                BD::bdt_nueber, BD::bdt_nmenge) +
                                        live,
                                    {beleg})
                              .toInt();
        session_.updateWhere(n(BE::kTable), {{n(BE::bes_lueber), offen == 0}}, db::sqlText(u"{} = ?", BE::bes_nid), {beleg});
    }
    tx.commit();
    return true;
}

}  // namespace mivo::exchange::accounting
