#include "sales/receivables/Zahlungseingang.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteCollation.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

namespace mivo::sales::zahlungseingang {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;
namespace Z = F::zahlungen;
namespace B = F::buchungen;
namespace U = F::umsatzsteuer;

namespace {

constexpr int kRechnung = 13;
constexpr int kGutschrift = 51;

QString n(const char* name) { return QString::fromUtf8(name); }

db::FieldMeta feld(const QString& name, db::FieldType typ, int breite = 0, int stellen = 0) {
    return {name, typ, breite, stellen, {}, {}};
}

db::FieldMeta betrag(const char* name) { return feld(QString::fromUtf8(name), db::FieldType::Numeric, 14, 2); }

// Stored amounts and rates to cents, so that a binary sum of SQLite counts as written.
db::Decimal dez(const QVariant& v) { return rounded(db::storedDecimal(v), 2); }

db::Decimal geteilt100(const db::Decimal& a) { return rounded(checked(db::Decimal::div(a, db::Decimal(100))), 2); }

}  // namespace

void suchen(db::DataSession& session, const Auswahl& auswahl) {
    db::Database& database = session.database();
    const QString nein = database.falseLiteral();
    // The pair's bookings: cash discount ("SK") apart from the rest.
    auto buchungen = [&](const char* betragFeld, bool skonto) {
        return db::sqlText(u"(SELECT COALESCE(SUM(b.{}), 0) FROM {} b WHERE b.{} = z.{} AND b.{} = a.{} AND b.\"row_deleted\" = %1"
                           u" AND COALESCE(TRIM(b.{}), '') %2 'SK')",
                           betragFeld, B::kTable, B::buc_nzahid, Z::zah_nid, B::buc_naufid, A::auf_nid, B::buc_cart)
            .arg(nein, skonto ? QStringLiteral("=") : QStringLiteral("<>"));
    };
    QString sql =
        db::sqlText(u"SELECT z.{}, z.{}, z.{}, z.{}, z.{}, z.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{},"
                    u" u.{}, d.{}, ",
                    Z::zah_nid, Z::zah_ddatum, Z::zah_ctext, Z::zah_nbetrag, Z::zah_lberecht, Z::zah_mbem, A::auf_nid,
                    A::auf_nstatus, A::auf_cfaufnr, A::auf_deing, A::auf_cbetreff, A::auf_nwertv, A::auf_nnetto,
                    A::auf_nsko, A::auf_nsko2, A::auf_nsktag, A::auf_nsktag2, U::ums_nsatz, Ad::adr_cmatch) +
        buchungen(B::buc_nbetragnetto, false) + QStringLiteral(", ") + buchungen(B::buc_nbetragbrutto, false) +
        QStringLiteral(", ") + buchungen(B::buc_nbetragbrutto, true) +
        db::sqlText(u" FROM {} z JOIN {} a ON a.{} = z.{} AND a.\"row_deleted\" = %1 AND a.{} IN (?, ?)"
                    u" JOIN {} u ON u.{} = a.{} AND u.\"row_deleted\" = %1"
                    u" JOIN {} d ON d.{} = a.{} AND d.\"row_deleted\" = %1 WHERE z.\"row_deleted\" = %1",
                    Z::kTable, A::kTable, A::auf_nzahid, Z::zah_nid, A::auf_nstatus, U::kTable, U::ums_nid, A::auf_nust,
                    Ad::kTable, Ad::adr_nid, A::auf_nadrid)
            .arg(nein);
    QVariantList werte{kRechnung, kGutschrift};
    if (auswahl.zeitraum) {
        sql += db::sqlText(u" AND z.{} >= ? AND z.{} <= ?", Z::zah_ddatum, Z::zah_ddatum);
        werte << auswahl.zeitraum->von << auswahl.zeitraum->bis;
    }
    if (auswahl.kunde != 0) {
        sql += db::sqlText(u" AND a.{} = ?", A::auf_nadrid);
        werte << auswahl.kunde;
    }
    if (auswahl.nurUnberechtigt)
        sql += db::sqlText(u" AND z.{} = ", Z::zah_lberecht) + database.trueLiteral();
    const db::SqlCondition werk = listen::werkBedingung(database, QStringLiteral("z.") + n(Z::zah_nid), kTypZahlung, auswahl.werk);
    if (!werk.sql.isEmpty()) {
        sql += QStringLiteral(" AND ") + werk.sql;
        werte << werk.params;
    }
    const QString deutsch = QStringLiteral(" COLLATE ") + database.quote(QString::fromLatin1(db::kGermanCollation));
    if (auswahl.werk != 0)
        sql += db::sqlText(u" ORDER BY z.{}, a.{}", Z::zah_ddatum, A::auf_cfaufnr) + deutsch + db::sqlText(u", a.{}", A::auf_nid);
    else
        sql += db::sqlText(u" ORDER BY z.{}, z.{}, d.{}", Z::zah_ddatum, Z::zah_nid, Ad::adr_cmatch) + deutsch +
               db::sqlText(u", z.{}, a.{}", Z::zah_nbetrag, A::auf_cfaufnr) + deutsch + db::sqlText(u", a.{}", A::auf_nid);

    using T = db::FieldType;
    std::vector<db::FieldMeta> felder{feld(n(Z::zah_ddatum), T::Date),
                                      feld(n(Z::zah_ctext), T::Character, 100),
                                      betrag(Z::zah_nbetrag),
                                      feld(QStringLiteral("nr"), T::Character, 20),
                                      feld(QStringLiteral("datum"), T::Date),
                                      feld(QStringLiteral("kunde"), T::Character, 50),
                                      feld(QStringLiteral("betreff"), T::Character, 100),
                                      betrag("zanetto"),
                                      betrag("zamwst"),
                                      betrag("zabrutto"),
                                      betrag("netto"),
                                      betrag("mwst"),
                                      betrag("brutto"),
                                      feld(QStringLiteral("fällig"), T::Date),
                                      betrag("sk1"),
                                      feld(QStringLiteral("skonto1"), T::Numeric, 6, 2),
                                      betrag("skontobetrag"),
                                      feld(QStringLiteral("skonto2"), T::Numeric, 6, 2),
                                      feld(QStringLiteral("skonto1_bis"), T::Date),
                                      feld(QStringLiteral("skonto2_bis"), T::Date),
                                      feld(n(A::auf_nnetto), T::Integer),
                                      feld(n(A::auf_nid), T::Integer),
                                      feld(n(Z::zah_lberecht), T::Logical),
                                      feld(n(Z::zah_nid), T::Integer),
                                      feld(n(Z::zah_mbem), T::Memo)};
    if (auswahl.werk != 0)
        felder.push_back(feld(n(F::kategorien::kat_nwerid), T::Integer));
    db::Cursor& cur = session.createCursor(QString::fromUtf8(kCursor), felder);

    QSqlQuery q = database.exec(sql, werte);
    while (q.next()) {
        const bool gutschrift = q.value(7).toInt() == kGutschrift;
        auto vz = [&](const db::Decimal& d) { return db::Value(gutschrift ? -d : d); };
        const QDate datum = q.value(9).toDate();
        const db::Decimal netto = dez(q.value(11));
        const db::Decimal satz = dez(q.value(17));
        const db::Decimal mwst = geteilt100(times(netto, satz));
        const db::Decimal brutto = geteilt100(times(netto, plus(db::Decimal(100), satz)));
        const db::Decimal skonto1 = dez(q.value(13));
        const db::Decimal sk1 = geteilt100(times(brutto, minus(db::Decimal(100), skonto1)));
        const db::Decimal zaNetto = dez(q.value(19));
        const db::Decimal zaBrutto = dez(q.value(20));
        const int nettoTage = q.value(12).toInt();
        cur.append();
        cur.setValue(n(Z::zah_ddatum), db::Value(q.value(1).toDate()));
        cur.setValue(n(Z::zah_ctext), db::Value(q.value(2).toString().trimmed()));
        cur.setValue(n(Z::zah_nbetrag), db::Value(dez(q.value(3))));
        cur.setValue(QStringLiteral("nr"), db::Value(q.value(8).toString().trimmed()));
        cur.setValue(QStringLiteral("datum"), db::Value(datum));
        cur.setValue(QStringLiteral("kunde"), db::Value(q.value(18).toString().trimmed()));
        cur.setValue(QStringLiteral("betreff"), db::Value(q.value(10).toString().trimmed()));
        cur.setValue(QStringLiteral("zanetto"), vz(zaNetto));
        cur.setValue(QStringLiteral("zamwst"), vz(minus(zaBrutto, zaNetto)));
        cur.setValue(QStringLiteral("zabrutto"), vz(zaBrutto));
        cur.setValue(QStringLiteral("netto"), vz(netto));
        cur.setValue(QStringLiteral("mwst"), vz(mwst));
        cur.setValue(QStringLiteral("brutto"), vz(brutto));
        cur.setValue(QStringLiteral("fällig"), db::Value(datum.isValid() ? datum.addDays(nettoTage) : QDate()));
        cur.setValue(QStringLiteral("sk1"), vz(sk1));
        cur.setValue(QStringLiteral("skonto1"), db::Value(skonto1));
        cur.setValue(QStringLiteral("skontobetrag"), vz(dez(q.value(21))));
        cur.setValue(QStringLiteral("skonto2"), db::Value(dez(q.value(14))));
        cur.setValue(QStringLiteral("skonto1_bis"), db::Value(datum.isValid() ? datum.addDays(q.value(15).toInt()) : QDate()));
        cur.setValue(QStringLiteral("skonto2_bis"), db::Value(datum.isValid() ? datum.addDays(q.value(16).toInt()) : QDate()));
        cur.setValue(n(A::auf_nnetto), db::Value(nettoTage));
        cur.setValue(n(A::auf_nid), db::Value(q.value(6).toLongLong()));
        cur.setValue(n(Z::zah_lberecht), db::Value(db::storedBool(q.value(4))));
        cur.setValue(n(Z::zah_nid), db::Value(q.value(0).toLongLong()));
        cur.setValue(n(Z::zah_mbem), db::Value(q.value(5).toString()));
        if (auswahl.werk != 0)
            cur.setValue(n(F::kategorien::kat_nwerid), db::Value(auswahl.werk));
    }
    cur.first();
}

void drucken(db::DataSession& session, const Auswahl& auswahl, output::PrintContext& context,
             const output::ReportArgs& ausgabe) {
    suchen(session, auswahl);
    const db::Cursor& cur = *session.cursor(QString::fromUtf8(kCursor));
    const report::Rows rows = listen::berichtsdaten(cur, QString::fromUtf8(kCursor));
    context.values.set(QStringLiteral("ctitel"), expr::Value(QString::fromUtf8(kTitel)));
    context.values.set(QStringLiteral("cwerk"), expr::Value(listen::cwerk(session.database(), auswahl.werk)));
    context.values.set(QStringLiteral("dvon"), expr::Value(auswahl.zeitraum ? auswahl.zeitraum->von : QDate()));
    context.values.set(QStringLiteral("dbis"), expr::Value(auswahl.zeitraum ? auswahl.zeitraum->bis : QDate()));
    output::ReportData data;
    data.rows = &rows;
    output::ReportArgs args = ausgabe;
    args.creport = QString::fromUtf8(kReport);
    args.cfax.clear();
    output::prg_report(context, data, args);
}

}  // namespace mivo::sales::zahlungseingang
