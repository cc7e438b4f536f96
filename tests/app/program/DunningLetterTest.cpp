// The dunning on a tenant as the program makes one: it ships the dunning texts of every level,
// and the print dialog of the open-items list prints the letters with fee, interest and, as the
// other letters, the firm's letterhead, sender line and footer; PDF is offered as for them.
#include "frame/rights/Rights.h"
#include "masters/catalogues/forms/ZeitraumForm.h"
#include "output/Druckdefinitionen.h"
#include "sales/print/forms/DruckDialog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "sales/receivables/Mahntexte.h"
#include "schema/Fields.h"
#include "tests/app/program/AnswersByText.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/support/SchemaTables.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace mc = masters::catalogues;
using sales::print::DruckDialog;

QString n(const char* text) { return QString::fromUtf8(text); }

// What a letter of a level shows for one invoice of 100.00 net at 19 %: open 119.00.
struct Brief {
    int stufe;
    const char* titel;
    const char* zinsen;
    const char* gebuehr;
    const char* zuZahlen;
};
constexpr Brief kErste{1, "1. Mahnung", "1,19", "5,00", "125,19"};
constexpr Brief kZweite{2, "2. Mahnung", "2,38", "10,00", "131,38"};

class DunningLetter : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        // The program folder holds the shipped print definitions and layouts.
        for (const char* shipped : {"menu", "reports"})
            ASSERT_TRUE(QFile::link(QDir(n(MIVO_SOURCE_DIR)).filePath(n(shipped)), home.filePath(n(shipped))));
        output::setzeStandarddefinitionen(output::ladeStandarddefinitionen(home.filePath(n("menu/ausdrucke.csv"))));
        frame::invalidateRights();
        DruckDialog::setDruckerquelle([] { return QStringList{n("Drucker A")}; });
        mc::ZeitraumForm::setDruckerquellen([] { return QStringList{n("Drucker A")}; }, [] { return n("Drucker A"); });
        messages.answer(n("War der Ausdruck ok ?"), frame::ResultNo);
    }
    void TearDown() override {
        *zeitraumWartet = false;
        mc::ZeitraumForm::setDruckerquellen([] { return QStringList(); }, [] { return QString(); });
        DruckDialog::setDruckerquelle({});
        liste.reset();
        frame::invalidateRights();
        ProgramTenant::TearDown();
    }

    qint64 zeile(const char* table, const char* key, QVariantMap v) { return insertKeyedRow(*db, n(table), n(key), std::move(v)); }

    // The own address with its postal block: what the letterheads print.
    void eigeneFirma() {
        namespace R = F::adresse;
        namespace A = F::anschrift;
        const qint64 firma = zeile(R::kTable, R::adr_nid,
                                   {{n(R::adr_leigen), true},
                                    {n(R::adr_cname), n("Metallbau Muster GmbH")},
                                    {n(R::adr_cmatch), n("METALLBAU MUSTER GMBH")},
                                    {n(R::adr_cstrasse), n("Industriestraße 12")},
                                    {n(R::adr_cplz), n("70173")},
                                    {n(R::adr_cort), n("Stuttgart")},
                                    {n(R::adr_ctel1), n("0711 123456-0")}});
        zeile(A::kTable, A::ans_nid,
              {{n(A::ans_nadrid), firma}, {n(A::ans_nstans), 0}, {n(A::ans_mans), n("Metallbau Muster GmbH\rIndustriestraße 12\r70173 Stuttgart")}});
    }
    // A customer who may be dunned, and an invoice of 100.00 net at the shipped 19 % rate, due
    // 30 days ago, at the level given.
    qint64 ueberfaellig(const char* kunde, const char* nummer, int stufe) {
        namespace R = F::adresse;
        namespace A = F::auftrag;
        const qint64 adresse =
            zeile(R::kTable, R::adr_nid, {{n(R::adr_cmatch), n(kunde)}, {n(R::adr_cname), n(kunde)}, {n(R::adr_lmahn), true}});
        return zeile(A::kTable, A::auf_nid,
                     {{n(A::auf_nstatus), 13},
                      {n(A::auf_cfaufnr), n(nummer)},
                      {n(A::auf_nadrid), adresse},
                      {n(A::auf_mrans), n(kunde) + n("\rHauptstr. 1\r50667 Köln")},
                      {n(A::auf_deing), QDate::currentDate().addDays(-60)},
                      {n(A::auf_nnetto), 30},
                      {n(A::auf_nwert), n("100.00")},
                      {n(A::auf_nrestwert), n("100.00")},
                      {n(A::auf_nust), 1},
                      {n(A::auf_nmahn), stufe}});
    }

    // The open-items list with the invoices marked, and the print dialog over it as the
    // navigator's print opens it for type -66.
    std::unique_ptr<DruckDialog> druckdialog(const std::vector<qint64>& markiert) {
        liste = std::make_unique<db::DataSession>(*db);
        db::Cursor& erg =
            liste->createCursor(n("curerg"), {{n("auswahl"), db::FieldType::Logical}, {n("interne_id"), db::FieldType::Integer}});
        for (qint64 id : markiert) {
            erg.append();
            erg.setValue(n("auswahl"), db::Value(true));
            erg.setValue(n("interne_id"), db::Value(id));
        }
        erg.first();
        sales::print::DruckAufruf aufruf;
        aufruf.typ = -66;
        auto dialog = std::make_unique<DruckDialog>(*liste, aufruf);
        EXPECT_TRUE(dialog->oeffnen()) << messages.textsFrom(0).toStdString();
        return dialog;
    }
    static QCheckBox* kopfFuss(DruckDialog& d) {
        for (QCheckBox* box : d.findChildren<QCheckBox*>())
            if (box->text() == n("Kopf u. Fuß drucken"))
                return box;
        return nullptr;
    }
    // The period dialog the run opens is confirmed with its own OK, once it is open.
    void zeitraumBestaetigen(int warten = 0) {
        const std::shared_ptr<bool> wartet = zeitraumWartet;
        QTimer::singleShot(warten, [this, wartet] {
            if (!*wartet)
                return;
            if (auto* form = qobject_cast<mc::ZeitraumForm*>(QApplication::activeModalWidget())) {
                ++zeitraumBestaetigt;
                form->ok->click();
            } else {
                zeitraumBestaetigen(10);  // not open yet
            }
        });
    }
    // Presses one of the dialog's buttons; the run opens the period dialog on the way.
    void druecken(DruckDialog& d, const char* knopf) {
        QPushButton* b = d.findChild<QPushButton*>(n(knopf));
        ASSERT_NE(b, nullptr) << knopf;
        ASSERT_TRUE(b->isEnabled()) << knopf;
        const int vorher = zeitraumBestaetigt;
        zeitraumBestaetigen();
        b->click();
        *zeitraumWartet = false;  // an answer still pending has nothing to answer any more
        zeitraumWartet = std::make_shared<bool>(true);
        EXPECT_EQ(zeitraumBestaetigt, vorher + 1) << "the period dialog was not opened\n" << messages.textsFrom(0).toStdString();
        EXPECT_TRUE(d.stand().geschlossen) << "the dunning closes the print dialog";
    }
    // The filed copies of the letters, by path.
    QStringList kopien() const {
        QStringList out;
        QDirIterator it(home.filePath(n("Anhänge")), {n("*.PDF")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        out.sort();
        return out;
    }
    static QString text(const QString& pdf) { return pdfText(pdf).replace(QRegularExpression(n("\\s+")), n(" ")); }
    static void zeigtBrief(const QString& seite, const Brief& b) {
        for (const char* teil : {b.titel, "119,00", b.zinsen, b.gebuehr, b.zuZahlen, "Zu zahlender Betrag €"})
            EXPECT_TRUE(seite.contains(n(teil))) << teil << "\n" << seite.toStdString();
        // The shipped pre-text with its placeholder filled: payments up to yesterday count.
        EXPECT_TRUE(seite.contains(QDate::currentDate().addDays(-1).toString(n("dd.MM.yyyy")))) << seite.toStdString();
        EXPECT_FALSE(seite.contains(n("<<"))) << seite.toStdString();
    }
    // Letterhead (firm), sender line above the address and footer (the firm's phone).
    static void zeigtKopfUndFuss(const QString& seite, bool ja) {
        for (const char* teil : {"Metallbau Muster GmbH", "Industriestraße 12", "Telefon: 0711 123456-0"})
            EXPECT_EQ(seite.contains(n(teil)), ja) << teil << "\n" << seite.toStdString();
    }

    AnswersByText messages;
    RecordingOutputs outputs;
    std::unique_ptr<db::DataSession> liste;
    std::shared_ptr<bool> zeitraumWartet = std::make_shared<bool>(true);
    int zeitraumBestaetigt = 0;
};

// The new tenant holds one pre-text (title, fee, flat interest rate) and one after-text for the
// levels 0 to 3 and for letters that mix levels; the run reads them as written, and a level
// beyond them falls back to its default title without fee or interest.
TEST_P(DunningLetter, NewTenantShipsTheTextsOfEveryLevel) {
    const struct {
        int stufe;
        const char* titel;
        const char* gebuehr;
        const char* zins;
    } stufen[] = {{-1, "Mahnung", "5.00", "1.00"},
                  {0, "Zahlungserinnerung", "0.00", "0.00"},
                  {1, "1. Mahnung", "5.00", "1.00"},
                  {2, "2. Mahnung", "10.00", "2.00"},
                  {3, "Letzte Mahnung", "15.00", "3.00"}};
    const sales::mahnung::Mahntexte texte = sales::mahnung::Mahntexte::lesen(*db);
    for (const auto& s : stufen) {
        SCOPED_TRACE(s.stufe);
        const sales::mahnung::Mahntext m = texte.stufe(s.stufe);
        EXPECT_EQ(m.titel, n(s.titel));
        EXPECT_EQ(m.gebuehr.toString(2), n(s.gebuehr));
        EXPECT_EQ(m.zins.toString(2), n(s.zins));
        EXPECT_TRUE(m.vortext.contains(n("<<zahlung_gebucht>>"))) << m.vortext.toStdString();
        EXPECT_FALSE(m.nachtext.trimmed().isEmpty());
    }
    const sales::mahnung::Mahntext danach = texte.stufe(4);
    EXPECT_TRUE(danach.titel.isEmpty() && danach.vortext.isEmpty() && danach.gebuehr.isZero() && danach.zins.isZero());
    // One text per kind and level, as the text master keeps them.
    namespace T = F::texte;
    EXPECT_EQ(db->scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} IN (4, 5)", T::kTable, T::txt_ntyp)).toInt(), 10);
    EXPECT_EQ(db->scalar(db::sqlText(u"SELECT COUNT(*) FROM (SELECT DISTINCT {}, {} FROM {} WHERE {} IN (4, 5)) d", T::txt_ntyp,
                                     T::txt_ntyp2, T::kTable, T::txt_ntyp))
                  .toInt(),
              10);
}

// The dunning entry of the open-items list is a report entry of the dialog: "Vorschau", PDF and
// Tiff. Its PDF button writes the letter, with letterhead and footer as every PDF, and the
// shipped fee and interest of the invoice's level.
TEST_P(DunningLetter, PdfButtonWritesTheLetterWithLetterheadFeeAndInterest) {
    eigeneFirma();
    const qint64 re = ueberfaellig("Kunde AG", "RE-1", kErste.stufe);
    auto d = druckdialog({re});
    ASSERT_FALSE(d->eintraege().empty());
    EXPECT_EQ(d->eintraege()[0].text, n("Mahnung"));
    EXPECT_EQ(d->vorschauText(), n("Vorschau"));
    EXPECT_TRUE(d->findChild<QPushButton*>(n("Basebutton3"))->isEnabled());
    EXPECT_TRUE(d->findChild<QPushButton*>(n("Basebutton5"))->isEnabled());
    // A PDF carries letterhead and footer even with the box left empty.
    QCheckBox* box = kopfFuss(*d);
    ASSERT_NE(box, nullptr);
    if (box->isChecked())
        box->click();
    const QString datei = home.filePath(n("Mahnung Kunde AG.pdf"));
    outputs.saveAnswer = datei;
    ASSERT_NO_FATAL_FAILURE(druecken(*d, "Basebutton3"));
    ASSERT_EQ(outputs.asked.size(), 1);
    EXPECT_TRUE(outputs.asked[0].contains(n("Mahnung.pdf"))) << outputs.asked[0].toStdString();
    ASSERT_TRUE(QFile::exists(datei)) << messages.textsFrom(0).toStdString();
    const QString pdf = text(datei);
    zeigtBrief(pdf, kErste);
    zeigtKopfUndFuss(pdf, true);
    EXPECT_TRUE(outputs.previews.empty());
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// The preview prints letterhead, sender line and footer only when "Kopf u. Fuß drucken" is
// ticked, on every letter of the run; the filed copies, PDFs, always carry them. Each letter
// shows the fee and interest of its invoice's level.
TEST_P(DunningLetter, PreviewPrintsLetterheadAndFooterAsTheBoxSays) {
    eigeneFirma();
    const std::vector<qint64> rechnungen{ueberfaellig("Kunde AG", "RE-1", kErste.stufe), ueberfaellig("Huber KG", "RE-2", kZweite.stufe)};
    for (const bool angekreuzt : {true, false}) {
        SCOPED_TRACE(angekreuzt ? "ticked" : "not ticked");
        outputs.previews.clear();
        const QStringList vorher = kopien();
        auto d = druckdialog(rechnungen);
        QCheckBox* box = kopfFuss(*d);
        ASSERT_NE(box, nullptr);
        if (box->isChecked() != angekreuzt)
            box->click();
        ASSERT_NO_FATAL_FAILURE(druecken(*d, "vorschau"));
        ASSERT_EQ(outputs.previews.size(), 2u) << messages.textsFrom(0).toStdString();
        zeigtBrief(outputs.previews[0], kErste);
        zeigtBrief(outputs.previews[1], kZweite);
        for (const QString& seite : outputs.previews)
            zeigtKopfUndFuss(seite, angekreuzt);
        QStringList neu = kopien();
        for (const QString& k : vorher)
            neu.removeAll(k);
        ASSERT_EQ(neu.size(), 2);
        for (const QString& kopie : neu)
            zeigtKopfUndFuss(text(kopie), true);
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, DunningLetter, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
