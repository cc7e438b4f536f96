// The day form on a tenant as the program makes it: the absence kinds it ships are offered by
// "Fehlzeit", and one typed there is booked by OK with the kind it stands for.
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/Nachschlagetypen.h"
#include "tests/support/Tippen.h"
#include "time/day/forms/AzistForm.h"
#include "ui/base/BaseComboText.h"

#include <QDate>

namespace mivo {
namespace {

namespace F = mivo::fields;
using time::day::forms::AzistAufruf;
using time::day::forms::AzistForm;

QString n(const char* name) { return QString::fromUtf8(name); }

// Runs once per engine from test::engines(). The tenant's own rows supply the cost centres and
// absence kinds the test expects, so it inserts only the working time model, the person, the day
// and the booking.
class AzistNeuerMandant : public test::ProgramTenant {
protected:
    const test::Nachschlagetypen typen;
    frame::ScriptedMessageService messages;
};

TEST_P(AzistNeuerMandant, AShippedAbsenceKindTypedIntoFehlzeitIsBookedByOk) {
    namespace M = F::arbeitszeit;
    namespace D = F::arbeitszeitdetails;
    namespace P = F::person;
    namespace A = F::arbeitszeitist;
    namespace I = F::istzeit;
    db::DataSession rows(*db);
    const qint64 modell = rows.insertRow(n(M::kTable), {{n(M::aze_cbez), QStringLiteral("Tag")}});
    // The numbers agree with each other: 08:00 to 16:30 is 8.5 hours, less the day's break of 0.5
    // leaves 8, the same as azd_nstunden here and ist_nte in the booking.
    rows.insertRow(n(D::kTable), {{n(D::azd_nazeid), modell}, {n(D::azd_nwotag), 8}, {n(D::azd_cvon), QStringLiteral("08:00")},
                                  {n(D::azd_cbis), QStringLiteral("16:30")}, {n(D::azd_nstunden), 8}});
    const qint64 person = rows.insertRow(n(P::kTable), {{n(P::per_cname), QStringLiteral("Huber")}, {n(P::per_nazeid), modell}});
    // Each case gives the typed text, the number of the cost centre the booking must point to, and
    // the kind it must carry. "904" is typed as a number, the other two as words, so both ways of
    // entry are covered.
    const struct {
        const char* getippt;
        const char* kostenstelle;
        int art;
    } faelle[] = {{"Url", "902", 9}, {"904", "904", 10}, {"Arzt", "905", 15}};
    // Each case takes its own day a week later (4, 11 and 18 March 2026), so the weekday stays
    // Wednesday and no case meets another's booking.
    QDate tag(2026, 3, 4);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        const qint64 id = rows.insertRow(n(A::kTable), {{n(A::azi_nperid), person}, {n(A::azi_ddatum), tag},
                                                        {n(A::azi_cvon), QStringLiteral("08:00")}, {n(A::azi_cbis), QStringLiteral("16:30")},
                                                        {n(A::azi_npause), 0.5}});
        tag = tag.addDays(7);
        // The booking starts with kind 2 and without ist_nkosid2. None of the expected values is
        // there beforehand, so a match below can come only from the form's save.
        const qint64 buchung = rows.insertRow(n(I::kTable), {{n(I::ist_naziid), id}, {n(I::ist_nperid), person}, {n(I::ist_nart), 2},
                                                             {n(I::ist_nte), 8.0}});
        {
            // The inner block destroys the form before the database is read and before the next
            // case opens its own.
            ui::FormSetup setup;
            setup.database = db.get();
            setup.formName = QStringLiteral("azist");
            setup.typeCode = AzistForm::kTyp;
            AzistForm f(setup, AzistAufruf{id, {}, person});
            // A failed ASSERT ends the whole test, not just this case. The trace above names the
            // case, and the texts shown so far tell why the form did not open.
            ASSERT_TRUE(f.geoeffnet()) << messages.shownTexts().join(u'|').toStdString();
            f.show();
            ASSERT_TRUE(f.fehlzeit->isEnabled());
            test::tippen(f.fehlzeit->textBox(), QString::fromUtf8(fall.getippt));
            ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(u'|').toStdString();
        }
        // The inner join goes through ist_nkosid2, so a booking whose cost centre was not set
        // yields no row and the comparison below fails on an empty text.
        const QVariant kos = db->scalar(QStringLiteral("SELECT k.%1 FROM %2 i JOIN %3 k ON k.%4 = i.%5 WHERE i.%6 = ?")
                                            .arg(n(F::kostst::kos_nr), n(I::kTable), n(F::kostst::kTable), n(F::kostst::kos_nid),
                                                 n(I::ist_nkosid2), n(I::ist_nid)),
                                        {buchung});
        EXPECT_EQ(kos.toString().trimmed(), QString::fromUtf8(fall.kostenstelle));
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(n(I::ist_nart), n(I::kTable), n(I::ist_nid)), {buchung}).toInt(),
                  fall.art);
    }
    // messages lives for the whole test, so this one check covers all three cases. filter()
    // matches part of a text.
    EXPECT_TRUE(messages.shownTexts().filter(QStringLiteral("keine Tabelle")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, AzistNeuerMandant, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
