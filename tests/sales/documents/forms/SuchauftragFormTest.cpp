#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/data/NumberRanges.h"
#include "sales/documents/forms/SuchauftragForm.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

class SuchauftragFormTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        db->exec(s("UPDATE \"adresse\" SET \"adr_cname\" = ?, \"adr_cort\" = ?, \"adr_cplz\" = ? WHERE \"adr_nid\" = ?"),
                 {s("Meyer GmbH"), s("Musterstadt"), s("12345"), kunde});
        auftrag = dokument(11, {{s("auf_cfaufnr"), s("AU-100")}});
        rechnung = dokument(13, {{s("auf_cfaufnr"), s("RE-7")}});
        for (const auto& [art, platz, wert] : std::initializer_list<std::tuple<int, int, const char*>>{
                 {1, 2, "030 2222"}, {5, 1, "info@meyer.de"}, {6, 1, " www.meyer.de "}})
            insert("kommunikation", "kom_nid",
                   {{s("kom_nadrid"), kunde}, {s("kom_nart"), art}, {s("kom_nartlfd"), platz}, {s("kom_cwert"), s(wert)}});
        forms::SuchauftragForm::urlOeffnen() = [this](const QUrl& url) { urls << url.toString(); };
        nav::registerEntryForm(s("auftrag"), [this](const nav::EntryFormCall& c) {
            geoeffnet << c.args.value(0).toLongLong();
            return true;
        });
        nav::registerSubsystem(s("anrufen"), [this](const QVariantMap& args, QVariantMap&) {
            anrufe << args.value(s("nummer")).toString() + s("|") + args.value(s("name")).toString();
            return true;
        });
    }
    void TearDown() override {
        frame::setProjektSuche({});
        nav::registerSubsystem(s("anrufen"), {});
        nav::unregisterEntryForm(s("auftrag"));
        forms::SuchauftragForm::urlOeffnen() = [](const QUrl&) {};
        FormTenant::TearDown();
    }

public:
    static void tippen(forms::SuchauftragForm& d, const char* nummer) {
        d.nummer()->setText(s(nummer));
        d.nummerVerlassen();
    }
    // The draw of a number whose mask needs a project, the search answered by `bedienen`.
    QString ziehen(std::function<void(forms::SuchauftragForm&)> bedienen) {
        frame::setProjektSuche([this] { return forms::projektWaehlen(*db); });
        QTimer::singleShot(0, [bedienen] {
            if (auto* d = qobject_cast<forms::SuchauftragForm*>(QApplication::activeModalWidget()))
                bedienen(*d);
        });
        frame::NeueNummer args;
        args.ckey = s("K10");
        return frame::neue_nummer(*db, args);
    }

    qint64 auftrag = 0, rechnung = 0;
    QStringList urls, anrufe;
    QList<qint64> geoeffnet;
};

TEST_P(SuchauftragFormTest, ChoiceModeFillsTheProjectTokenAndCancellingLeavesItEmpty) {
    range(s("K10"), s("PPPP-###"), 1, 999, 0);
    EXPECT_EQ(ziehen([](forms::SuchauftragForm& d) {
                  tippen(d, "AU-100");
                  d.ok();
              }),
              s("AU-100-001"));
    // Cancelled: the token is filled with an empty text.
    const QString ohne = ziehen([](forms::SuchauftragForm& d) { d.reject(); });
    EXPECT_TRUE(QRegularExpression(s("^-\\d{3}$")).match(ohne).hasMatch()) << ohne.toStdString();
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_P(SuchauftragFormTest, ShowsTheCustomerAndItsNumbersAndDialsMailsAndBrowses) {
    forms::SuchauftragForm d(*db, false);
    EXPECT_TRUE(d.lopenauftrag());
    EXPECT_TRUE(d.adressfeld(s("adr_cname"))->text().isEmpty());

    // An unknown number is told and shows nothing.
    tippen(d, "AU-999");
    EXPECT_EQ(messages.shownTexts().size(), 1);
    EXPECT_TRUE(messages.shownTexts().value(0).contains(s("AU-999")));
    EXPECT_TRUE(d.adressfeld(s("adr_cname"))->text().isEmpty());

    tippen(d, "AU-100");
    EXPECT_EQ(d.adressfeld(s("adr_cname"))->text(), s("Meyer GmbH"));
    EXPECT_EQ(d.adressfeld(s("adr_cort"))->text(), s("Musterstadt"));
    EXPECT_EQ(d.kommListe(1)->currentText(), s("Telefon gesch.2"));
    EXPECT_EQ(d.kommWert(1)->text(), s("030 2222"));
    EXPECT_EQ(d.kommListe(2)->currentIndex(), 0);
    EXPECT_TRUE(d.kommWert(2)->text().isEmpty());
    EXPECT_EQ(d.waehlKnopf(3), nullptr);  // no dialling a fax

    d.waehlKnopf(1)->click();
    EXPECT_EQ(anrufe, QStringList{s("030 2222|MEYER")});
    d.mailKnopf()->click();
    d.webKnopf()->click();
    EXPECT_EQ(urls, (QStringList{s("mailto:info@meyer.de"), s("http://www.meyer.de")}));
    d.kommGewaehlt(1, 0);
    EXPECT_TRUE(d.kommWert(1)->text().isEmpty());

    // Another kind: the number is looked for among the invoices.
    d.artGewaehlt(3);
    EXPECT_TRUE(d.adressfeld(s("adr_cname"))->text().isEmpty());
    tippen(d, "AU-100");
    EXPECT_TRUE(d.adressfeld(s("adr_cname"))->text().isEmpty());
    tippen(d, "RE-7");
    EXPECT_EQ(d.adressfeld(s("adr_cname"))->text(), s("Meyer GmbH"));
    d.ok();
    EXPECT_EQ(geoeffnet, QList<qint64>{rechnung});
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.cauftrag, s("RE-7"));
    EXPECT_EQ(d.nauftrag, rechnung);
}

TEST_P(SuchauftragFormTest, OpenModeWithoutAChoiceIsRefusedAndEscapeAsks) {
    forms::SuchauftragForm d(*db, false);
    d.show();
    d.ok();
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Bitte wählen Sie zuerst einen Beleg aus.")});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.cauftrag, QString());
    EXPECT_EQ(d.nauftrag, 0);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    messages.answerMessage(frame::ResultNo);
    QApplication::sendEvent(&d, &escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages.shownTexts().last(), s("Abbrechen ?"));
    messages.answerMessage(frame::ResultYes);
    QApplication::sendEvent(&d, &escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(Engines, SuchauftragFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
