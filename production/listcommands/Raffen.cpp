/*
 * Combines day-plan steps into one new row and undoes such combinations. Both functions reread the
 * marked rows through lesen, check them as a group and refuse the whole selection if one row does
 * not fit. The link is tag_nraff: 0 for a free step, otherwise the id of the combining row. raffen
 * inserts that row and points the steps to it; aufheben resets the links and deletes it. Each does
 * its writing in one transaction.
 */
#include "production/listcommands/Raffen.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>
#include <set>

namespace mivo::production::listcommands {

namespace T = mivo::fields::tagplan;
using db::Decimal;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

struct Schritt {
    qint64 id = 0;
    qint64 raff = 0;
    // The set is for comparing crews and ignores the column order: 5, 8, 0, 0 equals 8, 5, 0, 0.
    // The array below keeps the columns as stored, for copying into the combined row.
    std::set<qint64> werker;
    qint64 werkerSpalte[4] = {0, 0, 0, 0};
    QDate datum;
    Decimal soll;
};

// The day-plan rows of the marked rows as stored now (not as the list showed them).
std::vector<Schritt> lesen(db::Database& db, const std::vector<QVariantMap>& markiert) {
    std::vector<Schritt> out;
    for (const QVariantMap& z : markiert) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", T::tag_nraff, T::tag_nperid1,
                                          T::tag_nperid2, T::tag_nperid3, T::tag_nperid4, T::tag_dfert, T::tag_nsoll, T::kTable, T::tag_nid) +
                                  db::liveRows(db),
                              {z.value(QStringLiteral("interne_id")).toLongLong()});
        // A marked row that no longer exists is left out silently, so the result can be shorter
        // than the selection, or empty.
        if (!q.next())
            continue;
        Schritt s;
        s.id = z.value(QStringLiteral("interne_id")).toLongLong();
        // The indexes follow the SELECT list: 0 is the link, 1 to 4 the workers, 5 the date, 6 the
        // planned amount.
        s.raff = q.value(0).toLongLong();
        for (int i = 0; i < 4; ++i) {
            s.werkerSpalte[i] = q.value(1 + i).toLongLong();
            if (s.werkerSpalte[i] != 0)
                s.werker.insert(s.werkerSpalte[i]);
        }
        const QDate d = q.value(5).toDate();
        // A date in year 1 counts as no date and becomes an invalid QDate.
        s.datum = d.isValid() && d.year() > 1 ? d : QDate();
        s.soll = db::storedDecimal(q.value(6));
        out.push_back(s);
    }
    return out;
}

void info(const char* text) { frame::basemsgbox(QString::fromUtf8(text), frame::IconInformation); }

}  // namespace

bool raffen(db::DataSession& session, const std::vector<QVariantMap>& markiert) {
    // Set before the checks, so the list is refreshed after a refusal too.
    frame::appContext().refresh.laktualisieren = true;
    db::Database& db = session.database();
    const std::vector<Schritt> schritte = lesen(db, markiert);
    if (schritte.empty())
        return false;
    // One step that is already combined blocks the whole selection; its link would otherwise be
    // overwritten with the new row's id.
    if (std::any_of(schritte.begin(), schritte.end(), [](const Schritt& s) { return s.raff != 0; })) {
        info("Bereits geraffte Arbeitsschritte dürfen nicht nochmals gerafft werden");
        return false;
    }
    // Comparing with the first step is enough, since equal sets are equal to each other. The
    // combined row can therefore take its workers from that step.
    if (std::any_of(schritte.begin(), schritte.end(), [&](const Schritt& s) { return s.werker != schritte.front().werker; })) {
        frame::basemsgbox(QStringLiteral("Werker stimmen nicht überein, Raffung nicht möglich!"), frame::IconExclamation);
        return false;
    }
    Decimal summe;
    QDate datum;
    QString notiz;
    for (std::size_t i = 0; i < schritte.size(); ++i) {
        summe = Decimal::add(summe, schritte[i].soll).value_or(summe);
        // Overwritten in each pass, so the combined row gets the date of the last step read.
        datum = schritte[i].datum;
        const QVariantMap* z = nullptr;
        // Finds the list row for the step, because the note uses texts that lesen does not fetch.
        // Each step's id came from markiert, so z is set when the loop ends.
        for (const QVariantMap& m : markiert)
            if (m.value(QStringLiteral("interne_id")).toLongLong() == schritte[i].id)
                z = &m;
        QStringList teile;
        for (const char* spalte : {"auftragpos", "kunde", "produkt", "arbeitsschritt"})
            teile << z->value(QString::fromLatin1(spalte)).toString().trimmed();
        // One line per step, ended by a carriage return: order position, customer, product and
        // work step with a blank between them.
        notiz += teile.join(QLatin1Char(' ')) + QLatin1Char('\r');
    }
    try {
        db::Transaction tx(db);
        const Schritt& erster = schritte.front();
        // The combined row must exist first, as its id is what the steps are linked to. For steps
        // of 1.5 and 2 it carries 3.5 as planned amount.
        const qint64 neu = session.insertRow(n(T::kTable), {{n(T::tag_nsoll), summe.toString()},
                                                            {n(T::tag_nperid1), erster.werkerSpalte[0]},
                                                            {n(T::tag_nperid2), erster.werkerSpalte[1]},
                                                            {n(T::tag_nperid3), erster.werkerSpalte[2]},
                                                            {n(T::tag_nperid4), erster.werkerSpalte[3]},
                                                            {n(T::tag_dfert), datum},
                                                            {n(T::tag_mbem), notiz}});
        for (const Schritt& s : schritte)
            session.updateWhere(n(T::kTable), {{n(T::tag_nraff), neu}}, db::sqlText(u"{} = ?", T::tag_nid), {s.id});
        tx.commit();
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Arbeitsschritte konnten nicht gerafft werden; es wurde nichts geändert."),
                           std::current_exception(), QStringLiteral("raffen"));
        return false;
    }
    // Only reached after the commit, so a refused or failed attempt leaves this flag alone.
    frame::appContext().refresh.labfrageneu = true;
    return true;
}

bool aufheben(db::DataSession& session, const std::vector<QVariantMap>& markiert) {
    frame::appContext().refresh.laktualisieren = true;
    db::Database& db = session.database();
    const std::vector<Schritt> schritte = lesen(db, markiert);
    // Also catches an empty result, because none_of is true for an empty range. Mixed selections
    // get past this check and are refused by the next one.
    if (std::none_of(schritte.begin(), schritte.end(), [](const Schritt& s) { return s.raff != 0; })) {
        info("Keine gerafften Arbeitsschritte ausgewählt");
        return false;
    }
    if (std::any_of(schritte.begin(), schritte.end(), [](const Schritt& s) { return s.raff == 0; })) {
        info("Sie haben auch nicht geraffte Arbeitsschritte ausgewählt");
        return false;
    }
    // A set, so that several marked steps of one combination lead to a single pass: links 40, 40
    // and 52 give the two combinations 40 and 52.
    std::set<qint64> kombinationen;
    for (const Schritt& s : schritte)
        kombinationen.insert(s.raff);
    try {
        db::Transaction tx(db);
        for (qint64 k : kombinationen) {
            // Selects by link and not by step id, so steps of the combination that were not marked
            // are freed as well. With steps 11, 12 and 13 linked to 40, marking only 11 frees all
            // three.
            session.updateWhere(n(T::kTable), {{n(T::tag_nraff), 0}}, db::sqlText(u"{} = ?", T::tag_nraff), {k});
            // The combining row goes last, when no step points to it any more.
            session.deleteWhere(n(T::kTable), db::sqlText(u"{} = ?", T::tag_nid), {k});
        }
        tx.commit();
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Raffung konnte nicht aufgehoben werden; es wurde nichts geändert."),
                           std::current_exception(), QStringLiteral("raffen2"));
        return false;
    }
    return true;
}

}  // namespace mivo::production::listcommands
