/*
 * Turns typed article numbers into suggestions and into a take-over. ArtikelVorschlagZeitgeber
 * delays the typed text and hands it to a callback; artikelVorschlaege and artikelZurNummer both
 * search through suchen, so a list and a direct entry accept the same articles.
 * artikelNummerUebernehmen sets the master link and passes the article to artNeu, which does the
 * rest.
 */
#include "sales/positions/editor/ArtikelNummer.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "sales/positions/editor/ArtikelUebernahme.h"
#include "schema/Fields.h"

#include <algorithm>

namespace mivo::sales {

namespace A = mivo::fields::artikel;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }

// The condition comes as SQL text with its own parameters, and the fixed filters hold no
// placeholders, so the parameters can be passed on unchanged.
QVector<ArtikelVorschlag> suchen(db::Database& db, const db::SqlCondition& bedingung) {
    const bool rohmaterial = frame::getglobsetting(QStringLiteral("rohmaterial"), QStringLiteral("0")).trimmed() == u"1";
    const QString arten = rohmaterial ? QStringLiteral("0, 1, 2, 5") : QStringLiteral("1, 2, 5");
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} IN (", A::art_nid, A::art_nnr, A::art_crev,
                                    A::art_ckbez, A::art_mzusatz, A::kTable, A::art_nfert) +
                        arten + db::sqlText(u") AND {} = ", A::art_lerledigt) + db.falseLiteral() + QStringLiteral(" AND ") +
                        db::Database::quote(QStringLiteral("row_deleted")) + QStringLiteral(" = ") + db.falseLiteral() +
                        QStringLiteral(" AND ") + bedingung.sql + db::sqlText(u" ORDER BY {}", A::art_nid);
    // A session of its own keeps the result out of the editor's buffers; the rows are copied out
    // before it ends.
    db::DataSession lese(db);
    db::Cursor& c = lese.select(QStringLiteral("vorschlaege"), sql, bedingung.params);
    QVector<ArtikelVorschlag> out;
    for (int r = 0; r < c.rowCount(); ++r)
        out.push_back({c.value(r, 0).toInt(), c.value(r, 1).toString(), c.value(r, 2).toString(), c.value(r, 3).toString(),
                       c.value(r, 4).toString()});
    return out;
}

}  // namespace

QVector<ArtikelVorschlag> artikelVorschlaege(db::Database& db, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // By number or by short text, as the lookup boxes search.
    const db::SqlCondition nummer = db::beginsWithFolded(db.engine(), n(A::art_nnr), t);
    const db::SqlCondition kurztext = db::beginsWithFolded(db.engine(), n(A::art_ckbez), t);
    // The parameters are joined in the order in which the two conditions stand in the SQL.
    QVector<ArtikelVorschlag> out =
        suchen(db, {QStringLiteral("(%1 OR %2)").arg(nummer.sql, kurztext.sql), nummer.params + kurztext.params});
    // Code-unit order, whatever the engine's collation.
    std::stable_sort(out.begin(), out.end(), [](const ArtikelVorschlag& a, const ArtikelVorschlag& b) {
        if (const int c = a.nummer.compare(b.nummer); c != 0)
            return c < 0;
        if (const int c = a.kurztext.compare(b.kurztext); c != 0)
            return c < 0;
        // Rows equal in all three keep the id order of the query, because the sort is stable.
        return a.revision.compare(b.revision) < 0;
    });
    return out;
}

qint64 artikelZurNummer(db::Database& db, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    const QVector<ArtikelVorschlag> treffer = suchen(db, db::equalsFolded(db.engine(), n(A::art_nnr), t));
    // suchen orders by id, so the first hit has the lowest id.
    return treffer.isEmpty() ? 0 : treffer.front().id;
}

ArtikelVorschlagZeitgeber::ArtikelVorschlagZeitgeber(std::function<void(const QString&)> abfrage)
    : abfrage_(std::move(abfrage)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kWarteMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { ausloesen(); });
}

void ArtikelVorschlagZeitgeber::getippt(const QString& text, bool feldAktiv) {
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || !feldAktiv) {
        timer_.stop();
        return;
    }
    // Starting a running timer restarts it, so only the last text is asked for.
    text_ = t;
    timer_.start();
}

void ArtikelVorschlagZeitgeber::ausloesen() {
    // Stopping first keeps a direct call from being followed by a second ask from a timer still
    // running.
    timer_.stop();
    if (abfrage_ && !text_.isEmpty())
        abfrage_(text_);
}

bool artikelNummerUebernehmen(PositionEdit& edit, const QString& text, qint64 ausListe) {
    if (text.trimmed().isEmpty())
        return false;
    db::Cursor& pos = edit.position();
    // A picked list entry needs no lookup, which also settles numbers that several articles share.
    const qint64 id = ausListe != 0 ? ausListe : artikelZurNummer(edit.database(), text);
    if (id == 0) {
        frame::basemsgbox(QStringLiteral("Artikel nicht gefunden"), frame::IconInformation, QStringLiteral("mivo"), 2);
        pos.setValue(n(mivo::fields::auftragdetail::adt_nartid2), qint64(0));
        return false;
    }
    // Must precede artNeu, which reads this link as the master article; an old link would supply
    // the previous article's texts. Quantity 0 leaves the position's quantity to artNeu's own
    // rules.
    pos.setValue(n(mivo::fields::auftragdetail::adt_nartid2), id);
    return artNeu(edit, id, Decimal(0));
}

}  // namespace mivo::sales
