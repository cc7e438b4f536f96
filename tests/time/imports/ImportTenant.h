/*
 * Gives import tests a tenant database with the tables an import touches, and writes the table
 * files it reads. A test fills vectors of stamps or work entries, mvs and def turn them into DBF
 * files in the folder kaba, and after the import the query helpers read back days, single fields
 * or whole tables. The folder is made in SetUp, so the writers can be called from the test body
 * on.
 */
#pragma once

#include "tests/platform/dbf/DbfFile.h"
#include "tests/time/bookings/BuchungTenant.h"

#include <QDir>
#include <QSqlQuery>

namespace mivo::test {

// The booking tenant with day plans, week plans, orders, work steps, production orders, target
// times and the import's origin table, and writers of the terminal system's table files.
class ImportTenant : public BuchungTenant {
protected:
    void SetUp() override {
        BuchungTenant::SetUp();
        createSchemaTables(*db, {"tagplan", "planung", "auftrag", "arbeitsschritte", "fertauftrag", "sollzeit", "zeitherkunft"});
        QDir(folder.path()).mkpath(t("kaba"));
        kaba = folder.filePath(t("kaba"));
    }

public:
    struct Stempel {
        QDate tag;
        int ausweis, nummer, art;
        double ang, gest;
    };
    struct Arbeit {
        QDate tag;
        int ausweis;
        double start, ende, zeit;
        qint64 auftrag;
        int schritt;
    };
    // Two decimals by default, the scale of the N fields written with it: 7.5 becomes 7.50.
    static QByteArray zahl(double v, int stellen = 2) { return QByteArray::number(v, 'f', stellen); }
    static QByteArray datum(const QDate& d) { return d.toString(t("yyyyMMdd")).toLatin1(); }
    void mvs(const std::vector<Stempel>& zeilen) {
        std::vector<DbfRecord> r;
        for (const Stempel& s : zeilen)
            r.push_back({false, {datum(s.tag), QByteArray::number(s.ausweis), QByteArray::number(s.nummer), QByteArray::number(s.art),
                                 zahl(s.ang), zahl(s.gest)}});
        // The values above follow the order of this field list; moving one means moving the other.
        // A failed ASSERT leaves this method, not the test that called it.
        ASSERT_TRUE(writeDbf(QDir(kaba).filePath(t("MVS.DBF")),
                             {{"MVS_DATUM", 'D', 8}, {"MVS_PRSNR", 'N', 6}, {"MVS_STPNR", 'N', 4}, {"MVS_ART", 'N', 1},
                              {"MVS_ANG", 'N', 5, 2}, {"MVS_GEST", 'N', 5, 2}},
                             r));
    }
    void def(const std::vector<Arbeit>& zeilen) {
        std::vector<DbfRecord> r;
        for (const Arbeit& a : zeilen)
            r.push_back({false, {datum(a.tag), QByteArray::number(a.ausweis), zahl(a.start), zahl(a.ende), zahl(a.zeit),
                                 QByteArray::number(a.auftrag), QByteArray::number(a.schritt)}});
        ASSERT_TRUE(writeDbf(QDir(kaba).filePath(t("def.dbf")),
                             {{"DEF_DATUM", 'D', 8}, {"DEF_PRSNR", 'N', 6}, {"DEF_START", 'N', 5, 2}, {"DEF_ENDE", 'N', 5, 2},
                              {"DEF_ZEIT", 'N', 6, 2}, {"DEF_AUKNR", 'N', 10}, {"DEF_AUPNR", 'N', 6}},
                             r));
    }
    qint64 badge(const char* name, const char* nummer, qint64 modellId) {
        return insert("person", "per_nid", {{t("per_cname"), t(name)}, {t("per_cnummer"), t(nummer)}, {t("per_nazeid"), modellId}});
    }
    // Begins with AND, so it has to follow a WHERE condition.
    QString live() const { return t(" AND row_deleted = ") + db->falseLiteral(); }
    qint64 tagAm(qint64 personId, const QDate& d) {
        return scalar(t("SELECT azi_nid FROM arbeitszeitist WHERE azi_nperid = ? AND azi_ddatum = ?") + live(), {personId, d}).toLongLong();
    }
    // A column name cannot be bound, so it is put into the text; the key is bound.
    QVariant tagfeld(qint64 id, const char* f) { return scalar(t("SELECT %1 FROM arbeitszeitist WHERE azi_nid = ?").arg(t(f)), {id}); }
    int zahl(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }
    // The live rows of a table as "field:value" texts, ordered by key, for comparing two runs.
    QStringList zeilen(const char* tabelle, const char* schluessel, const QStringList& felder) {
        QStringList out;
        // The condition 1 = 1 is there for live() to append to.
        QSqlQuery q = db->exec(t("SELECT %1, %2 FROM %3 WHERE 1 = 1").arg(t(schluessel), felder.join(u','), t(tabelle)) + live() +
                               t(" ORDER BY %1").arg(t(schluessel)));
        while (q.next()) {
            QStringList z;
            // The key stands in column 0 ahead of the fields, hence the <=; two fields give a line
            // such as 7 A 2. A null reads as an empty text.
            for (int i = 0; i <= felder.size(); ++i)
                z << q.value(i).toString();
            out << z.join(u' ');
        }
        return out;
    }

    QString kaba;
};

}  // namespace mivo::test
