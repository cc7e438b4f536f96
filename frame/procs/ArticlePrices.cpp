#include "frame/procs/ArticlePrices.h"

#include "frame/core/AppEvents.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QSet>

namespace mivo::frame {

namespace F = mivo::fields;
namespace {

ArticlePriceFn& priceFn() {
    static ArticlePriceFn fn;
    return fn;
}

bool climb(db::DataSession& session, qint64 article, bool recycle, QList<qint64>& path) {
    if (path.contains(article)) {
        ErrorLogEntry e;
        QStringList chain;
        for (qint64 id : path)
            chain << QString::number(id);
        e.message = QStringLiteral("Stücklisten enthalten einen Kreis: %1 -> %2").arg(chain.join(QStringLiteral(" -> "))).arg(article);
        e.programFile = QStringLiteral("artikel_rekursion");
        appendErrorLog(e);
        return false;
    }
    path << article;
    db::Database& db = session.database();
    const double ek = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = %1", F::artikel::art_nek,
                                            F::artikel::kTable, F::artikel::art_nid)
                                    .arg(db.falseLiteral()),
                                {article})
                          .toDouble();
    const QString alias = QStringLiteral("rekursion_%1").arg(path.size());
    db::Cursor& lines = session.openTable(F::stueckliste::kTable, alias,
                                          db::OpenSpec::byKey(F::stueckliste::stu_nuartid, article));
    lines.requery(db::OpenSpec::byKey(F::stueckliste::stu_nuartid, article));
    std::vector<qint64> owners;
    for (bool ok = lines.first(); ok && !lines.eof(); ok = lines.next()) {
        const db::Value price = db::Value::numeric(ek, 2);
        if (lines.value(F::stueckliste::stu_nek).toDouble() != ek ||
            lines.value(F::stueckliste::stu_npreis).toDouble() != ek) {
            lines.setValue(F::stueckliste::stu_nek, price);
            lines.setValue(F::stueckliste::stu_npreis, price);
        }
        owners.push_back(lines.value(F::stueckliste::stu_nartid).toInt());
    }
    const db::CommitResult r = session.commit(lines);
    session.close(alias);
    if (!r.ok)
        throw db::DbError(r.errorKind, r.error.isEmpty() ? r.conflictText() : r.error);
    bool whole = true;
    for (qint64 owner : owners) {
        if (owner <= 0)
            continue;
        if (!path.contains(owner))
            artikelpreis_berechnen(session, owner, recycle);
        whole = climb(session, owner, recycle, path) && whole;
    }
    path.removeLast();
    return whole;
}

}  // namespace

void setArticlePriceCalculator(ArticlePriceFn fn) { priceFn() = std::move(fn); }

namespace {
const hooks::Declaration kHooks("frame", {{"articlePriceCalculator", [] { return static_cast<bool>(priceFn()); }}});
}  // namespace

void artikelpreis_berechnen(db::DataSession& session, qint64 articleId, bool lrecyclecursor) {
    if (priceFn())
        priceFn()(session, articleId, lrecyclecursor);
    else
        nichtVerfuegbarImStatus("articlePriceCalculator",
                                QStringLiteral("Beim Speichern ausgelassen: Die Preisberechnung aus der Stückliste ist nicht verfügbar."));
}

bool artikel_rekursion(db::DataSession& session, qint64 nartid, bool lrecyclecursor) {
    QList<qint64> path;
    return climb(session, nartid, lrecyclecursor, path);
}

}  // namespace mivo::frame
