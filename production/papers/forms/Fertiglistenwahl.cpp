/*
 * Supplies the user dialogs around the production papers: a callback that lets the user choose
 * list rows and sort options, and a prompt that finds an order by number and opens its form. The
 * callback hands its rows to the pick dialog through a session cursor and copies the answers back
 * into the caller's list.
 */
#include "production/papers/forms/Fertiglistenwahl.h"

#include "frame/dialogs/MessageService.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::production::papers::forms {

// The returned function keeps the bare `parent` pointer, so the widget must still exist whenever
// the function is called.
Fertiglistenfrage fertiglistenfrage(QWidget* parent) {
    return [parent](db::DataSession& session, Wahlliste& liste) {
        const QString alias = QStringLiteral("curauswahl");
        // Clears a cursor left under this alias before a new one is created.
        session.close(alias);
        db::Cursor& c = session.createCursor(alias, {{QStringLiteral("auswahl"), db::FieldType::Logical, 1},
                                                     {QStringLiteral("art"), db::FieldType::Character, 50}});
        // Rows are appended in list order, because the answers are matched back by position alone.
        for (const auto& [text, an] : liste.zeilen) {
            c.appendRow(false, false);
            c.setValue(QStringLiteral("auswahl"), db::Value(an));
            c.setValue(QStringLiteral("art"), db::Value(text));
        }
        c.first();
        frame::AuswahlWindow::Options o;
        o.dialog = frame::AuswahlDialog::Auswahl;
        o.mode = 2;
        o.caption = liste.titel;
        o.callerSortorder = liste.sortierung;
        const frame::AuswahlResult r = frame::auswahl(session, o, parent);
        // On cancel the caller's list keeps its marks, sort order and time setting.
        if (!r.labort) {
            // Column 0 is `auswahl`, the first column created above; the double bound keeps the
            // index inside both the cursor and the list.
            for (int i = 0; i < c.rowCount() && i < int(liste.zeilen.size()); ++i)
                liste.zeilen[std::size_t(i)].second = c.value(i, 0).toBool();
            liste.sortierung = r.options.nsortorder;
            liste.zeitenAmEnde = r.options.nsortzeit;
        }
        // Closed only after the marks have been read out of it, on cancel as well.
        session.close(alias);
        return !r.labort;
    };
}

bool druckpos(db::Database& database, QWidget* parent) {
    Q_UNUSED(parent);
    namespace A = mivo::fields::auftrag;
    const std::optional<QString> nummer = frame::inputOrCancel(QStringLiteral("Fertigungspapiere"), QStringLiteral("Auftragsnummer:"), QString());
    // Cancelling and a blank entry end quietly; only a number that was entered and not found
    // brings up a message.
    if (!nummer || nummer->trimmed().isEmpty())
        return false;
    // If several live orders share the number, the one with the highest id is opened. Without a
    // match the value converts to 0, which the check below treats as not found.
    const qint64 auftrag = database
                               .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::auf_nid, A::kTable, A::auf_cfaufnr) +
                                           db::liveRows(database) + db::sqlText(u" ORDER BY {} DESC", A::auf_nid),
                                       {nummer->trimmed()})
                               .toLongLong();
    if (auftrag <= 0) {
        frame::basemsgbox(QStringLiteral("Auftrag nicht gefunden"), frame::IconExclamation, QStringLiteral("Fertigungspapiere"));
        return false;
    }
    return nav::openEntryForm({QStringLiteral("fertigung2"), {auftrag}});
}

}  // namespace mivo::production::papers::forms
