#include "frame/forms/UserauswahlTree.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace mivo::frame {

namespace F = mivo::fields;

namespace {
struct PersonRow {
    int id;
    QString login, first, last, shortCode;
    bool departmentHead;
};

QVector<PersonRow> selectPersons(db::Database& db, int kind) {
    QString filter;
    if (kind == 3)
        filter = db::sqlText(u" AND {} <= 3", F::person::per_nart);
    else if (kind != 0)
        filter = db::sqlText(u" AND {} IN (0, %1)", F::person::per_nart).arg(kind);
    const QString f = db.falseLiteral();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE row_deleted = %1 AND {} = %1 AND {} = %1%2",
                                      F::person::per_nid, F::person::per_cname, F::person::per_cvorname,
                                      F::person::per_cnachname, F::person::per_ckz, F::person::per_labtlt,
                                      F::person::kTable, F::person::per_lerledigt, F::person::per_lmaschine)
                              .arg(f, filter));
    QVector<PersonRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                        q.value(3).toString().trimmed(), q.value(4).toString().trimmed(), q.value(5).toBool()});
    QCollator german{QLocale(QLocale::German, QLocale::Germany)};
    std::stable_sort(rows.begin(), rows.end(), [&](const PersonRow& a, const PersonRow& b) {
        for (auto [x, y] : {std::pair{a.last, b.last}, std::pair{a.first, b.first}, std::pair{a.login, b.login}})
            if (const int c = german.compare(x, y); c != 0)
                return c < 0;
        return false;
    });
    return rows;
}

UserNode personNode(const PersonRow& p, const QStringList& checkedCodes) {
    UserNode n;
    n.text = p.last.isEmpty() ? p.login : p.last + QStringLiteral(", ") + p.first;
    n.tag = QStringLiteral("P") + QString::number(p.id);
    n.shortCode = p.shortCode;
    n.login = p.login;
    n.checked = !p.shortCode.isEmpty() && checkedCodes.contains(p.shortCode);
    return n;
}

QVector<UserNode> groupNodes(db::Database& db, const QString& extraWhere, const QVariantList& params) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE row_deleted = %1 AND {} = 8%2", F::kategorien::kat_nid,
                                      F::kategorien::kat_ctext, F::kategorien::kat_cparent, F::kategorien::kTable,
                                      F::kategorien::kat_ntyp)
                              .arg(db.falseLiteral(), extraWhere),
                          params);
    struct G {
        int id;
        QString text;
        double parent;
    };
    QVector<G> groups;
    while (q.next())
        groups.push_back({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed().toDouble()});
    std::stable_sort(groups.begin(), groups.end(), [](const G& a, const G& b) {
        return a.parent != b.parent ? a.parent < b.parent : a.text < b.text;
    });
    QVector<UserNode> nodes;
    for (const G& g : groups) {
        UserNode n;
        n.text = g.text;
        n.tag = QStringLiteral("G") + QString::number(g.id);
        nodes.push_back(n);
    }
    return nodes;
}

void collectChecked(const QVector<UserNode>& nodes, QVector<const UserNode*>& out) {
    for (const UserNode& n : nodes) {
        if (n.checked)
            out.push_back(&n);
        collectChecked(n.children, out);
    }
}
}  // namespace

std::optional<QVector<UserNode>> buildUserTree(db::Database& db, const UserauswahlRequest& request,
                                               const UserSession& loggedIn) {
    const QVector<PersonRow> persons = selectPersons(db, request.kind);
    const QStringList codes = request.cseluser.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList trimmed;
    for (const QString& c : codes)
        trimmed << c.trimmed();
    QVector<UserNode> roots;
    const int user = request.restrictToUser;
    if (user == 0 || user == 1 || loggedIn.lpersonalabteilung) {
        UserNode everybody;
        everybody.text = QStringLiteral("Jeder");
        for (const PersonRow& p : persons)
            everybody.children.push_back(personNode(p, trimmed));
        roots.push_back(everybody);
        if (!request.noGroups)
            roots += groupNodes(db, {}, {});
        return roots;
    }
    const auto self = std::find_if(persons.begin(), persons.end(), [&](const PersonRow& p) { return p.id == user; });
    if (self == persons.end())
        return std::nullopt;
    roots.push_back(personNode(*self, trimmed));
    if (!self->departmentHead)
        return roots;
    const QString memberOf = db::sqlText(u" AND {} IN (SELECT {} FROM {} WHERE {} = ? AND {} = 8 AND row_deleted = %1)",
                                         F::kategorien::kat_nid, F::katzuordnung::akt_nkatid, F::katzuordnung::kTable,
                                         F::katzuordnung::akt_nzuord, F::katzuordnung::akt_nstatus)
                                 .arg(db.falseLiteral());
    const QVector<UserNode> groups = groupNodes(db, memberOf, {user});
    if (!request.noGroups)
        roots += groups;
    QSet<int> seen{user};
    for (const UserNode& g : groups) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 8 AND row_deleted = %1 ORDER BY {}",
                                          F::katzuordnung::akt_nzuord, F::katzuordnung::kTable,
                                          F::katzuordnung::akt_nkatid, F::katzuordnung::akt_nstatus,
                                          F::katzuordnung::akt_nid)
                                  .arg(db.falseLiteral()),
                              {g.groupId()});
        while (q.next()) {
            const int member = q.value(0).toInt();
            const auto p = std::find_if(persons.begin(), persons.end(), [&](const PersonRow& r) { return r.id == member; });
            if (p == persons.end() || seen.contains(member))
                continue;
            seen.insert(member);
            UserNode n = personNode(*p, trimmed);
            n.text = p->login;
            roots.push_back(n);
        }
    }
    return roots;
}

UserauswahlAnswer userauswahlAnswer(const QVector<UserNode>& roots, const UserNode* selected,
                                    const UserauswahlRequest& request) {
    UserauswahlAnswer a;
    if (selected) {
        a.nuser = selected->personId();
        a.nuserg = selected->groupId();
    }
    if (request.multiple) {
        QVector<const UserNode*> checked;
        collectChecked(roots, checked);
        QStringList tags, codes;
        for (const UserNode* n : checked) {
            if (n->tag.isEmpty())
                continue;
            tags << n->tag;
            if (!n->personId())
                continue;
            a.nuser = n->personId();
            if (!n->shortCode.isEmpty())
                codes << n->shortCode;
            else if (!request.shortCodeOptional)
                basemsgbox(n->login + QStringLiteral(" hat kein Kürzel"), IconStop, QStringLiteral("Kürzel notwendig"));
        }
        a.cseluser2 = tags.join(QLatin1Char(','));
        a.cseluser = codes.join(QLatin1Char(','));
    }
    a.labort = false;
    return a;
}

}  // namespace mivo::frame
