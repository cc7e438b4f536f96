// The terminal import (`kaba`) over MIVO_BENCH_DAYS days (default 365) of stamps of
// MIVO_BENCH_PERSONS persons (default 200), and the in-house system's batch (`velmorabde`) over
// 31 days of the same persons, each as a first run into empty tables and as a repeated run over
// its own rows, against the bare engine reading the same source rows and upserting the same
// rows by their natural keys in one transaction (the keys there read once per table). Both
// sides must write the same bookings. The outside databases of the batch are served from
// memory on both sides, so only this system's side is weighed. One iteration each by default
// (MIVO_BENCH_ITERATIONS).
// Measured (Release, shared 15-core machine): terminal first run SQLite 2.23x, PostgreSQL 0.57x,
// repeated 1.66x, 0.40x; batch first run 2.05x, 0.56x, repeated 2.91x, 0.50x.
#include "bench/support/BenchSupport.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/dbf/DbfTable.h"
#include "schema/Fields.h"
#include "tests/platform/dbf/DbfFile.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"
#include "time/imports/Terminalimport.h"
#include "time/imports/Velmoraimport.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <cstdio>

using namespace mivo;
namespace F = mivo::fields;
using time::imports::Fremddatenbank;
using time::imports::Fremdzeile;
using time::imports::Fremdzeilen;

namespace {

// Upsert joins its SQL from QString lists, while the field constants are plain character arrays.
QString f(const char* feld) { return QString::fromUtf8(feld); }
int personen() { return bench::sizeFromEnvironment("MIVO_BENCH_PERSONS", 200); }
int tage() { return bench::sizeFromEnvironment("MIVO_BENCH_DAYS", 365); }
// A fixed day instead of the system date: the terminal files, the journal and the day handed to
// both imports all hang on it, so each run works on the same calendar.
const QDate kHeute(2025, 12, 31);
// The tables that leeren() goes through between runs. A table an import writes to has to be listed
// here, or rows of one run would still be there in the next.
const QStringList kZiele = {QStringLiteral("istzeit"), QStringLiteral("arbeitszeitist"), QStringLiteral("tagplan"), QStringLiteral("planung"),
                            QStringLiteral("fertauftrag"), QStringLiteral("sollzeit"), QStringLiteral("zeitherkunft"), QStringLiteral("arbeitsschritte")};

// Working days of the terminal year: every weekday before today.
std::vector<QDate> werktage(int anzahl, const QDate& bis) {
    // The number counts calendar days, with the last day included, and weekends are then left out.
    // 365 days up to 31 December 2025 start on 1 January and give 261 weekdays; holidays are not
    // taken out.
    std::vector<QDate> out;
    for (QDate d = bis.addDays(-anzahl + 1); d <= bis; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            out.push_back(d);
    return out;
}

// Holds what both sides start from: a database with the master data and a folder with the two
// terminal files. Both are made once per engine; between runs just the imported rows are removed,
// through leeren().
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("zeitimport")) {
        db::Database& d = scratch_.db();
        test::createSchemaTables(d, {"person", "arbeitszeit", "arbeitszeitdetails", "schicht", "feiertag", "maschinen", "arbeitszeitist",
                                     "istzeit", "tagplan", "planung", "auftrag", "auftragdetail", "arbeitsschritte", "fertauftrag",
                                     "sollzeit", "kostst", "zeitherkunft"});
        db::Transaction tx(d);
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (1, 'Tag')", F::arbeitszeit::kTable, F::arbeitszeit::aze_nid, F::arbeitszeit::aze_cbez));
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (1, 1, 8, '07:00', '16:00', 8)", F::arbeitszeitdetails::kTable,
                           F::arbeitszeitdetails::azd_nid, F::arbeitszeitdetails::azd_nazeid, F::arbeitszeitdetails::azd_nwotag,
                           F::arbeitszeitdetails::azd_cvon, F::arbeitszeitdetails::azd_cbis, F::arbeitszeitdetails::azd_nstunden));
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (1, 'Urlaub', 2)", F::kostst::kTable, F::kostst::kos_nid, F::kostst::kos_cbez,
                           F::kostst::kos_ntyp));
        // The key is p, but the number known outside is 1000 + p. The files and the in-memory rows
        // carry the latter, and the bare imports subtract 1000 to get back to the key.
        for (int p = 1; p <= personen(); ++p)
            d.execCached(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, 1)", F::person::kTable, F::person::per_nid,
                                     F::person::per_cnummer, F::person::per_cname, F::person::per_cnachname, F::person::per_cvorname,
                                     F::person::per_nazeid),
                         {p, QString::number(1000 + p), QStringLiteral("Person %1").arg(p), QStringLiteral("Person %1").arg(p), QStringLiteral("P")});
        // Twenty orders numbered 20001 to 20020, each with one position whose key equals the
        // order's. The generated work rows pick their order by p % 20 and so stay within this
        // range.
        for (int a = 1; a <= 20; ++a) {
            d.execCached(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (?, ?)", F::auftrag::kTable, F::auftrag::auf_nid, F::auftrag::auf_cfaufnr),
                         {a, QString::number(20000 + a)});
            d.execCached(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (?, ?, '001')", F::auftragdetail::kTable, F::auftragdetail::adt_nid,
                                     F::auftragdetail::adt_naufid, F::auftragdetail::adt_npos),
                         {a, a});
        }
        // Work rows name a step as 1 plus a remainder of 10, so the keys 1 to 10 cover them all.
        for (int s = 1; s <= 10; ++s)
            d.execCached(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (?, 'Schritt')", F::arbeitsschritte::kTable, F::arbeitsschritte::arb_nid,
                                     F::arbeitsschritte::arb_cbez),
                         {s});
        tx.commit();
        writeTerminalFiles();
    }
    db::Database& db() { return scratch_.db(); }
    QString ordner() const { return dir_.path(); }
    // Run before each timed run, outside the timing. arbeitsschritte is spared because its ten
    // rows are written in the constructor alone and would not come back; persons and orders are
    // not in the list at all.
    void leeren() {
        db::Transaction tx(db());
        for (const QString& t : kZiele)
            if (t != QStringLiteral("arbeitsschritte"))
                db().exec(QStringLiteral("DELETE FROM %1").arg(t));
        tx.commit();
    }

private:
    // Writes four stamps and two work rows per person and weekday. With the defaults that is 261 x
    // 200 = 52,200 person days, so 208,800 rows in the first file and 104,400 in the second.
    // bareKaba() relies on the four stamps of a day standing together in order of time.
    void writeTerminalFiles() {
        std::vector<test::DbfRecord> mvs, def;
        const auto zahl = [](double v) { return QByteArray::number(v, 'f', 2); };
        for (const QDate& d : werktage(tage(), kHeute)) {
            const QByteArray tag = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            for (int p = 1; p <= personen(); ++p) {
                const QByteArray b = QByteArray::number(1000 + p);
                // Times are written as hour, point, minutes, not as decimal hours: 12.30 to 16.15
                // is half past twelve to a quarter past four, which is why the work row below
                // gives 3.75 hours for it.
                const double stempel[4][2] = {{1, 7.00}, {2, 12.00}, {1, 12.30}, {2, 16.15}};
                for (int i = 0; i < 4; ++i)
                    mvs.push_back({false, {tag, b, QByteArray::number(i + 1), QByteArray::number(int(stempel[i][0])), zahl(stempel[i][1]),
                                           zahl(stempel[i][1])}});
                // The order number is followed by the digit 1. Person 5 gets 20006 and so 200061,
                // and bareKaba() takes the first five characters to find the order again.
                const QByteArray auftrag = QByteArray::number(20001 + p % 20) + "1";
                def.push_back({false, {tag, b, zahl(7.00), zahl(12.00), zahl(5.0), auftrag, QByteArray::number(1 + p % 10)}});
                // The afternoon goes to the next step, so the two work rows of a day never share a
                // day plan. For person 9 these are steps 10 and 1.
                def.push_back({false, {tag, b, zahl(12.30), zahl(16.15), zahl(3.75), auftrag, QByteArray::number(1 + (p + 1) % 10)}});
            }
        }
        // The values of a record are matched to the columns by position, so the order in the
        // push_back calls above and in these lists has to be changed together.
        test::writeDbf(QDir(dir_.path()).filePath(QStringLiteral("mvs.dbf")),
                       {{"MVS_DATUM", 'D', 8}, {"MVS_PRSNR", 'N', 6}, {"MVS_STPNR", 'N', 4}, {"MVS_ART", 'N', 1}, {"MVS_ANG", 'N', 5, 2},
                        {"MVS_GEST", 'N', 5, 2}},
                       mvs);
        test::writeDbf(QDir(dir_.path()).filePath(QStringLiteral("def.dbf")),
                       {{"DEF_DATUM", 'D', 8}, {"DEF_PRSNR", 'N', 6}, {"DEF_START", 'N', 5, 2}, {"DEF_ENDE", 'N', 5, 2}, {"DEF_ZEIT", 'N', 6, 2},
                        {"DEF_AUKNR", 'N', 10}, {"DEF_AUPNR", 'N', 6}},
                       def);
    }
    bench::ScratchDatabase scratch_;
    // The folder lives as long as the tenant, because each terminal run reads the files anew.
    QTemporaryDir dir_;
};

// The bare engine's upsert by a natural key, as a hand-written import does it: the keys of the
// rows there read once, then per row a prepared UPDATE by key or INSERT. (A SELECT of the
// natural key per row scans a person's bookings on SQLite, whose index holds person and day:
// minutes of lookups where the import itself takes seconds.)
class Upsert {
public:
    // Upserts of one table in one run share `naechste`, the next key to hand out.
    Upsert(db::Database& d, const QString& table, const QString& key, const QStringList& natural, const QStringList& fields,
           qint64* naechste = nullptr)
        : d_(d), next_(naechste ? naechste : &eigene_) {
        // The column order key, natural key, other fields is fixed here, and operator() binds in
        // just that order for an INSERT. For an UPDATE the fields come first and the key last.
        QStringList s, cols, q;
        for (const QString& f : fields)
            s << f + QStringLiteral(" = ?");
        cols << key << natural << fields;
        for (int i = 0; i < cols.size(); ++i)
            q << QStringLiteral("?");
        update_ = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, s.join(QStringLiteral(", ")), key);
        insert_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), q.join(u','));
        // The rows are read once, at construction. In a first run there are none and each new
        // natural key leads to an INSERT; in a repeated run they are all known and lead to an
        // UPDATE. Rows that another Upsert adds to the same table later are not seen here.
        QSqlQuery vorhanden = d.exec(QStringLiteral("SELECT %1, %2 FROM %3").arg(key, natural.join(u','), table));
        while (vorhanden.next()) {
            QVariantList n;
            for (int i = 1; i <= natural.size(); ++i)
                n << vorhanden.value(i);
            keys_.insert(schluessel(n), vorhanden.value(0).toLongLong());
        }
        // Zero means that no number has been set yet. The second Upsert on a shared counter finds
        // it set and carries on; with counters of their own, both would start from the same
        // maximum and hand out the same keys. On an empty table the first key is 1,000,000.
        if (*next_ == 0)
            *next_ = d.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(key, table)).toLongLong() + 1000000;
    }
    // Returns the row's key whether it was updated or inserted, since callers store it in
    // dependent rows.
    qint64 operator()(const QVariantList& natural, const QVariantList& werte) {
        const QString k = schluessel(natural);
        if (const auto it = keys_.constFind(k); it != keys_.cend()) {
            d_.execWrite(update_, werte + QVariantList{it.value()});
            return it.value();
        }
        const qint64 neu = (*next_)++;
        d_.execWrite(insert_, QVariantList{neu} + natural + werte);
        // Remembers the new row, so that the same natural key later in the run updates it instead
        // of inserting a duplicate. bareVelmora() needs this for its production orders, which come
        // up again for many work rows.
        keys_.insert(k, neu);
        return neu;
    }

private:
    // A natural key as text: stamps and days as the import writes them, whichever type the
    // engine hands back.
    static QString schluessel(const QVariantList& werte) {
        QStringList teile;
        // Numbers compare as text, so a 7 given as int matches a 7 read back in a wider type.
        // Trimming keeps padding blanks from making two keys out of one.
        for (const QVariant& v : werte) {
            if (v.typeId() == QMetaType::QDateTime)
                teile << time::stempel(v.toDateTime());
            else if (v.typeId() == QMetaType::QDate)
                teile << v.toDate().toString(Qt::ISODate);
            else
                teile << v.toString().trimmed();
        }
        // The separator is a control character that keeps the parts apart: without it, 1 and 23
        // would give the same text as 12 and 3.
        return teile.join(QChar(0x1f));
    }

    db::Database& d_;
    QString update_, insert_;
    QHash<QString, qint64> keys_;
    qint64 eigene_ = 0;
    // Points either to the caller's counter or to eigene_ in the same object, so an Upsert has to
    // stay where it was built; a copy would go on counting in the original.
    qint64* next_;
};

// The bare terminal import: the two files read, then per stamped day the day record, come and
// go, and per work row the booking and its day plan.
void bareKaba(db::Database& d, const QString& ordner) {
    const auto mvs = dbf::DbfTable::read(QDir(ordner).filePath(QStringLiteral("mvs.dbf")));
    const auto def = dbf::DbfTable::read(QDir(ordner).filePath(QStringLiteral("def.dbf")));
    // A single commit at the end covers all rows.
    db::Transaction tx(d);
    Upsert tag(d, QStringLiteral("arbeitszeitist"), f(F::arbeitszeitist::azi_nid), {f(F::arbeitszeitist::azi_nperid), f(F::arbeitszeitist::azi_ddatum)},
               {f(F::arbeitszeitist::azi_cvon), f(F::arbeitszeitist::azi_cbis), f(F::arbeitszeitist::azi_npause), f(F::arbeitszeitist::azi_nstd)});
    // Stamps and work bookings go to the same table through two Upserts, so they draw their keys
    // from this one counter.
    qint64 buchungsId = 0;
    Upsert stempel(d, QStringLiteral("istzeit"), f(F::istzeit::ist_nid),
                   {f(F::istzeit::ist_nperid), f(F::istzeit::ist_nart), f(F::istzeit::ist_ddatum2)}, {f(F::istzeit::ist_ddatum)}, &buchungsId);
    // The natural key is the same as that of the stamps, but the second part is 2 here and 7 or 8
    // there, so the two never meet on one row. The begin of the work identifies the booking; the
    // end is a plain field and can change.
    Upsert arbeit(d, QStringLiteral("istzeit"), f(F::istzeit::ist_nid),
                  {f(F::istzeit::ist_nperid), f(F::istzeit::ist_nart), f(F::istzeit::ist_ddatum2)},
                  {f(F::istzeit::ist_ddatum), f(F::istzeit::ist_tbeginn), f(F::istzeit::ist_naziid), f(F::istzeit::ist_narbid),
                   f(F::istzeit::ist_nte), f(F::istzeit::ist_ntagid)},
                  &buchungsId);
    Upsert plan(d, QStringLiteral("tagplan"), f(F::tagplan::tag_nid),
                {f(F::tagplan::tag_dfert), f(F::tagplan::tag_nperid1), f(F::tagplan::tag_narbid), f(F::tagplan::tag_naufid)},
                {f(F::tagplan::tag_tist)});
    const auto datum = [](const QVariant& v) { return QDate::fromString(v.toString(), QStringLiteral("yyyyMMdd")); };
    const auto uhr = [](const QDate& d, double v) { return QDateTime(d, time::imports::uhrzahl(v)); };
    // The first loop fills this with the keys of the day rows and the second reads them for the
    // work bookings, so the stamps have to be handled before the work rows.
    QHash<QPair<int, QDate>, qint64> tagIds;
    // Steps over one person's day at a time: row r is the first come at 07:00 and row r + 3 the
    // last go at 16:15. The two stamps around noon are not booked. Another number of stamps in
    // writeTerminalFiles() would have to be followed here.
    for (int r = 0; r < mvs->count(); r += 4) {
        const QDate t = datum(mvs->value(r, QStringLiteral("mvs_datum")));
        const int p = int(mvs->value(r, QStringLiteral("mvs_prsnr")).toDouble()) - 1000;
        // The day's values are constants because the files hold the same day throughout: 07:00 to
        // 16:15 is 9.25 hours, less 0.5 break gives 8.75, which is also the 5.0 and 3.75 of the
        // two work rows.
        const qint64 id = tag({p, t}, {QStringLiteral("07:00"), QStringLiteral("16:15"), 0.5, 8.75});
        tagIds.insert({p, t}, id);
        const QDateTime k = uhr(t, mvs->value(r, QStringLiteral("mvs_gest")).toDouble()), g = uhr(t, mvs->value(r + 3, QStringLiteral("mvs_gest")).toDouble());
        stempel({p, 7, time::stempel(k)}, {time::stempel(k)});
        stempel({p, 8, time::stempel(g)}, {time::stempel(g)});
    }
    for (int r = 0; r < def->count(); ++r) {
        const QDate t = datum(def->value(r, QStringLiteral("def_datum")));
        const int p = int(def->value(r, QStringLiteral("def_prsnr")).toDouble()) - 1000;
        const QDateTime b = uhr(t, def->value(r, QStringLiteral("def_start")).toDouble()), e = uhr(t, def->value(r, QStringLiteral("def_ende")).toDouble());
        const int schritt = int(def->value(r, QStringLiteral("def_aupnr")).toDouble());
        const double h = def->value(r, QStringLiteral("def_zeit")).toDouble();
        const qint64 auf = d.scalar(QStringLiteral("SELECT auf_nid FROM auftrag WHERE auf_cfaufnr = ?"), {def->value(r, QStringLiteral("def_auknr")).toString().left(5)}).toLongLong();
        // The plan comes first because its key is stored in the booking. A person's day ends up
        // with four bookings: come, go and two pieces of work.
        const qint64 pl = plan({t, p, schritt, auf}, {h});
        arbeit({p, 2, time::stempel(b)}, {time::stempel(e), time::stempel(b), tagIds.value({p, t}), schritt, h, pl});
    }
    tx.commit();
}

// The in-house system's rows, served from memory by the statement's table.
struct Aussen {
    // kommenGehen and starts are never filled, so the statements that fuer() sends to them get an
    // empty result, not a failed one.
    Fremdzeilen stamm, journal, kommenGehen, starts, ergebnisse, fertigung, linien;
    Aussen() {
        // Thirty days back with both ends included makes 31, from 1 to 31 December. Weekends are
        // not left out here, unlike in the terminal files.
        const QDate ab = kHeute.addDays(-30);
        int id = 0, erg = 0;
        for (int p = 1; p <= personen(); ++p) {
            stamm.push_back({{QStringLiteral("persnr"), 1000 + p}, {QStringLiteral("pers_name1"), QStringLiteral("Person %1").arg(p)},
                             {QStringLiteral("pers_name2"), QStringLiteral("P")}, {QStringLiteral("pers_abteilung"), 1500}});
            for (QDate d = ab; d <= kHeute; d = d.addDays(1)) {
                // An absence is set when day and person leave the same remainder by 13: person 1
                // is away on the 1st, 14th and 27th. On other days the text is empty, and
                // bareVelmora() tells the two cases apart by that.
                journal.push_back({{QStringLiteral("id"), ++id}, {QStringLiteral("tj_pers_nr"), 1000 + p}, {QStringLiteral("tj_datum"), QDateTime(d, QTime(0, 0))},
                                   {QStringLiteral("tj_von"), QDateTime(d, QTime(7, 0))}, {QStringLiteral("tj_bis"), QDateTime(d, QTime(15, 30))},
                                   {QStringLiteral("tj_kappung"), 0.5}, {QStringLiteral("tj_ist"), 8.0}, {QStringLiteral("tj_diff"), 0.0},
                                   {QStringLiteral("tj_abw"), d.day() % 13 == p % 13 ? QStringLiteral("URL 1/") : QString()},
                                   {QStringLiteral("tj_berechnet"), QDateTime(d.addDays(1), QTime(2, 0))}});
                // Two pieces of 3.5 hours, 07:00 to 10:30 and 11:00 to 14:30, with consecutive
                // steps. The order number has a three-digit position appended, such as 20006001
                // for person 5. They are added on absence days too.
                for (int k = 0; k < 2; ++k)
                    ergebnisse.push_back({{QStringLiteral("ergnr"), ++erg}, {QStringLiteral("erg_pers_nr"), 1000 + p}, {QStringLiteral("erg_datum"), d},
                                          {QStringLiteral("erg_a_nr"), QStringLiteral("%1%2").arg(20001 + p % 20).arg(1, 3, 10, QLatin1Char('0'))},
                                          {QStringLiteral("erg_zeit"), 3.5}, {QStringLiteral("erg_start"), QDateTime(d, QTime(7 + 4 * k, 0))},
                                          {QStringLiteral("erg_ende"), QDateTime(d, QTime(10 + 4 * k, 30))}, {QStringLiteral("taetaetnr"), 1 + (p + k) % 10}});
            }
        }
        // One row stands for each production order; it has no order number, which Speicher adds
        // per query.
        fertigung.push_back({{QStringLiteral("fatnr"), 1}, {QStringLiteral("fatbezeichnung"), QStringLiteral("Teil")}, {QStringLiteral("fatmenge"), 2}});
        for (int s = 1; s <= 10; ++s)
            linien.push_back({{QStringLiteral("talmenge"), 1.5}, {QStringLiteral("tallohnkosten"), 40}, {QStringLiteral("taetaetnr"), s}});
    }
    // Picks the rows by a piece of the statement's text, with upper and lower case counting. The
    // joined statement is tested before the plain one, so a text holding both pieces gets
    // kommenGehen. Whatever matches no test gets linien, so a new statement needs its own branch.
    const Fremdzeilen& fuer(const QString& sql) const {
        if (sql.contains(QStringLiteral("FROM tagesjournal")))
            return journal;
        if (sql.contains(QStringLiteral("JOIN personalstamm")))
            return kommenGehen;
        if (sql.contains(QStringLiteral("FROM personalstamm")))
            return stamm;
        if (sql.contains(QStringLiteral("FROM zeitbuchungen")))
            return starts;
        if (sql.contains(QStringLiteral("tblPZEErgebnisdaten")))
            return ergebnisse;
        if (sql.contains(QStringLiteral("FROM tblfertauftrag")))
            return fertigung;
        return linien;
    }
};

// Built on the first call and then shared, unchanged, by the import under test and by
// bareVelmora(), so both sides work from the same rows.
const Aussen& aussen() {
    static const Aussen a;
    return a;
}

// Stands in for the outside connection without any state of its own: connecting succeeds, queries
// are answered from aussen(), and statements that write report success and change nothing.
class Speicher : public Fremddatenbank {
public:
    bool verbinden(const QString&) override { return true; }
    bool verbunden() const override { return true; }
    void trennen() override {}
    std::optional<Fremdzeilen> abfrage(const QString& sql, const QVariantHash& werte) override {
        const Fremdzeilen& alle = aussen().fuer(sql);
        // Recognises the production order query by the address of the list that fuer() returned,
        // so the statement text is not examined a second time.
        if (&alle != &aussen().fertigung)
            return alle;
        // Works on a copy because aussen() is shared; writing the number into the original would
        // change the rows for later queries. front() relies on the one row that Aussen puts in.
        Fremdzeilen eine = alle;  // the production order of the number asked for
        eine.front().insert(QStringLiteral("fatauftragnr"), werte.value(QStringLiteral("nr")));
        return eine;
    }
    bool ausfuehren(const QString&, const QVariantHash&) override { return true; }
    QString fehler() const override { return {}; }
};

// The bare batch: the same rows upserted by their natural keys.
void bareVelmora(db::Database& d) {
    const Aussen& a = aussen();
    db::Transaction tx(d);
    Upsert tag(d, QStringLiteral("arbeitszeitist"), f(F::arbeitszeitist::azi_nid), {f(F::arbeitszeitist::azi_nperid), f(F::arbeitszeitist::azi_ddatum)},
               {f(F::arbeitszeitist::azi_cvon), f(F::arbeitszeitist::azi_cbis), f(F::arbeitszeitist::azi_npause), f(F::arbeitszeitist::azi_nstd), f(F::arbeitszeitist::azi_nstueber)});
    // Shared by the journal's bookings and the work bookings, which both go to istzeit.
    qint64 buchungsId = 0;
    Upsert buchung(d, QStringLiteral("istzeit"), f(F::istzeit::ist_nid),
                   {f(F::istzeit::ist_nperid), f(F::istzeit::ist_nart), f(F::istzeit::ist_ddatum)}, {f(F::istzeit::ist_nte), f(F::istzeit::ist_naziid)},
                   &buchungsId);
    // Work is recognised by person, step, begin and production order, not by kind and stamp as the
    // journal's bookings are. Those leave step, begin and order unset, so their rows do not match
    // a work row's key.
    Upsert schritt(d, QStringLiteral("istzeit"), f(F::istzeit::ist_nid),
                   {f(F::istzeit::ist_nperid), f(F::istzeit::ist_narbid), f(F::istzeit::ist_tbeginn), f(F::istzeit::ist_nfarid)},
                   {f(F::istzeit::ist_nart), f(F::istzeit::ist_ddatum), f(F::istzeit::ist_nte), f(F::istzeit::ist_naufid), f(F::istzeit::ist_ntagid)},
                   &buchungsId);
    Upsert plan(d, QStringLiteral("tagplan"), f(F::tagplan::tag_nid),
                {f(F::tagplan::tag_nperid1), f(F::tagplan::tag_narbid), f(F::tagplan::tag_nfarid), f(F::tagplan::tag_dfert), f(F::tagplan::tag_naufid)},
                {f(F::tagplan::tag_tist), f(F::tagplan::tag_nsoll)});
    Upsert woche(d, QStringLiteral("planung"), f(F::planung::pla_nid),
                 {f(F::planung::pla_nkw), f(F::planung::pla_njahr), f(F::planung::pla_nfgrid), f(F::planung::pla_nadtid)}, {f(F::planung::pla_nmenge)});
    Upsert fa(d, QStringLiteral("fertauftrag"), f(F::fertauftrag::far_nid), {f(F::fertauftrag::far_nextid)},
              {f(F::fertauftrag::far_nmenge), f(F::fertauftrag::far_naufid), f(F::fertauftrag::far_nadtid)});
    Upsert soll(d, QStringLiteral("sollzeit"), f(F::sollzeit::sol_nid), {f(F::sollzeit::sol_nfarid), f(F::sollzeit::sol_narbid)},
                {f(F::sollzeit::sol_nte), f(F::sollzeit::sol_nstdsatz)});
    QHash<QPair<qint64, QDate>, qint64> tage;
    for (const Fremdzeile& j : a.journal) {
        const qint64 p = j.value(QStringLiteral("tj_pers_nr")).toLongLong() - 1000;
        const QDate t = j.value(QStringLiteral("tj_datum")).toDateTime().date();
        const qint64 id = tag({p, t}, {QStringLiteral("07:00"), QStringLiteral("15:30"), 0.5, 8.0, 0.0});
        tage.insert({p, t}, id);
        // A day without an absence gives a come and a go, a day with one gives a single booking of
        // 8 hours tied to the day row. Person 1 thus gets 28 x 2 + 3 = 59 bookings here and 62
        // more from the work rows, 121 in all.
        if (j.value(QStringLiteral("tj_abw")).toString().isEmpty()) {
            buchung({p, 7, time::stempel(j.value(QStringLiteral("tj_von")).toDateTime())}, {0, 0});
            buchung({p, 8, time::stempel(j.value(QStringLiteral("tj_bis")).toDateTime())}, {0, 0});
        } else {
            buchung({p, 9, time::stempel(t)}, {8.0, id});
        }
    }
    QSet<qint64> sollGesetzt;
    for (const Fremdzeile& e : a.ergebnisse) {
        const qint64 p = e.value(QStringLiteral("erg_pers_nr")).toLongLong() - 1000;
        const QDate t = e.value(QStringLiteral("erg_datum")).toDate();
        const QString nr = e.value(QStringLiteral("erg_a_nr")).toString();
        const qint64 s = e.value(QStringLiteral("taetaetnr")).toLongLong();
        // The first five characters are the order's number, the rest its position. The keys are
        // then found step by step, order, position, production order, plan, since each upsert
        // below needs those found before it.
        const qint64 auf = d.scalar(QStringLiteral("SELECT auf_nid FROM auftrag WHERE auf_cfaufnr LIKE ?"), {nr.left(5) + u'%'}).toLongLong();
        const qint64 adt = d.scalar(QStringLiteral("SELECT adt_nid FROM auftragdetail WHERE adt_naufid = ?"), {auf}).toLongLong();
        const qint64 far = fa({nr}, {2, auf, adt});
        const qint64 pl = plan({p, s, far, t, auf}, {3.5, 90.0});
        woche({t.weekNumber(), t.year(), 0, adt}, {0});
        schritt({p, s, time::stempel(e.value(QStringLiteral("erg_start")).toDateTime()), far},
                {2, time::stempel(e.value(QStringLiteral("erg_ende")).toDateTime()), 3.5, auf, pl});
        // The target times depend on the production order alone, so they are written at its first
        // work row and skipped afterwards. With 20 orders and 10 lines that makes 200 upserts
        // instead of ten for each of the 12,400 work rows.
        if (!sollGesetzt.contains(far)) {
            sollGesetzt.insert(far);
            for (const Fremdzeile& l : a.linien)
                soll({far, l.value(QStringLiteral("taetaetnr"))}, {90.0, 40.0});
        }
        (void)tage;
    }
    tx.commit();
}

// The measure by which the two sides are compared after their runs.
int zeilen(db::Database& d) { return d.scalar(QStringLiteral("SELECT COUNT(*) FROM istzeit")).toInt(); }

// Measures one of the four cases: terminal picks the import, wiederholt whether the tables already
// hold the rows of an earlier run. The work is split into preparation, timed part and count, so
// emptying and counting stay out of the times.
void lauf(benchmark::State& state, db::Engine engine, const std::string& key, bool terminal, bool wiederholt) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    const auto ours = [&t, terminal] {
        db::DataSession s(t.db());
        time::imports::Importbericht b;
        if (terminal) {
            time::imports::Terminalauftrag a;
            a.ordner = t.ordner();
            a.heute = kHeute;
            b = time::imports::terminalImport(s, a);
        } else {
            time::imports::Velmoraauftrag a;
            // The import asks for a connection through this function and owns what it gets, so a
            // new object is made on each call; the rows behind it are still the shared ones.
            a.verbindung = [] { return std::make_unique<Speicher>(); };
            a.jetzt = QDateTime(kHeute, QTime(12, 0));
            b = time::imports::velmoraImport(s, a);
        }
        // A failed import becomes an exception with its messages, so that a run that stopped early
        // is not taken for a fast one.
        if (!b.ok())
            throw std::runtime_error(b.meldungen.join(u'\n').toStdString());
    };
    const auto bare = [&t, terminal] { terminal ? bareKaba(t.db(), t.ordner()) : bareVelmora(t.db()); };
    int unsere = 0, blanke = 0;
    // Both sides write to the same tables, so each starts by emptying them. For the repeated case
    // the same side then runs once untimed, so that it meets the rows and keys it wrote itself.
    bench::Side o{[&] {
                      t.leeren();
                      if (wiederholt)
                          ours();
                  },
                  ours, [&] { unsere = zeilen(t.db()); }};
    bench::Side b{[&] {
                      t.leeren();
                      if (wiederholt)
                          bare();
                  },
                  bare,
                  [&] {
                      blanke = zeilen(t.db());
                      // The check needs a count from our side. While that is still 0, because our
                      // side has not been counted or has written nothing, the bare count is kept
                      // without comparing.
                      if (unsere != 0 && blanke != unsere)
                          throw std::runtime_error("the bare run wrote " + std::to_string(blanke) + " bookings, ours " +
                                                   std::to_string(unsere));
                  }};
    bench::compare(state, key, o, b);
    // Both counts go into the benchmark's output, where it can be seen how many rows a time stands
    // for.
    state.counters["bookings"] = unsere;
    state.counters["bare_bookings"] = blanke;
}

// Registration takes a function with these three parameters, so the two switches of lauf() are
// fixed in one small function per case.
void kabaErst(benchmark::State& s, db::Engine e, const std::string& k) { lauf(s, e, k, true, false); }
void kabaWieder(benchmark::State& s, db::Engine e, const std::string& k) { lauf(s, e, k, true, true); }
void velmoraErst(benchmark::State& s, db::Engine e, const std::string& k) { lauf(s, e, k, false, false); }
void velmoraWieder(benchmark::State& s, db::Engine e, const std::string& k) { lauf(s, e, k, false, true); }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = bench::sizeFromEnvironment("MIVO_BENCH_ITERATIONS", 1);
    // Each result holds the keys of its case for the engines, by which printRatios() finds the
    // times after the run; registering therefore has to come before bench::run().
    const auto k1 = bench::registerPerEngine("kaba_first", kabaErst, n);
    const auto k2 = bench::registerPerEngine("kaba_repeated", kabaWieder, n);
    const auto v1 = bench::registerPerEngine("velmorabde_first", velmoraErst, n);
    const auto v2 = bench::registerPerEngine("velmorabde_repeated", velmoraWieder, n);
    bench::run(argc, argv);
    std::printf("\nTime imports, %d persons (terminal %d days, batch 31 days), ours against the bare engine:\n", personen(), tage());
    bench::printRatios(k1, "terminal import, first run", "<= 2x");
    bench::printRatios(k2, "terminal import, repeated", "<= 2x");
    bench::printRatios(v1, "in-house batch, first run", "<= 2x");
    bench::printRatios(v2, "in-house batch, repeated", "<= 2x");
    // Drops the scratch databases and the folders of terminal files once the ratios are printed,
    // while the application object still exists.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
