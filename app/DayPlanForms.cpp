/*
 * Registers the day-plan forms and translates each call's positional arguments into what the
 * form's constructor expects. Some forms follow the caller's choice of modal or not, others are
 * always modal. The time plan window is the exception in that it is created and shown here
 * directly, without the common helper.
 */
#include "app/DayPlanForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/nav/EntryForms.h"
#include "production/dayplan/forms/MontageplanForm.h"
#include "production/dayplan/forms/MontschichtDialog.h"
#include "production/dayplan/forms/Tagplan2Form.h"
#include "production/dayplan/forms/TagplanForm.h"
#include "navigator/views/forms/ZeitenplanFormular.h"

namespace mivo::app {

namespace {

namespace dp = production::dayplan;
// An argument that is missing or is not a number reads as 0, so callers may leave off trailing
// ones.
qint64 zahl(const nav::EntryFormCall& call, int i) { return call.args.value(i).toLongLong(); }

}  // namespace

void registerDayPlanForms() {
    // tagplan(id, week plan, work step, total minutes, target time, position).
    nav::registerEntryForm(QStringLiteral("tagplan"), [](const nav::EntryFormCall& call) {
        // The values fill the struct by position, so their order must match its members. Only the
        // fourth is read as a floating-point number. A call with the single argument 17 gives 17
        // followed by zeros.
        const dp::Tagplanform::Aufruf a{zahl(call, 0), zahl(call, 1), zahl(call, 2), call.args.value(3).toDouble(), zahl(call, 4), zahl(call, 5), {}};
        return showEntryForm(std::make_unique<dp::forms::TagplanForm>(entryFormSetup(QStringLiteral("tagplan"), dp::forms::TagplanForm::kTyp), a),
                             call.modal);
    });
    // tagplan2(id, order): modal.
    nav::registerEntryForm(QStringLiteral("tagplan2"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<dp::forms::Tagplan2Form>(entryFormSetup(QStringLiteral("tagplan2"), dp::forms::Tagplan2Form::kTyp),
                                                                       zahl(call, 0), zahl(call, 1)),
                             true);
    });
    // zeitenplan(id, folder) from a registry entry: the time plan in its own window for today;
    // the setting `zeitenplan` chooses day or week.
    nav::registerEntryForm(QStringLiteral("zeitenplan"), [](const nav::EntryFormCall& call) {
        db::Database* db = frame::appContext().tenant.database;
        // Without a tenant database there is nothing to show, and false tells the caller that no
        // window opened.
        if (!db)
            return false;
        // An unset value counts as 1, while text that is not a number turns into 0.
        const int ansicht = frame::getsetting(QStringLiteral("zeitenplan"), QStringLiteral("1")).toString().toInt();
        auto fenster = std::make_unique<navigator::views::ZeitenplanFormular>(*db, QDate::currentDate(), ansicht);
        // The modal window is freed by the unique pointer on return. The result is true however
        // the user closed it.
        if (call.modal) {
            fenster->exec();
            return true;
        }
        // From here the window owns itself: the attribute has to be set before the pointer is
        // released, or closing would only hide the window and leave it in memory.
        fenster->setAttribute(Qt::WA_DeleteOnClose);
        fenster.release()->show();
        return true;
    });
    // montageplan(planned start, latest start): each a date or a text.
    nav::registerEntryForm(QStringLiteral("montageplan"), [](const nav::EntryFormCall& call) {
        // Both arguments are handed over as text. A date value becomes its ISO form,
        // year-month-day, while a text passes through as it is.
        return showEntryForm(std::make_unique<dp::forms::MontageplanForm>(listDialogSetup(QStringLiteral("montageplan"), dp::forms::MontageplanForm::kTyp),
                                                                          call.args.value(0).toString(), call.args.value(1).toString()),
                             call.modal);
    });
    // montschicht: no arguments, modal.
    nav::registerEntryForm(QStringLiteral("montschicht"), [](const nav::EntryFormCall&) {
        return showEntryForm(std::make_unique<dp::forms::MontschichtDialog>(listDialogSetup(QStringLiteral("montschicht"), dp::forms::MontschichtDialog::kTyp)),
                             true);
    });
}

}  // namespace mivo::app
