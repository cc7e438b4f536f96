// adresseSpeichern of a firm with 500 contacts (MIVO_BENCH_ROWS) after a change of its street and
// of free field 1, both questions answered Yes: every contact takes the street, its standard
// block is built anew and its free field follows, all through the commit pipeline (a session
// without the program's hooks) in one transaction. Against the bare engine: in one transaction
// one UPDATE per changed row of adresse, kdzusatz and anschrift with the same values, each with
// the version test and count the commit writes (row_version read with the key). The program's
// side reads the whole rows of the firm and its contacts into its cursors (it needs their
// values to tell what changed and to build the blocks); the bare side reads only key and
// version. Goal: at most 2x. SQLite always; PostgreSQL when the PG* variables name a server.
// Measured (Release, shared 15-core machine): SQLite 2.23x-2.56x, PostgreSQL 1.34x-1.42x. SQLite
// misses the goal: the commit alone costs about what the whole bare side does, and reading the
// whole rows of the 501 related addresses and their free fields, which the save needs to tell
// what changed and to build the blocks, adds a fifth of ours on top.
#include "bench/support/BenchSupport.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "masters/AdresseSpeichern.h"
#include "masters/Postanschrift.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "schema/Registry.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <iterator>
#include <stdexcept>

using namespace mivo;

namespace {

const int kContacts = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 500);
constexpr qint64 kFirm = 1;

QString s(const char* t) { return QString::fromUtf8(t); }

const char* const kTables[] = {"adresse", "kdzusatz", "anschrift", "kommunikation", "adrmatch", "notizen", "auftrag",
                               "kategorien", "katzuordnung", "ntabelle", "nummern", "anrede", "histuser",
                               "loeschprotokoll", "zfelder"};

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_adrsavebench")) {
        db::Database& d = db();
        test::createSchemaTables(d, QStringList(std::begin(kTables), std::end(kTables)));
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery adr(d.handle()), kdz(d.handle()), ans(d.handle());
        adr.prepare(s("INSERT INTO adresse (adr_nid, adr_nadrid, adr_cmatch, adr_ckdnr, adr_cvname, adr_cname, adr_cfirma, "
                      "adr_cstrasse, adr_cplz, adr_cort) VALUES (?, ?, ?, ?, ?, ?, 'Bench GmbH', ?, '11111', 'Adorf')"));
        kdz.prepare(s("INSERT INTO kdzusatz (kdz_nid, kdz_nadrid, kdz_feld1) VALUES (?, ?, ?)"));
        ans.prepare(s("INSERT INTO anschrift (ans_nid, ans_nadrid, ans_nstans, ans_mans) VALUES (?, ?, 0, ?)"));
        const auto run = [](QSqlQuery& q, const QVariantList& v) {
            for (const QVariant& x : v)
                q.addBindValue(x);
            if (!q.exec())
                throw std::runtime_error("fixture insert failed");
        };
        run(adr, {kFirm, 0, s("BENCH"), s("K1"), s("Bench"), s("GmbH"), strasse});
        run(kdz, {kFirm, kFirm, feld});
        run(ans, {kFirm, kFirm, s("Bench GmbH\rWeg 0\r11111 Adorf")});
        for (int i = 0; i < kContacts; ++i) {
            const qint64 id = kFirm + 1 + i;
            run(adr, {id, kFirm, s(""), s(""), s("Vorname"), s("Kontakt %1").arg(i), strasse});
            run(kdz, {id, id, feld});
            run(ans, {id, id, s("alt")});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    QString strasse = s("Weg 0"), feld = s("f0");
    int lauf = 0;
    QString strasseAlt, feldAlt;
    void weiter() {
        strasseAlt = strasse;
        feldAlt = feld;
        ++lauf;
        strasse = s("Weg %1").arg(lauf);
        feld = s("f%1").arg(lauf);
    }
    // Every contact carries the new street and free field afterwards.
    void pruefen() {
        const int str = db().scalar(s("SELECT COUNT(*) FROM adresse WHERE adr_cstrasse = ?"), {strasse}).toInt();
        const int frei = db().scalar(s("SELECT COUNT(*) FROM kdzusatz WHERE kdz_feld1 = ?"), {feld}).toInt();
        const int bloecke =
            db().scalar(s("SELECT COUNT(*) FROM anschrift WHERE ans_mans LIKE ?"), {s("%") + strasse + s("%")}).toInt();
        if (str != kContacts + 1 || frei != kContacts + 1 || bloecke < kContacts)
            throw std::runtime_error("save incomplete: " + std::to_string(str) + " " + std::to_string(frei) + " " +
                                     std::to_string(bloecke));
    }

private:
    bench::ScratchDatabase scratch_;
};

// Key and version of every row the statement selects.
QVector<QPair<qint64, qint64>> ids(db::Database& d, const QString& sql) {
    QVector<QPair<qint64, qint64>> out;
    QSqlQuery q = d.exec(sql);
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
    return out;
}

void update(db::Database& d, const QString& sql, const QVariant& value, const QPair<qint64, qint64>& row) {
    if (d.execCached(sql, {value, row.first, row.second}).numRowsAffected() != 1)
        throw std::runtime_error("bare update missed its row");
}

void bareUpdate(Tenant& t) {
    db::Database& d = t.db();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    const masters::Postanschriften bloecke(masters::anredenLesen(d), nullptr, {});
    for (const auto& row : ids(d, s("SELECT adr_nid, row_version FROM adresse ORDER BY adr_nid")))
        update(d, s("UPDATE adresse SET adr_cstrasse = ?, row_version = row_version + 1 WHERE adr_nid = ? AND row_version = ?"),
               t.strasse, row);
    for (const auto& row : ids(d, s("SELECT kdz_nid, row_version FROM kdzusatz ORDER BY kdz_nid")))
        update(d, s("UPDATE kdzusatz SET kdz_feld1 = ?, row_version = row_version + 1 WHERE kdz_nid = ? AND row_version = ?"),
               t.feld, row);
    for (const auto& row : ids(d, s("SELECT ans_nid, row_version FROM anschrift WHERE ans_nadrid <> 1 ORDER BY ans_nid"))) {
        masters::PostanschriftAdresse a;
        a.nid = row.first;
        a.nadrid = kFirm;
        a.cname = s("Kontakt");
        a.cstrasse = t.strasse;
        const masters::HauptadressNamen haupt{s("Bench"), s("GmbH"), {}};
        update(d, s("UPDATE anschrift SET ans_mans = ?, row_version = row_version + 1 WHERE ans_nid = ? AND row_version = ?"),
               bloecke.bauen(a, &haupt).anschrift, row);
    }
    tx.commit();
}

void oursUpdate(Tenant& t, frame::ScriptedMessageService& messages) {
    db::DataSession form(t.db());
    db::Cursor& a = form.openTable(s("adresse"), s("adresse"), db::OpenSpec::byKey(s(fields::adresse::adr_nid), kFirm));
    a.first();
    form.openTable(s("anschrift"), s("anschrift"), db::OpenSpec::byKey(s(fields::anschrift::ans_nadrid), kFirm));
    db::Cursor& z = form.openTable(s("kdzusatz"), s("kdzusatz"), db::OpenSpec::byKey(s(fields::kdzusatz::kdz_nadrid), kFirm));
    z.first();
    masters::AdresseFormStand stand;
    stand.nid = stand.nadrid = kFirm;
    stand.akt_ckey = s("ADR");
    stand.strasseAlt = t.strasseAlt;
    stand.plzAlt = s("11111");
    stand.ortAlt = s("Adorf");
    stand.freifelderAlt = QStringList{t.feldAlt, {}, {}, {}, {}, {}, {}, {}, {}};
    a.setValue(s(fields::adresse::adr_cstrasse), t.strasse);
    z.setValue(s(fields::kdzusatz::kdz_feld1), t.feld);
    messages.answerMessage(frame::ResultYes);  // free fields to the contacts
    messages.answerMessage(frame::ResultYes);  // street to the contacts
    if (!masters::adresseSpeichern(form, stand, masters::AdresseSpeichernEinstellungen{}))
    {
        QString shown;
        for (const frame::ShownDialog& d : messages.shown())
            shown += d.title + QLatin1Char(' ') + d.text + QLatin1Char(' ') + d.detail + QStringLiteral(" | ");
        throw std::runtime_error("adresseSpeichern failed: " + shown.replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString());
    }
}

void BM_AdrSaveAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::ScriptedMessageService messages;
    bench::compare(
        state, name, {[&] { t.weiter(); }, [&] { oursUpdate(t, messages); }, [&] { t.pruefen(); }},
        {[&] { t.weiter(); }, [&] { bareUpdate(t); }, [&] { t.pruefen(); }}, {"time_ratio", "ours_ms", "bare_ms"});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_AdrSaveAgainstBare", BM_AdrSaveAgainstBare, 5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(keys, "address save, 500 contacts, street and free field", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    return 0;
}
