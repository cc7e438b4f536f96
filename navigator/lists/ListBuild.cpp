/*
 * Builds the query of a list from a ListRequest, together with the names under which its rows and
 * its grid layout are kept. The list case of the table sets up columns and joins first; then the
 * stored conditions, the folder filter, the option boxes and the note filter each add a
 * restriction. The cache name comes after that because it includes a mark of the finished columns.
 * Missing databases, outside views and folders that are gone end the build with a ListError.
 */
#include "navigator/lists/ListBuild.h"

#include "navigator/lists/Ansichtsliste.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"
#include "navigator/lists/ListCases.h"
#include "navigator/lists/ListError.h"
#include "navigator/lists/StoredCondition.h"
#include "navigator/lists/TypeCodes.h"

#include <QCryptographicHash>
#include <algorithm>
#include <initializer_list>

namespace F = mivo::fields;

namespace mivo::navigator::lists {

namespace {

// The conditions of the option boxes (hide done, positions not delivered, contacts, ...).
void optionConditions(ListQuery& q, const ListRequest& r) {
    // Table and type code must both fit a branch; other combinations add no condition. The meaning
    // of a box number depends on the list: box 2 hides internal addresses for type 14 but selects
    // contacts in the address list.
    const int t = r.typeCode;
    const QString tb = q.table();
    auto f = [&](const char* field) { return q.ref(tb, QString::fromLatin1(field)); };
    auto isFalse = [&](const char* field) { return q.isFalse(f(field)).text; };
    if (tb == QStringLiteral("auftrag") && isSalesDocumentList(t)) {
        if (r.box[1]) {
            QStringList p{isFalse(F::auftrag::auf_lber)};
            // Type 10 always tests this field too; the other sales documents do so only while the
            // setting is off.
            if (t == 10 || !r.on(QStringLiteral("Auftrag_oB")))
                p << isFalse(F::auftrag::auf_lohne);
            p << isFalse(F::auftrag::auf_lstorno) << isFalse(F::auftrag::auf_lrev);
            q.where(sql(p.join(QStringLiteral(" AND "))));
        }
        // Needs the joined positions, hence the alias test. A position with 3 of 5 delivered
        // stays, one with 5 of 5 goes.
        if (r.view2 == 2 && q.hasAlias(QStringLiteral("auftragdetail")))
            q.where(sql(QStringLiteral("%1 < %2").arg(q.ref(QStringLiteral("auftragdetail"), F::auftragdetail::adt_ngeliefert),
                                                       q.ref(QStringLiteral("auftragdetail"), F::auftragdetail::adt_nmenge))));
        if (t == 14 && r.box[2])
            q.where(q.isFalse(q.ref(QStringLiteral("adresse"), F::adresse::adr_lintern)));
    } else if (tb == QStringLiteral("auftrag") && isOneOf(t, {777, 778, 779, -777})) {
        if (r.box[1])
            q.where(sql(f(F::auftrag::auf_nprojekt) + QStringLiteral(" = 0")));
    } else if (tb == QStringLiteral("artikel") && isOneOf(t, {2, 62, 63, 64})) {
        if (r.box[1])
            q.where(sql(isFalse(F::artikel::art_lerledigt)));
    } else if (tb == QStringLiteral("adresse") && t == 1) {
        // The two contact boxes exclude each other; box 1 wins.
        if (r.box[1])
            q.where(sql(f(F::adresse::adr_nadrid) + QStringLiteral(" = 0")));
        else if (r.box[2])
            q.where(sql(f(F::adresse::adr_nadrid) + QStringLiteral(" <> 0")));
    } else if (tb == QStringLiteral("bestell") && isOneOf(t, {12, 19, 112, 119, 2012, 3012, 4012, 5012})) {
        if (r.box[1])
            q.where(sql(isFalse(F::bestell::bes_lerledigt) + QStringLiteral(" AND ") + isFalse(F::bestell::bes_lohne)));
        // Box 5 limits the list to the user's own orders, unless the setting of that name is on.
        if (r.box[5] && !r.on(QStringLiteral("eigeneBestellungen")))
            q.where(sql(f(F::bestell::bes_nbearb) + QStringLiteral(" = ?"), {r.userId}));
    } else if (tb == QStringLiteral("aufgaben") && isOneOf(t, {21, 27, 1021, 2021, 2027, 521})) {
        if (r.box[1])
            q.where(sql(isFalse(F::aufgaben::auf_lerledigt)));
    } else if (tb == QStringLiteral("person") && isOneOf(t, {8, -508, 908, 988})) {
        if (r.box[1])
            q.where(sql(isFalse(F::person::per_lerledigt)));
    }
}

// A short mark of the result columns (names, expressions, bound values, kinds): rights and
// settings that change the columns give the list another cache, and switching back finds the
// earlier one, as for the option boxes and the view.
QString columnsMark(const ListQuery& q) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QueryColumn& c : q.columns()) {
        // The separators keep neighbouring parts apart, so that "ab" with "c" does not give the
        // same text as "a" with "bc". Names, order, expressions and bound values all influence the
        // mark.
        QString part = c.name + u'\x1f' + c.expr.text + u'\x1f' + QString::number(int(c.kind));
        for (const QVariant& v : c.expr.params)
            part += u'\x1f' + v.toString();
        hash.addData((part + u'\x1e').toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex().left(8));
}

}  // namespace

// Type 10, node "K5", box 1 on, not deleted, year text "2024" and view 2 give "c10_K5TT20242". The
// second letter is F for the deleted view. The sign of the type code is dropped here, whereas
// gridKey keeps it.
QString cacheName(int typeCode, const QString& nodeKey, bool box1, bool deletedView, const QString& yearText, int view) {
    QString name = QStringLiteral("c%1_%2%3%4%5%6")
                       .arg(std::abs(typeCode))
                       .arg(nodeKey.trimmed(), box1 ? QStringLiteral("T") : QStringLiteral("F"),
                            deletedView ? QStringLiteral("F") : QStringLiteral("T"), yearText)
                       .arg(view);
    // A node key such as "A/B 1" becomes "A_B_1".
    for (QChar& c : name)
        if (QStringLiteral("%&/§$ ").contains(c))
            c = u'_';
    return name;
}

// The suffixes are added in a fixed order: type 12 in the positions view of deleted entries gives
// "grid12bc". Layouts are stored under these keys, so changing the scheme loses the connection to
// those already saved.
QString gridKey(int typeCode, bool customFields, int view2, bool deletedView) {
    QString key = QStringLiteral("grid%1").arg(typeCode);
    if (typeCode == 1 && customFields)
        key += u'a';
    // The column set-up and the column store both take their key from here, so a layout saved
    // in the positions view is the one read back; both document kinds of delivery slips count.
    if (view2 == 2 && isOneOf(typeCode, {9, 10, 11, 12, 13, 14, 214, 1414, 114, 51, 112, 119}))
        key += u'b';
    if (deletedView)
        key += u'c';
    return key;
}

DateWindow dateWindow(QDate listDate) {
    if (!listDate.isValid())
        listDate = QDate::currentDate();
    const QDate first(listDate.year(), listDate.month(), 1);
    // A first on a Wednesday goes back 3 days. A first on a Sunday gives 0 and goes back a full
    // week, so the window always starts before the month. Its end, 40 days after the first, always
    // lies in the following month.
    const int back = first.dayOfWeek() % 7;  // Monday 1 .. Sunday 7 → days back to the Sunday
    return {first.addDays(back == 0 ? -7 : -back), first.addDays(40)};
}

BuiltList buildList(const ListRequest& r, const FolderSet& folders) {
    if (!r.db)
        throw ListError(QStringLiteral("Keine Datenbank für die Liste."));
    BuiltList out;
    // An outside view's rows are read by the view itself (ansichtsliste), never by a list query.
    if (istAnsicht(r.table))
        throw ListError(QStringLiteral("Die Datenbankansicht \"%1\" hat keine Listenabfrage.").arg(r.table.trimmed()));
    out.query = std::make_unique<ListQuery>(r.db->engine(), r.table, r.idField);
    ListQuery& q = *out.query;
    CaseState state;
    // The case fills both the query and `state`, which is read further down, so it has to run
    // before everything else. A table without a case shows all its fields.
    if (const ListCase* c = caseFor(r.table))
        (*c)(q, r, state);
    else
        q.allFields();
    const QString rowName = r.registryKey.isEmpty() ? QString::number(r.typeCode) : r.registryKey;
    // A case that replaces the base filter drops the menu entry's filter and the node condition
    // together; the folder filter and the later conditions still apply.
    if (!state.replacesBaseFilter) {
        q.where(storedCondition(q, r.registryFilter, QStringLiteral("im Filter des Menüeintrags \"%1\"").arg(rowName)));
        if (r.nodeCondition)
            q.where(storedCondition(q, *r.nodeCondition, QStringLiteral("des Knotens \"%1\"").arg(r.nodeText)));
    }
    // The folder filter: not for a node with its own condition (except the week and day plans,
    // whose switches keep it).
    const QString linkField = r.folderField.isEmpty() ? r.idField : r.folderField;
    // No folder, no link field or type code 0 means no folder filter.
    bool folderJoin = r.folderId != 0 && !linkField.isEmpty() && r.typeCode != 0;
    // A blank node condition does not count as one. With a real one, the week plan (40) keeps the
    // folder only if the condition does not mention the grid field and its switch is off, and the
    // day plan (41) only while its own switch is off.
    if (folderJoin && r.nodeCondition && !r.nodeCondition->trimmed().isEmpty()) {
        folderJoin = (r.typeCode == 40 && !r.nodeCondition->contains(F::planung::pla_nfgrid, Qt::CaseInsensitive) &&
                      !r.on(QStringLiteral("Änderungen am Wochenplan"))) ||
                     (r.typeCode == 41 && !r.on(QStringLiteral("Optimierung Toblin")));
    }
    if (folderJoin) {
        // The list's own type code stands in for a missing folder type; 66 and -66 use the folders
        // of type 13.
        int folderType = r.folderType != 0 ? r.folderType : r.typeCode;
        if (folderType == 66 || folderType == -66)
            folderType = 13;
        FolderChoice choice = r.folders;
        // Without marks, the clicked folder is the only one. This also guarantees folderPredicate
        // at least one id for its IN list.
        if (choice.marked.empty())
            choice.marked.push_back(r.folderId);
        choice.withCreditFolders = choice.withCreditFolders || r.box[5];
        choice.ownSubfolders = r.typeCode != 40;
        const QString entryRef = q.ref(r.table, linkField);
        lists::FolderPredicate p =
            folderPredicate(entryRef, choice, folders, folderType, !r.on(QStringLiteral("Status bei Kategorien berücksichtigen")));
        // The same entryRef must go to folderPredicate and to whereFiled, as the predicate texts
        // are built around it.
        q.whereFiled(entryRef, std::move(p.set), std::move(p.perEntry), std::move(p.ids), std::move(p.rest));
    }
    optionConditions(q, r);
    q.where(storedCondition(q, r.extfilter, QStringLiteral("des Auswahlfilters")));
    // A filter that is set but empty differs from no filter: it must show no rows, and as an IN
    // list cannot be empty, a condition that is never true takes its place.
    if (r.noteFilter) {
        QVariantList ids;
        for (const qint64 id : *r.noteFilter)
            ids << id;
        q.where(ids.isEmpty() ? sql(QStringLiteral("1 = 0")) : sql(q.idRef() + QStringLiteral(" IN (") + db::placeholders(ids.size()) + u')', ids));
    }
    q.setDeletedView(r.deletedView);
    out.yearText = state.yearText;
    out.yearBox = state.yearBox;
    out.datePicker = state.datePicker;
    // Must stay after the list case has run, since both the year text and the columns come from
    // it.
    out.cacheName = cacheName(r.typeCode, r.nodeKey, r.box[1], r.deletedView, state.yearText, r.view2) + u'_' + columnsMark(q);
    if (r.noteFilter)
        out.cacheName += QStringLiteral("_notiz");  // never the rows of the list without the filter
    out.gridKey = gridKey(r.typeCode, r.box[4], r.view2, r.deletedView);
    // Deleted views, lists without an id and note-filtered lists are not cached, whatever their
    // type.
    out.cacheable = isCachedList(r.typeCode) && !r.deletedView && q.hasId() && !r.noteFilter;
    out.searchFirst = r.on(QStringLiteral("Daten erst beim Suchen")) && isOneOf(r.typeCode, {2, 62, 63, 64, 997});
    out.rebuild = r.rebuild;
    const QString number = r.numberText.trimmed();
    if (out.searchFirst && r.rebuild && r.on(QStringLiteral("Nummer suchen")) && !number.isEmpty() &&
        r.table == QString::fromUtf8(fields::artikel::kTable)) {
        // The copy is taken after all conditions are in place, so the number search keeps every
        // restriction of the list and adds its own without touching the main query. Column and
        // search text are both folded, so that they are compared in the same form.
        out.numberQuery = std::make_unique<ListQuery>(q);
        const QString folded = db::foldedSql(q.engine(), q.ref(r.table, fields::artikel::art_nnr));
        out.numberQuery->where(sql(folded + QStringLiteral(" = ?"), {db::foldCase(number)}));
    }
    return out;
}

}  // namespace mivo::navigator::lists
