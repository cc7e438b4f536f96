#include "ui/base/ArticleChoice.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/ListCursor.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

namespace mivo::ui {

namespace A = mivo::fields::artikel;

namespace {

ArticleChoice find(db::Database& db, const db::SqlCondition& match) {
    db::ListSpec spec;
    spec.table = QString::fromLatin1(A::kTable);
    spec.columns = {QString::fromLatin1(A::art_nnr), QString::fromLatin1(A::art_crev), QString::fromLatin1(A::art_ckbez)};
    spec.where = db::sqlText(u"{} <> 4 AND {} = ", A::art_nfert, A::art_lerledigt) + db.falseLiteral() +
                 QStringLiteral(" AND (%1)").arg(match.sql);
    spec.params = match.params;
    spec.order = {{QString::fromLatin1(A::art_crev), true}, {QString::fromLatin1(A::art_nnr), false}};
    db::ListCursor list(db, spec);
    list.fetchAll();
    ArticleChoice c;
    for (int i = 0; i < list.rowCount(); ++i)
        c.hits.push_back({list.key(i), list.value(i, 0).toString(), list.value(i, 1).toString(), list.value(i, 2).toString()});
    if (c.hits.size() == 1)
        c.chosen = c.hits.front().id;
    return c;
}

}  // namespace

ArticleChoice searchArticleChoice(db::Database& db, ArticleField field, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const QString column = QString::fromLatin1(field == ArticleField::Number ? A::art_nnr : A::art_ckbez);
    const db::SqlCondition exact = field == ArticleField::Number
                                       ? db::SqlCondition{db::Database::quote(column) + QStringLiteral(" = ?"), {text}}
                                       : db::equalsFolded(db.engine(), column, text);
    ArticleChoice c = find(db, exact);
    // A beginning matches in any letter case, of the number as of the name.
    if (c.hits.isEmpty())
        c = find(db, db::beginsWithFolded(db.engine(), column, text));
    if (c.hits.isEmpty())
        frame::basemsgbox(QStringLiteral("Kein passender Artikel gefunden"), frame::IconExclamation);
    return c;
}

}  // namespace mivo::ui
