/*
 * Turns a person id into a presence status: the login name comes from the database, the page is
 * read through the caller's fetcher, and its answer is parsed as text.
 */
#include "frame/login/Awh.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::frame {

namespace F = mivo::fields;

QUrl awhRequestUrl(const QString& pageAddress, const QString& loginName) {
    QUrl url(pageAddress.trimmed());
    // Encoding keeps the name from splitting the query: "A&B" is sent as "A%26B".
    url.setQuery(QStringLiteral("kuerzel=") + QString::fromLatin1(QUrl::toPercentEncoding(loginName.trimmed())),
                 QUrl::StrictMode);
    return url;
}

int awh(db::Database& db, int personId, const AwhFetcher& fetch, const QString& pageAddress) {
    const QVariant name = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = %1",
                                                F::person::per_cname, F::person::kTable, F::person::per_nid)
                                        .arg(db.falseLiteral()),
                                    {personId});
    if (!name.isValid() || pageAddress.trimmed().isEmpty() || !fetch)
        return 0;
    const QString answer = fetch(awhRequestUrl(pageAddress, name.toString()));
    bool ok = false;
    // "2;x" gives 2; an empty or non-numeric first field leaves ok false and ends as 0.
    const int status = answer.section(QLatin1Char(';'), 0, 0).trimmed().toInt(&ok);
    return ok ? status : 0;
}

}  // namespace mivo::frame
