#include "app/DayPlanForms.h"

#include "app/EntryFormSetup.h"
#include "frame/nav/EntryForms.h"
#include "production/dayplan/forms/MontschichtDialog.h"
#include "production/dayplan/forms/Tagplan2Form.h"
#include "production/dayplan/forms/TagplanForm.h"

namespace mivo::app {

namespace {

namespace dp = production::dayplan;
qint64 zahl(const nav::EntryFormCall& call, int i) { return call.args.value(i).toLongLong(); }

}  // namespace

void registerDayPlanForms() {
    // tagplan(id, week plan, work step, total minutes, target time, position).
    nav::registerEntryForm(QStringLiteral("tagplan"), [](const nav::EntryFormCall& call) {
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
    // montschicht: no arguments, modal.
    nav::registerEntryForm(QStringLiteral("montschicht"), [](const nav::EntryFormCall&) {
        return showEntryForm(std::make_unique<dp::forms::MontschichtDialog>(listDialogSetup(QStringLiteral("montschicht"), dp::forms::MontschichtDialog::kTyp)),
                             true);
    });
}

}  // namespace mivo::app
