/*
 * Turns the counted lines of one year's stocktaking into stock. All sheet lines are read first,
 * then the user answers whether to repeat an earlier transfer and what old stock to clear; nothing
 * is written before that. Clearing and counting then run through the same posting routine in one
 * transaction. Each posted line stamps its batch with a marker text and the sheet's date, and that
 * stamp is what a later run looks for to detect a repetition.
 */
#include "navigator/entries/Massen.h"

#include "frame/core/GlobalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/LagBuchen.h"
#include "stock/StockSettings.h"

#include <QSqlQuery>
#include <set>

namespace mivo::navigator::entries {

namespace I = mivo::fields::inventur;
namespace ID = mivo::fields::invdetails;
namespace AL = mivo::fields::artlager;
namespace L = mivo::fields::lagerbewegungen;

namespace {

// More than a dialog title: the same text is written into the postings and the batches, and
// schonUebernommen searches for it. With a changed text, earlier transfers would no longer be
// recognised.
const QString kText = QStringLiteral("Inventur");
QString n(const char* f) { return QString::fromUtf8(f); }

// Numbers can arrive from the database as double or as text. Blank or null counts as 0, and text
// that cannot be parsed falls back to a default Decimal instead of stopping the run.
db::Decimal dez(const QVariant& v) {
    if (v.typeId() == QMetaType::Double)
        return db::Decimal::fromDouble(v.toDouble()).value_or(db::Decimal());
    return db::Decimal::parse(v.toString().trimmed().isEmpty() ? QStringLiteral("0") : v.toString()).value_or(db::Decimal());
}

// One counted line; `datum` is taken from its sheet, the other values from the line itself.
struct Zeile {
    qint64 artikel = 0, platz = 0;
    QDate datum;
    db::Decimal menge, b, h, dick, ek, preis, gew, vk;
    QString cser;
};

// Which stock is cleared before the counted lines are posted.
enum class Loeschen { Nichts, Gezaehlte, Alles, Abbruch };

// With the setting at "1", clearing everything needs two Yes answers. Any other answer there means
// Nichts, and the transfer goes on without clearing; only the question in the other branch can
// cancel the run.
Loeschen fragen() {
    if (frame::getglobsetting(QStringLiteral("Alle Bestände löschen"), QStringLiteral("0")).trimmed() == QLatin1String("1")) {
        if (frame::basemsgbox(QStringLiteral("Alle bisherigen Bestände und Lagerortzuordnungen löschen?"), frame::ButtonsYesNo,
                              QStringLiteral("Löschen")) == frame::ResultYes &&
            frame::basemsgbox(QStringLiteral("Wirklich sicher ?"), frame::ButtonsYesNo, QStringLiteral("Sicher")) == frame::ResultYes)
            return Loeschen::Alles;
        return Loeschen::Nichts;
    }
    switch (frame::basemsgbox(QStringLiteral("Sollen die bisherigen Bestände und Lagerortzuordnungen gelöscht werden?"),
                              frame::ButtonsYesNoCancel | frame::IconExclamation, kText)) {
    // Yes clears only articles that appear on the sheets; stock of uncounted articles stays.
    case frame::ResultYes: return Loeschen::Gezaehlte;
    case frame::ResultNo: return Loeschen::Nichts;
    default: return Loeschen::Abbruch;
    }
}

// A sheet's transfer leaves its batches marked "Inventur" with the sheet's date: one of them
// still there means these sheets were transferred before.
bool schonUebernommen(db::Database& db, const std::vector<Zeile>& zeilen) {
    // The set reduces the lines to distinct dates, so the query gets one placeholder per date.
    // `zeilen` must not be empty, or the IN list would have no entries; the caller checks that
    // first.
    std::set<QDate> tage;
    for (const Zeile& z : zeilen)
        tage.insert(z.datum);
    // The marker text goes first because its placeholder stands before the IN list.
    QVariantList params{kText};
    for (const QDate& d : tage)
        params << d;
    const QVariant treffer = db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} IN (", AL::kTable, AL::ala_ctext, AL::ala_dadatum) +
                                           db::placeholders(int(tage.size())) +
                                           QStringLiteral(") AND \"row_deleted\" = %1").arg(db.falseLiteral()),
                                       params);
    return treffer.isValid();
}

}  // namespace

int inventurUebernehmen(const Massenlauf& lauf) {
    db::Database& db = lauf.db;
    // Yesterday's year is suggested, so on 1 January 2025 the proposal is still 2024.
    const QVariant antwort = frame::input(QStringLiteral("Inventur des Jahres"), QStringLiteral("Inventur übernehmen"),
                                          QDate::currentDate().addDays(-1).year());
    // An answer that is no number becomes 0 and is simply searched as year 0.
    const int jahr = antwort.toInt();
    std::vector<Zeile> zeilen;
    // Sheets in id order and their lines in id order give a stable sequence; the line number in a
    // refusal message refers to it.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT d.{}, d.{}, i.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{} FROM {} d JOIN {} i ON i.{} = d.{} "
                                      u"WHERE i.{} = ?",
                                      ID::ind_nartid, ID::ind_nplid, I::inv_ddatum, ID::ind_nmenge, ID::ind_nb, ID::ind_nh, ID::ind_ndick,
                                      ID::ind_nek, ID::ind_npreis, ID::ind_ngew, ID::ind_nvk, ID::ind_cser, ID::kTable, I::kTable, I::inv_nid,
                                      ID::ind_ninvid, I::inv_njahr) +
                              QStringLiteral(" AND d.\"row_deleted\" = %1 AND i.\"row_deleted\" = %1 ORDER BY i.%2, d.%3")
                                  .arg(db.falseLiteral(), db::Database::quote(n(I::inv_nid)), db::Database::quote(n(ID::ind_nid))),
                          {jahr});
    while (q.next()) {
        Zeile z;
        z.artikel = q.value(0).toLongLong();
        z.platz = q.value(1).toLongLong();
        // The date may come as a date value or as text. From "2024-12-31T00:00:00" the first ten
        // characters are enough for the ISO parser.
        z.datum = q.value(2).typeId() == QMetaType::QDate ? q.value(2).toDate() : QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
        z.menge = dez(q.value(3));
        z.b = dez(q.value(4));
        z.h = dez(q.value(5));
        z.dick = dez(q.value(6));
        z.ek = dez(q.value(7));
        z.preis = dez(q.value(8));
        z.gew = dez(q.value(9));
        z.vk = dez(q.value(10));
        z.cser = q.value(11).toString().trimmed();
        zeilen.push_back(z);
    }
    if (zeilen.empty()) {
        frame::basemsgbox(QStringLiteral("Keine Inventurdaten für dieses Jahr"), frame::IconStop, QStringLiteral("Keine Inventur"));
        return 0;
    }
    // Asked before the clearing question, because a second transfer without clearing doubles the
    // counted quantities.
    if (schonUebernommen(db, zeilen) &&
        frame::basemsgbox(QStringLiteral("Die Inventur %1 wurde bereits übernommen. Soll sie noch einmal übernommen werden?\n\n"
                                         "Ohne Löschen der bisherigen Bestände kommen die gezählten Mengen dann ein zweites Mal in den Bestand.")
                              .arg(jahr),
                          frame::ButtonsYesNo | frame::IconExclamation, kText) != frame::ResultYes)
        return 0;
    const Loeschen loeschen = fragen();
    if (loeschen == Loeschen::Abbruch)
        return 0;

    stock::StockContext ctx;
    ctx.database = &db;
    ctx.userId = lauf.benutzer;
    ctx.settings = stock::readPostingSettings();
    db::DataSession session(db);
    frame::attachStandardHooks(session, lauf.benutzer);
    // Returns 0 so that a refusal can be written as one return statement. Leaving the function
    // that way skips the commit, on which the "stock unchanged" in the message depends.
    const auto abgelehnt = [&](const QString& warum) {
        lauf.zeigen({});
        frame::basemsgbox(QStringLiteral("Die Inventur wurde nicht übernommen, der Bestand ist unverändert: %1").arg(warum), frame::IconStop, kText);
        return 0;
    };
    int gebucht = 0;
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        if (loeschen != Loeschen::Nichts) {
            lauf.zeigen(QStringLiteral("Bestände werden gelöscht..."));
            // The old stock leaves by issue postings, so that every change has its movement.
            std::set<qint64> gezaehlt;
            for (const Zeile& z : zeilen)
                gezaehlt.insert(z.artikel);
            QSqlQuery p = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} <> 0", AL::ala_nid, AL::ala_nartid, AL::ala_nlagid,
                                              AL::ala_nbestand, AL::ala_nb, AL::ala_nh, AL::ala_ndick, AL::ala_cser, AL::kTable, AL::ala_nbestand) +
                                      QStringLiteral(" AND \"row_deleted\" = %1 ORDER BY %2").arg(db.falseLiteral(), db::Database::quote(n(AL::ala_nid))));
            // The rows are collected completely before the first posting, since the postings
            // change the very table this query reads.
            std::vector<stock::Buchung> abgaenge;
            while (p.next()) {
                stock::Buchung b;
                b.nalaid2 = p.value(0).toLongLong();
                b.nartid = p.value(1).toLongLong();
                // Lines counted as zero are in `gezaehlt` as well, so an article counted as 0 has
                // its old stock cleared.
                if (loeschen == Loeschen::Gezaehlte && !gezaehlt.count(b.nartid))
                    continue;
                b.nplaid = p.value(2).toLongLong();
                // The negated balance brings the batch to zero: 12.5 in stock is posted as -12.5,
                // and a negative balance of -3 as +3.
                b.nmenge = -dez(p.value(3));
                b.nb = dez(p.value(4));
                b.nh = dez(p.value(5));
                b.ndick = dez(p.value(6));
                b.cser = p.value(7).toString();
                b.clsnr = kText;
                b.lbestandsbuchung = true;
                abgaenge.push_back(b);
            }
            // The first refusal ends the whole run, including the issues already posted.
            for (const stock::Buchung& b : abgaenge)
                if (const stock::PostingResult r = stock::lagbuchen(ctx, session, b); !r.wentThrough())
                    return abgelehnt(r.cerror);
        }
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const Zeile& z = zeilen[i];
            lauf.zeigen(QStringLiteral("%1/%2").arg(i + 1).arg(zeilen.size()));
            // Such a line is also left out of the returned count. If the old stock was not
            // cleared, it stays as it was.
            if (z.menge.isZero())
                continue;  // nothing counted, nothing to post
            stock::Buchung b;
            b.nartid = z.artikel;
            b.nmenge = z.menge;
            b.nplaid = z.platz;
            b.nb = z.b;
            b.nh = z.h;
            b.ndick = z.dick;
            b.cser = z.cser;
            b.nek = z.ek;
            b.clsnr = kText;
            b.lbestandsbuchung = true;
            const stock::PostingResult r = stock::lagbuchen(ctx, session, b);
            // The number is the line's place in the whole year's list, starting at 1 and including
            // the skipped zero lines.
            if (!r.wentThrough())
                return abgelehnt(QStringLiteral("Zeile %1: %2").arg(i + 1).arg(r.cerror));
            // The sheet's other values go onto the parcel the line was posted on.
            const qint64 partie =
                db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", L::lag_nalaid, L::kTable, L::lag_nid), {r.movementId}).toLongLong();
            // The movement just posted names its batch; a missing or null reference reads as 0 and
            // there is nothing to update. Marker text and sheet date written here are the pair
            // schonUebernommen tests, so both must be kept together.
            if (partie > 0)
                session.updateWhere(n(AL::kTable),
                                    {{n(AL::ala_nep), z.preis.toString(2)},
                                     {n(AL::ala_ngew), z.gew.toString(2)},
                                     {n(AL::ala_nvk), z.vk.toString(2)},
                                     {n(AL::ala_ctext), kText},
                                     {n(AL::ala_dadatum), z.datum}},
                                    db::sqlText(u"{} = ?", AL::ala_nid), {partie});
            ++gebucht;
        }
        // Reached only when every posting went through; clearing and counted lines become valid at
        // once.
        tx.commit();
    } catch (const std::exception& e) {
        return abgelehnt(frame::userErrorMessage(e));
    }
    lauf.zeigen({});
    frame::basemsgbox(QStringLiteral("Fertig"));
    return gebucht;
}

}  // namespace mivo::navigator::entries
