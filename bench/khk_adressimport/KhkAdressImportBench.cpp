// The address import (`khkkundenimport`) of a CSV export of MIVO_BENCH_ROWS (default 20,000)
// rows, two rows per firm (a main address and its contact), with phone, e-mail, bank and one
// payment term, into an empty tenant: read and parsed, every row through the commit pipeline
// with the standard hooks, postal block built, in one transaction. Against the bare engine
// inserting the same address, folder, communication, postal-block and bank rows with prepared
// INSERTs in one transaction (goal: at most 2x), and once more with every column named, as the
// pipeline writes the rows (the address table is wide).
// SQLite always; PostgreSQL when the PG* variables name a server (run under pg_virtualenv).
#include "bench/support/BenchSupport.h"
#include "exchange/accounting/KhkAdressImport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/ini/Cp1252.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace mivo;

namespace {

// Odd rows are main addresses and even rows their contacts. An odd row count therefore ends with a
// main address that has no contact.
const int kZeilen = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 20000, 10);
constexpr int kUser = 7;
// Folder that each address is filed under; the import and both bare writers use the same one.
constexpr qint64 kOrdner = 5;
QString s(const char* t) { return QString::fromUtf8(t); }

// The values of one export row that the generator supplies. Country, payment term and other
// constants are added by the writers themselves.
struct Zeile {
    QString nummer, firma, name1, name2, kurz, strasse, plz, ort, tel, mail, bank, blz, konto;
};

std::vector<Zeile> zeilen() {
    std::vector<Zeile> out;
    out.reserve(std::size_t(kZeilen));
    for (int i = 1; i <= kZeilen; ++i) {
        // Integer division pairs the rows: 1 and 2 give firm 1, 3 and 4 give firm 2.
        const int firma = (i + 1) / 2;
        // A main address repeats the firm in name1. The bare writers recognise a contact by name1
        // differing from firma, so this equality must be kept.
        out.push_back({QString::number(10000 + i), s("Firma %1 GmbH").arg(firma), i % 2 ? s("Firma %1 GmbH").arg(firma) : s("Müller"),
                       i % 2 ? QStringLiteral("") : s("Hans %1").arg(i), s("KURZ%1").arg(i), s("Hauptstr. %1").arg(i % 200), s("80331"), s("München"),
                       s("089 %1").arg(100000 + i), i % 2 ? s("info%1@firma.de").arg(firma) : QStringLiteral(""), s("Sparkasse"), s("70050000"),
                       QString::number(1000000 + i)});
    }
    return out;
}

// Holds the empty tables and the export file for one engine. The file is written once and read
// again by each import; the temporary directory removes it together with the tenant.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_khkadr")) {
        test::createSchemaTables(db(), {"adresse", "katzuordnung", "kommunikation", "anschrift", "anrede", "bankvbg", "skonto", "waehrung",
                                        "nummern", "histuser", "loeschprotokoll", "aenderung_katzuordnung"});
        datei = dir.filePath(s("adressen.csv"));
        // The 17 headings and the 17 values joined per row below must stay in the same order,
        // since only the position ties a value to its heading.
        QStringList text{s("Kundennummer;Firma;Name1;Name2;Kurzbezeichnung;Strasse;PLZ;Ort;Land;Tel1;Email;Bankinstitut;BLZ;Konto Nr.;"
                           "Zahlungskond_1_TageNetto;Zahlungskond_1_Prozent1;Zahlungskond_1_TageSkonto1")};
        // Firm, both names and street are quoted, the rest is bare. The generated values contain
        // neither quotes nor semicolons, so no escaping is needed.
        for (const Zeile& z : zeilen())
            text << QStringList{z.nummer, u'"' + z.firma + u'"', u'"' + z.name1 + u'"', u'"' + z.name2 + u'"', z.kurz, u'"' + z.strasse + u'"', z.plz,
                                z.ort, s("D"), z.tel, z.mail, z.bank, z.blz, z.konto, s("30"), s("2"), s("10")}
                        .join(u';');
        QByteArray bytes;
        QFile f(datei);
        // The checks run from left to right, so the file is opened only after the whole text could
        // be encoded. The byte count catches a short write. QFile closes at the end of the
        // constructor, before an import can read the file.
        if (!ini::encodeCp1252(text.join(s("\r\n")) + s("\r\n"), bytes) || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw std::runtime_error("the export could not be written");
    }
    db::Database& db() { return scratch_.db(); }
    // Empties the six tables the bare writers fill, including the payment term, so that each
    // measured side starts without rows of the previous one.
    void leeren() {
        for (const char* t : {"adresse", "katzuordnung", "kommunikation", "anschrift", "bankvbg", "skonto"})
            db().exec(s("DELETE FROM %1").arg(s(t)));
    }
    // These four tables get one row per export row. Communication is left out because its count
    // differs: a phone for each row and an e-mail for odd ones make 30,000 for 20,000 rows.
    void pruefen() {
        for (const char* t : {"adresse", "katzuordnung", "anschrift", "bankvbg"})
            if (db().scalar(s("SELECT COUNT(*) FROM %1").arg(s(t))).toInt() != kZeilen)
                throw std::runtime_error("not every row was written");
    }
    QTemporaryDir dir;
    QString datei;

private:
    bench::ScratchDatabase scratch_;
};

// Writes the payment term first because each address stores its number, then each address before
// the rows that refer to it. Commit is part of the function and so part of the measured work.
void bareInserts(Tenant& t) {
    namespace AD = fields::adresse;
    db::Database& d = t.db();
    db::Transaction tx(d);
    QSqlQuery sko(d.handle()), adr(d.handle()), kat(d.handle()), kom(d.handle()), ans(d.handle()), ban(d.handle());
    sko.prepare(s("INSERT INTO skonto (sko_nid, sko_ntag, sko_nsko1, sko_ntag1, sko_cbez, sko_mbem) VALUES (?, 30, 2, 10, ?, ?)"));
    // Constants stand in the SQL itself, so the bound list skips country, net days and the last
    // column. The 13 placeholders must match the 13 values passed in the loop, in order.
    adr.prepare(s("INSERT INTO adresse (adr_nid, adr_ckdnr, adr_cfirma, adr_cvname, adr_cname, adr_cmatch, adr_cstrasse, adr_cplz, adr_cort, "
                  "adr_cland, adr_ctel1, adr_cmail, adr_nnetto, adr_nskoid1, adr_nadrid, adr_numsart) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'D', ?, ?, 30, ?, ?, 1)"));
    kat.prepare(s("INSERT INTO katzuordnung (akt_nid, akt_nkatid, akt_nzuord, akt_nstatus) VALUES (?, ?, ?, 1)"));
    kom.prepare(s("INSERT INTO kommunikation (kom_nid, kom_nadrid, kom_nart, kom_nartlfd, kom_cwert, kom_csuch, kom_lsemail, kom_nstan) "
                  "VALUES (?, ?, ?, 1, ?, ?, ?, ?)"));
    ans.prepare(s("INSERT INTO anschrift (ans_nid, ans_nadrid, ans_nstans, ans_mans, ans_cbranrede) VALUES (?, ?, 0, ?, ?)"));
    ban.prepare(s("INSERT INTO bankvbg (ban_nid, ban_nadrid, ban_ntyp, ban_nblz, ban_cbank, ban_ckonto) VALUES (?, ?, 1, ?, ?, ?)"));
    const qint64 skonto = d.nextId(s("skonto"), s(fields::skonto::sko_nid));
    bench::execPrepared(sko, {skonto, s("30 Tage netto, 2 % 10 Tage"), s("30 Tage netto, 2 % 10 Tage")});
    // Number of the latest main address. It works only because a main address comes directly
    // before its contact in the list.
    qint64 haupt = 0;
    for (const Zeile& z : zeilen()) {
        const qint64 id = d.nextId(s("adresse"), s(AD::adr_nid));
        const bool kontakt = z.name1 != z.firma;
        // A contact stores the number of its main address, a main address stores 0.
        bench::execPrepared(adr, {id, z.nummer, z.firma, z.name1, z.name2, z.kurz, z.strasse, z.plz, z.ort, z.tel, z.mail, skonto, kontakt ? haupt : 0});
        if (!kontakt)
            haupt = id;
        bench::execPrepared(kat, {d.nextId(s("katzuordnung"), s(fields::katzuordnung::akt_nid)), kOrdner, id});
        // The search text is the number without blanks: "089 100001" becomes "089100001". remove
        // changes the string in place, hence the copy of the constant row's value.
        bench::execPrepared(kom, {d.nextId(s("kommunikation"), s(fields::kommunikation::kom_nid)), id, 1, z.tel, QString(z.tel).remove(u' '), true, 1});
        // Contacts have no e-mail and get no second row. Phone is kind 1, e-mail kind 5.
        if (!z.mail.isEmpty())
            bench::execPrepared(kom, {d.nextId(s("kommunikation"), s(fields::kommunikation::kom_nid)), id, 5, z.mail, z.mail, true, 0});
        // The postal block is one text with carriage returns between its lines. Row 1 gives "Firma
        // 1 GmbH", "Firma 1 GmbH ", "Hauptstr. 1" and "80331 München"; the blank after the name
        // stays because name2 is empty there.
        bench::execPrepared(ans, {d.nextId(s("anschrift"), s(fields::anschrift::ans_nid)), id,
                                  z.firma + u'\r' + z.name1 + u' ' + z.name2 + u'\r' + z.strasse + u'\r' + z.plz + u' ' + z.ort, s("Sehr geehrte Damen und Herren")});
        bench::execPrepared(ban, {d.nextId(s("bankvbg"), s(fields::bankvbg::ban_nid)), id, z.blz, z.bank, z.konto});
    }
    tx.commit();
}

// The same rows with every column of the tables named: what the width of the address table
// costs any writer.
class AlleSpalten {
public:
    // The table must be known to the catalog, as the result is dereferenced at once. The empty
    // value of each field is converted to the engine's storage form once here, in field order, so
    // that a row later costs only a copy of the list.
    AlleSpalten(db::Database& d, const char* tabelle) : d_(d), meta_(*d.catalog()->table(s(tabelle))), q_(d.handle()) {
        for (const db::FieldMeta& f : meta_.fields)
            leer_ << db::toStorage(d.engine(), f, db::Value::empty(f.type));
        // One statement serves all rows of the table. Its placeholders must follow the order of
        // meta_.fields, because leer_ is bound by position.
        q_.prepare(bench::insertAllFields(meta_));
    }
    // Starts from the empty row and overwrites the named fields, so a field not listed is still
    // written, with its empty value. Given values are bound as they are, without the storage
    // conversion the empty ones went through.
    void schreiben(const std::vector<std::pair<const char*, QVariant>>& werte) {
        QVariantList v = leer_;
        // The name is turned into a position in the field list, so it must be a field of this very
        // table.
        for (const auto& [name, wert] : werte)
            v[meta_.fieldIndex(s(name))] = wert;
        bench::execPrepared(q_, v);
    }
    qint64 id(const char* feld) { return d_.nextId(meta_.name, s(feld)); }

private:
    // Database and table description are only referenced, so both must outlive the writer.
    db::Database& d_;
    const db::TableMeta& meta_;
    QSqlQuery q_;
    QVariantList leer_;
};

void bareAlleSpalten(Tenant& t) {
    namespace AD = fields::adresse;
    namespace KZ = fields::katzuordnung;
    namespace KO = fields::kommunikation;
    namespace AN = fields::anschrift;
    namespace BA = fields::bankvbg;
    namespace SK = fields::skonto;
    db::Database& d = t.db();
    db::Transaction tx(d);
    // One writer per table, each preparing its statement anew in each call, just as bareInserts
    // prepares its own; preparing thus counts on both bare variants.
    AlleSpalten sko(d, SK::kTable), adr(d, AD::kTable), kat(d, KZ::kTable), kom(d, KO::kTable), ans(d, AN::kTable), ban(d, BA::kTable);
    const qint64 skonto = sko.id(SK::sko_nid);
    const QString text = s("30 Tage netto, 2 % 10 Tage");
    sko.schreiben({{SK::sko_nid, skonto}, {SK::sko_ntag, 30}, {SK::sko_nsko1, 2}, {SK::sko_ntag1, 10}, {SK::sko_cbez, text}, {SK::sko_mbem, text}});
    qint64 haupt = 0;
    for (const Zeile& z : zeilen()) {
        const qint64 id = adr.id(AD::adr_nid);
        const bool kontakt = z.name1 != z.firma;
        // Names the same values as bareInserts, with the constants spelled out. A change to one of
        // the two must be made in the other, or the two ratios no longer describe the same rows.
        adr.schreiben({{AD::adr_nid, id}, {AD::adr_ckdnr, z.nummer}, {AD::adr_cfirma, z.firma}, {AD::adr_cvname, z.name1}, {AD::adr_cname, z.name2},
                       {AD::adr_cmatch, z.kurz}, {AD::adr_cstrasse, z.strasse}, {AD::adr_cplz, z.plz}, {AD::adr_cort, z.ort}, {AD::adr_cland, s("D")},
                       {AD::adr_ctel1, z.tel}, {AD::adr_cmail, z.mail}, {AD::adr_nnetto, 30}, {AD::adr_nskoid1, skonto},
                       {AD::adr_nadrid, kontakt ? haupt : 0}, {AD::adr_numsart, 1}});
        if (!kontakt)
            haupt = id;
        kat.schreiben({{KZ::akt_nid, kat.id(KZ::akt_nid)}, {KZ::akt_nkatid, kOrdner}, {KZ::akt_nzuord, id}, {KZ::akt_nstatus, 1}});
        kom.schreiben({{KO::kom_nid, kom.id(KO::kom_nid)}, {KO::kom_nadrid, id}, {KO::kom_nart, 1}, {KO::kom_nartlfd, 1}, {KO::kom_cwert, z.tel},
                       {KO::kom_csuch, QString(z.tel).remove(u' ')}, {KO::kom_lsemail, true}, {KO::kom_nstan, 1}});
        if (!z.mail.isEmpty())
            kom.schreiben({{KO::kom_nid, kom.id(KO::kom_nid)}, {KO::kom_nadrid, id}, {KO::kom_nart, 5}, {KO::kom_nartlfd, 1}, {KO::kom_cwert, z.mail},
                           {KO::kom_csuch, z.mail}, {KO::kom_lsemail, true}, {KO::kom_nstan, 0}});
        ans.schreiben({{AN::ans_nid, ans.id(AN::ans_nid)}, {AN::ans_nadrid, id}, {AN::ans_nstans, 0},
                       {AN::ans_mans, z.firma + u'\r' + z.name1 + u' ' + z.name2 + u'\r' + z.strasse + u'\r' + z.plz + u' ' + z.ort},
                       {AN::ans_cbranrede, s("Sehr geehrte Damen und Herren")}});
        ban.schreiben({{BA::ban_nid, ban.id(BA::ban_nid)}, {BA::ban_nadrid, id}, {BA::ban_ntyp, 1}, {BA::ban_nblz, z.blz}, {BA::ban_cbank, z.bank},
                       {BA::ban_ckonto, z.konto}});
    }
    tx.commit();
}

// Opens a new session for each run and attaches the hooks before the import starts, so their work
// is measured too. A reported failure becomes an exception, which keeps an aborted import from
// passing as a quick one.
void import(Tenant& t) {
    db::DataSession session(t.db());
    frame::attachStandardHooks(session, kUser);
    const exchange::accounting::KhkImportErgebnis r = exchange::accounting::khkKundenImport(session, t.datei, {kOrdner, 1, s("ADR")});
    if (!r.ok)
        throw std::runtime_error(r.meldung.toStdString());
}

// Both sides are emptied before and counted after the work. The bare side names all columns, so
// this ratio shows what remains of the import's cost once the table width is paid by both.
void BM_AdressImportGegenAlleSpalten(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, name, {[&] { t.leeren(); }, [&] { import(t); }, [&] { t.pruefen(); }},
                   {[&] { t.leeren(); }, [&] { bareAlleSpalten(t); }, [&] { t.pruefen(); }});
}

// The same frame with the short column lists on the bare side. This is the ratio the goal applies
// to.
void BM_AdressImportGegenBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, name, {[&] { t.leeren(); }, [&] { import(t); }, [&] { t.pruefen(); }},
                   {[&] { t.leeren(); }, [&] { bareInserts(t); }, [&] { t.pruefen(); }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    QTemporaryDir einstellungen;
    // Points the data path at a fresh temporary directory, which lives until main ends and so
    // covers the whole run.
    context.context().paths.cdatapath = einstellungen.path();
    // Both benchmarks are registered before the run. Each keeps its own keys, because their ratios
    // are printed separately.
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_AdressImportGegenBare", BM_AdressImportGegenBare, 3);
    const std::vector<bench::EngineKey> alle = bench::registerPerEngine("BM_AdressImportGegenAlleSpalten", BM_AdressImportGegenAlleSpalten, 3);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(keys, "address import", "(goal <= 2x)");
    // Passes no goal: this line explains the first ratio and sets no limit of its own.
    bench::printRatios(alle, "address import, bare naming every column");
    // Releases databases and export files while the application object still exists.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
