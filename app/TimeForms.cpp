/*
 * Connects the working-time forms and queries to the navigator. Catalogue forms go through a
 * shared registration helper, the others through a local template that builds the setup and shows
 * the form. Two hooks let the navigator ask for a person's model of a date and for an absence
 * task. The menu commands open their forms through the same entry-form registry, so
 * registerTimeForms() must have run before one of them is used.
 */
#include "app/TimeForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "platform/expr/Commands.h"
#include "time/Abwesenheit.h"
#include "time/Modellabfrage.h"
#include "time/forms/AzmodellForm.h"
#include "time/forms/AzverlaufForm.h"
#include "time/forms/Katalogformen.h"
#include "time/forms/MaschinenForm.h"
#include "time/forms/PerlohnForm.h"
#include "time/forms/RundenForm.h"
#include "time/forms/UebertragForms.h"
#include "navigator/entries/EntryDeleteHooks.h"
#include "navigator/services/StartForm.h"

namespace mivo::app {

namespace {

// Form must offer a static kTyp and a constructor that takes the setup first, then the forwarded
// arguments in the given order.
template <class Form, class... Args>
bool zeigen(const QString& name, bool modal, Args&&... args) {
    return showEntryForm(std::make_unique<Form>(entryFormSetup(name, Form::kTyp), std::forward<Args>(args)...), modal);
}

}  // namespace

void registerTimeForms() {
    registerCatalogueForm<time::forms::AzmodellForm>(QStringLiteral("azmodell_new"));  // (id, nkat)
    registerCatalogueForm<time::forms::FeiertForm>(QStringLiteral("feiert"));
    registerCatalogueForm<time::forms::FerienForm>(QStringLiteral("ferien"));
    registerCatalogueForm<time::forms::LohnartForm>(QStringLiteral("lohnart"));
    // The person form sends machine rows here (id, folder).
    registerCatalogueForm<time::forms::MaschinenForm>(QStringLiteral("maschinen2"));
    // azverlauf(person): the history button of the person form.
    nav::registerEntryForm(QStringLiteral("azverlauf"), [](const nav::EntryFormCall& call) {
        // A call without arguments yields an invalid QVariant here, which converts to person 0.
        return zeigen<time::forms::AzverlaufForm>(QStringLiteral("azverlauf"), call.modal, call.args.value(0).toLongLong());
    });
    // perlohn(person): the wage-history button of the person form.
    nav::registerEntryForm(QStringLiteral("perlohn"), [](const nav::EntryFormCall& call) {
        return zeigen<time::forms::PerlohnForm>(QStringLiteral("perlohn"), call.modal, call.args.value(0).toLongLong());
    });
    // runden: modal, no arguments.
    nav::registerEntryForm(QStringLiteral("runden"), [](const nav::EntryFormCall&) {
        return zeigen<time::forms::RundenForm>(QStringLiteral("runden"), true);
    });
    // zeitübertrag(person): without one the main list's current entry.
    nav::registerEntryForm(QStringLiteral("zeitübertrag"), [](const nav::EntryFormCall& call) {
        // A missing person reaches the form as 0.
        return zeigen<time::forms::ZeituebertragForm>(QStringLiteral("zeitübertrag"), call.modal, call.args.value(0).toLongLong());
    });
    nav::registerEntryForm(QStringLiteral("zeitübertrag2"), [](const nav::EntryFormCall& call) {
        return zeigen<time::forms::Zeituebertrag2Form>(QStringLiteral("zeitübertrag2"), call.modal);
    });

    // "Bearbeiten" on a missing working day creates it from the person's model row of the date.
    navigator::setWorkModelSource([](qint64 person, const QDate& date) -> std::optional<navigator::WorkModelDay> {
        db::Database* tenant = frame::appContext().tenant.database;
        // Only a missing tenant gives no value; with one open, a day is returned whatever the
        // model row holds.
        if (!tenant)
            return std::nullopt;
        const time::Tagesmodell m = time::Modellabfrage(*tenant).wotag(date, {}, person);
        navigator::WorkModelDay day;
        day.von = m.zeile().von;
        day.bis = m.zeile().bis;
        day.stunden = m.zeile().stunden;
        // Blank break entries are dropped and the rest trimmed, so the breaks "12:00 ", "" and
        // "15:00" arrive as two entries, "12:00" and "15:00".
        for (const QString& p : m.zeile().pausen)
            if (!p.trimmed().isEmpty())
                day.pausen << p.trimmed();
        return day;
    });
    navigator::registerAbsenceTaskLookup([](db::Database& db, qint64 person, const QDate& day, bool deleted) {
        return time::planurlaubAufgabe(db, person, day, deleted);
    });
}

void registerTimeCommands(expr::CommandRegistry& registry) {
    for (const char* form : {"runden", "zeitübertrag2"}) {
        // The name must be decoded as UTF-8: read as Latin-1, the "ü" would become two characters
        // and no longer match the registered form name. The handler keeps its own copy, because it
        // is called after this loop has ended.
        const QString name = QString::fromUtf8(form);
        registry.registerForm(name, [name](const expr::CallContext&) {
            return expr::Value(nav::openEntryForm({name, {}, true, false}));
        });
    }
}

}  // namespace mivo::app
