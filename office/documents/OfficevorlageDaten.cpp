/*
 * Gathers database values for filling office templates, as lists of column name and value whose
 * order is the column order. For a letter, the list's type code decides which record supplies the
 * ids and address texts; the postal address, salutation and, when a sales document row is found,
 * its fields and positions are then built on that. A flat set for spreadsheet templates is derived
 * last, partly from fields already gathered. A separate entry point works from position ids and
 * adds remarks, set times and a parts list. Missing rows travel as empty optionals and end up as
 * blank text, zero or null dates.
 */
#include "office/documents/OfficevorlageDaten.h"

#include "frame/core/AppContext.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlRecord>

namespace mivo::office::documents {

namespace {

namespace AD = fields::adresse;
namespace AN = fields::anschrift;
namespace AU = fields::auftrag;
namespace AA = fields::auftragsarten;
namespace ADT = fields::auftragdetail;
namespace BE = fields::bestell;
namespace ER = fields::eingangsrg;
namespace UST = fields::umsatzsteuer;
namespace AR = fields::artikel;
namespace SO = fields::sollzeit;
namespace ST = fields::stueckliste;

// The statement must contain %1, which becomes the database's own literal for false; the values in
// `werte` bind to its question marks in order.
std::optional<QSqlRecord> zeile(db::Database& db, const QString& sql, const QVariantList& werte) {
    return db.firstRow(sql.arg(db.falseLiteral()), werte);
}

// A missing row and a NULL column both give an empty string, so callers can read fields without
// checking the lookup first.
QString txt(const std::optional<QSqlRecord>& r, const char* feld) { return r ? r->value(QString::fromLatin1(feld)).toString().trimmed() : QString(); }

// Ids of zero or below mean "no address" and return without a query, so an unset contact id can be
// passed straight in.
std::optional<QSqlRecord> adresse(db::Database& db, qint64 id) {
    if (id <= 0)
        return std::nullopt;
    return zeile(db, db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND \"row_deleted\" = %1", AD::kTable, AD::adr_nid), {id});
}

// Only rows with ans_nstans 0 qualify; if an address has several, the one with the lowest ans_nid
// is taken.
std::optional<QSqlRecord> postanschrift(db::Database& db, qint64 adrid) {
    if (adrid <= 0)
        return std::nullopt;
    return zeile(db, db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND {} = 0 AND \"row_deleted\" = %1 ORDER BY {}", AN::kTable, AN::ans_nadrid,
                                 AN::ans_nstans, AN::ans_nid),
                 {adrid});
}

// Salutation and name of a contact, cut to 50 characters.
QString kontaktName(const std::optional<QSqlRecord>& k) {
    if (!k)
        return {};
    QStringList teile;
    // Empty parts are skipped, so a contact without a salutation gets no leading blank.
    for (const char* f : {AD::adr_canrede, AD::adr_cname})
        if (const QString t = txt(k, f); !t.isEmpty())
            teile << t;
    // The cut applies to the joined text: "Herr" with a name of 60 characters makes 65, of which
    // 50 stay, 45 of them from the name.
    return teile.join(u' ').left(50);
}

// A missing row, a NULL and any date in year 1 or earlier all become a null date, so a stored
// 0001-01-01 is not printed as a real day.
db::Value datum(const std::optional<QSqlRecord>& r, const char* feld) {
    const QDate d = r ? r->value(QString::fromLatin1(feld)).toDate() : QDate();
    return db::Value(d.isValid() && d.year() > 1 ? d : QDate());
}

}  // namespace

// The id chosen in the branches below drives all later lookups, so the branches must run first. A
// type code that matches none of them leaves the address at 0: no address query runs,
// `anschriftGefunden` stays false and `gesammelt` holds only the entries appended at the end.
Briefdaten briefdatenSammeln(db::DataSession& session, int nstatus, qint64 id, qint64 adrid, qint64 adrid2) {
    db::Database& db = session.database();
    Briefdaten d;
    QString anschrift1, anschrift2, anrede;
    // `verkauf` depends on the type code alone, `beleg` on the row being found. For a sales code
    // whose row is missing, `aufid` is still set but the document fields and positions stay empty.
    const bool verkauf = QList<int>{9, 10, 11, 13, 14, 51, 114}.contains(nstatus);
    std::optional<QSqlRecord> beleg;
    if (nstatus == 1 || nstatus == 501) {
        // Here the list row is itself the address, so `id` is used and both `adrid` parameters are
        // ignored.
        d.adresse = id;
    } else if (verkauf) {
        d.adresse = adrid;
        d.aufid = id;
        beleg = zeile(db, db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND \"row_deleted\" = %1", AU::kTable, AU::auf_nid), {id});
        anschrift1 = txt(beleg, AU::auf_mrans);
        anschrift2 = txt(beleg, AU::auf_mans);
    } else if (nstatus == 12 || nstatus == 19) {
        // The second address wins when it is set: with adrid 40 and adrid2 55 the letter goes to
        // 55, with adrid2 0 it goes to 40.
        d.adresse = adrid2 > 0 ? adrid2 : adrid;
        d.besid = id;
        const auto b = zeile(db, db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND \"row_deleted\" = %1", BE::kTable, BE::bes_nid), {id});
        anschrift1 = txt(b, BE::bes_mans);
        anschrift2 = txt(b, BE::bes_mlans);
    } else if (nstatus == 32) {
        d.ergid = id;
        const auto e = zeile(db, db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND \"row_deleted\" = %1", ER::kTable, ER::erg_nid), {id});
        // The address is read from the invoice row, not from the parameters; without that row it
        // is 0.
        d.adresse = e ? e->value(QString::fromLatin1(ER::erg_nadrid)).toLongLong() : 0;
    }
    const std::optional<QSqlRecord> adr = adresse(db, d.adresse);
    const std::optional<QSqlRecord> post = postanschrift(db, d.adresse);
    // Sales and purchase documents keep the address text stored in the document, even if it is
    // empty; the other codes take it from the postal address row.
    if (!verkauf && nstatus != 12 && nstatus != 19)
        anschrift1 = txt(post, AN::ans_mans);
    anrede = txt(post, AN::ans_cbranrede);
    // A contact in auf_nadrid3 overrides the salutation only if it has a postal address row of its
    // own; then its value is taken even when blank.
    const qint64 kaufmKontakt = beleg ? beleg->value(QString::fromLatin1(AU::auf_nadrid3)).toLongLong() : 0;
    if (kaufmKontakt > 0)
        if (const auto kp = postanschrift(db, kaufmKontakt))
            anrede = txt(kp, AN::ans_cbranrede);
    // A document with an empty address text still counts as found when its address has a postal
    // row.
    d.anschriftGefunden = !anschrift1.isEmpty() || post.has_value();
    if (d.anschriftGefunden) {
        // Works on a copy, so `lieferanschrift` keeps its lines while `lieferanschrift2` gets one:
        // "Tor 3\r\nHalle B" becomes "Tor 3,Halle B".
        QString eineZeile = anschrift2;
        eineZeile.replace(QStringLiteral("\r\n"), QStringLiteral(","));
        d.curanschriften = {{QStringLiteral("postanschrift"), db::Value::memo(anschrift1)},
                            {QStringLiteral("lieferanschrift"), db::Value::memo(anschrift2)},
                            {QStringLiteral("briefanrede"), db::Value(anrede)},
                            {QStringLiteral("fax"), db::Value(txt(adr, AD::adr_cfax))},
                            {QStringLiteral("email"), db::Value(txt(adr, AD::adr_cmail))},
                            {QStringLiteral("adrnr"), db::Value(txt(adr, AD::adr_ckdnr))},
                            {QStringLiteral("debitornr"), db::Value(txt(adr, AD::adr_cdeb))},
                            {QStringLiteral("kreditornr"), db::Value(txt(adr, AD::adr_ckred))},
                            {QStringLiteral("kdlief"), db::Value(txt(adr, AD::adr_ckdlief))},
                            {QStringLiteral("kdkund"), db::Value(txt(adr, AD::adr_ckdkund))},
                            {QStringLiteral("lieferanschrift2"), db::Value::memo(eineZeile)}};
    }
    if (beleg) {
        d.beleg = true;
        const auto kaufm = adresse(db, kaufmKontakt);
        const auto tech = adresse(db, beleg->value(QString::fromLatin1(AU::auf_nadrid4)).toLongLong());
        const auto kunde = adresse(db, beleg->value(QString::fromLatin1(AU::auf_nadrid)).toLongLong());
        const auto art = zeile(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", AA::aau_ctext, AA::kTable, AA::aau_nid),
                               {beleg->value(QString::fromLatin1(AU::auf_naauid))});
        // Without a commercial contact the phone, fax and mail come from the letter's address. The
        // technical contact has no such fallback, so its fields stay blank.
        const auto& k1 = kaufm ? kaufm : adr;
        d.curdaten = {{QStringLiteral("nr"), db::Value(txt(beleg, AU::auf_cfaufnr))},
                      {QStringLiteral("auftragsart"), db::Value(txt(art, AA::aau_ctext))},
                      {QStringLiteral("kaufansprech"), db::Value(txt(beleg, AU::auf_cansprech))},
                      {QStringLiteral("techansprech"), db::Value(kontaktName(tech))},
                      {QStringLiteral("liefertermin"), datum(beleg, AU::auf_dldate)},
                      {QStringLiteral("crnr"), db::Value(txt(beleg, AU::auf_crnr))},
                      {QStringLiteral("datum1"), datum(beleg, AU::auf_dbdate)},
                      {QStringLiteral("datum2"), datum(beleg, AU::auf_deing)},
                      {QStringLiteral("tel1"), db::Value(txt(k1, AD::adr_ctel1))},
                      {QStringLiteral("fax1"), db::Value(txt(k1, AD::adr_cfax))},
                      {QStringLiteral("email1"), db::Value(txt(k1, AD::adr_cmail))},
                      {QStringLiteral("tel2"), db::Value(txt(tech, AD::adr_ctel1))},
                      {QStringLiteral("fax2"), db::Value(txt(tech, AD::adr_cfax))},
                      {QStringLiteral("email2"), db::Value(txt(tech, AD::adr_cmail))},
                      {QStringLiteral("vorgang"), db::Value(txt(beleg, AU::auf_cvorgang))},
                      {QStringLiteral("zahlung"), db::Value::memo(txt(beleg, AU::auf_mzahltxt))},
                      {QStringLiteral("betreff"), db::Value::memo(txt(beleg, AU::auf_cbetreff))},
                      {QStringLiteral("kommission"), db::Value::memo(txt(beleg, AU::auf_ckonr))},
                      {QStringLiteral("kunde"), db::Value(txt(kunde, AD::adr_cmatch))},
                      {QStringLiteral("username"), db::Value(frame::appContext().user.cusername)}};
        // Both markers take the false literal: %1 leaves out deleted positions, %2 cancelled ones.
        // The column order of the SELECT must match the indexes read in the loop.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} = %2 AND \"row_deleted\" = %1 ORDER BY {}",
                                          ADT::adt_mpos, ADT::adt_nmenge, ADT::adt_nvk, ADT::kTable, ADT::adt_naufid, ADT::adt_lstorno,
                                          ADT::adt_nid)
                                  .arg(db.falseLiteral(), db.falseLiteral()),
                              {id});
        while (q.next())
            d.positionen.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
        d.mwstSatz = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", UST::ums_nsatz, UST::kTable, UST::ums_nid),
                               {beleg->value(QString::fromLatin1(AU::auf_nust))})
                         .toDouble();
        // Looks up by exact name in `curdaten`, which must therefore be filled before. An unknown
        // name yields a default value without any error, so renaming a column above means renaming
        // it below too.
        const auto wert = [&](const QString& n) {
            for (const auto& [name, v] : d.curdaten)
                if (name == n)
                    return v;
            return db::Value();
        };
        // This assigns the whole list, so it has to come before the entries appended for every
        // type code.
        d.gesammelt = {{QStringLiteral("cnr"), wert(QStringLiteral("nr"))},
                       {QStringLiteral("cvorgang"), wert(QStringLiteral("vorgang"))},
                       {QStringLiteral("czahlung"), wert(QStringLiteral("zahlung"))},
                       {QStringLiteral("cbetreff"), wert(QStringLiteral("betreff"))},
                       {QStringLiteral("ckommission"), wert(QStringLiteral("kommission"))},
                       {QStringLiteral("ckunde"), wert(QStringLiteral("kunde"))},
                       {QStringLiteral("cauftragsart"), wert(QStringLiteral("auftragsart"))},
                       {QStringLiteral("cansprech1"), wert(QStringLiteral("kaufansprech"))},
                       {QStringLiteral("cansprech2"), wert(QStringLiteral("techansprech"))},
                       {QStringLiteral("cansprech1tel"), wert(QStringLiteral("tel1"))},
                       {QStringLiteral("cansprech1fax"), wert(QStringLiteral("fax1"))},
                       {QStringLiteral("cansprech1email"), wert(QStringLiteral("email1"))},
                       {QStringLiteral("cansprech1mobil"), db::Value(QString())},
                       {QStringLiteral("cansprech2tel"), wert(QStringLiteral("tel2"))},
                       {QStringLiteral("cansprech2fax"), wert(QStringLiteral("fax2"))},
                       {QStringLiteral("cansprech2email"), wert(QStringLiteral("email2"))},
                       {QStringLiteral("cansprech2mobil"), db::Value(QString())}};
    }
    // From here on the entries exist for each type code; ids that do not apply are 0.
    d.gesammelt.push_back({QStringLiteral("canschrift1"), db::Value::memo(anschrift1)});
    d.gesammelt.push_back({QStringLiteral("canschrift2"), db::Value::memo(anschrift2)});
    d.gesammelt.push_back({QStringLiteral("cbranrede"), db::Value(anrede)});
    d.gesammelt.push_back({QStringLiteral("nadrid"), db::Value(d.adresse)});
    d.gesammelt.push_back({QStringLiteral("naufid"), db::Value(d.aufid)});
    d.gesammelt.push_back({QStringLiteral("nbesid"), db::Value(d.besid)});
    d.gesammelt.push_back({QStringLiteral("nergid"), db::Value(d.ergid)});
    return d;
}

// Remark, production date, article and parts list come from the first position only, while the set
// times cover all of them. An empty list gives blank texts, zero sums and today's date.
Felder positionslisteFelder(db::DataSession& session, const std::vector<qint64>& positionen) {
    db::Database& db = session.database();
    const std::optional<QSqlRecord> erste =
        positionen.empty() ? std::nullopt
                           : zeile(db, db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND \"row_deleted\" = %1", ADT::kTable, ADT::adt_nid),
                                   {positionen.front()});
    const qint64 kalkArtikel = erste ? erste->value(QString::fromLatin1(ADT::adt_nartid)).toLongLong() : 0;
    // The remark belongs to the article in adt_nartid2, whereas set times and parts list go by
    // adt_nartid.
    const auto stamm = zeile(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", AR::art_mbem, AR::kTable, AR::art_nid),
                             {erste ? erste->value(QString::fromLatin1(ADT::adt_nartid2)) : QVariant(0)});
    const auto beleg = zeile(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", AU::auf_dfert, AU::kTable, AU::auf_nid),
                             {erste ? erste->value(QString::fromLatin1(ADT::adt_naufid)) : QVariant(0)});
    QDate fertigung = beleg ? beleg->value(0).toDate() : QDate();
    // An unset date, including one in year 1, is replaced by today.
    if (!fertigung.isValid() || fertigung.year() <= 1)
        fertigung = QDate::currentDate();
    // The set times of every position's calculation article, each article once.
    double te = 0, tr = 0;
    // An empty list would produce an IN clause without values, so the query is skipped and both
    // sums stay 0.
    if (!positionen.empty()) {
        QVariantList ids(positionen.begin(), positionen.end());
        // The IN subquery counts an article once however many positions share it. Two positions of
        // one article with set times 2 × 3 and 1 × 4 and setup values 5 and 10 give 10 and 15, not
        // double. Position quantities do not enter, and the second sum is not multiplied.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT SUM({} * {}), SUM({}) FROM {} WHERE \"row_deleted\" = %1 AND {} IN "
                                          u"(SELECT {} FROM {} WHERE {} IN (%2) AND \"row_deleted\" = %1)",
                                          SO::sol_nte, SO::sol_nmenge, SO::sol_ntr, SO::kTable, SO::sol_nartid, ADT::adt_nartid, ADT::kTable,
                                          ADT::adt_nid)
                                  .arg(db.falseLiteral(), db::placeholders(ids.size())),
                              ids);
        // SUM over no matching rows returns one row of NULLs, which convert to 0.
        if (q.next()) {
            te = q.value(0).toDouble();
            tr = q.value(1).toDouble();
        }
    }
    QString stueckliste;
    // The join drops components whose article row is deleted; the rest follow in stu_nid order,
    // and a component entered twice is listed twice.
    QSqlQuery k = db.exec(db::sqlText(u"SELECT a.{} FROM {} s JOIN {} a ON a.{} = s.{} WHERE s.{} = ? AND s.\"row_deleted\" = %1 "
                                      u"AND a.\"row_deleted\" = %1 ORDER BY s.{}",
                                      AR::art_ckbez, ST::kTable, AR::kTable, AR::art_nid, ST::stu_nuartid, ST::stu_nartid, ST::stu_nid)
                              .arg(db.falseLiteral()),
                          {kalkArtikel});
    while (k.next())
        stueckliste += k.value(0).toString().trimmed() + QStringLiteral("\n\r");
    return {{QStringLiteral("bemerkung"), db::Value::memo(txt(stamm, AR::art_mbem))},
            {QStringLiteral("posfertigung"), db::Value(fertigung)},
            {QStringLiteral("gesamtte"), db::Value(te)},
            {QStringLiteral("gesamttr"), db::Value(tr)},
            {QString::fromLatin1(ADT::adt_nartid), db::Value(kalkArtikel)},
            {QStringLiteral("mstuliste"), db::Value::memo(stueckliste)}};
}

}  // namespace mivo::office::documents
