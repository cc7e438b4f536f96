/*
 * Builds the menu tree in which a person's or group's menu entries can be locked, passes tick
 * changes down it and stores the result. sperrBaum creates the nodes and unticks the locked ones,
 * hakenSetzen changes ticks in memory, and sperrenSpeichern replaces the owner's rows with one row
 * per unticked node. Nodes refer to their parent by position in the vector, so it must not be
 * reordered or shortened between these calls.
 */
#include "masters/persons/MenueSperren.h"

#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace mivo::masters::persons {

namespace T = mivo::fields::tb_person;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// "\<Datei" becomes "Datei". A separator "\-" passes through unchanged, and sperrBaum relies on
// that to recognise it.
QString knotentext(const QString& menutext) {
    QString t = menutext.trimmed();
    const int i = t.indexOf(QStringLiteral("\\<"));
    if (i >= 0)
        t.remove(i, 2);
    return t;
}

}  // namespace

// A group wins over a person: (5, 12) gives -12, (5, 0) gives 5. Without either the result is 0,
// for which nothing is read or written.
int sperrInhaber(int person, int gruppe) { return gruppe > 0 ? -gruppe : person; }

std::vector<SperrKnoten> sperrBaum(db::Database& db, std::vector<frame::MenuTableRow> zeilen, int inhaber) {
    std::vector<SperrKnoten> baum;
    if (inhaber == 0)
        return baum;
    // `nr` is compared as text, so "10" sorts before "9". Rows with equal numbers keep their
    // incoming order.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const frame::MenuTableRow& a, const frame::MenuTableRow& b) { return a.nr.trimmed() < b.nr.trimmed(); });
    QHash<QString, int> schluessel;
    auto aufnehmen = [&](const frame::MenuTableRow& z, int parent) {
        SperrKnoten k;
        k.key = z.umenu.trimmed().toUpper();
        k.text = knotentext(z.menutext);
        k.tag = z.nr.trimmed();
        k.parent = parent;
        k.menue = parent < 0;
        if (!k.key.isEmpty()) {
            // The first node with a key wins and a later one with the same key is dropped. Nodes
            // without a key are exempt, so several of them can stand side by side.
            if (schluessel.contains(k.key))
                return;
            // The size before push_back is the index this node is about to get; entries use it as
            // their `parent`.
            schluessel.insert(k.key, int(baum.size()));
        }
        baum.push_back(k);
    };
    for (const frame::MenuTableRow& z : zeilen) {
        const QString typ = z.typ.trimmed().toUpper();
        if (typ == u"D" || typ == u"A")
            aufnehmen(z, -1);
    }
    // Each entry placed here can itself become a parent, because aufnehmen records its key at
    // once. A submenu must therefore come before its own entries in the order of `nr`, or those
    // entries find no parent and are skipped.
    for (const frame::MenuTableRow& z : zeilen) {
        if (z.typ.trimmed().toUpper() != u"U" || knotentext(z.menutext) == u"\\-")
            continue;
        const auto eltern = schluessel.constFind(z.name1.trimmed().toUpper());
        if (eltern != schluessel.cend())
            aufnehmen(z, *eltern);
    }
    QSet<QString> gesperrt;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = %1", T::gesp_mnr, T::kTable, T::pers_nr)
                              .arg(db.falseLiteral()),
                          {inhaber});
    while (q.next())
        gesperrt.insert(q.value(0).toString().trimmed());
    // Locks are matched by number alone, so nodes that share a `nr` are unticked together.
    for (SperrKnoten& k : baum)
        if (gesperrt.contains(k.tag))
            k.haken = false;
    return baum;
}

void hakenSetzen(std::vector<SperrKnoten>& baum, int knoten, bool haken) {
    if (knoten < 0 || knoten >= int(baum.size()))
        return;
    baum[std::size_t(knoten)].haken = haken;
    if (baum[std::size_t(knoten)].menue) {
        for (SperrKnoten& k : baum)
            k.haken = haken;
        return;
    }
    int kinder = 0;
    // The counter rises only for direct children, as the parent test comes first. Nodes further
    // down keep their ticks.
    for (SperrKnoten& k : baum)
        if (k.parent == knoten && kinder++ < 1000)
            k.haken = haken;
}

QString sperrenSpeichern(db::Database& db, int inhaber, const std::vector<SperrKnoten>& baum) {
    if (inhaber == 0)
        return {};
    try {
        db::DataSession s(db);
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        // The rows have no key, so the commit can only append them: the old set is removed by
        // its owner here, and both happen in this one transaction.
        db.exec(db::sqlText(u"DELETE FROM {} WHERE {} = ?", T::kTable, T::pers_nr), {inhaber});
        for (std::size_t i = 0; i < baum.size(); ++i) {
            const SperrKnoten& k = baum[i];
            if (k.haken)
                continue;
            const QString eltern = k.parent >= 0 ? baum[std::size_t(k.parent)].key : QString();
            // A group is told apart by its negative number in pers_nr; pers_grp is written as 0
            // for both kinds of owner. An entry also stores its parent's key, a top-level menu an
            // empty text.
            s.insertRow(n(T::kTable), {{n(T::pers_nr), inhaber}, {n(T::pers_grp), 0}, {n(T::gesp_mnr), k.tag},
                                       {n(T::gesp_mname), eltern}});
        }
        tx.commit();
    } catch (const std::exception& e) {
        return QStringLiteral("Die Menüsperren konnten nicht gespeichert werden, es gilt weiter die bisherige Einstellung.\n") +
               frame::userErrorMessage(e);
    }
    return {};
}

}  // namespace mivo::masters::persons
