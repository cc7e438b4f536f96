// The sales road walked through the program's own registration, on both engines: a new tenant,
// a customer and articles with stock, an offer with a tier discount printed to PDF, order,
// delivery note with its stock posting, invoice with its PDF, the payment, and the order copied
// and moved into another folder. Each step is one function; a failure names its step.

#include "app/NewTenantCommand.h"
#include "app/ProgramRegistration.h"
#include "articles/ArtikelOeffnen.h"
#include "articles/ArtikelSpeichern.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/errors/ErrorLog.h"
#include "frame/rights/Rights.h"
#include "masters/AdresseOeffnen.h"
#include "masters/AdresseSpeichern.h"
#include "output/print/Drucklauf.h"
#include "output/print/Druckliste.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "stock/LagBuchen.h"
#include "stock/StockSettings.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/BelegAktivieren.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/documents/editor/BelegOk.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/followup/TakeOver.h"
#include "sales/positions/editor/ArtikelUebernahme.h"
#include "sales/positions/editor/Mengenaenderung.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionOeffnen.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "sales/positions/editor/Schnellerfassung.h"
#include "sales/receivables/OffenePosten.h"
#include "sales/receivables/ZahlungBuchen.h"
#include "schema/Fields.h"
#include "tests/app/program/AnswersByText.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/entryparts/FolderFiling.h"
#include "ui/main/entries/EntryCopy.h"
#include "ui/main/services/EntryMove.h"
#include "frame/nav/MenuBaum.h"
#include "frame/nav/Subsystems.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable texts in the road's failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace mivo {
namespace {

namespace F = mivo::fields;
using db::Decimal;
using frame::ResultNo;
using frame::ResultYes;

QString n(const char* name) { return QString::fromUtf8(name); }

// A number of the new tenant's yearly ranges: "AN-26-0001".
QString jahresNummer(const char* kuerzel, int zaehler) {
    return QStringLiteral("%1-%2-%3").arg(n(kuerzel), QDate::currentDate().toString(QStringLiteral("yy"))).arg(zaehler, 4, 10, QLatin1Char('0'));
}

// The document kinds of the road.
constexpr int kAngebot = 10, kAuftrag = 11, kRechnung = 13, kLieferschein = 14;

class SalesRoad : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        app::registerProgram();
        ASSERT_TRUE(home.isValid());
        // The program folder: the shipped registry, print definitions and layouts beside it.
        ASSERT_TRUE(QDir().mkpath(programm()));
        for (const char* shipped : {"menu", "reports"})
            ASSERT_TRUE(QFile::link(QDir(QStringLiteral(MIVO_SOURCE_DIR)).filePath(n(shipped)), QDir(programm()).filePath(n(shipped))));
        frame::invalidateRights();
    }
    void TearDown() override {
        // The scripted folder picker goes with the test (the next one registers the program
        // again), and so do the sessions' hooks of the logged-in user.
        nav::registerSubsystem(QStringLiteral("ordner"), {});
        db::DataSession::setSessionSetup({});
        frame::invalidateRights();
        context.reset();
        settings.reset();
        tenant.reset();
        scratch.reset();
    }

    QString programm() const { return home.filePath(QStringLiteral("programm")); }

    // ---- Step 1 -----------------------------------------------------------------------------

    // `mivo --neuer-mandant <folder>` for SQLite; for PostgreSQL the program's creator of a new
    // tenant database on an empty server database, named by the folder's server configuration.
    // Then the tenant is opened as the start opens it and its first user logs in.
    void mandantAnlegen() {
        SCOPED_TRACE("Schritt 1: neuer Mandant");
        const QString ordner = home.filePath(QStringLiteral("daten"));
        if (GetParam() == db::Engine::SQLite) {
            ASSERT_EQ(app::runNewTenantCommand({home.path()}), 0) << "mivo --neuer-mandant refused";
        } else {
            scratch = std::make_unique<test::ScratchDatabase>(GetParam());
            {
                auto leer = scratch->connect();
                ASSERT_TRUE(frame::tenantDatabaseCreator()) << "the program registers no creator of tenant databases";
                ASSERT_NO_THROW(frame::tenantDatabaseCreator()(*leer));
            }
            ASSERT_TRUE(QDir().mkpath(ordner));
            const db::ConnectionInfo& i = scratch->info();
            QFile cfg(QDir(ordner).filePath(frame::kServerConfigFile));
            ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
            cfg.write(QStringLiteral("[Connection]\nServer=%1\nPort=%2\nDatabase=%3\nUser=%4\n")
                          .arg(i.host.isEmpty() ? QStringLiteral("localhost") : i.host)
                          .arg(i.port)
                          .arg(i.database, i.user)
                          .toUtf8());
        }
        ASSERT_TRUE(frame::holdsDatabase(ordner));
        db::ConnectionInfo info;
        QString meldung;
        ASSERT_TRUE(frame::tenantConnection(ordner, info, meldung)) << meldung.toStdString();
        tenant = frame::openExistingTenant(info, meldung);
        ASSERT_TRUE(tenant) << meldung.toStdString();

        // The login's context: the first user of the new tenant, as the start road leaves it.
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        frame::applySessionOptions(*tenant, ctx.session);
        ctx.tenant.database = tenant.get();
        ctx.tenant.backend = GetParam() == db::Engine::SQLite ? frame::Backend::SQLite : frame::Backend::PostgreSQL;
        for (const auto& [pfad, name] : {std::pair{&ctx.paths.ctempdir, "tmp"}, std::pair{&ctx.paths.logFolder, "log"},
                                         std::pair{&ctx.paths.documentsRoot, "dokumente"}, std::pair{&ctx.paths.clocaldatapath, "lokal"},
                                         std::pair{&ctx.paths.cprotokollpath, "protokolle"}}) {
            *pfad = home.filePath(n(name));
            ASSERT_TRUE(QDir().mkpath(*pfad));
        }
        ctx.paths.cdefpath = programm();
        ctx.paths.capplication = QStringLiteral("mivo");
        ctx.paths.cdatapath = ordner;
        settings = frame::LocalSettings::open(home.filePath(QStringLiteral("lokal/settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(ctx.paths.logFolder, QStringLiteral("mivo"));
        frame::attachStandardHooksToEverySession([] { return frame::appContext().user.nuserlogin; });
        namespace P = F::person;
        ASSERT_EQ(tenant->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 1", P::per_cname, P::kTable, P::per_nid)).toString().trimmed(),
                  QStringLiteral("ADMIN"))
            << "the new tenant has no first user";
        ctx.user.nuserlogin = 1;
        ctx.user.cuserlogin = QStringLiteral("ADMIN");
        ctx.user.luseradmin = true;
    }

    // ---- Step 2 -----------------------------------------------------------------------------

    // What an installation sets up once: the VAT rate, a folder of the same name for every kind
    // of the road (a successor is filed in the folder named as its source's), a second order
    // folder and a piece unit; the stock place comes with the new tenant.
    void grunddaten() {
        SCOPED_TRACE("Schritt 2: Grunddaten");
        db::DataSession s(*tenant);
        namespace U = F::umsatzsteuer;
        s.insertRow(n(U::kTable), {{n(U::ums_nsatz), 19}, {n(U::ums_nart), 1}, {n(U::ums_nguel), QDate(2000, 1, 1)}});
        namespace K = F::kategorien;
        const struct {
            int art;
            const char* knoten;
            qint64* ordner;
        } arten[] = {{kAngebot, "ANG", &ordnerAngebote}, {kAuftrag, "AUF", &ordnerAuftraege},
                     {kLieferschein, "LIE", &ordnerLieferscheine}, {kRechnung, "RE", &ordnerRechnungen}};
        // The number ranges are the new tenant's own.
        for (const auto& a : arten) {
            *a.ordner = s.insertRow(n(K::kTable), {{n(K::kat_ckey), n(a.knoten) + QStringLiteral("-MB")}, {n(K::kat_cparent), n(a.knoten)},
                                                   {n(K::kat_ctext), QStringLiteral("Metallbau")}, {n(K::kat_ntyp), a.art}});
        }
        ordnerArchiv = s.insertRow(n(K::kTable), {{n(K::kat_ckey), QStringLiteral("AUF-AR")}, {n(K::kat_cparent), QStringLiteral("AUF")},
                                                  {n(K::kat_ctext), QStringLiteral("Archiv")}, {n(K::kat_ntyp), kAuftrag}});
        namespace M = F::mengeneinheit;
        s.insertRow(n(M::kTable), {{n(M::ein_cbez), QStringLiteral("Stk")}, {n(M::ein_ntyp), 4}});
        namespace L = F::lagerplatz;
        platz = tenant->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ", L::lpl_nid, L::kTable, L::lpl_lstd) + tenant->trueLiteral() +
                               QStringLiteral(" AND \"row_deleted\" = ") + tenant->falseLiteral())
                    .toLongLong();
        ASSERT_GT(platz, 0) << "the new tenant has no default stock place";
        EXPECT_EQ(text(L::kTable, L::lpl_cbez, L::lpl_nid, platz), QStringLiteral("Hauptlager"));
    }

    // A customer through the address form's opening and save.
    void kundeAnlegen() {
        SCOPED_TRACE("Schritt 2: Kunde");
        const std::size_t vorher = messages.shown().size();
        db::DataSession form(*tenant);
        masters::AdresseFormStand stand;
        ASSERT_TRUE(masters::adresseOeffnen(form, masters::AdresseAufruf{}, stand)) << messages.textsFrom(vorher).toStdString();
        namespace A = F::adresse;
        db::Cursor& adresse = *form.cursor(n(A::kTable));
        adresse.setValue(n(A::adr_cname), db::Value(QStringLiteral("Kunde AG")));
        adresse.setValue(n(A::adr_cmatch), db::Value(QStringLiteral("KUNDE AG")));
        adresse.setValue(n(A::adr_cstrasse), db::Value(QStringLiteral("Industriestr. 5")));
        adresse.setValue(n(A::adr_cplz), db::Value(QStringLiteral("50667")));
        adresse.setValue(n(A::adr_cort), db::Value(QStringLiteral("Köln")));
        ASSERT_TRUE(masters::adresseSpeichern(form, stand)) << messages.textsFrom(vorher).toStdString();
        kunde = adresse.value(n(A::adr_nid)).toInt();
        ASSERT_GT(kunde, 0);
        ASSERT_EQ(text(A::kTable, A::adr_cname, A::adr_nid, kunde), QStringLiteral("Kunde AG"));
    }

    // An article through the article form's opening and save.
    qint64 artikelAnlegen(const char* nummer, const char* kurztext, const char* vk, bool lager, QVariantMap mehr = {}) {
        const std::size_t vorher = messages.shown().size();
        db::DataSession form(*tenant);
        articles::ArtikelAufruf aufruf;
        aufruf.nsubtype = 1;
        articles::ArtikelFormStand stand;
        const articles::ArtikelOeffnung o = articles::artikelOeffnen(form, aufruf, stand);
        EXPECT_TRUE(o.offen) << messages.textsFrom(vorher).toStdString();
        if (!o.offen)
            return 0;
        namespace A = F::artikel;
        db::Cursor& art = *form.cursor(n(A::kTable));
        mehr.insert(n(A::art_nnr), n(nummer));
        mehr.insert(n(A::art_ckbez), n(kurztext));
        mehr.insert(n(A::art_nvk), n(vk));
        mehr.insert(n(A::art_llager), lager);
        for (auto it = mehr.begin(); it != mehr.end(); ++it)
            art.setValue(it.key(), db::fromVariant(it.value()));
        const articles::SpeicherErgebnis e = articles::speichern(form, stand);
        EXPECT_TRUE(e.gespeichert) << nummer << "\n" << messages.textsFrom(vorher).toStdString();
        return e.gespeichert ? o.artnid : 0;
    }

    // Three articles: a stock-kept shaft, bearings with a tier of 5 % from 10 pieces, assembly.
    // The shaft's opening stock is posted through the stock posting.
    void artikelUndBestand() {
        SCOPED_TRACE("Schritt 2: Artikel und Bestand");
        namespace A = F::artikel;
        welle = artikelAnlegen("AW-100", "Antriebswelle", "120.00", true);
        lager = artikelAnlegen("KL-6204", "Kugellager", "8.00", false, {{n(A::art_nmeng1), 10}, {n(A::art_nrab1), 5}});
        montage = artikelAnlegen("MO-1", "Montage", "65.00", false);
        ASSERT_TRUE(welle && lager && montage);
        stock::StockContext context;
        context.database = tenant.get();
        context.userId = frame::appContext().user.nuserlogin;
        context.settings = stock::readPostingSettings();
        stock::Buchung b;
        b.nartid = welle;
        b.nmenge = Decimal(20);
        b.nplaid = platz;
        b.clsnr = QStringLiteral("Anfangsbestand");
        b.lbestandsbuchung = true;
        const stock::PostingResult r = stock::lagbuchen(context, b);
        ASSERT_TRUE(r.wentThrough()) << r.cerror.toStdString();
        ASSERT_EQ(bestand(), QStringLiteral("20.00"));
    }

    // ---- Step 3 -----------------------------------------------------------------------------

    // The document form on a new or stored document in the navigator's folder: opened, filed
    // in the folder as the form's folder page files it, first activated.
    std::unique_ptr<sales::SalesDocument> belegformular(const sales::BelegAufruf& aufruf, const char* ordnerKey, int art) {
        frame::appContext().nav.akt_ckey = n(ordnerKey);
        auto doc = std::make_unique<sales::SalesDocument>(*tenant);
        const std::size_t vorher = messages.shown().size();
        EXPECT_EQ(sales::belegOeffnen(*doc, aufruf), sales::BelegOeffnung::Offen) << messages.textsFrom(vorher).toStdString();
        if (aufruf.nid == 0) {
            ui::FolderFiling ablage(doc->session());
            ablage.ntype = art;
            ablage.nzuord = doc->aufnid;
            ablage.start(aufruf.nkat);
        }
        sales::belegAktivieren(*doc);
        return doc;
    }

    bool ok(sales::SalesDocument& doc) {
        sales::belegAktivieren(doc);
        return sales::belegOk(doc);
    }

    // "Neue Position" in the document form: the document saved, the position editor on a new
    // position, the article chosen in its box, the quantity typed, OK; the form activated again.
    void editorPosition(sales::SalesDocument& doc, qint64 artikel, const char* menge) {
        const std::size_t vorher = messages.shown().size();
        ASSERT_TRUE(sales::speichern(doc.session(), doc.auftrag(), doc.stand)) << messages.textsFrom(vorher).toStdString();
        sales::PositionEdit edit(*tenant);
        sales::PositionAufruf aufruf;
        aufruf.naufid = doc.aufnid;
        ASSERT_EQ(sales::positionOeffnen(edit, aufruf), sales::PositionOeffnung::Offen) << messages.textsFrom(vorher).toStdString();
        namespace D = F::auftragdetail;
        namespace A = F::artikel;
        db::Cursor& pos = edit.position();
        pos.setValue(n(D::adt_nartid2), db::Value(artikel));
        ASSERT_TRUE(sales::artikelGewaehlt(edit, artikel));
        ASSERT_EQ(pos.value(n(D::adt_cprodukt)).toString().trimmed(), text(A::kTable, A::art_ckbez, A::art_nid, artikel))
            << "the article gave the position no short text\n" << messages.textsFrom(vorher).toStdString();
        ASSERT_EQ(QString::number(pos.value(n(D::adt_nvko)).toDouble(), 'f', 2), betrag(A::kTable, A::art_nvk, A::art_nid, artikel))
            << "the article gave the position no price\n" << messages.textsFrom(vorher).toStdString();
        ASSERT_TRUE(sales::mengeAendern(edit, n(menge)).geaendert) << messages.textsFrom(vorher).toStdString();
        ASSERT_TRUE(sales::positionOk(edit)) << messages.textsFrom(vorher).toStdString();
        sales::positionSchliessen(edit);
        sales::belegAktivieren(doc);
    }

    // The quick entry `position_schnell`: a new row, its quantity, the article chosen (its
    // tiers set the discount), OK.
    void schnellPosition(sales::SalesDocument& doc, qint64 artikel, const char* menge) {
        const std::size_t vorher = messages.shown().size();
        sales::Schnellerfassung erfassung(*tenant);
        ASSERT_TRUE(erfassung.oeffnen(doc.aufnid, 0)) << messages.textsFrom(vorher).toStdString();
        erfassung.neuePosition();
        erfassung.positionen().setValue(n(F::auftragdetail::adt_nmenge), db::Value(*Decimal::parse(n(menge))));
        ASSERT_TRUE(erfassung.artikelGewaehlt(artikel)) << "article not taken\n" << messages.textsFrom(vorher).toStdString();
        ASSERT_TRUE(erfassung.ok()) << messages.textsFrom(vorher).toStdString();
        sales::belegAktivieren(doc);
    }

    void angebotErstellen() {
        SCOPED_TRACE("Schritt 3: Angebot");
        sales::BelegAufruf aufruf;
        aufruf.nkat = ordnerAngebote;
        aufruf.nart = kAngebot;
        aufruf.nadrid = kunde;
        auto doc = belegformular(aufruf, "ANG-MB", kAngebot);
        ASSERT_GT(doc->aufnid, 0);
        angebot = doc->aufnid;
        ASSERT_NO_FATAL_FAILURE(editorPosition(*doc, welle, "4"));
        ASSERT_NO_FATAL_FAILURE(editorPosition(*doc, montage, "2"));
        ASSERT_NO_FATAL_FAILURE(schnellPosition(*doc, lager, "12"));
        const std::size_t vorher = messages.shown().size();
        ASSERT_TRUE(ok(*doc)) << messages.textsFrom(vorher).toStdString();

        namespace A = F::auftrag;
        EXPECT_EQ(text(A::kTable, A::auf_cfaufnr, A::auf_nid, angebot), jahresNummer("AN", 1));
        EXPECT_EQ(positionen(angebot), QStringList({QStringLiteral("Antriebswelle 4.00 x 120.00 -0.00 % = 120.00"),
                                                    QStringLiteral("Montage 2.00 x 65.00 -0.00 % = 65.00"),
                                                    QStringLiteral("Kugellager 12.00 x 8.00 -5.00 % = 7.60")}));
        EXPECT_EQ(betrag(A::kTable, A::auf_nwert, A::auf_nid, angebot), QStringLiteral("701.20"));
        EXPECT_EQ(gefiltert(angebot, kAngebot), QList<qint64>{ordnerAngebote});
    }

    // ---- Steps 4 and 5: prints --------------------------------------------------------------

    // The print dialog's run for one document with the shipped definition `definition` of its
    // type, to a PDF without showing it; the text of the produced file.
    QString drucken(int typ, qint64 beleg, const char* definition, const char* datei) {
        const std::size_t vorher = messages.shown().size();
        db::DataSession session(*tenant);
        output::print::ListenAnfrage anfrage;
        anfrage.nstatus = typ;
        anfrage.nstatus2 = typ == kRechnung || typ == kLieferschein ? 20000 : typ;
        anfrage.nid = beleg;
        anfrage.nuserlogin = frame::appContext().user.nuserlogin;
        output::print::DruckDialogStand stand;
        stand.nstatus = typ;
        stand.nid = beleg;
        for (const output::print::Druckeintrag& e : output::print::cursorerstellen(session, anfrage))
            if (e.standard && e.text == n(definition))
                stand.gewaehlt = e;
        EXPECT_TRUE(stand.gewaehlt) << "the shipped definition " << definition << " is not offered";
        if (!stand.gewaehlt)
            return {};
        output::print::DruckKontext kontext;
        kontext.nuserlogin = frame::appContext().user.nuserlogin;
        QString dateien = home.filePath(n(datei));
        // Format 1 is the PDF; the output is written without opening a viewer.
        EXPECT_TRUE(output::print::drucken(session, stand, kontext, 1, 4, &dateien)) << messages.textsFrom(vorher).toStdString();
        const QString pdf = dateien.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
        EXPECT_TRUE(QFile::exists(pdf)) << "no PDF written\n" << messages.textsFrom(vorher).toStdString();
        return QFile::exists(pdf) ? test::pdfText(pdf).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")) : QString();
    }

    void angebotDrucken() {
        SCOPED_TRACE("Schritt 4: Angebot drucken");
        messages.answer(QStringLiteral("Ausdruck OK?"), ResultYes);
        const QString pdf = drucken(kAngebot, angebot, "Angebot", "Angebot.pdf");
        EXPECT_TRUE(pdf.contains(QStringLiteral("Angebot ") + jahresNummer("AN", 1))) << pdf.toStdString();
        for (const char* erwartet : {"Kunde AG", "Industriestr. 5", "50667 Köln", "Antriebswelle", "Montage",
                                     "Kugellager", "480,00", "130,00", "91,20", "Summe netto 701,20", "zzgl. 19 % MwSt. 133,23",
                                     "Gesamtbetrag 834,43"})
            EXPECT_TRUE(pdf.contains(n(erwartet))) << erwartet << "\n" << pdf.toStdString();
    }

    // The take-over `posueber` into a new successor of `art` with every offered row, as OK of
    // its dialog takes it; then the successor's form closed with OK.
    qint64 nachfolger(qint64 quelle, int art) {
        const std::size_t vorher = messages.shown().size();
        sales::followup::TakeOver uebernahme(*tenant);
        sales::followup::Aufruf aufruf;
        aufruf.nid = quelle;
        aufruf.nstatus = art;
        EXPECT_TRUE(uebernahme.starten(aufruf)) << messages.textsFrom(vorher).toStdString();
        const sales::followup::Ergebnis e = uebernahme.ok();
        EXPECT_TRUE(e.ok && e.nauftrag > 0) << messages.textsFrom(vorher).toStdString();
        if (!e.ok || e.nauftrag <= 0)
            return 0;
        sales::BelegAufruf aufrufFormular;
        aufrufFormular.nid = e.nauftrag;
        aufrufFormular.nkat = e.nkat;
        aufrufFormular.nart = -2;
        auto doc = belegformular(aufrufFormular, e.ckey.toUtf8().constData(), art);
        EXPECT_TRUE(ok(*doc)) << messages.textsFrom(vorher).toStdString();
        return e.nauftrag;
    }

    void auftragLieferscheinRechnung() {
        SCOPED_TRACE("Schritt 5: Auftrag, Lieferschein, Rechnung");
        namespace A = F::auftrag;
        messages.answer(QStringLiteral("Ist das Angebot damit erledigt?"), ResultYes);
        auftrag = nachfolger(angebot, kAuftrag);
        ASSERT_GT(auftrag, 0);
        EXPECT_EQ(text(A::kTable, A::auf_cfaufnr, A::auf_nid, auftrag), jahresNummer("AU", 1));
        EXPECT_EQ(positionen(auftrag), positionen(angebot));
        EXPECT_EQ(gefiltert(auftrag, kAuftrag), QList<qint64>{ordnerAuftraege});
        EXPECT_EQ(bestand(), QStringLiteral("20.00")) << "an order posts no stock";

        messages.answer(QStringLiteral("Ist der Auftrag damit erledigt?"), ResultYes);
        messages.answer(QStringLiteral("Lagerbuchungen durchführen ?"), ResultYes);
        lieferschein = nachfolger(auftrag, kLieferschein);
        ASSERT_GT(lieferschein, 0);
        EXPECT_EQ(text(A::kTable, A::auf_cfaufnr, A::auf_nid, lieferschein), jahresNummer("LS", 1));
        EXPECT_EQ(bestand(), QStringLiteral("16.00"));
        EXPECT_EQ(bewegungen(lieferschein), QStringList{QStringLiteral("Stammartikel -4.00")}) << "the delivery note posts its stock once";

        // OK once more on the stored delivery note posts nothing twice.
        {
            sales::BelegAufruf wieder;
            wieder.nid = lieferschein;
            auto doc = belegformular(wieder, "LIE-MB", kLieferschein);
            EXPECT_TRUE(ok(*doc));
        }
        EXPECT_EQ(bestand(), QStringLiteral("16.00"));
        EXPECT_EQ(bewegungen(lieferschein), QStringList{QStringLiteral("Stammartikel -4.00")});

        messages.answer(QStringLiteral("Ist der Lieferschein damit erledigt?"), ResultYes);
        rechnung = nachfolger(lieferschein, kRechnung);
        ASSERT_GT(rechnung, 0);
        EXPECT_EQ(text(A::kTable, A::auf_cfaufnr, A::auf_nid, rechnung), jahresNummer("RE", 1));
        EXPECT_EQ(betrag(A::kTable, A::auf_nwert, A::auf_nid, rechnung), QStringLiteral("701.20"));
        EXPECT_EQ(betrag(A::kTable, A::auf_nrestwert, A::auf_nid, rechnung), QStringLiteral("701.20"));
        EXPECT_EQ(bestand(), QStringLiteral("16.00")) << "the invoice posts no stock";

        const QString pdf = drucken(kRechnung, rechnung, "Rechnung", "Rechnung.pdf");
        EXPECT_TRUE(pdf.contains(QStringLiteral("Rechnung ") + jahresNummer("RE", 1))) << pdf.toStdString();
        EXPECT_FALSE(pdf.contains(QStringLiteral("\u2022 \u2022"))) << "separators stand only between filled values\n" << pdf.toStdString();
        for (const char* erwartet : {"Kunde AG", "Antriebswelle", "Montage", "Kugellager", "701,20", "133,23",
                                     "834,43"})
            EXPECT_TRUE(pdf.contains(n(erwartet))) << erwartet << "\n" << pdf.toStdString();
    }

    // ---- Step 6 -----------------------------------------------------------------------------

    // The payment screen opened from the invoice: a new payment of the gross amount, the
    // invoice ticked in its list, OK books it and stores the payment.
    void zahlungZuordnen() {
        SCOPED_TRACE("Schritt 6: Zahlung");
        namespace Z = F::zahlungen;
        const std::size_t vorher = messages.shown().size();
        const sales::Zahlungseinstellungen einstellungen = sales::Zahlungseinstellungen::lesen();
        db::DataSession form(*tenant);
        db::Cursor& zahlung = form.openTable(n(Z::kTable), n(Z::kTable), db::OpenSpec::none());
        const qint64 zah = frame::neuer_datensatz(form, n(Z::kTable), n(Z::zah_nid));
        const QDate heute = QDate::currentDate();
        zahlung.setValue(n(Z::zah_nbetrag), db::Value(*Decimal::parse(QStringLiteral("834.43"))));
        zahlung.setValue(n(Z::zah_ddatum), db::Value(heute));
        zahlung.setValue(n(Z::zah_nadrid), db::Value(kunde));
        zahlung.setValue(n(Z::zah_ctext), db::Value(QStringLiteral("Überweisung")));

        sales::Zuordnung zuordnung;
        zuordnung.zeilen = offenePosten(zah, rechnung, einstellungen);
        ASSERT_EQ(zuordnung.zeilen.size(), 1u) << "the invoice is not among the open items";
        zuordnung.betraege.betrag = *Decimal::parse(QStringLiteral("834.43"));
        zuordnung.auftragswert = [this](qint64 id) { return sales::getauftragswert(*tenant, id); };
        zuordnung.ankreuzen(0, true);
        const sales::Buchungsergebnis r =
            sales::zahlungBuchen(form, zuordnung, {zah, heute, kunde, QStringLiteral("KUNDE AG"), QStringLiteral("Überweisung")}, einstellungen);
        ASSERT_TRUE(r.gebucht) << messages.textsFrom(vorher).toStdString();
        zahlung.setValue(n(Z::zah_naufid), db::Value(r.naufid));
        ASSERT_TRUE(form.commit(zahlung).ok);

        namespace A = F::auftrag;
        EXPECT_EQ(betrag(A::kTable, A::auf_nrestwert, A::auf_nid, rechnung), QStringLiteral("0.00"));
        EXPECT_TRUE(wert(A::kTable, A::auf_lber, A::auf_nid, rechnung).toBool()) << "the invoice is not set paid";
        // A new payment of the customer finds nothing open any more.
        db::DataSession naechste(*tenant);
        naechste.openTable(n(Z::kTable), n(Z::kTable), db::OpenSpec::none());
        const qint64 neu = frame::neuer_datensatz(naechste, n(Z::kTable), n(Z::zah_nid));
        EXPECT_TRUE(offenePosten(neu, 0, einstellungen).empty()) << "open items left after the payment";
    }

    std::vector<sales::Zuordnungszeile> offenePosten(qint64 zah, qint64 ziel, const sales::Zahlungseinstellungen& e) {
        sales::ListenAnfrage a;
        a.zahId = zah;
        a.neu = true;
        a.ziel = ziel;
        a.zahler = kunde;
        a.datum = QDate::currentDate();
        return sales::offenePostenAufbauen(*tenant, a, e);
    }

    // ---- Step 7 -----------------------------------------------------------------------------

    // The folder picker "ordner" is a dialog: the user's choice is scripted in its place, once
    // the program is seen to have one.
    void ordnerWahl(qint64 ordner, const char* key) {
        nav::registerSubsystem(QStringLiteral("ordner"), [=, this](const QVariantMap& args, QVariantMap& answer) {
            gefragt << args.value(QStringLiteral("typ")).toInt();
            answer = {{QStringLiteral("nwohin"), ordner}, {QStringLiteral("ckey"), n(key)}, {QStringLiteral("lkopie"), false},
                      {QStringLiteral("lansprech"), false}, {QStringLiteral("lnuransprech"), false}, {QStringLiteral("labort"), false}};
            return true;
        });
    }

    void kopierenUndVerschieben() {
        SCOPED_TRACE("Schritt 7: Auftrag kopieren und verschieben");
        ASSERT_TRUE(nav::hasSubsystem(QStringLiteral("ordner"))) << "the program registers no folder picker \"ordner\"";
        const std::vector<nav::MenuBaumRow> registry = nav::readMenuBaum(QDir(programm()).filePath(QStringLiteral("menu/menubaum.csv"))).rows;
        const nav::MenuBaumRow* auftraege = nav::findType(registry, kAuftrag);
        ASSERT_TRUE(auftraege);
        messages.answer(QStringLiteral("Kalkulation kopieren"), ResultNo);

        // "Kopieren" in the navigator on the order, into the order folder.
        ordnerWahl(ordnerAuftraege, "AUF-MB");
        std::size_t vorher = messages.shown().size();
        entries::CopyRequest kopie;
        kopie.listType = kAuftrag;
        kopie.table = auftraege->table;
        kopie.idField = auftraege->katfield;
        kopie.weitere = auftraege->weitere;
        kopie.ids = {auftrag};
        kopie.currentKey = QStringLiteral("AUF-MB");
        kopie.currentFolder = ordnerAuftraege;
        const entries::CopyOutcome kopiert = entries::eintragKopieren(*tenant, kopie, frame::appContext().user.nuserlogin);
        ASSERT_TRUE(kopiert.result) << messages.textsFrom(vorher).toStdString();
        ASSERT_EQ(kopiert.copies.size(), 1u) << messages.textsFrom(vorher).toStdString();
        const qint64 neu = kopiert.copies.front();
        namespace A = F::auftrag;
        EXPECT_EQ(wert(A::kTable, A::auf_nstatus, A::auf_nid, neu).toInt(), kAuftrag);
        EXPECT_EQ(text(A::kTable, A::auf_cfaufnr, A::auf_nid, neu), jahresNummer("AU", 2));
        EXPECT_EQ(positionen(neu), positionen(auftrag));
        EXPECT_EQ(gefiltert(neu, kAuftrag), QList<qint64>{ordnerAuftraege});

        // "Verschieben" of the copy from the order folder into the archive.
        ordnerWahl(ordnerArchiv, "AUF-AR");
        vorher = messages.shown().size();
        nav::MoveRequest verschieben;
        verschieben.listType = kAuftrag;
        verschieben.shownFolder = ordnerAuftraege;
        verschieben.entries = {{neu, 0}};
        const nav::MoveOutcome bewegt = nav::eintragVerschieben(*tenant, registry, verschieben, frame::appContext().user.nuserlogin);
        EXPECT_TRUE(bewegt.ok && bewegt.moved == 1) << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(gefiltert(neu, kAuftrag), QList<qint64>{ordnerArchiv});
        EXPECT_EQ(gefiltert(auftrag, kAuftrag), QList<qint64>{ordnerAuftraege}) << "the source stays where it was";
        EXPECT_EQ(gefragt, QList<int>({kAuftrag, kAuftrag}));
    }

    // ---- Reads ------------------------------------------------------------------------------

    QVariant wert(const char* table, const char* feld, const char* key, qint64 id) {
        return tenant->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", feld, table, key), {id});
    }
    QString text(const char* table, const char* feld, const char* key, qint64 id) { return wert(table, feld, key, id).toString().trimmed(); }
    QString betrag(const char* table, const char* feld, const char* key, qint64 id) {
        return QString::number(wert(table, feld, key, id).toDouble(), 'f', 2);
    }
    // The shaft's stock: the article's total and the sum of its parcels agree.
    QString bestand() {
        namespace A = F::artikel;
        namespace L = F::artlager;
        const QString artikel = betrag(A::kTable, A::art_nbestand, A::art_nid, welle);
        const QString parcels = QString::number(
            tenant->scalar(db::sqlText(u"SELECT COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND ", L::ala_nbestand, L::kTable, L::ala_nartid) +
                               db::liveRows(*tenant),
                           {welle})
                .toDouble(),
            'f', 2);
        return artikel == parcels ? artikel : artikel + QStringLiteral(" / parcels ") + parcels;
    }
    // The live positions as "short text quantity x base price -discount % = unit price", by number.
    QStringList positionen(qint64 beleg) {
        namespace D = F::auftragdetail;
        QStringList out;
        QSqlQuery q = tenant->exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", D::adt_cprodukt, D::adt_nmenge,
                                               D::adt_nvko, D::adt_nrab, D::adt_nvk, D::kTable, D::adt_naufid) +
                                       db::liveRows(*tenant) + db::sqlText(u" ORDER BY {}", D::adt_npos),
                                   {beleg});
        const auto zahl = [&](int i) { return QString::number(q.value(i).toDouble(), 'f', 2); };
        while (q.next())
            out << QStringLiteral("%1 %2 x %3 -%4 % = %5").arg(q.value(0).toString().trimmed(), zahl(1), zahl(2), zahl(3), zahl(4));
        return out;
    }
    // The live stock movements of a document's positions, by id: the quantity and whether it
    // was posted on the position's master article.
    QStringList bewegungen(qint64 beleg) {
        namespace L = F::lagerbewegungen;
        namespace D = F::auftragdetail;
        QStringList out;
        QSqlQuery q = tenant->exec(db::sqlText(u"SELECT l.{}, d.{}, l.{} FROM {} l JOIN {} d ON d.{} = l.{} WHERE d.{} = ? AND l.",
                                               L::lag_nartid, D::adt_nartid2, L::lag_nmenge, L::kTable, D::kTable, D::adt_nid,
                                               L::lag_nadtid, D::adt_naufid) +
                                       db::liveRows(*tenant) + db::sqlText(u" ORDER BY l.{}", L::lag_nid),
                                   {beleg});
        while (q.next())
            out << (q.value(0).toLongLong() == q.value(1).toLongLong() ? QStringLiteral("Stammartikel ")
                                                                        : QStringLiteral("Artikel %1 statt Stammartikel %2 ")
                                                                              .arg(q.value(0).toLongLong())
                                                                              .arg(q.value(1).toLongLong())) +
                       QString::number(q.value(2).toDouble(), 'f', 2);
        return out;
    }
    // The folders a document is filed in under its kind.
    QList<qint64> gefiltert(qint64 beleg, int art) {
        namespace Z = F::katzuordnung;
        QList<qint64> out;
        QSqlQuery q = tenant->exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", Z::akt_nkatid, Z::kTable, Z::akt_nzuord,
                                               Z::akt_nstatus) +
                                       db::liveRows(*tenant) + db::sqlText(u" ORDER BY {}", Z::akt_nkatid),
                                   {beleg, art});
        while (q.next())
            out << q.value(0).toLongLong();
        return out;
    }

    QTemporaryDir home;
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> tenant;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    test::AnswersByText messages;
    qint64 ordnerAngebote = 0, ordnerAuftraege = 0, ordnerLieferscheine = 0, ordnerRechnungen = 0, ordnerArchiv = 0, platz = 0;
    qint64 kunde = 0, welle = 0, lager = 0, montage = 0;
    qint64 angebot = 0, auftrag = 0, lieferschein = 0, rechnung = 0;
    QList<int> gefragt;
};

TEST_P(SalesRoad, FromANewTenantToThePaidInvoice) {
    ASSERT_NO_FATAL_FAILURE(mandantAnlegen());
    ASSERT_NO_FATAL_FAILURE(grunddaten());
    ASSERT_NO_FATAL_FAILURE(kundeAnlegen());
    ASSERT_NO_FATAL_FAILURE(artikelUndBestand());
    ASSERT_NO_FATAL_FAILURE(angebotErstellen());
    ASSERT_NO_FATAL_FAILURE(angebotDrucken());
    ASSERT_NO_FATAL_FAILURE(auftragLieferscheinRechnung());
    ASSERT_NO_FATAL_FAILURE(zahlungZuordnen());
    ASSERT_NO_FATAL_FAILURE(kopierenUndVerschieben());
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesRoad, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
