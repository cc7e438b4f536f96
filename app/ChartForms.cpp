/*
 * Registers three chart and figure forms under their menu names and hands the exchange module a
 * callback for opening a result list. The callback copies two cursors of the calling form into a
 * session of their own and shows them in a separate window. Window and session then live on
 * together, whatever happens to the form that asked for them.
 */
#include "app/ChartForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/forms/KennzahlenForm.h"
#include "exchange/forms/LiquiditaetForm.h"
#include "exchange/forms/StatistikForm.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/dayplan/forms/UebersichtForm.h"

#include <QDir>

namespace mivo::app {

namespace {

// The list window outlives the form that filled it: it gets its own session with copies of
// `details` and `cursummen`, which goes with the window.
void ergebnislisteOeffnen(db::DataSession& quelle, int typ) {
    // The new session shares the source's database but none of its cursors. An alias the source
    // lacks is skipped, and the window opens without it.
    auto eigene = std::make_unique<db::DataSession>(quelle.database());
    for (const QString& alias : {QStringLiteral("details"), QStringLiteral("cursummen")}) {
        const db::Cursor* c = quelle.cursor(alias);
        if (!c)
            continue;
        db::Cursor& kopie = eigene->createCursor(alias, c->fields());
        for (int r = 0; r < c->rowCount(); ++r) {
            // The copy starts empty and gains one row per pass, so row r exists in it before its
            // values are set.
            kopie.append();
            for (int f = 0; f < c->fieldCount(); ++f)
                kopie.setValue(r, f, c->value(r, f));
        }
    }
    const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
    // Read on the first call and kept for the life of the program, so a later change to the CSV
    // file shows only after a restart.
    static const std::vector<nav::MenuBaumRow> registry = nav::readMenuBaum(datei).rows;
    db::DataSession* sitzung = eigene.release();
    auto* liste = new production::dayplan::forms::UebersichtForm(*sitzung, QStringLiteral("details"), typ, registry);
    liste->setAttribute(Qt::WA_DeleteOnClose);
    // The window's closing deletes it, and its destroyed signal then frees the session. By then
    // the form's own destructor has run, so the form never outlives the cursors it shows.
    QObject::connect(liste, &QObject::destroyed, [sitzung] { delete sitzung; });
    liste->show();
}

template <class Form>
void registerChartForm(const QString& name) {
    nav::registerEntryForm(name, [name](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<Form>(listDialogSetup(name, Form::kTyp)), call.modal);
    });
}

}  // namespace

void registerChartForms() {
    exchange::forms::setErgebnisliste(&ergebnislisteOeffnen);
    registerChartForm<exchange::forms::StatistikForm>(QStringLiteral("stats"));
    registerChartForm<exchange::forms::KennzahlenForm>(QStringLiteral("stats2"));
    registerChartForm<exchange::forms::LiquiditaetForm>(QStringLiteral("lq"));
}

}  // namespace mivo::app
