/*
 * Copies a component's bill-of-material lines, and for a calculation article also its set times,
 * under one line of another article. Source rows are read through cursors and copied into working
 * cursors; the links from set times to lines are then moved from the source lines to their copies.
 * The commits come last, inside one transaction, so the checks that can refuse the expansion have
 * to stand before them.
 */
#include "articles/Unterstueckliste.h"

#include "articles/ArtikelArt.h"
#include "articles/Rekursion.h"
#include "articles/StuecklistenZyklus.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>

namespace mivo::articles {

namespace stu = mivo::fields::stueckliste;
namespace sol = mivo::fields::sollzeit;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

db::OpenSpec where(const QString& condition, const QVariantList& params) {
    db::OpenSpec spec;
    spec.where = condition;
    spec.params = params;
    return spec;
}

// The cursors of one expansion, closed again whatever happens.
struct Arbeitscursor {
    db::DataSession& session;
    QStringList aliases;
    // The alias is noted before the table is opened, so the destructor closes it even when opening
    // throws. Closing first lets a cursor left under the same name be replaced. The references
    // handed out end with this object.
    db::Cursor& open(const char* table, const QString& alias, const db::OpenSpec& spec) {
        session.close(alias);
        aliases << alias;
        return session.openTable(n(table), alias, spec);
    }
    ~Arbeitscursor() {
        for (const QString& a : aliases)
            session.close(a);
    }
};

// Appends a copy of the current source row to `target`, every field but the key and the owner.
void kopieren(db::DataSession& session, const db::Cursor& quelle, db::Cursor& ziel, const char* table,
              const char* key, const char* owner) {
    frame::neuer_datensatz(session, ziel.alias(), n(key), false, n(table));
    const int row = quelle.position();
    for (int f = 0; f < quelle.fieldCount(); ++f) {
        const QString& name = quelle.fields()[std::size_t(f)].name;
        // Copying the key would give the new row the identity of its source, and the owner is set
        // by the caller to the receiving article. Fields the target lacks are passed over.
        if (name == n(key) || name == n(owner) || !ziel.hasField(name))
            continue;
        ziel.setValue(name, quelle.value(row, f));
    }
}

// One filled field of the three is enough.
bool hatZeit(const db::Cursor& c) {
    return !c.value(n(sol::sol_nte)).isEmpty() || !c.value(n(sol::sol_ntr)).isEmpty() ||
           !c.value(n(sol::sol_npuffer)).isEmpty();
}

}  // namespace

bool unterstckl(db::DataSession& session, qint64 nuartid, const db::Decimal& nmengeOrg, qint64 nstuid, qint64 nartid) {
    if (nuartid == 0)
        return true;
    db::Database& db = session.database();
    Arbeitscursor cursors{session, {}};

    db::Cursor& eltern = cursors.open(stu::kTable, QStringLiteral("unterstckl_eltern"),
                                      db::OpenSpec::byKey(n(stu::stu_nid), nstuid));
    if (!eltern.first())
        return false;
    // Becomes the prefix of the position of each copied line.
    const QString p = eltern.value(n(stu::stu_cpos)).toString().trimmed();

    db::Cursor& zeiten = cursors.open(sol::kTable, QStringLiteral("unterstckl_quelle_zeiten"),
                                      db::OpenSpec::byKey(n(sol::sol_nartid), nuartid));
    db::Cursor& zeilen = cursors.open(stu::kTable, QStringLiteral("unterstckl_quelle_zeilen"),
                                      db::OpenSpec::byKey(n(stu::stu_nartid), nuartid));
    if (zeiten.rowCount() == 0 && zeilen.rowCount() == 0) {
        // The component's own explosion only makes its (empty) working lists; nothing to copy.
        if (rekursionVerfuegbar())
            rekursion(session, 0, nuartid, db::Decimal(1));
        return true;
    }
    // The direct case is compared first and needs no lookup. The check stands before the copying,
    // which would otherwise place the article beneath itself.
    if (nuartid == nartid || stuecklisteEnthaelt(db, nuartid, nartid)) {
        frame::basemsgbox(QStringLiteral("Die Baugruppe enthält den Artikel selbst (Kreisbezug in der Stückliste) "
                                         "und wird nicht übernommen."),
                          frame::IconStop, QStringLiteral("Stückliste"));
        return false;
    }

    const int art = artikelArt(session, nartid);
    const int komponentenArt = artikelArt(session, nuartid);
    // Only the set times depend on the two kinds; the lines are copied in either case.
    const bool mitZeiten =
        art == kArtKalkulation && komponentenArt != kArtLaserkalkulation && komponentenArt != kArtLaserteil;
    // With the setting at "1", set times whose time fields are all empty are copied too.
    const bool alleZeiten = frame::gettestsetting(QStringLiteral("sollzeiten")) == QLatin1String("1");

    db::Cursor& neueZeiten = cursors.open(sol::kTable, QStringLiteral("unterstckl_zeiten"), db::OpenSpec::none());
    db::Cursor& neueZeilen = cursors.open(stu::kTable, QStringLiteral("unterstckl_zeilen"), db::OpenSpec::none());
    // The article's own set times that already name a line of the component follow it as well.
    db::Cursor& alteZeiten = cursors.open(
        sol::kTable, QStringLiteral("unterstckl_alte_zeiten"),
        where(db::sqlText(u"{} = ? AND {} IN (SELECT {} FROM {} WHERE {} = ?)", sol::sol_nartid, sol::sol_nstuid,
                          stu::stu_nid, stu::kTable, stu::stu_nartid),
              {nartid, nuartid}));

    if (mitZeiten) {
        // Without lines of its own, or with a single line that names the component itself, the
        // component's set times belong directly to the parent line. The call to first() moves the
        // cursor, which does no harm because the line loop below starts again from the top.
        const bool aufEltern = zeilen.rowCount() == 0 ||
                               (zeilen.rowCount() == 1 && zeilen.first() &&
                                zeilen.value(n(stu::stu_nuartid)).toInt() == nuartid);
        for (bool ok = zeiten.first(); ok; ok = zeiten.next()) {
            if (!alleZeiten && !hatZeit(zeiten))
                continue;
            kopieren(session, zeiten, neueZeiten, sol::kTable, sol::sol_nid, sol::sol_nartid);
            neueZeiten.setValue(n(sol::sol_nartid), nartid);
            neueZeiten.setValue(n(sol::sol_nstuid2), nstuid);
            // The second link is set to the expanded line for each copy, whereas this one names
            // the line the time belongs to. A time that already names a line of the component
            // keeps that source key for now; the pass after the line loop replaces it.
            if (aufEltern || neueZeiten.value(n(sol::sol_nstuid)).isEmpty())
                neueZeiten.setValue(n(sol::sol_nstuid), nstuid);
        }
    }

    QHash<qint64, qint64> kopie;  // the component's line -> its copy
    for (bool ok = zeilen.first(); ok; ok = zeilen.next()) {
        kopieren(session, zeilen, neueZeilen, stu::kTable, stu::stu_nid, stu::stu_nartid);
        neueZeilen.setValue(n(stu::stu_nartid), nartid);
        neueZeilen.setValue(n(stu::stu_nstuid2), nstuid);
        // The same quantity goes into each copy; it is not multiplied by the line's own quantity.
        neueZeilen.setValue(n(stu::stu_nmenge2), db::Value::numeric(nmengeOrg, 3));
        // A parent at "2" and a component line at "3" give "2.3"; both parts are trimmed so that
        // padding does not end up inside the position.
        neueZeilen.setValue(n(stu::stu_cpos), p + QLatin1Char('.') + zeilen.value(n(stu::stu_cpos)).toString().trimmed());
        kopie.insert(zeilen.id(), neueZeilen.id());
    }
    for (db::Cursor* c : {&neueZeiten, &alteZeiten}) {
        const int feld = c->fieldIndex(n(sol::sol_nstuid));
        for (int r = 0; r < c->rowCount(); ++r)
            if (const auto it = kopie.constFind(c->value(r, feld).toInt()); it != kopie.constEnd())
                c->setValue(r, feld, db::Value(it.value()));
    }

    // The transaction lives inside the try block, so it is already destroyed when the handler
    // reports the error.
    try {
        db::Transaction tx(db);
        // Lines go before the set times that refer to them. A failed commit is returned as a
        // result and not thrown here, so it is turned into an exception; that skips the remaining
        // cursors and the final tx.commit(). The conflict text stands in when the result carries
        // no error text.
        for (db::Cursor* c : {&neueZeilen, &neueZeiten, &alteZeiten}) {
            const db::CommitResult result = session.commit(*c);
            if (!result.ok)
                throw db::DbError(result.errorKind, result.error.isEmpty() ? result.conflictText() : result.error);
        }
        tx.commit();
    } catch (...) {
        frame::reportError(QStringLiteral("Die Baugruppe konnte nicht übernommen werden."), std::current_exception(),
                           QStringLiteral("unterstckl"));
        return false;
    }
    return true;
}

}  // namespace mivo::articles
