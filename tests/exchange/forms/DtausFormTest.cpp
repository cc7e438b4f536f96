// "DTAUS-Datei erstellen" over ticked incoming invoices: the file is written and, on Yes only,
// the payments booked with their paid dates; bad input gives a German message and leaves no
// file and no booking.
#include "exchange/forms/DtausForm.h"

#include "tests/exchange/accounting/UeberweisungTenant.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace mivo::test {
namespace {

using exchange::forms::DtausForm;

// An edit of a grid cell as the user makes it.
void setzen(DtausForm& f, int row, int col, const char* text) { f.grid->item(row, col)->setText(QString::fromUtf8(text)); }

class DtausFormRun : public UeberweisungTenant {
protected:
    void SetUp() override {
        UeberweisungTenant::SetUp();
        skonto = rechnung("1000.00", "1190.00", {{"erg_nskb1", s("23.80")}, {"erg_nskonto1", 2}});
        achseRg = rechnung("1000.00", "1000.00", {{"erg_nadrid", achse}, {"erg_crgnr", s("A-7")}});
        gutschrift = rechnung("100.00", "119.00", {{"erg_nart", 1}});
        pfad = folder.filePath(QStringLiteral("dtaus1.txt"));
    }
    std::unique_ptr<DtausForm> oeffnen() {
        auto form = std::make_unique<DtausForm>(ui::FormSetup{db.get(), nullptr, s("dtaus"), 0}, QVector<qint64>{skonto, achseRg, gutschrift},
                                                QDate(2026, 4, 10));
        form->dateiWaehlen = [this] { return pfad; };
        form->drucken = [this](const report::Rows& rows, const QString& bericht) {
            gedruckt << bericht;
            zeilenGedruckt = rows.count();
            if (bericht == s("dtausbegleit"))
                begleitAnzahl = rows.row(0)[std::size_t(rows.columns().indexOf(s("anzahlds")))].asDecimal().toInt64().value_or(-1);
        };
        form->ausfuehrung->setDate(QDate(2026, 4, 15));
        return form;
    }
    QString zelle(DtausForm& f, int row, int col) { return f.grid->item(row, col)->text(); }

    qint64 skonto = 0, achseRg = 0, gutschrift = 0;
    QString pfad;
    QStringList gedruckt;
    qint64 begleitAnzahl = 0;
    int zeilenGedruckt = 0;
};

TEST_P(DtausFormRun, WritesTheFileThenBooksOnYes) {
    auto form = oeffnen();
    ASSERT_TRUE(form->geoeffnet());
    ASSERT_EQ(form->grid->rowCount(), 2);  // the credit note is left out
    EXPECT_EQ(zelle(*form, 0, DtausForm::Empfaenger), s("Achse AG"));
    EXPECT_EQ(zelle(*form, 1, DtausForm::Betrag), s("1.166,20"));
    EXPECT_EQ(form->summe->text(), s("2.166,20"));
    EXPECT_EQ(form->konto->text(), s("0532013000"));
    EXPECT_EQ(form->inhaber->text(), s("Eigenbau GmbH"));
    setzen(*form, 1, DtausForm::Skonto, "3");
    EXPECT_EQ(zelle(*form, 1, DtausForm::Betrag), s("1.154,30"));
    EXPECT_EQ(zelle(*form, 1, DtausForm::Verwend3), s("./.3% Skonto"));

    messages.answerMessage(frame::ResultYes);
    form->okClick();
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.size(), 256 + 2 * 384);
    EXPECT_EQ(gedruckt, QStringList{s("dtausbegleit")});
    EXPECT_EQ(begleitAnzahl, 2);
    EXPECT_EQ(buchungen(skonto), s("AZ 970.00/1154.30, SK 30.00/35.70"));
    EXPECT_EQ(bezahlt(skonto), QDate(2026, 4, 15));
    EXPECT_EQ(bezahlt(achseRg), QDate(2026, 4, 15));
    EXPECT_EQ(messages.shown().back().text, s("2 Buchungen durchgeführt"));
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_P(DtausFormRun, NoAfterTheSavedFileBooksNothing) {
    auto form = oeffnen();
    messages.answerMessage(frame::ResultNo);
    form->okClick();
    EXPECT_TRUE(QFile::exists(pfad));
    EXPECT_EQ(buchungen(skonto), s(""));
    EXPECT_EQ(bezahlt(skonto), QDate());
    EXPECT_EQ(messages.shown().back().text, s("Keine Buchungen durchgeführt"));
    EXPECT_TRUE(form->isVisible() || form->result() != QDialog::Accepted);
}

TEST_P(DtausFormRun, BadInputWritesAndBooksNothing) {
    const struct {
        const char* name;
        std::function<void(DtausForm&)> aendern;
        const char* meldung;
    } faelle[] = {
        {"a row without bank code", [](DtausForm& f) { setzen(f, 0, DtausForm::Blz, ""); }, "BLZ fehlt"},
        {"a row without account", [](DtausForm& f) { setzen(f, 0, DtausForm::Konto, "0"); }, "Konto fehlt"},
        {"no sender bank code", [](DtausForm& f) { f.blz->clear(); }, "Die BLZ des Absenders fehlt"},
        {"amounts brought to 0",
         [](DtausForm& f) {
             setzen(f, 1, DtausForm::Einbehalt, "1190,00");
             setzen(f, 0, DtausForm::Einbehalt, "1000,00");
         },
         "Es ist keine Überweisung mit einem Betrag über 0 vorhanden"},
        {"a purpose line outside the set", [](DtausForm& f) { setzen(f, 0, DtausForm::Verwend4, "Lieferung (alt)"); },
         "Der Text „Lieferung (alt)“ enthält Zeichen, die in einer DTAUS-Datei nicht erlaubt sind: ()"},
        {"the save dialog cancelled", [](DtausForm& f) { f.dateiWaehlen = [] { return QString(); }; },
         "Keine Buchungen durchgeführt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto form = oeffnen();
        const std::size_t vorher = messages.shown().size();
        f.aendern(*form);
        form->okClick();
        EXPECT_FALSE(QFile::exists(pfad));
        EXPECT_EQ(zeilen("buchungen"), 0);
        EXPECT_EQ(bezahlt(skonto), QDate());
        ASSERT_GT(messages.shown().size(), vorher);
        const bool gezeigt = std::any_of(messages.shown().begin() + std::ptrdiff_t(vorher), messages.shown().end(),
                                         [&](const frame::ShownDialog& d) { return d.text == s(f.meldung); });
        EXPECT_TRUE(gezeigt);
        EXPECT_NE(form->result(), QDialog::Accepted);
    }
}

TEST_P(DtausFormRun, DruckenListsEveryRowAndOnlyCreditNotesRefuseToOpen) {
    buchung(achseRg, "AZ", "1000.00", "1000.00");  // fully paid: not offered, still listed
    auto form = oeffnen();
    EXPECT_EQ(form->grid->rowCount(), 1);
    EXPECT_FALSE(form->druckenButton->isVisibleTo(form.get()));  // no layout in this program folder
    form->druckenClick();
    EXPECT_EQ(gedruckt, QStringList{s("dtaus")});
    EXPECT_EQ(zeilenGedruckt, 2);
    DtausForm nurGutschrift(ui::FormSetup{db.get(), nullptr, s("dtaus"), 0}, {gutschrift});
    EXPECT_FALSE(nurGutschrift.geoeffnet());
    EXPECT_EQ(messages.shown().back().text, s("Für Gutschriften können Sie keine DTAUS-Datei erstellen"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DtausFormRun, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
