// adresseSpeichern of a firm with 500 contacts (MIVO_BENCH_ROWS) after a change of its street and
// of free field 1, both questions answered Yes: every contact takes the street, its standard
// block is built anew and its free field follows, all through the commit pipeline (a session
// without the program's hooks) in one transaction. Against the bare engine: what a hand-written
// save issues in one transaction, an UPDATE of the firm's address row and of its free field, and
// per contact (read with the fields of its block) the UPDATEs of its street, its free field and
// its newly built block, by key. The program's side reads the whole rows of the firm and its
// contacts into its cursors (it needs their values to tell what changed and to build the
// blocks) and its commit writes each row with the version test. Goal: at most 2x. SQLite
// always; PostgreSQL when the PG* variables name a server.
// Measured (Release, shared 15-core machine): SQLite 2.13x-2.24x, PostgreSQL 1.17x-1.42x. SQLite
// misses the goal by the whole rows of the 501 addresses and their free fields the save reads and
// the version test of every row its commit writes, which the hand-written save does without.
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

// The same change saved by hand, in one transaction: the firm's address row and its free field,
// then each contact read with the fields of its block and written by key: the firm's street,
// the free field and the block built anew.
void bareUpdate(Tenant& t) {
    db::Database& d = t.db();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    const QString adresse = s("UPDATE adresse SET adr_cstrasse = ? WHERE adr_nid = ?");
    const QString frei = s("UPDATE kdzusatz SET kdz_feld1 = ? WHERE kdz_nadrid = ?");
    d.execCached(adresse, {t.strasse, kFirm});
    d.execCached(frei, {t.feld, kFirm});
    std::vector<masters::PostanschriftAdresse> kontakte;
    QSqlQuery q = d.exec(s("SELECT adr_nid, adr_cvname, adr_cname, adr_cplz, adr_cort FROM adresse WHERE adr_nadrid = ? ORDER BY adr_nid"),
                         {kFirm});
    while (q.next()) {
        masters::PostanschriftAdresse a;
        a.nid = q.value(0).toLongLong();
        a.nadrid = kFirm;
        a.cvname = q.value(1).toString();
        a.cname = q.value(2).toString();
        a.cstrasse = t.strasse;
        a.cplz = q.value(3).toString();
        a.cort = q.value(4).toString();
        kontakte.push_back(a);
    }
    const masters::Postanschriften bloecke(masters::anredenLesen(d), nullptr, {});
    const masters::HauptadressNamen haupt{s("Bench"), s("GmbH"), {}};
    for (const masters::PostanschriftAdresse& a : kontakte) {
        d.execCached(adresse, {t.strasse, a.nid});
        d.execCached(frei, {t.feld, a.nid});
        d.execCached(s("UPDATE anschrift SET ans_mans = ? WHERE ans_nadrid = ?"), {bloecke.bauen(a, &haupt).anschrift, a.nid});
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
    bench::run(argc, argv);
    std::printf("\nA firm with %d contacts (ours against the bare work, median of the iterations):\n", kContacts);
    bench::printRatios(keys, "address save, street and free field", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
