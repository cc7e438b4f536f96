/*
 * Edits one position group in a session of its own: opening loads or creates the row and fills the
 * parent list, OK checks and commits it, cancel reverts the buffer. Opening must succeed first,
 * because it sets the row, its id and the owner that the later steps use. Loops in the group tree
 * are prevented twice: the parent list leaves out the group and its descendants, and OK walks the
 * stored links again inside its transaction. A refusal there is thrown, so that one handler rolls
 * back and shows the message.
 */
#include "sales/documents/editor/PosGruppe.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "sales/positions/editor/PositionArgumente.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace mivo::sales {

namespace G = mivo::fields::posgruppen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const QString kTitel = QStringLiteral("Positionsgruppe");

// The text begins with AND, so it can only follow an existing WHERE condition.
QString lebend(db::Database& database) { return QStringLiteral(" AND ") + db::liveRows(database); }

// One field of a live group; none when the id names no live group.
std::optional<qint64> gruppenFeld(db::Database& database, const char* feld, qint64 id) {
    // Zero stands for "no group", so callers may pass a missing parent without testing it first.
    if (id <= 0)
        return std::nullopt;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", feld, G::kTable, G::pog_nid) + lebend(database),
                                {id});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

// Thrown inside the transaction of `ok` to leave it with a message; a filled `detail` selects the
// box that shows details.
struct Abgelehnt {
    QString text;
    QString detail;
};

}  // namespace

const QString PosGruppe::kOhne = QStringLiteral("*ohne*");

std::optional<PosgrpAufruf> posgrpAufruf(const QVariantList& args) {
    PosgrpAufruf a;
    // The first refused argument ends the check, and the later ones are not looked at.
    if (!ganzzahlArgument(args, 0, a.nid) || !ganzzahlArgument(args, 1, a.naufid) || !ganzzahlArgument(args, 2, a.nBesid) ||
        !ganzzahlArgument(args, 3, a.nParentGrp))
        return std::nullopt;
    return a;
}

// The standard hooks come with every session the program makes (attachStandardHooksToEverySession).
PosGruppe::PosGruppe(db::Database& database) : session_(std::make_unique<db::DataSession>(database)) {}

PosGruppe::~PosGruppe() = default;

db::Database& PosGruppe::database() { return session_->database(); }

// Usable only after `oeffnen` has opened this alias; before that there is no cursor to return.
db::Cursor& PosGruppe::gruppe() { return *session_->cursor(n(kGruppe)); }

bool PosGruppe::oeffnen(const PosgrpAufruf& aufruf) {
    db::Database& database = session_->database();
    const QString alias = n(kGruppe);
    if (aufruf.nid > 0) {
        db::Cursor& c = session_->openTable(n(G::kTable), alias, db::OpenSpec::byKey(n(G::pog_nid), aufruf.nid));
        if (!c.first()) {
            frame::ErrorInfo info;
            info.message = QStringLiteral("nicht gefunden");
            info.routine = QStringLiteral("posgrp");
            info.programFile = QStringLiteral("posgrp");
            info.currentTable = n(G::kTable);
            info.retryAllowed = false;
            frame::errhand(info);
            return false;
        }
        // The owner as the row names it: a purchase document's group has no sales document.
        einkauf = aufruf.nBesid > 0 || (c.value(n(G::pog_nbesid)).toInt() > 0 && c.value(n(G::pog_naufid)).toInt() == 0);
        // The owner's id comes from the row, even when the call passed another one. A row that
        // names both owners counts as a sales group unless the call passed a purchase id.
        besitzerId = c.value(n(einkauf ? G::pog_nbesid : G::pog_naufid)).toInt();
    } else {
        einkauf = aufruf.nBesid > 0;
        besitzerId = einkauf ? aufruf.nBesid : aufruf.naufid;
        // Without a document the group would belong to no tree, and the purchase documents'
        // groups (sales document 0) would be offered as its parents.
        if (besitzerId <= 0) {
            frame::basemsgbox(QStringLiteral("Die Gruppe kann nur zu einem gespeicherten Beleg angelegt werden."),
                              frame::IconExclamation, kTitel);
            return false;
        }
        const char* besitzer = einkauf ? G::pog_nbesid : G::pog_naufid;
        // The next sort number counts only the groups of the parent's kind.
        QString sql = db::sqlText(u"SELECT MAX({}) FROM {} WHERE {} = ?", G::pog_nsort, G::kTable, besitzer) + lebend(database);
        QVariantList params{besitzerId};
        // A parent of kind 1 limits the maximum to groups of kind 1: if their highest number is 4,
        // the new group gets 5. Without a live parent the maximum runs over all live groups of the
        // owner.
        if (const std::optional<qint64> art = gruppenFeld(database, G::pog_nstatus, aufruf.nParentGrp)) {
            sql += db::sqlText(u" AND {} = ?", G::pog_nstatus);
            params << *art;
        }
        // MAX over no rows is NULL and reads as 0, so the first group gets number 1.
        const qint64 sortierung = database.scalar(sql, params).toLongLong() + 1;
        // Opened without rows, so that the alias holds just the new group.
        session_->openTable(n(G::kTable), alias, db::OpenSpec::none());
        frame::neuer_datensatz(*session_, alias, n(G::pog_nid));
        db::Cursor& c = gruppe();
        c.setValue(n(besitzer), db::Value(besitzerId));
        c.setValue(n(G::pog_nsort), db::Value(sortierung));
        c.setValue(n(G::pog_npogid), db::Value(aufruf.nParentGrp));
    }
    db::Cursor& c = gruppe();
    // Needed before the parent list is filled, which leaves out the group with this id.
    id_ = c.id();
    elternlisteFuellen();
    option = int(c.value(n(G::pog_nstatus)).toInt()) + 1;
    // Folder 12 gives the key "12_", folder 0 an empty key.
    const qint64 ordner = c.value(n(G::pog_nkat)).toInt();
    ordnerSchluessel = ordner > 0 ? QString::number(ordner) + QLatin1Char('_') : QString();
    return true;
}

void PosGruppe::elternlisteFuellen() {
    const db::TableMeta& meta = session_->tableMeta(n(G::kTable));
    std::vector<db::FieldMeta> felder;
    // Both field descriptions are taken from the group table, so the list has the same types and
    // widths as the stored fields.
    for (const db::FieldMeta& f : meta.fields)
        if (f.name == n(G::pog_cgrp) || f.name == n(G::pog_nid))
            felder.push_back(f);
    db::Cursor& liste = session_->createCursor(n(kEltern), felder);
    const auto zeile = [&liste](const QString& name, qint64 id) {
        liste.append();
        liste.setValue(n(G::pog_cgrp), db::Value(name));
        liste.setValue(n(G::pog_nid), db::Value(id));
    };
    zeile(kOhne, 0);
    elternSichtbar = false;
    if (besitzerId > 0) {
        db::Database& database = session_->database();
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", G::pog_nid, G::pog_cgrp, G::pog_npogid,
                                                G::kTable, einkauf ? G::pog_nbesid : G::pog_naufid) +
                                        lebend(database) + db::sqlText(u" ORDER BY {}, {}", G::pog_nsort, G::pog_nid),
                                    {besitzerId});
        struct Gespeichert {
            qint64 id;
            QString name;
            qint64 eltern;
        };
        // All rows are read before any is added to the list, because a child can sort before its
        // parent and the descendants must be known first.
        std::vector<Gespeichert> gruppen;
        QHash<qint64, QVector<qint64>> kinder;
        while (q.next()) {
            gruppen.push_back({q.value(0).toLongLong(), db::rightTrimmed(q.value(1).toString()), q.value(2).toLongLong()});
            kinder[gruppen.back().eltern] << gruppen.back().id;
        }
        // Set before the exclusion below: when the edited group is the owner's only one, the list
        // is still shown, with the "*ohne*" entry alone.
        elternSichtbar = !gruppen.empty();
        // The edited group and everything below it can be no parent of it.
        QSet<qint64> unten{id_};
        // Takes one group at a time and adds its children. With 2 under 1 and 3 under 2, editing 1
        // collects 1, 2 and 3, so none of them is offered. The membership test also ends the walk
        // when stored links form a loop.
        QVector<qint64> offen{id_};
        while (!offen.isEmpty()) {
            for (qint64 kind : kinder.value(offen.takeLast()))
                if (!unten.contains(kind)) {
                    unten.insert(kind);
                    offen << kind;
                }
        }
        for (const Gespeichert& g : gruppen)
            if (!unten.contains(g.id))
                zeile(g.name, g.id);
    }
    liste.first();
}

// True when `eltern` or one of its ancestors is the edited group: with 3 under 2 and 2 under 1,
// choosing 3 as parent of 1 is found after three steps. The walk ends at 0 or at a group that is
// no longer live.
bool PosGruppe::eigenerVorfahr(qint64 eltern) const {
    // Up the stored parent links; a loop among other groups ends the walk.
    QSet<qint64> gesehen;
    for (std::optional<qint64> g = eltern; g && *g > 0 && !gesehen.contains(*g);
         g = gruppenFeld(session_->database(), G::pog_npogid, *g)) {
        if (*g == id_)
            return true;
        gesehen.insert(*g);
    }
    return false;
}

std::optional<int> PosGruppe::ordnerAusSchluessel(const QString& key) {
    bool ok = false;
    // "12_" gives 12. Underscores inside the key go as well, so "1_2" also gives 12.
    const int id = QString(key).remove(QLatin1Char('_')).trimmed().toInt(&ok);
    if (!ok || id < 0)
        return std::nullopt;
    return id;
}

bool PosGruppe::ok(const QStringList& angehakteOrdner) {
    db::Cursor& c = gruppe();
    // Step 3 first: a refused folder changes nothing.
    int ordner = 0;
    // With no folder ticked `ordner` stays 0, which clears a folder the group had before.
    if (!angehakteOrdner.isEmpty()) {
        const std::optional<int> id = ordnerAusSchluessel(angehakteOrdner.last());
        if (!id) {
            frame::basemsgbox(QStringLiteral("Der gewählte Ordner „%1“ kann der Gruppe nicht zugeordnet werden.")
                                  .arg(angehakteOrdner.last()),
                              frame::IconStop, kTitel);
            return false;
        }
        ordner = *id;
    }
    db::Database& database = session_->database();
    // Begun before the ancestor check, so that the check and the write belong to the same
    // transaction.
    database.begin(db::Database::TxMode::Immediate);
    try {
        // The links as stored now, so that another workstation's change meanwhile counts too.
        const qint64 eltern = c.value(n(G::pog_npogid)).toInt();
        if (eltern > 0 && eigenerVorfahr(eltern))
            throw Abgelehnt{QStringLiteral("Eine Gruppe kann nicht sich selbst oder einer ihrer Untergruppen untergeordnet "
                                           "werden. Bitte wählen Sie eine andere Gruppe."),
                            {}};
        // A parent at level 2 gives level 3; without a live parent the group is at level 0.
        const std::optional<qint64> ebene = gruppenFeld(database, G::pog_nlevel, eltern);
        c.setValue(n(G::pog_nlevel), db::Value(ebene ? *ebene + 1 : 0));
        if (option >= 1 && option <= 3)
            c.setValue(n(G::pog_nstatus), db::Value(option - 1));
        c.setValue(n(G::pog_nkat), db::Value(ordner));
        const db::CommitResult result = session_->commitAll();
        // Without conflicts the write itself failed and the error text becomes the detail. With
        // conflicts another user changed the row, and the detail names them.
        if (!result) {
            if (result.conflicts.empty())
                throw Abgelehnt{QStringLiteral("Die Gruppe konnte nicht gespeichert werden."), result.error};
            throw Abgelehnt{QStringLiteral("Die Gruppe wurde inzwischen von einem anderen Benutzer geändert. Bitte laden Sie "
                                           "sie neu; Ihre Änderungen bleiben erhalten."),
                            result.conflictText()};
        }
        database.commit();
        return true;
    } catch (const Abgelehnt& a) {
        // Rolled back before the message appears, so that no transaction stays open while the user
        // reads it.
        database.rollback();
        if (a.detail.isEmpty())
            frame::basemsgbox(a.text, frame::IconStop, kTitel);
        else
            frame::detailmsgbox(a.text, a.detail, frame::IconStop, kTitel);
    } catch (...) {
        // An unexpected error can arrive after the transaction has ended, so it is rolled back
        // only while it is still open.
        if (database.inTransaction())
            database.rollback();
        frame::reportError(QStringLiteral("Die Gruppe konnte nicht gespeichert werden."), std::current_exception(),
                           QStringLiteral("posgrp"));
    }
    return false;
}

void PosGruppe::abbrechen() { session_->revertAll(); }

}  // namespace mivo::sales
