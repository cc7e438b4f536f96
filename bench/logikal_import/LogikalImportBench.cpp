// A position XML of 400 profiles (cut data on each), 200 fittings and 100 glasses, every part a
// new article, read and imported as the position import does it (parse, article look-up and
// creation, folder filing, lines, cut rows, set time, position values, one transaction without
// change history); against the bare work: the same look-ups and the INSERTs of the same rows in
// one transaction. SQLite always, PostgreSQL when the PG* variables name a server. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "exchange/cad/LogikalImport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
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

// Times the position import against hand-written SQL on one Tenant per engine. Both sides begin
// with neuePosition, which advances the run number and stores a position with its calculation
// article. The import then reads an XML file built from that run number, while the bare side puts
// the number straight into its statements. Quantities, sizes and names therefore stand twice, in
// xml() and in the bare lambda, and a change to one needs the same change in the other or the two
// sides no longer do equal work.
constexpr int kProfile = 400, kBeschlaege = 200, kGlaeser = 100;
// Serves both as the logged-in user of the context and as the user the session hooks report, so
// the two agree.
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_logikalimportbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"artikel", "artlief", "katzuordnung", "kategorien", "stugrp", "arbeitsschritte", "auftragdetail",
                                     "sollzeit", "mengeneinheit", "oberfläche", "adresse", "stueckliste", "stueckliste_logikal",
                                     "preisklassen", "kdfelder", "aenderung_katzuordnung", "histuser", "loeschprotokoll", "sperren",
                                     "journal"});
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez) VALUES (1, 'Stk')"));
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez) VALUES (2, 'm')"));
        // The ids follow the order of the list, and the bare side uses them as plain numbers: 1
        // for profiles, 2 for fittings, 3 for glasses. Reordering the names would file its
        // articles under the wrong category.
        int k = 0;
        for (const char* o : {"Profile", "Beschlag", "Glas"})
            d.exec(s("INSERT INTO kategorien (kat_nid, kat_ctext) VALUES (?, ?)"), {++k, s(o)});
        // Counts from 1 again for the groups. The bare lines refer to 1 (Profile), 3 (Glas) and 4
        // (Beschlag), so new groups belong at the end of the list.
        k = 0;
        for (const char* g : {"Profile", "Zubehör", "Glas", "Beschlag", "Dichtungen"})
            d.exec(s("INSERT INTO stugrp (grp_nid, grp_cbez) VALUES (?, ?)"), {++k, s(g)});
        d.exec(s("INSERT INTO arbeitsschritte (arb_nid, arb_cbez, arb_ckbez) VALUES (1, 'Fertigung', 'Fertigung')"));
    }
    db::Database& db() { return scratch_.db(); }
    // Each iteration imports a new position with articles of its own.
    // The keys come from the key source, as every other row's.
    void neuePosition() {
        // Must advance before xml() or the bare inserts run, since the number goes into the
        // article numbers and glass texts. A repeated number would let the look-ups find the
        // articles of an earlier run and skip their creation.
        ++runde;
        db::DataSession session(db());
        namespace D = fields::auftragdetail;
        namespace A = fields::artikel;
        // The position comes first because the calculation article below stores its key in
        // art_nadtid.
        position = session.insertRow(s(D::kTable), {{s(D::adt_naufid), 1}});
        kalk = session.insertRow(s(A::kTable), {{s(A::art_nfert), 4}, {s(A::art_nadtid), position}});
    }
    // Depends on the current run number, so it is called after neuePosition. In run 3 the first
    // profile has the number P3-0 and the first fitting B3-0, while their names carry only the
    // index and repeat from run to run.
    QByteArray xml() const {
        const QByteArray r = QByteArray::number(runde);
        QByteArray x = "<?xml version=\"1.0\"?><Export><Position><Profiles>";
        for (int i = 0; i < kProfile; ++i)
            x += "<Profile Number=\"P" + r + "-" + QByteArray::number(i) + "\" Name=\"Profil " + QByteArray::number(i) +
                 "\" Qty=\"2\" Length=\"1.25\" PieceId=\"A" + QByteArray::number(i) +
                 "\" CutLeft=\"45\" CutLeft2=\"0\" CutRight=\"90\" CutRight2=\"0\" Arched=\"0\"/>";
        x += "</Profiles><Fittings>";
        for (int i = 0; i < kBeschlaege; ++i)
            x += "<Fitting Number=\"B" + r + "-" + QByteArray::number(i) + "\" Name=\"Beschlag " + QByteArray::number(i) + "\" Qty=\"3\"/>";
        x += "</Fittings><Accessories/><Glasses>";
        // Glasses have no number, so the run number goes into the name, for example "Glas 3-0";
        // the bare side accordingly looks them up by text.
        for (int i = 0; i < kGlaeser; ++i)
            x += "<Glass Name=\"Glas " + r + "-" + QByteArray::number(i) + "\" Strength=\"24\" Qty=\"1\" WidthMM=\"800\" HeightMM=\"1200\"/>";
        return x + "</Glasses><Calculation Price=\"1500\"><Wageprices><Manufacturing Minutes=\"45\"/></Wageprices></Calculation></Position></Export>";
    }
    qint64 runde = 0, position = 0, kalk = 0;

private:
    bench::ScratchDatabase scratch_;
};

void BM_ImportAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::ScopedAppContext context;
    context.context().tenant.database = &t.db();
    context.context().user.nuserlogin = kUser;
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(s("pos.xml"));
    const exchange::cad::LogikalArtikeldaten daten;
    // Shared by the three steps of the import side: the first creates it, the second writes
    // through it and the third destroys it. It is declared after the context, so it is also
    // destroyed before the context if a step throws.
    std::unique_ptr<db::DataSession> session;
    bench::compare(
        state, key,
        {[&] {
             // The new position has to exist before the XML is built, as both use the same run
             // number. Creating the file and the session here keeps them out of the import step
             // below.
             t.neuePosition();
             QFile f(datei);
             if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                 throw std::runtime_error("no file");
             f.write(t.xml());
             f.close();
             session = std::make_unique<db::DataSession>(t.db());
         },
         [&] {
             QString fehler;
             const auto p = exchange::cad::logikalPositionLesen(datei, fehler);
             // The check of p comes first, so a file that could not be read is not dereferenced.
             // Either failure throws, so a partial import does not count as a result.
             if (!p || !exchange::cad::logikalPositionSchreiben(*session, t.position, t.kalk, &*p, daten).ok)
                 throw std::runtime_error("import failed");
         },
         [&] { session.reset(); }},
        {[&] { t.neuePosition(); },
         [&] {
             db::Database& d = t.db();
             // On SQLite an immediate transaction takes the write lock at the start, so the
             // look-up that comes first does not have to upgrade a read lock later.
             d.begin(db::Database::TxMode::Immediate);
             const QString f = d.falseLiteral();
             const QString nachNummer = s("SELECT art_nid FROM artikel WHERE RTRIM(art_nnr) = ? AND row_deleted = ") + f;
             const QString nachText = s("SELECT art_nid FROM artikel WHERE RTRIM(art_ckbez) = ? AND row_deleted = ") + f;
             const QString artikel = s("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_cname, art_nfert, art_neinid, art_neinid2, "
                                       "art_ngrpid, art_ndick) VALUES (?, ?, ?, ?, 1, ?, 1, ?, ?)");
             const QString ablage = s("INSERT INTO katzuordnung (akt_nid, akt_nzuord, akt_nkatid, akt_nstatus) VALUES (?, ?, ?, 2)");
             const QString zeile = s("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_nmenge, stu_nhoch, stu_nbreit, stu_ndick, "
                                     "stu_neinid, stu_neinid2, stu_npreis, stu_nek, stu_cteil, stu_nsort, stu_cpos, stu_ngrpid, stu_nkalk1) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0, ?, ?, ?, ?, 1)");
             const QString schnitt = s("INSERT INTO stueckliste_logikal (stl_nid, stl_ncutl1, stl_ncutl2, stl_ncutr1, stl_ncutr2, stl_larched, "
                                       "stl_nstuid) VALUES (?, 45, 0, 90, 0, ") + f + s(", ?)");
             // Far above the drawn keys of this run.
             const qint64 basis = 100'000'000 + t.runde * 10'000;
             // One counter serves all tables, so the keys within a single table have gaps but do
             // not repeat.
             qint64 id = basis;
             int n = 0;
             // Looks up one part, creates and files its article if none is found, then adds the
             // line to the calculation article. It returns the key of the line, which the profiles
             // need for their cut row.
             auto teil = [&](const QString& such, const QString& schluessel, const QString& name, qint64 einheit, qint64 grp, double dicke,
                             qint64 katid, double menge, double hoch, double breit, const QString& pieceId) {
                 QSqlQuery& q = d.execCached(such, {schluessel});
                 // The result is read before the next statement runs; 0 stands for no article
                 // found.
                 qint64 art = q.next() ? q.value(0).toLongLong() : 0;
                 if (art == 0) {
                     art = ++id;
                     // The search text tells which kind of key was given: a number goes into
                     // art_nnr, whereas a glass gets an empty number and is found again by its
                     // short text.
                     d.execCached(artikel, {art, such == nachNummer ? QVariant(schluessel) : QVariant(s("")), name, name, einheit, grp, dicke});
                     d.execCached(ablage, {++id, art, katid});
                 }
                 ++n;
                 const qint64 stu = ++id;
                 // The running number is stored twice, as the sort value and as text padded to
                 // three digits, so 7 becomes "007". The 700 parts of a run fit into that width.
                 d.execCached(zeile, {stu, t.kalk, art, menge, hoch, breit, dicke, einheit, pieceId, n, QString::number(n).rightJustified(3, u'0'), grp});
                 return stu;
             };
             const QString r = QString::number(t.runde);
             for (int i = 0; i < kProfile; ++i) {
                 // The XML gives the length as 1.25 and the line stores 1250, hence the factor of
                 // 1000. Unit 2 is the metre row of the fixture.
                 const qint64 stu = teil(nachNummer, s("P") + r + s("-") + QString::number(i), s("Profil %1").arg(i), 2, 1, 0, 1, 2, 1250, 0,
                                         s("A%1").arg(i));
                 d.execCached(schnitt, {++id, stu});
             }
             for (int i = 0; i < kBeschlaege; ++i)
                 teil(nachNummer, s("B") + r + s("-") + QString::number(i), s("Beschlag %1").arg(i), 1, 4, 0, 2, 3, 0, 0, {});
             for (int i = 0; i < kGlaeser; ++i)
                 teil(nachText, s("Glas ") + r + s("-") + QString::number(i), s("Glas ") + r + s("-") + QString::number(i), 1, 3, 24, 3, 1,
                      1200, 800, {});
             d.execCached(s("INSERT INTO sollzeit (sol_nid, sol_nartid, sol_nte, sol_narbid, sol_nmenge) VALUES (?, ?, 45, 1, 1)"),
                          {++id, t.kalk});
             // The 45 minutes of the XML are stored here as 0.75 hours, while the set time row
             // above keeps 45.
             d.execCached(s("UPDATE auftragdetail SET adt_nvk = 1500, adt_nvko = 1500, adt_nsoll_te = 0.75 WHERE adt_nid = ?"), {t.position});
             d.commit();
         },
         {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // Has to precede the run, because neuePosition and the import open their sessions during it.
    frame::attachStandardHooksToEverySession([] { return kUser; });
    const auto import = bench::registerPerEngine("BM_ImportAgainstBare", BM_ImportAgainstBare, 3);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(import, "A position of 400 profiles, 200 fittings, 100 glasses imported, one transaction", "(goal <= 2x)");
    // The tenants go first, while the session setup and the message service are still in place.
    // The service is then unset because it points to a local object of main.
    bench::perEngine<Tenant>().clear();
    db::DataSession::setSessionSetup({});
    frame::setMessageService(nullptr);
    return bench::finish();
}
