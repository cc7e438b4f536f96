// "Abbrechen" of a new person and of a new order as the navigator opens them, on a new tenant:
// what the opening fills in (number, dates, defaults) is no change of the user's, so the
// untouched form closes without "Möchten Sie wirklich 'Abbrechen' ?" and stores nothing; a
// value typed into it asks, and "Nein" keeps the form with the typing.
#include "frame/nav/EntryForms.h"
#include "masters/forms/PersonForm.h"
#include "platform/db/Database.h"
#include "sales/documents/forms/AuftragForm.h"
#include "schema/Fields.h"
#include "tests/app/program/RoadTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/StandardForm2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace mivo::test {
namespace {

namespace F = mivo::fields;

struct Fall {
    const char* name;
    nav::EntryFormCall aufruf;
    std::function<ui::StandardForm2*()> form;
    const char* table;
    const char* feld;  // a box of the form, typed into in the second round
};

class UntouchedCancelCallers : public RoadTenant {
protected:
    int zeilen(const char* table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromUtf8(table))).toInt(); }
    bool gefragt(std::size_t vorher) const {
        for (std::size_t i = vorher; i < messages.shown().size(); ++i)
            if (messages.shown()[i].text == ui::StandardForm2::kCancelQuestion)
                return true;
        return false;
    }
};

TEST_P(UntouchedCancelCallers, AnUntouchedNewEntryClosesWithoutTheQuestion) {
    ASSERT_NO_FATAL_FAILURE(mandantAnlegen());
    const Fall faelle[] = {
        {"new person", {QStringLiteral("person"), {0, 0}, false}, [] { return offen<masters::forms::PersonForm>(); },
         F::person::kTable, F::person::per_cnachname},
        {"new order", {QStringLiteral("auftrag"), {0, 0, 11}, false}, [] { return offen<sales::forms::AuftragForm>(); },
         F::auftrag::kTable, F::auftrag::auf_cbetreff},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int vorher = zeilen(fall.table);
        for (bool getippt : {false, true}) {
            SCOPED_TRACE(getippt ? "typed" : "untouched");
            const std::size_t gezeigt = messages.shown().size();
            ASSERT_TRUE(nav::openEntryForm(fall.aufruf)) << messages.textsFrom(gezeigt).toStdString();
            QPointer<ui::StandardForm2> f = fall.form();
            ASSERT_TRUE(f) << messages.textsFrom(gezeigt).toStdString();
            fokussieren(f);
            QApplication::processEvents();
            if (getippt) {
                auto* box = f->findChild<QLineEdit*>(QString::fromUtf8(fall.feld));
                ASSERT_TRUE(box) << fall.feld;
                tippen(box, QStringLiteral("Probe"));
                messages.answerMessage(frame::ResultNo);
                QTest::mouseClick(f->cancelButton(), Qt::LeftButton);
                EXPECT_TRUE(gefragt(gezeigt)) << messages.textsFrom(gezeigt).toStdString();
                ASSERT_TRUE(f && f->isVisible()) << "\"Nein\" keeps the form";
                EXPECT_EQ(box->text(), QStringLiteral("Probe"));
                messages.answerMessage(frame::ResultYes);
            }
            const std::size_t vorAbbrechen = messages.shown().size();
            QTest::mouseClick(f->cancelButton(), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(gefragt(vorAbbrechen), getippt) << messages.textsFrom(vorAbbrechen).toStdString();
            EXPECT_TRUE(!f || !f->isVisible()) << "the form closed";
            EXPECT_EQ(zeilen(fall.table), vorher) << "nothing stored";
            alleSchliessen<masters::forms::PersonForm, sales::forms::AuftragForm>();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, UntouchedCancelCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
