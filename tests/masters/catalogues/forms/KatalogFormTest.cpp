// The catalogue forms opened, edited, saved and reopened, with their questions after the save.
#include "tests/masters/catalogues/CatalogueTenant.h"
#include "tests/masters/catalogues/forms/Bildschirmfoto.h"

#include "articles/Registration.h"
#include "masters/catalogues/Oberflaeche.h"
#include "masters/catalogues/Waehrung.h"
#include "masters/catalogues/forms/KennzeichenForm.h"
#include "masters/catalogues/forms/KoststForm.h"
#include "masters/catalogues/forms/OberflForm.h"
#include "masters/catalogues/forms/UstForm.h"
#include "masters/catalogues/forms/WaehrungForm.h"
#include "masters/catalogues/forms/WerkForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DbError.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace mivo {
namespace {

namespace mc = masters::catalogues;
using test::s;

class KatalogForm : public test::CatalogueTenant {
protected:
    void SetUp() override {
        CatalogueTenant::SetUp();
        // The currency form recomputes article prices through the article services.
        articles::registerArticleServices();
        // The tax kinds the schema ships.
        for (const auto& [id, art] : {std::pair{1, "Inland"}, std::pair{3, "EU-Ausland"}, std::pair{4, "Drittland"}})
            db->exec(s("INSERT INTO \"steuerart\" (\"sta_nid\", \"sta_cart\") VALUES (?, ?)"), {id, s(art)});
        ordner = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("UST1")}, {s("kat_ctext"), s("Inland")}, {s("kat_ntyp"), 6}});
    }

public:
    ui::FormSetup setup(const char* name, int typ) {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s(name);
        f.typeCode = typ;
        return f;
    }
    static ui::RightsCheck alle() {
        return [](const QString&, int) { return true; };
    }
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    QString gezeigt() const { return messages.shownTexts().join(s(" | ")); }
    qint64 ordner = 0;
};

// Refuses every save, so the whole commit rolls back.
class VerweigerndeSpeicherung : public db::CommitHook {
public:
    void afterWrite(const db::RowChange&, db::CommitContext&) override {
        throw db::DbError(db::DbErrorKind::Constraint, s("verweigert"));
    }
};

TEST_P(KatalogForm, UstSavesTheRateAndItsKindAccountsOnlyWithIt) {
    qint64 id = 0;
    {
        mc::UstForm form(setup("ust", 6), 0, ordner, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        id = form.session().cursor(s("umsatzsteuer"))->id();
        EXPECT_EQ(form.nummer->text().trimmed(), QString::number(id));
        EXPECT_TRUE(form.nummer->locked());
        for (ui::BaseTextBox* b : form.abzugsfelder)
            EXPECT_FALSE(b->isVisible()) << "skontibeikonten is 0";
        EXPECT_EQ(form.steuerart->count(), 3) << "the shipped kinds 1, 3 and 4";
        eingeben(form.bezeichnung, s("Umsatzsteuer 19 %"));
        eingeben(form.satz, s("19"));
        eingeben(form.gueltigAb, s("01.01.2021"));
        form.steuerart->setCurrentIndex(1);
        emit form.steuerart->activated(1);
        eingeben(form.erloeskonto, s("8400"));
        eingeben(form.schlussrechnung, s("8402"));
        eingeben(form.abschlagsrechnung, s("8403"));
        test::bildschirmfoto(form, s("98_ust"));
        // A refused save leaves no account behind; the edits stay.
        VerweigerndeSpeicherung verweigert;
        form.session().pipeline().add(&verweigert);
        messages.answerMessage(frame::ResultCancel);
        EXPECT_FALSE(form.okClick());
        form.session().pipeline().remove(&verweigert);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"konten\"")), 0);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"umsatzsteuer\"")), 0);
        ASSERT_TRUE(form.okClick()) << gezeigt().toStdString();
    }
    EXPECT_EQ(scalar(s("SELECT \"ums_nart\" FROM \"umsatzsteuer\" WHERE \"ums_nid\" = ?"), {id}).toInt(), 3);
    EXPECT_EQ(scalar(s("SELECT \"ums_nsatz\" FROM \"umsatzsteuer\" WHERE \"ums_nid\" = ?"), {id}).toDouble(), 19.0);
    EXPECT_EQ(konten("8402"), 1);
    EXPECT_EQ(konten("8403"), 1);
    EXPECT_EQ(konten("8400"), 0) << "the main account is made sure of by the schema update";
    EXPECT_EQ(scalar(s("SELECT \"kon_nust\" FROM \"konten\" WHERE \"kon_ckonto\" = '8402'")).toInt(), 3);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"katzuordnung\" WHERE \"akt_nzuord\" = ? AND \"akt_nkatid\" = ? AND "
                      "\"akt_nstatus\" = 6"),
                    {id, ordner}),
              1);

    // Reopened under "skontibeikonten": the deduction fields show their kept values. OK without
    // a change still makes sure of a kind account deleted meanwhile.
    db->exec(s("UPDATE \"umsatzsteuer\" SET \"ums_cktoskonto\" = '1400' WHERE \"ums_nid\" = ?"), {id});
    db->exec(s("DELETE FROM \"konten\" WHERE \"kon_ckonto\" = '8403'"));
    QFile ini(folder.filePath(s("mivoglob.ini")));
    context->context().paths.cmivoglobini = ini.fileName();
    ini.open(QIODevice::WriteOnly);
    ini.write("[Systemeinstellungen]\r\nskontibeikonten=1\r\n");
    ini.close();
    mc::UstForm wieder(setup("ust", 6), id, 0, alle());
    ASSERT_TRUE(wieder.geoeffnet());
    wieder.show();
    EXPECT_EQ(wieder.abzugsfelder.front()->text().trimmed(), s("1400"));
    for (ui::BaseTextBox* b : wieder.abzugsfelder)
        EXPECT_TRUE(b->isVisible());
    for (ui::BaseLabel* l : wieder.abzugslabels)
        EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(wieder.schlussrechnung->text().trimmed(), s("8402"));
    ASSERT_TRUE(wieder.okClick());
    EXPECT_EQ(konten("8403"), 1);
    EXPECT_EQ(konten("8402"), 1);
}

TEST_P(KatalogForm, MissingEntriesAreNotOpened) {
    struct Fall {
        const char* text;
        std::function<bool()> oeffnen;
    };
    const Fall faelle[] = {
        {"UST nicht gefunden", [&] { return mc::UstForm(setup("ust", 6), 4711, 0, alle()).geoeffnet(); }},
        {"Kostenstelle nicht gefunden", [&] { return mc::KoststForm(setup("kostst", 25), 4711, 0, alle()).geoeffnet(); }},
        {"Nicht gefunden", [&] { return mc::WerkForm(setup("werk", 81), 4711, 0, alle()).geoeffnet(); }},
        {"Nicht gefunden", [&] { return mc::WaehrungForm(setup("waehrung", 90), 4711, 0, alle()).geoeffnet(); }},
        {"Oberfläche nicht gefunden", [&] { return mc::OberflForm(setup("oberfl", 3), 4711, 0, alle()).geoeffnet(); }},
        {"nicht gefunden", [&] { return mc::KennzeichenForm(setup("kennzeichen", 8001), 4711, 0, alle()).geoeffnet(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const std::size_t vorher = messages.shown().size();
        EXPECT_FALSE(f.oeffnen());
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        EXPECT_EQ(messages.shown().back().text, s(f.text));
        EXPECT_EQ(messages.shown().back().type & 0xF0, frame::IconStop);
    }
}

TEST_P(KatalogForm, CurrencyFactorRecomputesTheSupplierPricesOnYes) {
    const qint64 stueck = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Stk")}, {s("ein_ntyp"), 4}});
    const qint64 wae = insert("waehrung", "wae_nid", {{s("wae_ckbez"), s("USD")}, {s("wae_nfaktor"), 1}});
    const qint64 art = insert("artikel", "art_nid", {{s("art_nnr"), s("A1")}, {s("art_nek"), 10}, {s("art_neinid"), stueck}});
    const qint64 arl = insert("artlief", "arl_nid",
                              {{s("arl_nartid"), art}, {s("arl_nwaeid"), wae}, {s("arl_npreisw"), 10}, {s("arl_npreis2"), 10},
                               {s("arl_npreis"), 10}, {s("arl_nvpe"), 1}, {s("arl_lkz"), true}});
    const auto preis = [&] { return scalar(s("SELECT \"arl_npreis2\" FROM \"artlief\" WHERE \"arl_nid\" = ?"), {arl}).toDouble(); };
    const auto faktorSpeichern = [&](const char* faktor, int antwort) {
        mc::WaehrungForm form(setup("waehrung", 90), wae, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        eingeben(form.faktor, s(faktor));
        messages.answerMessage(antwort);
        ASSERT_TRUE(form.okClick()) << gezeigt().toStdString();
        EXPECT_EQ(messages.shown().back().text, mc::kUmrechnenFrage);
        EXPECT_EQ(messages.shown().back().title, s("Umrechnen"));
    };
    faktorSpeichern("2", frame::ResultNo);
    EXPECT_EQ(scalar(s("SELECT \"wae_nfaktor\" FROM \"waehrung\"")).toDouble(), 2.0);
    EXPECT_EQ(preis(), 10.0) << "No touches no price";
    faktorSpeichern("2", frame::ResultYes);
    EXPECT_EQ(preis(), 5.0) << "the question comes on every OK";
    EXPECT_EQ(scalar(s("SELECT \"arl_npreis\" FROM \"artlief\" WHERE \"arl_nid\" = ?"), {arl}).toDouble(), 5.0);
    EXPECT_EQ(scalar(s("SELECT \"art_nek\" FROM \"artikel\" WHERE \"art_nid\" = ?"), {art}).toDouble(), 5.0)
        << "the purchase price follows";
    db->exec(s("UPDATE \"artlief\" SET \"arl_npreisw\" = 30"));
    faktorSpeichern("0", frame::ResultYes);
    EXPECT_EQ(preis(), 5.0) << "a factor of 0 divides nothing";

    // Seven decimals are refused with a message, the stored factor stays.
    mc::WaehrungForm form(setup("waehrung", 90), wae, 0, alle());
    ASSERT_TRUE(form.geoeffnet());
    form.show();
    form.faktor->setFocus();
    form.faktor->setText(s("1,1234567"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form.faktor, &enter);
    EXPECT_EQ(messages.shown().back().text, s("Der Umrechnungsfaktor darf höchstens 6 Nachkommastellen haben."));
    EXPECT_EQ(form.session().cursor(s("waehrung"))->value(s("wae_nfaktor")).toDouble(), 0.0);
    EXPECT_FALSE(form.session().hasPendingChanges());
}

TEST_P(KatalogForm, PlantAsksAfterTheSaveAndFilesItsFolders) {
    registry({{"ANG", 10}, {"AUF", 11}, {"RE", 13}});
    ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
        if (code == 25)
            return ui::LookupTypeRow{25, s("KOS"), s("kostst"), s("kos_nid"), {}, s("kostst")};
        return std::nullopt;
    });
    const qint64 kst = insert("kostst", "kos_nid", {{s("kos_nr"), s("100")}, {s("kos_cbez"), s("Fertigung")}});
    qint64 id = 0;
    {
        mc::WerkForm form(setup("werk", 81), 0, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        id = form.session().cursor(s("werk"))->id();
        eingeben(form.bezeichnung, s("Werk Nord"));
        eingeben(form.kurzbezeichnung, s("Nord"));
        form.kostenstelle->setValue(kst);
        messages.answerMessage(frame::ResultNo);
        ASSERT_TRUE(form.okClick()) << gezeigt().toStdString();
        EXPECT_EQ(messages.shown().back().text,
                  s("Sollen für diesen Unternehmnsbereich Kategorien im Vertrieb und Einkauf angelegt werden?"));
        EXPECT_EQ(messages.shown().back().title, s("Ändern"));
    }
    EXPECT_EQ(scalar(s("SELECT \"wer_ckbez\" FROM \"werk\" WHERE \"wer_nid\" = ?"), {id}).toString(), s("Nord"))
        << "saved before the question";
    EXPECT_EQ(scalar(s("SELECT \"wer_nkosid\" FROM \"werk\" WHERE \"wer_nid\" = ?"), {id}).toLongLong(), kst);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"kategorien\" WHERE \"kat_nwerid\" = ?"), {id}), 0) << "No leaves the folders";
    mc::WerkForm wieder(setup("werk", 81), id, 0, alle());
    ASSERT_TRUE(wieder.geoeffnet());
    wieder.show();
    EXPECT_EQ(wieder.kurzbezeichnung->text().trimmed(), s("Nord"));
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(wieder.okClick());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"kategorien\" WHERE \"kat_nwerid\" = ? AND \"kat_ctext\" = 'Nord'"), {id}), 3);
    ui::setLookupTypeSource({});
}

TEST_P(KatalogForm, SurfaceWarnsOnOpeningAndAfterEverySave) {
    const qint64 ohne = insert("oberfläche", "obf_nid", {{s("obf_cbez"), s("ohne")}});
    const qint64 rot = insert("oberfläche", "obf_nid", {{s("obf_cbez"), s("Keine")}});
    {
        mc::OberflForm form(setup("oberfl", 3), ohne, 0, alle());
        ASSERT_TRUE(form.geoeffnet()) << "opens all the same";
        EXPECT_EQ(messages.shown().back().text, s("Diese Oberfläche sollte nicht angepasst werden."));
        EXPECT_EQ(messages.shown().back().title, s("Warnung"));
        form.show();
        eingeben(form.bezeichnung, s("keine"));
        ASSERT_TRUE(form.okClick());
        EXPECT_EQ(messages.shown().back().text, s("Die Oberfläche 'keine' muss für den korrekten Stücklistenimport genau 1x vorhanden sein."))
            << "'keine' and 'Keine'";
    }
    const std::size_t vorher = messages.shown().size();
    mc::OberflForm form(setup("oberfl", 3), rot, 0, alle());
    ASSERT_TRUE(form.geoeffnet());
    EXPECT_EQ(messages.shown().size(), vorher) << "\"Keine\" gives no opening warning";
    form.show();
    EXPECT_TRUE(form.nummer->locked());
    eingeben(form.bezeichnung, s("Rot"));
    ASSERT_TRUE(form.okClick());
    EXPECT_EQ(messages.shown().back().text, mc::kUmbenennenWarnung);
    EXPECT_NE(messages.shown().back().title, s("Warnung")) << "the default title";
}

TEST_P(KatalogForm, MarkingKeepsItsColourUntilSaved) {
    QColor antwort(255, 0, 0);
    mc::KennzeichenForm::setFarbdialog([&](const QColor&) { return antwort; });
    qint64 id = 0;
    {
        mc::KennzeichenForm form(setup("kennzeichen", 8001), 0, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        id = form.session().cursor(s("kennzeichen"))->id();
        eingeben(form.bezeichnung, s("Dringend"));
        form.farbeAendern();
        EXPECT_EQ(form.farbfeld->palette().color(QPalette::Window), QColor(255, 0, 0));
        ASSERT_TRUE(form.okClick());
    }
    EXPECT_EQ(scalar(s("SELECT \"ken_ncolor\" FROM \"kennzeichen\" WHERE \"ken_nid\" = ?"), {id}).toInt(), 255);
    {
        mc::KennzeichenForm form(setup("kennzeichen", 8001), id, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        antwort = QColor();  // cancelled: the colour stays
        form.farbeAendern();
        EXPECT_EQ(form.farbfeld->palette().color(QPalette::Window), QColor(255, 0, 0));
        antwort = QColor(0, 0, 255);
        form.farbeAendern();
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(form.cancelClick());
    }
    EXPECT_EQ(scalar(s("SELECT \"ken_ncolor\" FROM \"kennzeichen\" WHERE \"ken_nid\" = ?"), {id}).toInt(), 255)
        << "a colour chosen, then Abbrechen";
    mc::KennzeichenForm::setFarbdialog({});
}

TEST_P(KatalogForm, CostCentreEditsNumberNameAndItsKind) {
    qint64 id = 0;
    {
        mc::KoststForm form(setup("kostst", 25), 0, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        id = form.session().cursor(s("kostst"))->id();
        eingeben(form.nummer, s("200"));
        eingeben(form.bezeichnung, s("Urlaub"));
        form.art->setCurrentIndex(2);
        emit form.art->activated(2);
        ASSERT_TRUE(form.okClick());
    }
    EXPECT_EQ(scalar(s("SELECT \"kos_ntyp\" FROM \"kostst\" WHERE \"kos_nid\" = ?"), {id}).toInt(), 2);
    mc::KoststForm form(setup("kostst", 25), id, 0, alle());
    ASSERT_TRUE(form.geoeffnet());
    form.show();
    EXPECT_EQ(form.bezeichnung->text().trimmed(), s("Urlaub"));
    EXPECT_EQ(form.art->currentText(), s("Urlaub"));
}

INSTANTIATE_TEST_SUITE_P(Engines, KatalogForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
