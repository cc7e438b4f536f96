// The sales road walked through the program's own registration and its shown forms, on both
// engines: a new tenant, a customer and articles with stock, an offer with a tier discount
// printed to PDF, order, delivery note with its stock posting, invoice with its PDF, the payment,
// the order copied and moved into another folder, and an overdue invoice dunned. Every value is
// typed through key events into the forms and their own buttons are pressed; then the stored rows
// and the printed PDFs are read. Each step is one function; a failure names its step.

#include "articles/forms/ArtikelBeschreibungSeiten.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "masters/catalogues/forms/ZeitraumForm.h"
#include "masters/forms/AdresseForm.h"
#include "masters/forms/OrdnerForm.h"
#include "office/forms/WiedervorlageForm.h"
#include "output/Services.h"
#include "sales/print/forms/DruckDialog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/followup/forms/PosueberForm.h"
#include "sales/positions/forms/PositionForm.h"
#include "sales/positions/forms/PositionHauptseite.h"
#include "sales/positions/forms/SchnellerfassungForm.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/receivables/OffenePosten.h"
#include "sales/receivables/Zahlungseinstellungen.h"
#include "sales/receivables/forms/ZahlungForm.h"
#include "schema/Fields.h"
#include "stock/postings/forms/BestandsbuchungForm.h"
#include "tests/app/program/RoadTenant.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/support/FormFinden.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Tippen.h"
#include "tests/navigator/ListWindowSteps.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboArtikel.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidgetItem>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable texts in the road's failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace mivo {
namespace {

namespace F = mivo::fields;
using frame::ResultNo;
using frame::ResultYes;

QString n(const char* name) { return QString::fromUtf8(name); }

// A number of the new tenant's yearly ranges: "AN-26-0001".
QString jahresNummer(const char* kuerzel, int zaehler) {
    return QStringLiteral("%1-%2-%3").arg(n(kuerzel), QDate::currentDate().toString(QStringLiteral("yy"))).arg(zaehler, 4, 10, QLatin1Char('0'));
}

// The document kinds of the road.
constexpr int kAngebot = 10, kAuftrag = 11, kRechnung = 13, kLieferschein = 14;

// Typed as a user types into the shown box bound to `feld`: focused, overtyped key by key, left
// with Tab; a box that takes the entry lets the focus go.
void tippen(QWidget* fenster, const char* feld, const QString& text, const char* alias = nullptr) {
    QLineEdit* box = test::gebunden<QLineEdit>(fenster, n(feld), alias ? n(alias) : QString());
    ASSERT_NE(box, nullptr) << "no shown box for " << feld;
    ASSERT_TRUE(test::fokussieren(box)) << feld << " takes no focus";
    test::tippen(box, text);
    ASSERT_FALSE(box->hasFocus()) << feld << " keeps the focus after " << text.toStdString();
}
void tippen(QLineEdit* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(test::fokussieren(box)) << box->objectName().toStdString() << " takes no focus";
    test::tippen(box, text);
    ASSERT_FALSE(box->hasFocus()) << box->objectName().toStdString() << " keeps the focus after " << text.toStdString();
}

// The form's own OK pressed: the form closes (an entry form deletes itself on closing).
template <class Form>
void okDruecken(QPointer<Form>& form, test::AnswersByText& messages) {
    ASSERT_FALSE(form.isNull());
    QAbstractButton* ok = form->okButton();
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isEnabled()) << "OK is disabled";
    const std::size_t vorher = messages.shown().size();
    ok->click();
    QApplication::processEvents();
    ASSERT_TRUE(test::abwarten([&] { return form.isNull() || !form->isVisible(); })) << "the form stays open\n" << messages.textsFrom(vorher).toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The system's open, print and save-dialog actions: the save dialog answers the road's file,
// nothing is shown.
class RoadShell : public output::Shell {
public:
    bool open(const QString& file, QString&) override {
        geoeffnet << file;
        return true;
    }
    bool print(const QString&, QString& error) override {
        error = QStringLiteral("kein Drucker");
        return false;
    }
    std::optional<QString> askSaveFile(const QString&, const QString&, const QString&) override { return ziel; }
    QString ziel;
    QStringList geoeffnet;
};

class SalesRoad : public test::RoadTenant {
protected:
    void SetUp() override {
        test::RoadTenant::SetUp();
        output::setShell(&shell);
    }
    void TearDown() override {
        output::setShell(nullptr);
        masters::catalogues::ZeitraumForm::setDruckerquellen([] { return QStringList(); }, [] { return QString(); });
        sales::print::DruckDialog::setDruckerquelle({});
        test::RoadTenant::TearDown();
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
        // The copy's invoice is filed in the invoice folder named as the archive.
        s.insertRow(n(K::kTable), {{n(K::kat_ckey), QStringLiteral("RE-AR")}, {n(K::kat_cparent), QStringLiteral("RE")},
                                   {n(K::kat_ctext), QStringLiteral("Archiv")}, {n(K::kat_ntyp), kRechnung}});
        ordnerArchiv = s.insertRow(n(K::kTable), {{n(K::kat_ckey), QStringLiteral("AUF-AR")}, {n(K::kat_cparent), QStringLiteral("AUF")},
                                                  {n(K::kat_ctext), QStringLiteral("Archiv")}, {n(K::kat_ntyp), kAuftrag}});
        // The system switch "Formularabfrage vor Druck aus Vorgängen": "Drucken" on a document
        // opens the print dialog instead of printing its first definition at once.
        ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("druckabfrage"), QStringLiteral("1")));
        namespace M = F::mengeneinheit;
        s.insertRow(n(M::kTable), {{n(M::ein_cbez), QStringLiteral("Stk")}, {n(M::ein_ntyp), 4}});
        namespace L = F::lagerplatz;
        platz = tenant->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ", L::lpl_nid, L::kTable, L::lpl_lstd) + tenant->trueLiteral() +
                               QStringLiteral(" AND \"row_deleted\" = ") + tenant->falseLiteral())
                    .toLongLong();
        ASSERT_GT(platz, 0) << "the new tenant has no default stock place";
        EXPECT_EQ(text(L::kTable, L::lpl_cbez, L::lpl_nid, platz), QStringLiteral("Hauptlager"));
    }

    // A customer typed into the address form as "Neu" in the address list opens it, saved with OK.
    void kundeAnlegen() {
        SCOPED_TRACE("Schritt 2: Kunde");
        const std::size_t vorher = messages.shown().size();
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("adresse"), {0, 0}})) << messages.textsFrom(vorher).toStdString();
        QPointer<masters::AdresseForm> form = test::offen<masters::AdresseForm>();
        ASSERT_FALSE(form.isNull()) << "no address form shown\n" << messages.textsFrom(vorher).toStdString();
        form->resize(1200, 860);
        namespace A = F::adresse;
        ASSERT_NO_FATAL_FAILURE(tippen(form, A::adr_cname, QStringLiteral("Kunde AG")));
        ASSERT_NO_FATAL_FAILURE(tippen(form, A::adr_cmatch, QStringLiteral("KUNDE AG")));
        ASSERT_NO_FATAL_FAILURE(tippen(form, A::adr_cstrasse, QStringLiteral("Industriestr. 5")));
        ASSERT_NO_FATAL_FAILURE(tippen(form, A::adr_cplz, QStringLiteral("50667")));
        ASSERT_NO_FATAL_FAILURE(tippen(form, A::adr_cort, QStringLiteral("Köln")));
        // The switch "Mahnung": the customer receives dunning letters.
        QCheckBox* mahnung = test::gebunden<QCheckBox>(form, n(A::adr_lmahn));
        ASSERT_NE(mahnung, nullptr);
        if (!mahnung->isChecked())
            QTest::mouseClick(mahnung, Qt::LeftButton, {}, QPoint(6, mahnung->height() / 2));
        ASSERT_TRUE(mahnung->isChecked());
        ASSERT_NO_FATAL_FAILURE(okDruecken(form, messages));
        kunde = tenant->scalar(db::sqlText(u"SELECT MAX({}) FROM {} WHERE {} = ? AND ", A::adr_nid, A::kTable, A::adr_cname) +
                                   db::liveRows(*tenant),
                               {QStringLiteral("Kunde AG")})
                    .toLongLong();
        ASSERT_GT(kunde, 0) << "the typed address is not stored\n" << messages.textsFrom(vorher).toStdString();
        ASSERT_EQ(text(A::kTable, A::adr_cname, A::adr_nid, kunde), QStringLiteral("Kunde AG"));
        EXPECT_EQ(text(A::kTable, A::adr_cmatch, A::adr_nid, kunde), QStringLiteral("KUNDE AG"));
        EXPECT_EQ(text(A::kTable, A::adr_cstrasse, A::adr_nid, kunde), QStringLiteral("Industriestr. 5"));
        EXPECT_EQ(text(A::kTable, A::adr_cplz, A::adr_nid, kunde), QStringLiteral("50667"));
        EXPECT_EQ(text(A::kTable, A::adr_cort, A::adr_nid, kunde), QStringLiteral("Köln"));
        EXPECT_TRUE(wert(A::kTable, A::adr_lmahn, A::adr_nid, kunde).toBool());
    }

    // An article typed into the article form as "Neu" in the article list opens it: number and
    // short text on "Beschreibung", the price and the first quantity tier with its discount on
    // its inner page "VK-Preise"; OK saves it.
    qint64 artikelAnlegen(const char* nummer, const char* kurztext, const char* vk, const char* staffel = nullptr,
                          const char* rabatt = nullptr) {
        const std::size_t vorher = messages.shown().size();
        EXPECT_TRUE(nav::openEntryForm({QStringLiteral("artikel"), {0, 0, 1}})) << messages.textsFrom(vorher).toStdString();
        QPointer<articles::ArtikelForm> form = test::offen<articles::ArtikelForm>();
        EXPECT_FALSE(form.isNull()) << "no article form shown\n" << messages.textsFrom(vorher).toStdString();
        if (form.isNull())
            return 0;
        form->resize(1200, 860);
        namespace A = F::artikel;
        bool getippt = false;
        [&] {
            ASSERT_TRUE(form->seiten->zeigen(QStringLiteral("Beschreibung")));
            ASSERT_NO_FATAL_FAILURE(tippen(form, A::art_nnr, n(nummer)));
            ASSERT_NO_FATAL_FAILURE(tippen(form, A::art_ckbez, n(kurztext)));
            auto* innen = form->seiten->findChild<articles::ArtikelBeschreibungSeiten*>();
            ASSERT_NE(innen, nullptr);
            innen->setCurrentIndex(innen->seite(QStringLiteral("VK-Preise")));
            QApplication::processEvents();
            ASSERT_NO_FATAL_FAILURE(tippen(form, A::art_nvk, n(vk)));
            if (staffel) {
                ASSERT_NO_FATAL_FAILURE(tippen(form, A::art_nmeng1, n(staffel)));
                ASSERT_NO_FATAL_FAILURE(tippen(form, A::art_nrab1, n(rabatt)));
            }
            ASSERT_NO_FATAL_FAILURE(okDruecken(form, messages));
            getippt = true;
        }();
        if (!getippt) {
            if (form)
                form->close();
            return 0;
        }
        const qint64 id = tenant->scalar(db::sqlText(u"SELECT MAX({}) FROM {} WHERE {} = ? AND ", A::art_nid, A::kTable, A::art_nnr) +
                                             db::liveRows(*tenant),
                                         {n(nummer)})
                              .toLongLong();
        EXPECT_GT(id, 0) << nummer << " is not stored\n" << messages.textsFrom(vorher).toStdString();
        return id;
    }

    // Three articles: a stock-kept shaft, bearings with a tier of 5 % from 10 pieces, assembly.
    // The shaft's opening stock is posted through the stock posting.
    void artikelUndBestand() {
        SCOPED_TRACE("Schritt 2: Artikel und Bestand");
        namespace A = F::artikel;
        welle = artikelAnlegen("AW-100", "Antriebswelle", "120", nullptr);
        lager = artikelAnlegen("KL-6204", "Kugellager", "8", "10", "5");
        montage = artikelAnlegen("MO-1", "Montage", "65", nullptr);
        ASSERT_TRUE(welle && lager && montage);
        EXPECT_EQ(betrag(A::kTable, A::art_nvk, A::art_nid, welle), QStringLiteral("120.00"));
        EXPECT_EQ(betrag(A::kTable, A::art_nvk, A::art_nid, lager), QStringLiteral("8.00"));
        EXPECT_EQ(betrag(A::kTable, A::art_nmeng1, A::art_nid, lager), QStringLiteral("10.00"));
        EXPECT_EQ(betrag(A::kTable, A::art_nrab1, A::art_nid, lager), QStringLiteral("5.00"));
        // The article form has no box for the stock flag: the shaft's row clicked in the main
        // window's article list, its command "Lagerteil" on the bar, the question answered Yes.
        {
            auto* fenster = dynamic_cast<navigator::Hauptfrm*>(hauptfenster());
            ASSERT_NE(fenster, nullptr) << "no main window";
            fenster->resize(1580, 900);
            ASSERT_NO_FATAL_FAILURE(test::clickNode(fenster->haupt(), QStringLiteral("Artikel"), QStringLiteral("ART")));
            ASSERT_NO_FATAL_FAILURE(zeileAnklicken(fenster->haupt(), welle));
            const std::size_t vorher = messages.shown().size();
            messages.answer(QStringLiteral("Soll bei den ausgewählten Datensätzen der Haken \"Lagerteil\""), ResultYes);
            QPushButton* lagerteil = fenster->toolbar().button(QStringLiteral("Basebutton46"));
            ASSERT_TRUE(lagerteil && fenster->toolbar().shows(QStringLiteral("Basebutton46")) && lagerteil->isEnabled());
            ASSERT_EQ(test::gelesen(lagerteil->text()), QStringLiteral("Lagerteil"));
            lagerteil->click();
            QApplication::processEvents();
            ASSERT_TRUE(wert(A::kTable, A::art_llager, A::art_nid, welle).toBool()) << messages.textsFrom(vorher).toStdString();
            EXPECT_FALSE(wert(A::kTable, A::art_llager, A::art_nid, lager).toBool()) << "only the clicked row";
        }
        // The opening stock: the menu's "Lagerbuchungen ..."; "ins Lager", the shaft's number,
        // the place, the quantity and the booking text typed, "Buchen u. Schließen".
        {
            const std::size_t vorher = messages.shown().size();
            messages.answer(QStringLiteral("gebucht"), frame::ResultOk);
            bool gebucht = false;
            const auto buchen = [&](stock::postings::forms::BestandsbuchungForm& f) {
                [&] {
                    ASSERT_NO_FATAL_FAILURE(tippen(f.nummer, QStringLiteral("AW-100")));
                    QApplication::processEvents();
                    ASSERT_EQ(f.artikel(), welle) << "the typed number chose no article\n" << messages.textsFrom(vorher).toStdString();
                    QAbstractButton* insLager = f.modus->button(2);
                    ASSERT_NE(insLager, nullptr);
                    QTest::mouseClick(insLager, Qt::LeftButton, {}, QPoint(6, insLager->height() / 2));
                    ASSERT_TRUE(insLager->isChecked());
                    ASSERT_NO_FATAL_FAILURE(tippen(f.lagerort->textBox(), QStringLiteral("Hauptlager")));
                    test::ueberschreiben(f.menge, QStringLiteral("20"));
                    QTest::keyClick(f.menge, Qt::Key_Tab);
                    ASSERT_EQ(f.menge->value(), 20.0);
                    test::ueberschreiben(f.buchungstext, QStringLiteral("Anfangsbestand"));
                    QTest::keyClick(f.buchungstext, Qt::Key_Tab);
                    f.cmdBuchenSchliessen->click();
                    QApplication::processEvents();
                    gebucht = !f.isVisible();
                }();
            };
            const bool modal = test::modalGesehen<stock::postings::forms::BestandsbuchungForm>(
                [&] { nav::openEntryForm({QStringLiteral("bestandsbuchung"), {}}); }, buchen);
            if (!modal) {
                stock::postings::forms::BestandsbuchungForm* f = test::offen<stock::postings::forms::BestandsbuchungForm>();
                ASSERT_NE(f, nullptr) << "no stock posting form\n" << messages.textsFrom(vorher).toStdString();
                buchen(*f);
            }
            ASSERT_TRUE(gebucht) << "the posting form stays open\n" << messages.textsFrom(vorher).toStdString();
        }
        ASSERT_EQ(bestand(), QStringLiteral("20.00"));
    }

    // ---- Step 3 -----------------------------------------------------------------------------

    // "Neue Position" beside the position tree: the document is saved and the position editor
    // opens; the article number typed (the article gives its short text and price), the
    // quantity typed, the editor's OK.
    void editorPosition(const char* nummer, const char* menge) {
        ASSERT_FALSE(beleg.isNull());
        const std::size_t vorher = messages.shown().size();
        QPushButton* neu = beleg->kopfseite()->knopf(QStringLiteral("Neue Position"));
        ASSERT_NE(neu, nullptr);
        ASSERT_TRUE(neu->isEnabled());
        neu->click();
        QApplication::processEvents();
        QPointer<sales::forms::PositionForm> editor = test::offen<sales::forms::PositionForm>();
        ASSERT_FALSE(editor.isNull()) << "no position editor opened\n" << messages.textsFrom(vorher).toStdString();
        sales::forms::PositionHauptseite* h = editor->hauptseite();
        namespace D = F::auftragdetail;
        namespace A = F::artikel;
        ui::BaseTextBox* artnr = h->feld(n(D::adt_cartnr));
        QLineEdit* nummernfeld = artnr && artnr->isVisibleTo(editor) ? static_cast<QLineEdit*>(artnr) : h->artikelWahl->txt_nnr();
        ASSERT_NO_FATAL_FAILURE(tippen(nummernfeld, n(nummer)));
        QApplication::processEvents();
        db::Cursor& pos = editor->edit().position();
        const QString kurztext = tenant->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_ckbez, A::kTable, A::art_nnr), {n(nummer)})
                                     .toString()
                                     .trimmed();
        const QString preis = QString::number(
            tenant->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_nvk, A::kTable, A::art_nnr), {n(nummer)}).toDouble(), 'f', 2);
        ASSERT_EQ(pos.value(n(D::adt_cprodukt)).toString().trimmed(), kurztext)
            << "the article gave the position no short text\n" << messages.textsFrom(vorher).toStdString();
        ASSERT_EQ(QString::number(pos.value(n(D::adt_nvko)).toDouble(), 'f', 2), preis)
            << "the article gave the position no price\n" << messages.textsFrom(vorher).toStdString();
        ASSERT_NO_FATAL_FAILURE(tippen(h->feld(n(D::adt_nmenge)), n(menge)));
        ASSERT_NO_FATAL_FAILURE(okDruecken(editor, messages));
        ASSERT_NO_FATAL_FAILURE(belegAktivieren());
    }

    // "Schnellerfassung" beside the position tree (modal): "Neue Position", the quantity and the
    // article number typed (its tiers set the discount), OK.
    void schnellPosition(const char* nummer, const char* menge) {
        ASSERT_FALSE(beleg.isNull());
        const std::size_t vorher = messages.shown().size();
        QPushButton* knopf = beleg->kopfseite()->knopf(QStringLiteral("Schnellerfassung"));
        ASSERT_NE(knopf, nullptr);
        bool gespeichert = false;
        const bool gesehen = test::modalGesehen<sales::forms::SchnellerfassungForm>(
            [&] { knopf->click(); },
            [&](sales::forms::SchnellerfassungForm& f) {
                [&] {
                    f.neuePos->click();
                    QApplication::processEvents();
                    ASSERT_NO_FATAL_FAILURE(tippen(f.feld(F::auftragdetail::adt_nmenge), n(menge)));
                    // The number box shows only under the setting "ArtikelNr"; else the article box
                    // finds the typed number.
                    ASSERT_NO_FATAL_FAILURE(tippen(f.artikelNummer->isVisibleTo(&f) ? f.artikelNummer : f.artikelBox->textBox(), n(nummer)));
                    const auto genommen = [&] { return f.erfassung().positionen().value(n(F::auftragdetail::adt_nartid2)).toInt() > 0; };
                    test::abwarten(genommen, 1000);
                    ASSERT_TRUE(genommen())
                        << "article not taken\n" << messages.textsFrom(vorher).toStdString();
                    f.okButton()->click();
                    QApplication::processEvents();
                    gespeichert = !f.isVisible();
                }();
            });
        ASSERT_TRUE(gesehen) << "no quick entry opened\n" << messages.textsFrom(vorher).toStdString();
        ASSERT_TRUE(gespeichert) << "the quick entry stays open\n" << messages.textsFrom(vorher).toStdString();
        ASSERT_NO_FATAL_FAILURE(belegAktivieren());
    }

    // The document form becomes the active window again, as a click on it makes it (its
    // activation refreshes what the editor stored).
    void belegAktivieren() {
        ASSERT_FALSE(beleg.isNull());
        if (QWidget* anderes = QApplication::activeWindow(); anderes == beleg.data() && hauptfenster()) {
            hauptfenster()->activateWindow();
            QApplication::setActiveWindow(hauptfenster());
            QApplication::processEvents();
        }
        beleg->activateWindow();
        QApplication::setActiveWindow(beleg);
        QApplication::processEvents();
        ASSERT_TRUE(beleg->isActiveWindow());
    }

    // The document form as the navigator opens it: (id, folder, kind, customer).
    void belegOeffnen(QVariantList args) {
        const std::size_t vorher = messages.shown().size();
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("auftrag"), args})) << messages.textsFrom(vorher).toStdString();
        beleg = test::offen<sales::forms::AuftragForm>();
        ASSERT_FALSE(beleg.isNull()) << "no document form shown\n" << messages.textsFrom(vorher).toStdString();
        beleg->resize(1180, 820);
        ASSERT_NO_FATAL_FAILURE(belegAktivieren());
    }

    void angebotErstellen() {
        SCOPED_TRACE("Schritt 3: Angebot");
        // "Angebot" on the customer's address form: the folder chosen in the folder dialog, then
        // the document form opens on a new offer of the customer.
        const std::size_t vorher = messages.shown().size();
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("adresse"), {kunde}})) << messages.textsFrom(vorher).toStdString();
        QPointer<masters::AdresseForm> adresse = test::offen<masters::AdresseForm>();
        ASSERT_FALSE(adresse.isNull());
        QAbstractButton* angebotKnopf = nullptr;
        for (QAbstractButton* b : adresse->findChildren<QAbstractButton*>(QStringLiteral("cmdangebot")))
            angebotKnopf = b;
        ASSERT_NE(angebotKnopf, nullptr);
        bool gewaehlt = false;
        const bool dialog = test::modalGesehen<masters::OrdnerForm>([&] { angebotKnopf->click(); }, [&](masters::OrdnerForm& f) {
            QTreeWidgetItem* item = f.baum->node(QStringLiteral("ANG-MB"));
            if (!item)
                return;
            f.baum->scrollToItem(item);
            QApplication::processEvents();
            QTest::mouseClick(f.baum->viewport(), Qt::LeftButton, {}, f.baum->visualItemRect(item).center());
            gewaehlt = f.baum->currentItem() == item;
            if (QAbstractButton* ok = test::knopf(&f, QStringLiteral("OK")))
                ok->click();
        });
        EXPECT_TRUE(!dialog || gewaehlt) << "the offer folder could not be chosen";
        beleg = test::offen<sales::forms::AuftragForm>();
        ASSERT_FALSE(beleg.isNull()) << "no document form shown\n" << messages.textsFrom(vorher).toStdString();
        beleg->resize(1180, 820);
        ASSERT_NO_FATAL_FAILURE(belegAktivieren());
        if (adresse)
            adresse->close();
        ASSERT_GT(beleg->doc().aufnid, 0);
        angebot = beleg->doc().aufnid;
        ASSERT_NO_FATAL_FAILURE(editorPosition("AW-100", "4"));
        ASSERT_NO_FATAL_FAILURE(editorPosition("MO-1", "2"));
        ASSERT_NO_FATAL_FAILURE(schnellPosition("KL-6204", "12"));
        ASSERT_NO_FATAL_FAILURE(okDruecken(beleg, messages));

        namespace A = F::auftrag;
        EXPECT_EQ(text(A::kTable, A::auf_cfaufnr, A::auf_nid, angebot), jahresNummer("AN", 1));
        EXPECT_EQ(wert(A::kTable, A::auf_nadrid, A::auf_nid, angebot).toLongLong(), kunde);
        EXPECT_EQ(positionen(angebot), QStringList({QStringLiteral("Antriebswelle 4.00 x 120.00 -0.00 % = 120.00"),
                                                    QStringLiteral("Montage 2.00 x 65.00 -0.00 % = 65.00"),
                                                    QStringLiteral("Kugellager 12.00 x 8.00 -5.00 % = 7.60")}));
        EXPECT_EQ(betrag(A::kTable, A::auf_nwert, A::auf_nid, angebot), QStringLiteral("701.20"));
        EXPECT_EQ(gefiltert(angebot, kAngebot), QList<qint64>{ordnerAngebote});
    }

    // ---- Steps 4 and 5: prints --------------------------------------------------------------

    // "Drucken" on the stored document's form: in the print dialog the shipped definition
    // `definition` clicked, then "PDF"; the save dialog of the system answers `datei` (it is not
    // the program's own, so the test's shell answers it). The form is left with OK; the text of
    // the produced file.
    QString drucken(qint64 id, const char* definition, const char* datei) {
        const std::size_t vorher = messages.shown().size();
        [&] { ASSERT_NO_FATAL_FAILURE(belegOeffnen({id})); }();
        if (beleg.isNull())
            return {};
        shell.ziel = RoadTenant::datei(n(datei));
        shell.geoeffnet.clear();
        bool angeboten = false;
        const bool dialog = test::modalGesehen<sales::print::DruckDialog>(
            [&] { beleg->druckenKnopf()->click(); },
            [&](sales::print::DruckDialog& d) {
                QListWidget* liste = d.findChild<QListWidget*>();
                if (!liste)
                    return;
                for (int i = 0; i < liste->count(); ++i) {
                    QListWidgetItem* item = liste->item(i);
                    if (item->text().trimmed() != n(definition))
                        continue;
                    angeboten = true;
                    liste->scrollToItem(item);
                    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(item).center());
                    break;
                }
                if (angeboten)
                    if (QAbstractButton* pdf = test::knopf(&d, QStringLiteral("PDF")))
                        pdf->click();
            });
        EXPECT_TRUE(dialog) << "no print dialog opened\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_TRUE(angeboten) << "the shipped definition " << definition << " is not offered";
        if (beleg)
            [&] { ASSERT_NO_FATAL_FAILURE(okDruecken(beleg, messages)); }();
        const QString pdf = shell.ziel;
        EXPECT_TRUE(QFile::exists(pdf)) << "no PDF written\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(shell.geoeffnet, QStringList{pdf}) << "the written PDF is shown once";
        return QFile::exists(pdf) ? test::pdfText(pdf).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")) : QString();
    }

    void angebotDrucken() {
        SCOPED_TRACE("Schritt 4: Angebot drucken");
        messages.answer(QStringLiteral("Ausdruck OK?"), ResultYes);
        const QString pdf = drucken(angebot, "Angebot", "Angebot.pdf");
        EXPECT_TRUE(pdf.contains(QStringLiteral("Angebot ") + jahresNummer("AN", 1))) << pdf.toStdString();
        for (const char* erwartet : {"Kunde AG", "Industriestr. 5", "50667 Köln", "Antriebswelle", "Montage",
                                     "Kugellager", "480,00", "130,00", "91,20", "Summe netto 701,20", "zzgl. 19 % MwSt. 133,23",
                                     "Gesamtbetrag 834,43"})
            EXPECT_TRUE(pdf.contains(n(erwartet))) << erwartet << "\n" << pdf.toStdString();
    }

    // The successor button of the stored document's form (offer: "Auftrag", order:
    // "Lieferschein", delivery note: "Rechnung"): the take-over "Positionen übernehmen" offers
    // every row, its OK makes the successor, whose form takes the source's place; that form is
    // closed with OK.
    qint64 nachfolger(qint64 quelle, int art, const char* knopfName = nullptr) {
        const std::size_t vorher = messages.shown().size();
        [&] { ASSERT_NO_FATAL_FAILURE(belegOeffnen({quelle})); }();
        if (beleg.isNull())
            return 0;
        bool ok = false;
        const bool dialog = test::modalGesehen<sales::followup::forms::PosueberForm>(
            [&] {
                QAbstractButton* knopf = beleg->nachfolgerKnopf();
                if (knopfName)
                    knopf = beleg->findChild<QAbstractButton*>(n(knopfName));
                if (knopf && knopf->isVisibleTo(beleg) && knopf->isEnabled())
                    knopf->click();
            },
            [&](sales::followup::forms::PosueberForm& f) {
                f.okButton()->click();
                QApplication::processEvents();
                ok = !f.isVisible();
            });
        EXPECT_TRUE(dialog) << "no take-over dialog opened\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_TRUE(ok) << "the take-over stays open\n" << messages.textsFrom(vorher).toStdString();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        beleg.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<sales::forms::AuftragForm*>(w); f && f->isVisible() && f->doc().aufnid != quelle)
                beleg = f;
        EXPECT_FALSE(beleg.isNull()) << "no successor form shown\n" << messages.textsFrom(vorher).toStdString();
        if (beleg.isNull())
            return 0;
        const qint64 neu = beleg->doc().aufnid;
        EXPECT_EQ(beleg->doc().auftrag().value(n(F::auftrag::auf_nstatus)).toInt(), art);
        [&] { ASSERT_NO_FATAL_FAILURE(okDruecken(beleg, messages)); }();
        // Every source form closed (the take-over closes it as replaced).
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<sales::forms::AuftragForm*>(w); f && f->isVisible())
                f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return neu;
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
            ASSERT_NO_FATAL_FAILURE(belegOeffnen({lieferschein}));
            ASSERT_NO_FATAL_FAILURE(okDruecken(beleg, messages));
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

        const QString pdf = drucken(rechnung, "Rechnung", "Rechnung.pdf");
        EXPECT_TRUE(pdf.contains(QStringLiteral("Rechnung ") + jahresNummer("RE", 1))) << pdf.toStdString();
        EXPECT_FALSE(pdf.contains(QStringLiteral("\u2022 \u2022"))) << "separators stand only between filled values\n" << pdf.toStdString();
        for (const char* erwartet : {"Kunde AG", "Antriebswelle", "Montage", "Kugellager", "701,20", "133,23",
                                     "834,43"})
            EXPECT_TRUE(pdf.contains(n(erwartet))) << erwartet << "\n" << pdf.toStdString();
    }

    // ---- Step 6 -----------------------------------------------------------------------------

    // The payment screen "Eingabe Zahlungen" opened for the invoice (new payment of its
    // customer, the invoice the target): date, amount and booking text typed, the invoice ticked
    // in its list with the keyboard, OK books it and stores the payment.
    void zahlungZuordnen() {
        SCOPED_TRACE("Schritt 6: Zahlung");
        namespace Z = F::zahlungen;
        const std::size_t vorher = messages.shown().size();
        const sales::Zahlungseinstellungen einstellungen = sales::Zahlungseinstellungen::lesen();
        const qint64 letzte = tenant->scalar(db::sqlText(u"SELECT COALESCE(MAX({}), 0) FROM {}", Z::zah_nid, Z::kTable)).toLongLong();
        ASSERT_TRUE(nav::openEntryForm({QStringLiteral("zahlungen"), {0, 0, kunde, rechnung}})) << messages.textsFrom(vorher).toStdString();
        QPointer<sales::ZahlungForm> form = test::offen<sales::ZahlungForm>();
        ASSERT_FALSE(form.isNull()) << "no payment form shown\n" << messages.textsFrom(vorher).toStdString();
        form->resize(1200, 820);
        const QDate heute = QDate::currentDate();
        ASSERT_NO_FATAL_FAILURE(tippen(form->datum, heute.toString(QStringLiteral("dd.MM.yyyy"))));
        ASSERT_NO_FATAL_FAILURE(tippen(form->betrag, QStringLiteral("834,43")));
        ASSERT_EQ(form->zuordnung().zeilen.size(), 1u) << "the invoice is not among the open items";
        ASSERT_TRUE(test::fokussieren(form->liste));
        QTest::keyClick(form->liste, Qt::Key_Home);
        QTest::keyClick(form->liste, Qt::Key_Space);
        ASSERT_TRUE(form->zuordnung().zeilen[0].zuordnen) << "the invoice is not ticked";
        // The booking text opens with the ticked row.
        ASSERT_NO_FATAL_FAILURE(tippen(form->buchungstext, QStringLiteral("Überweisung")));
        const QString bezahlt = QStringLiteral("Rechnung %1 wird auf bezahlt gesetzt").arg(jahresNummer("RE", 1));
        messages.answer(bezahlt, frame::ResultOk);
        ASSERT_NO_FATAL_FAILURE(okDruecken(form, messages));
        EXPECT_TRUE(messages.textsFrom(vorher).contains(bezahlt)) << messages.textsFrom(vorher).toStdString();

        const qint64 zah = tenant->scalar(db::sqlText(u"SELECT MAX({}) FROM {}", Z::zah_nid, Z::kTable)).toLongLong();
        ASSERT_GT(zah, letzte) << "no payment stored\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(betrag(Z::kTable, Z::zah_nbetrag, Z::zah_nid, zah), QStringLiteral("834.43"));
        EXPECT_EQ(wert(Z::kTable, Z::zah_ddatum, Z::zah_nid, zah).toDate(), heute);
        EXPECT_EQ(wert(Z::kTable, Z::zah_nadrid, Z::zah_nid, zah).toLongLong(), kunde);
        EXPECT_EQ(text(Z::kTable, Z::zah_ctext, Z::zah_nid, zah), QStringLiteral("Überweisung"));
        EXPECT_EQ(wert(Z::kTable, Z::zah_naufid, Z::zah_nid, zah).toLongLong(), rechnung);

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

    // The folder dialog "ordner" the command opens (modal): the node `key` clicked, "zusätzlich
    // im bisherigen Ordner belassen" unticked where it shows, OK. The kind its tree offers is
    // kept in `gefragt`.
    std::function<void(masters::OrdnerForm&)> ordnerWahl(const char* key) {
        return [this, key](masters::OrdnerForm& f) {
            QSet<int> arten;
            for (const masters::OrdnerKnoten& k : f.knoten())
                arten.insert(k.type);
            gefragt << (arten.size() == 1 ? *arten.begin() : -1);
            QTreeWidgetItem* item = f.baum->node(n(key));
            if (!item)
                return;
            f.baum->scrollToItem(item);
            QApplication::processEvents();
            QTest::mouseClick(f.baum->viewport(), Qt::LeftButton, {}, f.baum->visualItemRect(item).center());
            if (f.baum->currentItem() != item)
                return;
            if (f.kopie->isVisible() && f.kopie->isChecked())
                QTest::mouseClick(f.kopie, Qt::LeftButton, {}, QPoint(6, f.kopie->height() / 2));
            f.ok->click();
        };
    }

    // The list box with that caption ticked or unticked with a click, as the list shows it.
    void listenKasten(navigator::MainForm& form, const QString& beschriftung, bool an) {
        for (QCheckBox* box : form.window()->findChildren<QCheckBox*>())
            if (box->isVisible() && test::gelesen(box->text()) == beschriftung) {
                if (box->isChecked() != an)
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
                QApplication::processEvents();
                ASSERT_EQ(box->isChecked(), an) << beschriftung.toStdString();
                return;
            }
    }

    // A click on the entry's row in the main window's list makes it the current row, which the
    // bar's commands take when nothing is ticked.
    void zeileAnklicken(navigator::MainForm& form, qint64 id) {
        navigator::ListArea& area = navigator::ListArea::of(form);
        test::abwarten([&] { return area.rows() && area.rows()->rowOf(id) >= 0; }, 3000);
        ASSERT_TRUE(area.rows());
        const int zeile = area.rows()->rowOf(id);
        ASSERT_GE(zeile, 0) << id << " is not listed; listed: " << ::testing::PrintToString(test::listedIds(area))
                            << " under " << frame::appContext().nav.akt_ckey.toStdString();
        QTableView* grid = form.listGrid();
        const QModelIndex index = grid->model()->index(zeile, std::min(1, grid->model()->columnCount() - 1));
        grid->scrollTo(index);
        QApplication::processEvents();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        QApplication::processEvents();
        ASSERT_EQ(grid->currentIndex().row(), zeile);
    }

    // "Kopieren" and "Verschieben" on the main window's bar over the order list of the folder.
    void kopierenUndVerschieben() {
        SCOPED_TRACE("Schritt 7: Auftrag kopieren und verschieben");
        ASSERT_TRUE(nav::hasSubsystem(QStringLiteral("ordner"))) << "the program registers no folder picker \"ordner\"";
        auto* fenster = dynamic_cast<navigator::Hauptfrm*>(hauptfenster());
        ASSERT_NE(fenster, nullptr) << "no main window";
        fenster->resize(1580, 900);
        fenster->show();
        navigator::MainForm& form = fenster->haupt();
        messages.answer(QStringLiteral("Kalkulation kopieren"), ResultNo);
        messages.answer(QStringLiteral("Wollen Sie wirklich 1 Eintrag kopieren?"), ResultYes);
        namespace A = F::auftrag;
        const qint64 letzter = tenant->scalar(db::sqlText(u"SELECT MAX({}) FROM {}", A::auf_nid, A::kTable)).toLongLong();

        // "Kopieren" on the order in the order folder, into the order folder.
        ASSERT_NO_FATAL_FAILURE(test::clickNode(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF-MB")));
        // The order is done since its delivery note: the list shows it with its done entries.
        ASSERT_NO_FATAL_FAILURE(listenKasten(form, QStringLiteral("erledigte Ausblenden"), false));
        ASSERT_NO_FATAL_FAILURE(zeileAnklicken(form, auftrag));
        std::size_t vorher = messages.shown().size();
        QPushButton* kopieren = fenster->toolbar().button(QStringLiteral("kopieren"));
        ASSERT_TRUE(kopieren && kopieren->isVisible() && kopieren->isEnabled());
        EXPECT_TRUE(test::modalGesehen<masters::OrdnerForm>([&] { kopieren->click(); }, ordnerWahl("AUF-MB")))
            << "no folder dialog for the copy\n" << messages.textsFrom(vorher).toStdString();
        QApplication::processEvents();
        const qint64 neu = kopieAuftrag = tenant->scalar(db::sqlText(u"SELECT MAX({}) FROM {}", A::auf_nid, A::kTable)).toLongLong();
        ASSERT_GT(neu, letzter) << "no copy made\n" << messages.textsFrom(vorher).toStdString();
        // A single copy opens in its form: closed with OK.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<sales::forms::AuftragForm*>(w); f && f->isVisible() && f->doc().aufnid == neu)
                beleg = f;
        if (beleg) {
            ASSERT_NO_FATAL_FAILURE(okDruecken(beleg, messages));
        }
        EXPECT_EQ(wert(A::kTable, A::auf_nstatus, A::auf_nid, neu).toInt(), kAuftrag);
        EXPECT_EQ(text(A::kTable, A::auf_cfaufnr, A::auf_nid, neu), jahresNummer("AU", 2));
        EXPECT_EQ(positionen(neu), positionen(auftrag));
        EXPECT_EQ(gefiltert(neu, kAuftrag), QList<qint64>{ordnerAuftraege});

        // "Verschieben" of the copy from the order folder into the archive.
        ASSERT_NO_FATAL_FAILURE(test::clickNode(form, QStringLiteral("Vertrieb"), QStringLiteral("AUF-MB")));
        ASSERT_NO_FATAL_FAILURE(zeileAnklicken(form, neu));
        vorher = messages.shown().size();
        QPushButton* verschieben = fenster->toolbar().button(QStringLiteral("verschieben"));
        ASSERT_TRUE(verschieben && verschieben->isEnabled());
        EXPECT_TRUE(test::modalGesehen<masters::OrdnerForm>([&] { verschieben->click(); }, ordnerWahl("AUF-AR")))
            << "no folder dialog for the move\n" << messages.textsFrom(vorher).toStdString();
        QApplication::processEvents();
        EXPECT_EQ(gefiltert(neu, kAuftrag), QList<qint64>{ordnerArchiv}) << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(gefiltert(auftrag, kAuftrag), QList<qint64>{ordnerAuftraege}) << "the source stays where it was";
        EXPECT_EQ(gefragt, QList<int>({kAuftrag, kAuftrag}));
    }

    // ---- Step 8 -----------------------------------------------------------------------------

    // The dunning run from the main window's list "Offene Posten": the invoice's row clicked,
    // "Drucken" on the bar; in the print dialog the entry "Mahnung" clicked and "PDF" pressed, the
    // period dialog confirmed with its OK, the save dialog of the system answered (the test's
    // shell), "War der Ausdruck ok ?" answered Yes and the follow-up dialog confirmed with its OK.
    // The text of the letter.
    QString mahnlauf(qint64 beleg, const char* datei) {
        const std::size_t vorher = messages.shown().size();
        auto* fenster = dynamic_cast<navigator::Hauptfrm*>(hauptfenster());
        EXPECT_NE(fenster, nullptr) << "no main window";
        if (!fenster)
            return {};
        bool gelistet = false;
        [&] {
            ASSERT_NO_FATAL_FAILURE(test::clickNode(fenster->haupt(), QStringLiteral("Vertrieb"), QStringLiteral("OP")));
            ASSERT_NO_FATAL_FAILURE(zeileAnklicken(fenster->haupt(), beleg));
            gelistet = true;
        }();
        if (!gelistet)
            return {};
        shell.ziel = RoadTenant::datei(n(datei));
        bool angeboten = false, zeitraum = false, geschlossen = false;
        int wiedervorlagen = 0;
        const bool dialog = test::modalGesehen<sales::print::DruckDialog>(
            [&] { fenster->toolbar().button(QStringLiteral("drucken"))->click(); },
            [&](sales::print::DruckDialog& d) {
                if (QListWidget* l = d.findChild<QListWidget*>())
                    for (int i = 0; i < l->count() && !angeboten; ++i)
                        if (QListWidgetItem* item = l->item(i); item->text().trimmed() == QStringLiteral("Mahnung")) {
                            angeboten = true;
                            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
                        }
                QAbstractButton* pdf = test::knopf(&d, QStringLiteral("PDF"));
                if (!angeboten || !pdf || !pdf->isEnabled())
                    return;
                // After "War der Ausdruck ok ?" the follow-up dialog "Wiedervorlagetermin" asks
                // for the dunning's reminder; its OK takes the proposed date.
                QTimer wache;
                wache.setInterval(20);
                QObject::connect(&wache, &QTimer::timeout, [&] {
                    if (auto* w = qobject_cast<office::WiedervorlageForm*>(QApplication::activeModalWidget()); w && w->isVisible()) {
                        ++wiedervorlagen;
                        w->ok->click();
                    }
                });
                wache.start();
                zeitraum = test::modalGesehen<masters::catalogues::ZeitraumForm>(
                    [&] { pdf->click(); }, [&](masters::catalogues::ZeitraumForm& f) { f.ok->click(); });
                wache.stop();
                geschlossen = !d.isVisible();
            });
        EXPECT_TRUE(dialog) << "no print dialog opened\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_TRUE(angeboten) << "the open-items print offers no \"Mahnung\"";
        EXPECT_TRUE(zeitraum) << "the period dialog was not opened\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_TRUE(geschlossen) << "the dunning closes the print dialog";
        EXPECT_EQ(wiedervorlagen, 1) << "no follow-up asked for the dunning";
        EXPECT_TRUE(QFile::exists(shell.ziel)) << "no letter written\n" << messages.textsFrom(vorher).toStdString();
        return QFile::exists(shell.ziel) ? test::pdfText(shell.ziel).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "))
                                         : QString();
    }

    // A second invoice, made with "Rechnung" on the copied order's form, is overdue; the customer
    // is dunned twice: a reminder first, then the first dunning letter with its fee; each run
    // raises the invoice's level.
    void mahnen() {
        SCOPED_TRACE("Schritt 8: Mahnung");
        namespace A = F::auftrag;
        messages.answer(QStringLiteral("War der Ausdruck ok"), ResultYes);
        sales::print::DruckDialog::setDruckerquelle([] { return QStringList{QStringLiteral("Drucker A")}; });
        masters::catalogues::ZeitraumForm::setDruckerquellen([] { return QStringList{QStringLiteral("Drucker A")}; },
                                                             [] { return QStringLiteral("Drucker A"); });
        ASSERT_GT(kopieAuftrag, 0);
        gemahnt = nachfolger(kopieAuftrag, kRechnung, "Basebutton6");
        ASSERT_GT(gemahnt, 0);
        EXPECT_EQ(text(A::kTable, A::auf_cfaufnr, A::auf_nid, gemahnt), jahresNummer("RE", 2));
        EXPECT_EQ(betrag(A::kTable, A::auf_nrestwert, A::auf_nid, gemahnt), QStringLiteral("701.20"));
        EXPECT_EQ(wert(A::kTable, A::auf_nmahn, A::auf_nid, gemahnt).toInt(), 0);
        // Set-up: the invoice was written 60 days ago with 30 days to pay, so it is overdue today.
        db::DataSession(*tenant).updateWhere(n(A::kTable), {{n(A::auf_deing), QDate::currentDate().addDays(-60)}, {n(A::auf_nnetto), 30}},
                                             db::sqlText(u"{} = ?", A::auf_nid), {gemahnt});

        const QString erinnerung = mahnlauf(gemahnt, "Zahlungserinnerung.pdf");
        for (const char* erwartet : {"Zahlungserinnerung", "Kunde AG", "Industriestr. 5", "50667 Köln", jahresNummer("RE", 2).toUtf8().constData(),
                                     "834,43", "Zu zahlender Betrag"})
            EXPECT_TRUE(erinnerung.contains(n(erwartet))) << erwartet << "\n" << erinnerung.toStdString();
        // Written 60 days ago, due after 30; payments up to yesterday count; no fee or interest.
        const QString faellig = jahresNummer("RE", 2) + QLatin1Char(' ') + QDate::currentDate().addDays(-60).toString(QStringLiteral("dd.MM.yyyy")) +
                                QLatin1Char(' ') + QDate::currentDate().addDays(-30).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 834,43");
        for (const QString& erwartet : {faellig, QStringLiteral("Zahlungen bis zum ") + QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy")),
                                        QStringLiteral("Mahngebühren 0,00"), QStringLiteral("Zu zahlender Betrag € 834,43")})
            EXPECT_TRUE(erinnerung.contains(erwartet)) << erwartet.toStdString() << "\n" << erinnerung.toStdString();
        EXPECT_FALSE(erinnerung.contains(QStringLiteral("<<"))) << erinnerung.toStdString();
        EXPECT_EQ(wert(A::kTable, A::auf_nmahn, A::auf_nid, gemahnt).toInt(), 1) << "the reminder raises the level";

        const QString mahnung = mahnlauf(gemahnt, "Mahnung.pdf");
        // 1 % flat interest on the open 834.43 and the level's fee of 5.00.
        for (const char* erwartet : {"1. Mahnung", "Kunde AG", "Offener Betrag 834,43", "Verzugszinsen 8,34", "Mahngebühren 5,00",
                                     "Zu zahlender Betrag € 847,77"})
            EXPECT_TRUE(mahnung.contains(n(erwartet))) << erwartet << "\n" << mahnung.toStdString();
        EXPECT_FALSE(mahnung.contains(QStringLiteral("<<"))) << mahnung.toStdString();
        EXPECT_EQ(wert(A::kTable, A::auf_nmahn, A::auf_nid, gemahnt).toInt(), 2);
        EXPECT_EQ(betrag(A::kTable, A::auf_nrestwert, A::auf_nid, gemahnt), QStringLiteral("701.20")) << "dunning books nothing";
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

    qint64 ordnerAngebote = 0, ordnerAuftraege = 0, ordnerLieferscheine = 0, ordnerRechnungen = 0, ordnerArchiv = 0, platz = 0;
    qint64 kunde = 0, welle = 0, lager = 0, montage = 0;
    qint64 angebot = 0, auftrag = 0, lieferschein = 0, rechnung = 0, kopieAuftrag = 0, gemahnt = 0;
    QList<int> gefragt;
    QPointer<sales::forms::AuftragForm> beleg;
    RoadShell shell;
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
    ASSERT_NO_FATAL_FAILURE(mahnen());
    // Every box of the road was one the road expects.
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesRoad, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
